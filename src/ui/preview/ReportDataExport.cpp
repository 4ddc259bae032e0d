#include "ui/preview/ReportDataExport.h"

#include "wizard/export/SheetFiles.h"
#include "wizard/export/SheetReader.h"
#include "wizard/state/WizardState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace Qelvo::Ui {

namespace {
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::ReportDataExport)
};
} // namespace

DataExport reportDataExport()
{
    const QString title = wizardState().SelectedReportTitle;
    const QString idList = wizardState().ReportIdList;
    DataExport dataExport;
    dataExport.fileFilters = { Texts::tr("Planilha XLSX (*.xlsx)"), Texts::tr("Texto CSV (*.csv)") };
    dataExport.suggestedName = QStringLiteral("relatorio.xlsx");
    dataExport.write = [title, idList](const QString& path) {
        const ReportSheets data = readReportSheets(title, idList);
        if (QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0)
            writeCsv(data.sheets, path);
        else
            writeXlsx(data.sheets, path);
        return Texts::tr("Dados do relatório exportados para \"%1\".").arg(QDir::toNativeSeparators(path));
    };
    return dataExport;
}

} // namespace Qelvo::Ui
