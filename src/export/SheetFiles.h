#pragma once

#include "export/Sheet.h"

#include <QByteArray>
#include <QList>
#include <QString>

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

/**
 * The sheets as one CSV text in UTF-8 with a byte order mark (spreadsheets
 * then read accents right) and CRLF line ends. A CSV holds one table, so the
 * sheets follow one another, each after an empty line and a line with its
 * name when there are several. Numbers have no grouping; RFC 4180 writes them
 * with a point and dates as yyyy-mm-dd, what every script reads back as the
 * same value whatever its locale; Local writes them as a Portuguese
 * spreadsheet does, with a comma and dd/mm/yyyy.
 */
QByteArray csvOf(const QList<Sheet>& sheets, CsvDialect dialect = CsvDialect::Rfc4180);

/** Writes the sheets as CSV to \a path through the safe file writer. */
void writeCsv(const QList<Sheet>& sheets, const QString& path, CsvDialect dialect = CsvDialect::Rfc4180);

/** The most characters a workbook cell holds. */
constexpr int kMaxCellText = 32767;

/**
 * Writes the sheets as an XLSX workbook to \a path. The workbook is written
 * to a temporary folder first and then moved into place through the safe file
 * writer, so \a path is replaced only after everything was written. Raises
 * FileError on any failure. A text longer than a cell holds (kMaxCellText) is
 * cut there; the returned notices name each such cell's field and row.
 */
QStringList writeXlsx(const QList<Sheet>& sheets, const QString& path);

/** Sheet names a workbook accepts: at most 31 characters, none of []:*?/\, unique ignoring case. */
QStringList workbookSheetNames(const QList<Sheet>& sheets);

} // namespace Qelvo
