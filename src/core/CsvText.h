#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace Qelvo {

/**
 * How a CSV file separates its fields and writes numbers and dates. A
 * spreadsheet in Portuguese splits lines at ";" (the comma is its decimal
 * separator) and opens a comma-separated file as one column.
 */
enum class CsvDialect {
    Rfc4180, ///< "," between fields, numbers with a point, dates yyyy-mm-dd: what scripts read
    Local, ///< ";" between fields, numbers with a comma, dates dd/mm/yyyy: what Portuguese spreadsheets write
};

/** The dialect the interface language suggests: Local in Portuguese, Rfc4180 in English. */
CsvDialect defaultCsvDialect();

/** "rfc" or "local" (any case, blanks around ignored); nullopt for anything else. */
std::optional<CsvDialect> csvDialectFromText(const QString& text);

/**
 * One CSV field of a text: quoted when it holds the dialect's separator, a
 * double quote, a line break or a leading or trailing blank; inner quotes
 * doubled (RFC 4180's rule, which spreadsheets also read with ";"). A text
 * starting with =, +, -, @, a tab or a carriage return gets a leading
 * apostrophe, so a spreadsheet does not run it as a formula (numbers are
 * written apart and never pass here).
 */
QString csvField(const QString& text, CsvDialect dialect = CsvDialect::Rfc4180);

/** The field separator of \a dialect: "," or ";". */
QChar csvSeparator(CsvDialect dialect);

/**
 * The fields of one CSV line written by csvField() with \a separator: quoted
 * fields lose their quotes and doubled inner quotes become one. A line break
 * inside quotes is kept as it stands (the caller gives whole records).
 */
QStringList csvLineFields(QStringView line, QChar separator);

} // namespace Qelvo
