#include "wizard/run/QelvoFastReport.h"

#include "core/Errors.h"
#include "db/DataSet.h"
#include "report/PreparedPages.h"
#include "report/TfrxBands.h"
#include "report/TfrxPDFExport.h"
#include "report/TfrxReport.h"
#include "report/TfrxReportPage.h"
#include "wizard/gateway/QelvoDatabase.h"
#include "wizard/run/DataSourceWalk.h"
#include "wizard/run/RunComponents.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/TextIds.h"
#include "wizard/state/WindowHooks.h"
#include "wizard/state/WizardState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <optional>

namespace Qelvo {

namespace {
struct QelvoFastReportTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::ReportRun)
};

TfrxReport& reportComponent()
{
    TfrxReport* report = wizardState().ReportComponent;
    if (!report)
        throw Error(QelvoFastReportTexts::tr("Nenhum componente de relatório foi informado."));
    return *report;
}
} // namespace

std::shared_ptr<IQelvoFastReport> TQelvoFastReport::New()
{
    return std::make_shared<TQelvoFastReport>();
}

TQelvoFastReport::TQelvoFastReport()
    : m_run(RunInputs::ofWizardState())
{
}

TQelvoFastReport::~TQelvoFastReport()
{
    // Whatever a failed run left behind goes too, so its names are free again.
    releaseComponents();
}

IQelvoFastReport& TQelvoFastReport::AddVariavel(const QString& AVarName, const QString& AVarTexto)
{
    reportComponent().Variables()[AVarName] = TfrxVariables::quoted(AVarTexto);
    return *this;
}

IQelvoFastReport& TQelvoFastReport::SetReportFile(const QString& AFileName)
{
    m_run.templateFile = AFileName;
    return *this;
}

IQelvoFastReport& TQelvoFastReport::SetExportarPDF(bool AExportar)
{
    FExportarPDF = AExportar;
    return *this;
}

IQelvoFastReport& TQelvoFastReport::SetIdBandas(const QString& ALista)
{
    m_run.idList = ALista;
    return *this;
}

void TQelvoFastReport::dropGeneratedBands(TfrxReportPage& page)
{
    // A layout saved from the designer after a run, used as a template, still
    // holds that run's headings, data bands and totals. Only its page frame
    // (page header and footer, report title and summary) is the template's:
    // the rest is generated again, and would otherwise print twice and clash
    // by name with the new bands.
    for (TfrxBand* band : page.bands()) {
        if (dynamic_cast<TfrxDataBand*>(band) || dynamic_cast<TfrxHeader*>(band)
            || dynamic_cast<TfrxGroupHeader*>(band) || dynamic_cast<TfrxGroupFooter*>(band))
            page.removeChild(band);
    }
}

IQelvoFastReport& TQelvoFastReport::Initialize()
{
    TfrxReport& report = reportComponent();
    report.Clear();
    // A missing template, or one without "Page1", gets the built-in template.
    report.LoadTemplate(m_run.templateFile);
    FPage = dynamic_cast<TfrxReportPage*>(report.FindObject(QStringLiteral("Page1")));
    if (FPage)
        dropGeneratedBands(*FPage);
    return *this;
}

IQelvoFastReport& TQelvoFastReport::Execute()
{
    TfrxReport& report = reportComponent();
    if (!FPage)
        throw Error(QelvoFastReportTexts::tr("O modelo do relatório não tem a página \"Page1\"."));
    // In the windows a statement that takes long shows a waiting window whose
    // "Cancelar" stops it on the server; the preview and the export window
    // take over with their own while they prepare.
    std::optional<ResponsiveWaitScope> waiting;
    if (windowHooks().waitForData)
        waiting.emplace(windowHooks().waitForData);
    QElapsedTimer clock;
    clock.start();
    m_outcome = {};
    try {
        m_placer = std::make_unique<BandPlacer>(FPage);
        m_filterBoxes.clear();
        m_boxOfSource.clear();
        // Found once: the walk and the report's options both need it.
        m_run.reportId = m_run.reportRow();
        m_totalsChart = m_run.wantsTotalsChart();
        m_windowNotices.clear();
        m_hidingSources = sourcesAboveFilteredDetails(m_run);
        MontaBandas(m_run.reportId, nullptr);
        report.SaveToFile(generatedLayoutFile());
        report.Title = m_run.title;
        publishNotices();
        const qint64 setUpMs = clock.elapsed();
        // The boxes are this run's: the review ends before the designer may change them.
        report.setPreparationReview([this] {
            const bool limits = noteLimitsReached();
            return noteMastersLeftEmpty() || limits;
        });
        if (FExportarPDF) {
            TfrxPDFExport pdf;
            pdf.EmbeddedFonts = true;
            pdf.FileName = m_pdfOutput;
            pdf.OpenAfterExport = true;
            pdf.OverwritePrompt = false;
            pdf.ShowDialog = false;
            pdf.ShowProgress = true;
            pdf.FileOpener = windowHooks().openFile;
            if (windowHooks().exportReport) {
                windowHooks().exportReport(report, pdf);
            } else {
                pdf.exportReport(report);
            }
        } else {
            // The preview prepares the report itself: it shows the first page
            // while the rest is prepared, and its "Cancelar" stops the run.
            requireHook(windowHooks().showReport,
                QT_TRANSLATE_NOOP("Qelvo::WindowHooks", "a pré-visualização do relatório"))(report);
        }
        report.setPreparationReview({});
        // What the preparation found that the paper cannot say (a chart total
        // that is no finite number) goes with the run's own notices.
        for (const QString& notice : report.preparedPages().notices())
            if (!m_windowNotices.contains(notice))
                m_windowNotices << notice;
        // Set-up and preparation (a streamed PDF is written while it is prepared): a message
        // box after the export or a preview left open is the user's time, not the run's.
        const qint64 runMs = setUpMs + report.lastPreparation().milliseconds;
        m_outcome = { report.preparedPages().count(), report.lastPreparation().complete, runMs / 1000.0 };
        if (m_finished)
            m_finished();
        // The designer is a window: a run without the window layer skips it.
        if (windowHooks().designReport)
            windowHooks().designReport(report, generatedLayoutSession(report.Title));
    } catch (...) {
        report.setPreparationReview({});
        releaseComponents();
        throw;
    }
    releaseComponents();
    return *this;
}

