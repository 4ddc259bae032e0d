#pragma once

#include "core/CsvText.h"
#include "export/Sheet.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace Qelvo {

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
