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

QString csvFilterOf(CsvDialect dialect)
{
    return dialect == CsvDialect::Local
        ? ReportDataExportTexts::tr(
            "Texto CSV para planilha em português: ponto e vírgula, vírgula decimal (*.csv)")
        : ReportDataExportTexts::tr("Texto CSV RFC 4180: vírgula, ponto decimal (*.csv)");
}
} // namespace

DataExport reportDataExport()
{
    // The run the preview shows: the report and composed SQL its run left in the wizard state.
    const RunInputs run = RunInputs::ofWizardState();
    // The language's own CSV comes first: a name typed with ".csv" under the
    // workbook's filter is written in it.
    const CsvDialect preferred = defaultCsvDialect();
    const CsvDialect other = preferred == CsvDialect::Local ? CsvDialect::Rfc4180 : CsvDialect::Local;
    DataExport dataExport;
    dataExport.fileFilters
        = { ReportDataExportTexts::tr("Planilha XLSX (*.xlsx)"), csvFilterOf(preferred), csvFilterOf(other) };
    dataExport.suggestedName = QStringLiteral("relatorio.xlsx");
    dataExport.write = [run, preferred, other](const QString& path, const QString& filter) {
        const CsvDialect dialect = filter == csvFilterOf(other) ? other : preferred;
        const ReportSheets data = readReportSheets(run);
        const QStringList notices
            = data.notices + writeSheets(data.sheets, sheetFormatOfFile(path), path, dialect);
        QString message = ReportDataExportTexts::tr("Dados do relatório exportados para \"%1\".")
                              .arg(QDir::toNativeSeparators(path));
        for (const QString& notice : notices)
            message += u'\n' + notice;
        return message;
    };
    return dataExport;
}

} // namespace Qelvo::Ui
