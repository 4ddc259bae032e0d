#pragma once

#include "export/SheetFiles.h"
#include "export/SheetReader.h"
#include "wizard/run/CatalogueReportRun.h"

#include <QString>

namespace Qelvo {

/** The spreadsheet formats a run's data can be exported to. */
enum class SheetFormat { Xlsx, Csv };

/** The format a file's name asks for: CSV for ".csv" (any case), XLSX otherwise. */
SheetFormat sheetFormatOfFile(const QString& path);

/**
 * Writes the sheets to \a path in \a format, through writeXlsx or writeCsv (in
 * \a dialect); returns writeXlsx's notices.
 */
QStringList writeSheets(const QList<Sheet>& sheets, SheetFormat format, const QString& path,
    CsvDialect dialect = CsvDialect::Rfc4180);

/**
 * Runs a catalogue report's queries with \a filters, as a report run does
 * (the same composed SQL, the same row limit), and writes their data, not the
 * page layout, to \a path as XLSX or CSV (in \a dialect); with the chart of
 * totals (\a totalsChart, else the report's option) its data and, in XLSX,
 * the chart itself. \a showEmptyMasters overrides the report's "Mostrar
 * masters sem detalhes" when set. Returns what was written, the rows each
 * data source read and the notices of the writer.
 */
ReportSheets exportCatalogueReport(const CatalogueReport& target, const QList<FieldFilter>& filters,
    SheetFormat format, const QString& path, qint32 rowLimit = kDefaultRowLimit,
    CsvDialect dialect = CsvDialect::Rfc4180, std::optional<bool> totalsChart = {},
    std::optional<bool> showEmptyMasters = {});

} // namespace Qelvo
