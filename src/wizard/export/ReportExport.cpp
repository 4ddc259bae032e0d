#include "wizard/export/ReportExport.h"

#include "core/Errors.h"
#include "wizard/export/SheetFiles.h"
#include "wizard/state/WizardState.h"

namespace Qelvo {

ReportSheets exportCatalogueReport(const CatalogueReport& target, const QList<FieldFilter>& filters,
    SheetFormat format, const QString& path, qint32 rowLimit)
{
    if (target.idList.isEmpty())
        throw Error(QStringLiteral("O relatório \"%1\" não tem fontes de dados.").arg(target.caption));
    WizardState& state = wizardState();
    state.ReportIdList = target.idList;
    state.SelectedReportTitle = target.caption;
    QList<FilterPage> pages = filterPagesOf(target.idList);
    applyFieldFilters(pages, filters);
    state.FilterTexts = ComporFiltros(pages, target.idList, rowLimit);
    ReportSheets result = readReportSheets(target.caption, target.idList);
    if (format == SheetFormat::Xlsx)
        writeXlsx(result.sheets, path);
    else
        writeCsv(result.sheets, path);
    return result;
}

} // namespace Qelvo