DesignSession TQelvoFastReport::generatedLayoutSession(const QString& reportTitle)
{
    DesignSession session;
    // The user's own copy, named after the report, never the shared template.
    QString name = reportTitle.trimmed();
    static const QRegularExpression unsafe(QStringLiteral("[^\\w .-]+"));
    name.replace(unsafe, QStringLiteral("_"));
    session.proposedFileName = (name.isEmpty() ? QStringLiteral("relatorio") : name) + QStringLiteral(".fr3");
    session.note = QelvoFastReportTexts::tr(
        "Layout gerado a partir dos metadados: a próxima execução o gera de novo, e "
        "as mudanças feitas aqui não ficam. Para reutilizar o cabeçalho e o rodapé da "
        "página, salve como modelo (.fr3) e escolha-o em \"Modelo do relatório\" na "
        "janela de filtros.");
    return session;
}

QString TQelvoFastReport::limitNotice(qint32 rowLimit, const QString& dataSource)
{
    return QelvoFastReportTexts::tr("Limitado às primeiras %1 linhas de %2: pode haver mais.")
        .arg(QString::number(rowLimit), dataSource);
}

QString TQelvoFastReport::noChartNotice(const QString& dataSource)
{
    return QelvoFastReportTexts::tr(
        "Sem gráfico dos totais em %1: ele pede um campo agrupado e um campo totalizado.")
        .arg(dataSource);
}

bool TQelvoFastReport::noteLimitsReached()
{
    if (m_run.rowLimit <= 0)
        return false;
    std::vector<size_t> changed;
    for (size_t i = 0; i < m_rowCounts.size() && i < m_boxOfSource.size(); ++i) {
        const size_t box = m_boxOfSource[i];
        if (box == noBox || !m_rowCounts[i].reachedLimit(m_run.rowLimit))
            continue;
        const QString notice = limitNotice(m_run.rowLimit, m_rowCounts[i].name);
        QStringList& notices = m_filterBoxes[box].notices;
        if (notices.contains(notice))
            continue;
        notices << notice;
        changed.push_back(box);
    }
    for (const size_t box : changed) {
        const FilterBox& filterBox = m_filterBoxes[box];
        if (filterBox.band)
            BandPlacer::fillFilterBox(filterBox.band, filterBox.description, filterBox.notices);
    }
    publishNotices();
    return !changed.empty();
}

bool TQelvoFastReport::noteMastersLeftEmpty()
{
    // Which rows were left out is known only once a preparation has finished.
    if (reportComponent().preparing())
        return false;
    const QSet<QString>& printed = reportComponent().printedDataBands();
    bool changed = false;
    const std::vector<BandPlacer::PlacedMaster>& masters = m_placer->placedMasters();
    for (size_t i = 0; i < masters.size(); ++i) {
        const LayoutSource& source = masters[i].source;
        if (!source.hidesRowsWithoutDetails || source.noRows || printed.contains(bandNameOf(source)))
            continue;
        // Every row was left out for want of detail rows: the reader gets the
        // filter, the columns and the no-rows line, not a blank page.
        m_placer->replaceWithNoRows(i);
        if (i < m_filterBoxes.size())
            m_filterBoxes[i].band = m_placer->placedMasters()[i].bands.empty()
                ? nullptr
                : dynamic_cast<TfrxGroupHeader*>(m_placer->placedMasters()[i].bands.front());
        changed = true;
    }
    return changed;
}

void TQelvoFastReport::publishNotices()
{
    QStringList all;
    for (const FilterBox& box : m_filterBoxes)
        all << box.notices;
    reportComponent().setNotices(all + m_windowNotices);
}

void TQelvoFastReport::countRows(DataSet* query, const QString& name, const QString& tipo)
{
    const size_t index = m_rowCounts.size();
    m_rowCounts.push_back({ name, tipo });
    // Every open and every re-read for a new master row resets the data set (a close too: not a read).
    QObject::connect(query, &DataSet::dataReset, query, [this, index, query] {
        if (!query->active())
            return;
        DataSourceRows& rows = m_rowCounts[index];
        ++rows.reads;
        rows.mostRows = std::max(rows.mostRows, query->recordCount());
    });
}

void TQelvoFastReport::releaseComponents()
{
    for (const QString& name : std::as_const(FListaComponents))
        m_components.release(name);
    FListaComponents.clear();
}

std::shared_ptr<IQelvoReports> TQelvoReports::New()
{
    return std::make_shared<TQelvoReports>();
}

std::shared_ptr<IQelvoFastReport> TQelvoReports::GetReport()
{
    return TQelvoFastReport::New();
}

} // namespace Qelvo
