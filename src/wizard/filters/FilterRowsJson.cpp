/*
 * Writes a report's filter pages as a compact JSON object and reads such a text back strictly,
 * stopping at the first problem with a translated message and no pages. Each page is written as
 * "id_report", "use" and "rows", and each row as "field" (its fieldName), "op" and two "values". A
 * row read back therefore carries only fieldName, op and the two texts, and a page read back has
 * masterId 0. keptRowFilters() and knownField() then split a kept set's filtering rows into those
 * the report's current pages still have (applicableRowCount) and those it lacks
 * (fieldsMissingFrom).
 */
#include "wizard/filters/FilterRowsJson.h"

#include "wizard/filters/FilterOperators.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace Qelvo {

namespace {
struct FilterRowsJsonTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::Filters)
};

/** A data source id as a page keeps it: a whole number, 0 or more. */
std::optional<qint32> pageId(const QJsonValue& value)
{
    // JSON numbers arrive as doubles; a string such as "5", null or a missing key is refused.
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // Rejects negatives, values beyond qint32 and fractions: 3.5 gives nothing, 7.0 gives 7.
    if (number < 0 || number > std::numeric_limits<qint32>::max() || std::floor(number) != number)
        return std::nullopt;
    return static_cast<qint32>(number);
}

/** Row \a rowNumber of page \a pageNumber (from 1), or what is wrong with it. */
std::optional<FilterRow> readRow(
    const QJsonValue& value, qsizetype rowNumber, qsizetype pageNumber, QString& problem)
{
    // Row and page numbers count from 1 and serve only the messages.
    const QString r = QString::number(rowNumber);
    const QString p = QString::number(pageNumber);
    if (!value.isObject()) {
        problem = FilterRowsJsonTexts::tr("a linha %1 da página %2 não é um objeto").arg(r, p);
        return std::nullopt;
    }
    const QJsonObject object = value.toObject();
    FilterRow row;
    // A missing or non-string "field" yields an empty name, caught below together with an
    // all-blank one.
    row.fieldName = object.value(QStringLiteral("field")).toString();
    if (row.fieldName.trimmed().isEmpty()) {
        problem = FilterRowsJsonTexts::tr("a linha %1 da página %2 não tem o nome do campo (\"field\")")
                      .arg(r, p);
        return std::nullopt;
    }
    const QJsonValue op = object.value(QStringLiteral("op"));
    // A missing "op" is undefined and fails here; the empty string is accepted and means no
    // operator.
    if (!op.isString()) {
        problem = FilterRowsJsonTexts::tr("o operador (\"op\") do campo \"%1\" não é um texto")
                      .arg(row.fieldName);
        return std::nullopt;
    }
    row.op = op.toString();
    // Only exact keys pass: an alias such as "eq" or a translated shown name is refused here,
    // unlike in operatorFromWord().
    if (!row.op.isEmpty() && !operatorNamed(row.op)) {
        problem = FilterRowsJsonTexts::tr("o operador \"%1\" do campo \"%2\" não existe")
                      .arg(row.op, row.fieldName);
        return std::nullopt;
    }
    const QJsonValue values = object.value(QStringLiteral("values"));
    // toArray() on a non-array gives an empty array, for which all_of is true, so the isArray()
    // test below is what catches that case.
    const QJsonArray list = values.toArray();
    const bool texts
        = std::all_of(list.cbegin(), list.cend(), [](const QJsonValue& v) { return v.isString(); });
    if (!values.isArray() || list.isEmpty() || list.size() > 2 || !texts) {
        problem = FilterRowsJsonTexts::tr(
            "os valores (\"values\") do campo \"%1\" não são uma lista de um ou dois textos")
                      .arg(row.fieldName);
        return std::nullopt;
    }
    row.text1 = list.at(0).toString();
    // QJsonArray::at() out of range gives an undefined value whose toString() is empty, so
    // ["Silva"] reads with an empty second text.
    row.text2 = list.at(1).toString();
    // The program keeps a row for its operator or for a value typed without one, never for nothing.
    if (row.op.isEmpty() && row.text1.isEmpty() && row.text2.isEmpty()) {
        problem = FilterRowsJsonTexts::tr("a linha do campo \"%1\" não tem operador nem valor")
                      .arg(row.fieldName);
        return std::nullopt;
    }
    return row;
}

/** Whether \a fieldName is a row of \a keptPage's data source in \a pages (see fieldsMissingFrom). */
bool knownField(const FilterPage& keptPage, const QString& fieldName, const QList<FilterPage>& pages)
{
    // A kept row belongs to its own data source's page or section: a detail's
    // "id" is not found on its master's page. A page the report no longer has
    // (an older set) is looked for on the masters' pages.
    const bool pageKnown = std::any_of(pages.cbegin(), pages.cend(),
        [&keptPage](const FilterPage& page) { return page.idReport == keptPage.idReport; });
    // When the kept page's id is among the current pages, only that page or section is searched;
    // otherwise only master pages are. Example: kept page 12 with field "id", current pages 10
    // (master) and 12 (section): only page 12's rows are compared.
    for (const FilterPage& page : pages) {
        if (pageKnown ? page.idReport != keptPage.idReport : page.isSection())
            continue;
        for (const FilterRow& row : page.rows)
            if (row.fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
                return true;
    }
    return false;
}

} // namespace

