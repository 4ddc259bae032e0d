/*
 * Writes a run's data as spreadsheets. The format follows the file's suffix, and writeSheets
 * dispatches to the XLSX or CSV writer. exportCatalogueReport builds the run inputs of a catalogue
 * report, reads its sheets and then writes them.
 */
#include "export/ReportExport.h"

#include "core/Errors.h"
#include "export/SheetFiles.h"
#include "wizard/run/DataSourceWalk.h"
#include "wizard/run/RunInputs.h"

#include <QFileInfo>

namespace Qelvo {

SheetFormat sheetFormatOfFile(const QString& path)
{
    // "dados.CSV" gives Csv, while "dados.txt" or a name with no suffix gives Xlsx.
    return QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0
        ? SheetFormat::Csv
        : SheetFormat::Xlsx;
}

QStringList writeSheets(
    const QList<Sheet>& sheets, SheetFormat format, const QString& path, CsvDialect dialect)
{
    if (format == SheetFormat::Xlsx)
        return writeXlsx(sheets, path);
    writeCsv(sheets, path, dialect);
    // The CSV writer reports nothing, so no notices are returned.
    return {};
}

ReportSheets exportCatalogueReport(const CatalogueReport& target, const QList<FieldFilter>& filters,
    SheetFormat format, const QString& path, qint32 rowLimit, CsvDialect dialect,
    std::optional<bool> totalsChart, std::optional<bool> showEmptyMasters)
{
    const QList<FilterPage> pages = catalogueFilterPages(target, filters);
    checkDataSourceDepth(target.idList);
    RunInputs run = runInputsOf(target);
    run.rowLimit = rowLimit;
    run.totalsChart = totalsChart;
    run.showEmptyMasters = showEmptyMasters;
    // The filter texts are composed from the filter pages and the run's data source ids, under the
    // same row limit.
    run.filterTexts = ComporFiltros(pages, run.idList, rowLimit);
    ReportSheets result = readReportSheets(run);
    // The writer's notices follow those the reader gathered.
    result.notices << writeSheets(result.sheets, format, path, dialect);
    return result;
}

} // namespace Qelvo
