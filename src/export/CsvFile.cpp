#include "core/SafeFile.h"
#include "export/SheetFiles.h"

#include <QDate>

namespace Qelvo {

QString csvField(const QString& cellText)
{
    // A spreadsheet takes a cell that starts with one of these as a formula
    // and runs it; the leading apostrophe makes it text again.
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    const bool formula = !cellText.isEmpty() && formulaStarts.contains(cellText.front());
    const QString text = formula ? u'\'' + cellText : cellText;
    const bool quote = text.contains(u',') || text.contains(u'"') || text.contains(u'\n')
        || text.contains(u'\r') || text.startsWith(u' ') || text.endsWith(u' ');
    if (!quote)
        return text;
    QString quoted = text;
    quoted.replace(u'"', QLatin1String("\"\""));
    return u'"' + quoted + u'"';
}

namespace {

QString csvValue(const SheetCell& cell)
{
    switch (cell.value.typeId()) {
    case QMetaType::QDate:
        return cell.value.toDate().toString(Qt::ISODate);
    case QMetaType::Double:
        return QString::number(cell.value.toDouble(), 'g', 15);
    default:
        return csvField(cell.value.toString());
    }
}

} // namespace

QByteArray csvOf(const QList<Sheet>& sheets)
{
    QString text;
    for (qsizetype s = 0; s < sheets.size(); ++s) {
        const Sheet& sheet = sheets.at(s);
        if (s > 0)
            text += QLatin1String("\r\n");
        if (sheets.size() > 1)
            text += csvField(sheet.name) + QLatin1String("\r\n");
        for (const SheetRow& row : sheet.rows) {
            QStringList fields(row.level, QString());
            for (const SheetCell& cell : row.cells)
                fields << csvValue(cell);
            text += fields.join(u',') + QLatin1String("\r\n");
        }
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

void writeCsv(const QList<Sheet>& sheets, const QString& path)
{
    writeFileSafely(path, csvOf(sheets));
}

} // namespace Qelvo
