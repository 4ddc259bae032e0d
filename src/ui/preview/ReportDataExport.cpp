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

QString csvFilterOf(CsvDialect dialect)
{
    return dialect == CsvDialect::Local
        ? Texts::tr("Texto CSV para planilha em português: ponto e vírgula, vírgula decimal (*.csv)")
        : Texts::tr("Texto CSV RFC 4180: vírgula, ponto decimal (*.csv)");
}
} // namespace

DataExport reportDataExport()
{
    const QString title = wizardState().SelectedReportTitle;
    const QString idList = wizardState().ReportIdList;
    // The language's own CSV comes first: a name typed with ".csv" under the
    // workbook's filter is written in it.
    const CsvDialect preferred = defaultCsvDialect();
    const CsvDialect other = preferred == CsvDialect::Local ? CsvDialect::Rfc4180 : CsvDialect::Local;
    DataExport dataExport;
    dataExport.fileFilters
        = { Texts::tr("Planilha XLSX (*.xlsx)"), csvFilterOf(preferred), csvFilterOf(other) };
    dataExport.suggestedName = QStringLiteral("relatorio.xlsx");
    dataExport.write = [title, idList, preferred, other](const QString& path, const QString& filter) {
        const CsvDialect dialect = filter == csvFilterOf(other) ? other : preferred;
        const ReportSheets data = readReportSheets(title, idList);
        const QStringList notices = writeSheets(data.sheets, sheetFormatOfFile(path), path, dialect);
        QString message
            = Texts::tr("Dados do relatório exportados para \"%1\".").arg(QDir::toNativeSeparators(path));
        for (const QString& notice : notices)
            message += u'\n' + notice;
        return message;
    };
    return dataExport;
}

} // namespace Qelvo::Ui
