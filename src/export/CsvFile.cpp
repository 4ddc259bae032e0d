#include "core/Language.h"
#include "core/SafeFile.h"
#include "export/SheetFiles.h"

#include <QDate>

namespace Qelvo {

namespace {

QChar separatorOf(CsvDialect dialect)
{
    return dialect == CsvDialect::Local ? u';' : u',';
}

QString csvValue(const SheetCell& cell, CsvDialect dialect)
{
    const bool local = dialect == CsvDialect::Local;
    switch (cell.value.typeId()) {
    case QMetaType::QDate:
        return local ? cell.value.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                     : cell.value.toDate().toString(Qt::ISODate);
    case QMetaType::Double: {
        // No grouping in either dialect: a thousands separator would read back as text.
        QString number = QString::number(cell.value.toDouble(), 'g', 15);
        if (local)
            number.replace(u'.', u',');
        return number;
    }
    default:
        return csvField(cell.value.toString(), dialect);
    }
}

} // namespace

CsvDialect defaultCsvDialect()
{
    return installedLanguage() == InterfaceLanguage::Portuguese ? CsvDialect::Local : CsvDialect::Rfc4180;
}

std::optional<CsvDialect> csvDialectFromText(const QString& text)
{
    const QString name = text.trimmed().toLower();
    if (name == QLatin1String("rfc"))
        return CsvDialect::Rfc4180;
    if (name == QLatin1String("local"))
        return CsvDialect::Local;
    return std::nullopt;
}

QString csvField(const QString& cellText, CsvDialect dialect)
{
    // A spreadsheet takes a cell that starts with one of these as a formula
    // and runs it; the leading apostrophe makes it text again.
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    const bool formula = !cellText.isEmpty() && formulaStarts.contains(cellText.front());
    const QString text = formula ? u'\'' + cellText : cellText;
    const bool quote = text.contains(separatorOf(dialect)) || text.contains(u'"') || text.contains(u'\n')
        || text.contains(u'\r') || text.startsWith(u' ') || text.endsWith(u' ');
    if (!quote)
        return text;
    QString quoted = text;
    quoted.replace(u'"', QLatin1String("\"\""));
    return u'"' + quoted + u'"';
}

QByteArray csvOf(const QList<Sheet>& sheets, CsvDialect dialect)
{
    QString text;
    for (qsizetype s = 0; s < sheets.size(); ++s) {
        const Sheet& sheet = sheets.at(s);
        if (s > 0)
            text += QLatin1String("\r\n");
        if (sheets.size() > 1)
            text += csvField(sheet.name, dialect) + QLatin1String("\r\n");
        for (const SheetRow& row : sheet.rows) {
            QStringList fields(row.level, QString());
            for (const SheetCell& cell : row.cells)
                fields << csvValue(cell, dialect);
            text += fields.join(separatorOf(dialect)) + QLatin1String("\r\n");
        }
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

void writeCsv(const QList<Sheet>& sheets, const QString& path, CsvDialect dialect)
{
    writeFileSafely(path, csvOf(sheets, dialect));
}

} // namespace Qelvo
