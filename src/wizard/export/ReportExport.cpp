/*
 * Runs one catalogue report: the filters choose its pages, the filter texts are kept in the wizard
 * state, and its sheets are read and written to path as XLSX or, for any other format, CSV.
 */
#include "wizard/export/ReportExport.h"

#include "core/Errors.h"
#include "wizard/export/SheetFiles.h"
#include "wizard/state/WizardState.h"

namespace Qelvo {

ReportSheets exportCatalogueReport(const CatalogueReport& target, const QList<FieldFilter>& filters,
    SheetFormat format, const QString& path, qint32 rowLimit)
{
    const QList<FilterPage> pages = selectCatalogueReport(target, filters);
    wizardState().FilterTexts = ComporFiltros(pages, target.idList, rowLimit);
    ReportSheets result = readReportSheets(target.caption, target.idList);
    if (format == SheetFormat::Xlsx)
        writeXlsx(result.sheets, path);
    else
        writeCsv(result.sheets, path);
    return result;
}

} // namespace Qelvo
