#include "wizard/filters/FilterRowsJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace Qelvo {

QByteArray filterRowsToJson(const QList<FilterPage>& pages)
{
    QJsonArray pageArray;
    for (const FilterPage& page : pages) {
        QJsonArray rows;
        for (const FilterRow& row : page.rows) {
            if (row.op.isEmpty() && row.text1.isEmpty() && row.text2.isEmpty())
                continue;
            rows.append(
                QJsonObject { { QStringLiteral("field"), row.fieldName }, { QStringLiteral("op"), row.op },
                    { QStringLiteral("values"), QJsonArray { row.text1, row.text2 } } });
        }
        pageArray.append(QJsonObject { { QStringLiteral("id_report"), page.idReport },
            { QStringLiteral("use"), page.useFilterOf }, { QStringLiteral("rows"), rows } });
    }
    return QJsonDocument(QJsonObject { { QStringLiteral("pages"), pageArray } })
        .toJson(QJsonDocument::Compact);
}

QList<FilterPage> filterRowsFromJson(const QByteArray& json)
{
    QList<FilterPage> pages;
    const QJsonArray pageArray
        = QJsonDocument::fromJson(json).object().value(QStringLiteral("pages")).toArray();
    for (const QJsonValue& pageValue : pageArray) {
        const QJsonObject object = pageValue.toObject();
        FilterPage page;
        page.idReport = object.value(QStringLiteral("id_report")).toInt();
        page.useFilterOf = object.value(QStringLiteral("use")).toString(QStringLiteral("-"));
        for (const QJsonValue& rowValue : object.value(QStringLiteral("rows")).toArray()) {
            const QJsonObject r = rowValue.toObject();
            const QJsonArray values = r.value(QStringLiteral("values")).toArray();
            FilterRow row;
            row.fieldName = r.value(QStringLiteral("field")).toString();
            row.op = r.value(QStringLiteral("op")).toString();
            row.text1 = values.at(0).toString();
            row.text2 = values.at(1).toString();
            if (!row.fieldName.isEmpty())
                page.rows << row;
        }
        if (page.idReport != 0)
            pages << page;
    }
    return pages;
}

QStringList fieldsMissingFrom(const QList<FilterPage>& kept, const QList<FilterPage>& pages)
{
    // A kept row belongs to its own data source's page or section: a detail's
    // "id" is not found on its master's page. A page the report no longer has
    // (an older set) is looked for on the masters' pages.
    const auto known = [&pages](const FilterPage& keptPage, const QString& fieldName) {
        const bool pageKnown = std::any_of(pages.cbegin(), pages.cend(),
            [&keptPage](const FilterPage& page) { return page.idReport == keptPage.idReport; });
        for (const FilterPage& page : pages) {
            if (pageKnown ? page.idReport != keptPage.idReport : page.isSection())
                continue;
            for (const FilterRow& row : page.rows)
                if (row.fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
                    return true;
        }
        return false;
    };
    QStringList missing;
    for (const FilterPage& page : kept)
        for (const FilterRow& row : page.rows)
            if (!row.op.isEmpty() && !known(page, row.fieldName))
                missing << row.fieldName;
    return missing;
}

} // namespace Qelvo
