#include "ui/preview/ReportDataExport.h"

#include "wizard/export/ReportExport.h"
#include "wizard/state/WizardState.h"

#include <QCoreApplication>
#include <QDir>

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
        const QStringList notices = writeSheets(data.sheets, sheetFormatOfFile(path), path);
        QString message
            = Texts::tr("Dados do relatório exportados para \"%1\".").arg(QDir::toNativeSeparators(path));
        for (const QString& notice : notices)
            message += u'\n' + notice;
        return message;
    };
    return dataExport;
}

} // namespace Qelvo::Ui
