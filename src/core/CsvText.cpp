/*
 * Writes and reads CSV text in two dialects, comma-separated and a semicolon-separated local one,
 * which is the default when the installed language is Portuguese. csvField escapes one cell for
 * output, marking formula-like starts and quoting when needed; csvLineFields splits one line back
 * into fields and undoes that quoting.
 */
#include "core/CsvText.h"

#include "core/Language.h"

namespace Qelvo {

QChar csvSeparator(CsvDialect dialect)
{
    return dialect == CsvDialect::Local ? u';' : u',';
}

CsvDialect defaultCsvDialect()
{
    return installedLanguage() == InterfaceLanguage::Portuguese ? CsvDialect::Local : CsvDialect::Rfc4180;
}

std::optional<CsvDialect> csvDialectFromText(const QString& text)
{
    // Matching ignores case and surrounding spaces, so " RFC " gives Rfc4180, and any other text
    // gives no value.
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
    const bool quote = text.contains(csvSeparator(dialect)) || text.contains(u'"') || text.contains(u'\n')
        || text.contains(u'\r') || text.startsWith(u' ') || text.endsWith(u' ');
    if (!quote)
        return text;
    QString quoted = text;
    quoted.replace(u'"', QLatin1String("\"\""));
    return u'"' + quoted + u'"';
}

QStringList csvLineFields(QStringView line, QChar separator)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c != u'"')
                field += c;
            else if (i + 1 < line.size() && line[i + 1] == u'"')
                field += line[++i];
            else
                quoted = false;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == separator) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    // The last field is appended after the loop, so an empty line gives one empty field.
    fields << field;
    return fields;
}

} // namespace Qelvo
