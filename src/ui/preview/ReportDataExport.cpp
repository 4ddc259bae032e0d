#include "ui/preview/ReportDataExport.h"

#include "export/ReportExport.h"
#include "wizard/run/RunInputs.h"

#include <QCoreApplication>
#include <QDir>

namespace Qelvo::Ui {

namespace {
struct ReportDataExportTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::ReportDataExport)
};
} // namespace

DataExport reportDataExport()
{
    // The run the preview shows: the report and composed SQL its run left in the wizard state.
    const RunInputs run = RunInputs::ofWizardState();
    DataExport dataExport;
    dataExport.fileFilters = { ReportDataExportTexts::tr("Planilha XLSX (*.xlsx)"),
        ReportDataExportTexts::tr("Texto CSV (*.csv)") };
    dataExport.suggestedName = QStringLiteral("relatorio.xlsx");
    dataExport.write = [run](const QString& path) {
        const ReportSheets data = readReportSheets(run);
        const QStringList notices = writeSheets(data.sheets, sheetFormatOfFile(path), path);
        QString message = ReportDataExportTexts::tr("Dados do relatório exportados para \"%1\".")
                              .arg(QDir::toNativeSeparators(path));
        for (const QString& notice : notices)
            message += u'\n' + notice;
        return message;
    };
    return dataExport;
}

} // namespace Qelvo::Ui