QByteArray filterRowsToJson(const QList<FilterPage>& pages)
{
    QJsonArray pageArray;
    for (const FilterPage& page : pages) {
        QJsonArray rows;
        for (const FilterRow& row : page.rows) {
            // This test does not trim, matching readRow(), so a row whose value is only blanks is
            // written and reads back.
            if (row.op.isEmpty() && row.text1.isEmpty() && row.text2.isEmpty())
                continue;
            rows.append(
                QJsonObject { { QStringLiteral("field"), row.fieldName }, { QStringLiteral("op"), row.op },
                    { QStringLiteral("values"), QJsonArray { row.text1, row.text2 } } });
        }
        // Every page is written, even one with no rows; masterId is not part of the text.
        pageArray.append(QJsonObject { { QStringLiteral("id_report"), page.idReport },
            { QStringLiteral("use"), page.useFilterOf }, { QStringLiteral("rows"), rows } });
    }
    return QJsonDocument(QJsonObject { { QStringLiteral("pages"), pageArray } })
        .toJson(QJsonDocument::Compact);
}

FilterRowsReading readFilterRows(const QByteArray& json)
{
    FilterRowsReading reading;
    // Clearing the pages makes a failure never hand back part of what was read.
    const auto fail = [&reading](const QString& problem) {
        reading.pages.clear();
        reading.problem = problem;
        return reading;
    };
    // A blank text is reported as empty rather than as a parse error at its first character.
    if (json.trimmed().isEmpty())
        return fail(FilterRowsJsonTexts::tr("o texto está vazio"));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // The parser's offset counts from 0; one is added so the message counts from 1.
    if (error.error != QJsonParseError::NoError)
        return fail(
            FilterRowsJsonTexts::tr("o texto não é um JSON válido ou está incompleto (erro no caractere %1)")
                .arg(error.offset + 1));
    // object() of a document that is no object is empty, so the lookup yields undefined; both
    // conditions are checked together.
    const QJsonValue pageList = document.object().value(QStringLiteral("pages"));
    if (!document.isObject() || !pageList.isArray())
        return fail(FilterRowsJsonTexts::tr("falta a lista de páginas (\"pages\")"));
    const QJsonArray pageArray = pageList.toArray();
    for (qsizetype p = 0; p < pageArray.size(); ++p) {
        const QString number = QString::number(p + 1);
        if (!pageArray.at(p).isObject())
            return fail(FilterRowsJsonTexts::tr("a página %1 não é um objeto").arg(number));
        const QJsonObject object = pageArray.at(p).toObject();
        FilterPage page;
        const std::optional<qint32> id = pageId(object.value(QStringLiteral("id_report")));
        if (!id)
            return fail(
                FilterRowsJsonTexts::tr("a página %1 não tem o número da fonte de dados (\"id_report\")")
                    .arg(number));
        page.idReport = *id;
        const QJsonValue use = object.value(QStringLiteral("use"));
        if (!use.isUndefined() && !use.isString())
            return fail(FilterRowsJsonTexts::tr("o \"Usar Filtro de\" (\"use\") da página %1 não é um texto")
                            .arg(number));
        // toString(default) returns "-" for the missing key; a non-string value was already
        // refused above.
        page.useFilterOf = use.toString(QStringLiteral("-"));
        const QJsonValue rows = object.value(QStringLiteral("rows"));
        // "rows" is required, though an empty array is accepted.
        if (!rows.isArray())
            return fail(
                FilterRowsJsonTexts::tr("a página %1 não tem a lista de linhas (\"rows\")").arg(number));
        const QJsonArray rowArray = rows.toArray();
        for (qsizetype r = 0; r < rowArray.size(); ++r) {
            QString problem;
            // Any bad row fails the whole reading, not just its page.
            const std::optional<FilterRow> row = readRow(rowArray.at(r), r + 1, p + 1, problem);
            if (!row)
                return fail(problem);
            page.rows << *row;
        }
        // A page of id 0 is still validated, so a bad row in it fails the reading, but it is not
        // kept.
        if (page.idReport != 0)
            reading.pages << page;
    }
    return reading;
}

QList<FilterPage> filterRowsFromJson(const QByteArray& json)
{
    // The problem text is dropped, so a damaged text simply gives no pages.
    return readFilterRows(json).pages;
}

bool keptRowFilters(const FilterRow& row)
{
    // Unlike the writer's test this one trims: op "Entre" with values " " and "" does not filter.
    return !row.op.isEmpty() && !(row.text1.trimmed().isEmpty() && row.text2.trimmed().isEmpty());
}

QStringList fieldsMissingFrom(const QList<FilterPage>& kept, const QList<FilterPage>& pages)
{
    QStringList missing;
    // Missing names follow kept page and row order and may repeat when several rows name the same
    // field.
    for (const FilterPage& page : kept)
        for (const FilterRow& row : page.rows)
            if (keptRowFilters(row) && !knownField(page, row.fieldName, pages))
                missing << row.fieldName;
    return missing;
}

qsizetype applicableRowCount(const QList<FilterPage>& kept, const QList<FilterPage>& pages)
{
    qsizetype count = 0;
    // Counts the same filtering rows fieldsMissingFrom() inspects, so every filtering row is in
    // exactly one of the two results.
    for (const FilterPage& page : kept)
        for (const FilterRow& row : page.rows)
            if (keptRowFilters(row) && knownField(page, row.fieldName, pages))
                ++count;
    return count;
}

} // namespace Qelvo
