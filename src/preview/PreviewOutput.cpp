// The preview's ways out: printing, PDF export, page setup and copying.

#include "preview/PreviewDialog.h"

#include "core/Errors.h"
#include "core/ResponsiveWait.h"
#include "preview/PreviewPrompts.h"
#include "preview/PreviewWidget.h"
#include "report/PageRenderer.h"
#include "report/PreparedPages.h"
#include "report/TfrxPDFExport.h"
#include "report/TfrxReport.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>

#include <utility>

namespace Qelvo {

namespace {
/** A progress window over the preview for long prints and exports; shows after half a second. */
std::unique_ptr<QProgressDialog> progressWindow(
    QWidget* parent, const QString& text, int pages, bool canCancel)
{
    auto progress = std::make_unique<QProgressDialog>(
        text, canCancel ? PreviewDialog::tr("Cancelar") : QString(), 0, pages, parent);
    progress->setWindowTitle(parent->windowTitle());
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(500);
    progress->setAutoReset(false);
    return progress;
}

// Report units are pixels at 96 dpi.
QPageLayout layoutOf(const QSizeF& page)
{
    const QSizeF mm = page / 96.0 * 25.4;
    const bool landscape = mm.width() > mm.height();
    const QPageSize size(
        landscape ? mm.transposed() : mm, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}
} // namespace

QPrinter& PreviewDialog::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The report's own paper, until the user chooses another in page setup.
    if (!m_pageSetupChosen && m_preview->pages() && m_preview->pages()->count() > 0)
        m_printer->setPageLayout(layoutOf(m_preview->pages()->page(0).size));
    m_printer->setDocName(windowTitle());
    return *m_printer;
}

void PreviewDialog::print()
{
    if (!m_preview->pages() || m_preview->pages()->count() == 0)
        return;
    QPrinter& target = printer();
    target.setFromTo(1, m_preview->pages()->count());
    if (!previewPrompts().print(this, target))
        return;
    printTo(target);
}

bool PreviewDialog::printTo(QPrinter& printer)
{
    if (!m_preview->pages() || m_preview->pages()->count() == 0)
        return true;
    const int count = m_preview->pages()->count();
    int first = 0;
    int last = count - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::clamp(printer.fromPage() - 1, 0, count - 1);
        last = std::clamp(printer.toPage() > 0 ? printer.toPage() - 1 : last, first, count - 1);
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        first = last = m_preview->currentPage();
    }
    // The page renderer measures at 96 dpi, as the PDF export does.
    printer.setResolution(96);
    printer.setFullPage(true); // the report's pages carry their own margins
    const QString name
        = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : printer.printerName();
    QPainter painter;
    if (!painter.begin(&printer)) {
        previewPrompts().error(
            this, tr("Não foi possível imprimir em \"%1\": a impressora não aceitou o trabalho.").arg(name));
        return false;
    }
    PageRenderer renderer(*m_preview->pages());
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const auto progress = progressWindow(this, tr("Imprimindo..."), last - first + 1, true);
    for (int page = first; page <= last; ++page) {
        progress->setValue(page - first);
        if (progress->wasCanceled()) {
            printer.abort();
            break;
        }
        if (page > first && !printer.newPage())
            break;
        // A page larger than the chosen paper is shrunk to fit it; a smaller one prints at its size.
        const QSizeF size = m_preview->pages()->page(page).size;
        const double scale = std::min({ 1.0, paper.width() / size.width(), paper.height() / size.height() });
        painter.save();
        painter.scale(scale, scale);
        renderer.render(painter, page);
        painter.restore();
    }
    const bool cancelled = progress->wasCanceled();
    progress->close();
    const bool failed = !painter.end() || printer.printerState() == QPrinter::Error;
    if (cancelled)
        return false; // the user stopped it: nothing to report
    if (failed) {
        previewPrompts().error(this, tr("A impressão em \"%1\" falhou.").arg(name));
        return false;
    }
    return true;
}

void PreviewDialog::pageSetup()
{
    QPrinter& target = printer();
    if (previewPrompts().pageSetup(this, target))
        m_pageSetupChosen = true;
}

void PreviewDialog::exportPdf()
{
    if (!m_preview->pages())
        return;
    const QString file = previewPrompts().pdfFileName(this, QDir::current().filePath(tr("relatorio.pdf")));
    if (file.isEmpty())
        return;
    try {
        TfrxPDFExport pdf;
        pdf.FileName = file;
        pdf.Title = m_report ? m_report->Title : QString();
        pdf.OpenAfterExport = false; // the user is looking at it already
        const auto progress
            = progressWindow(this, tr("Exportando PDF..."), m_preview->pages()->count(), false);
        pdf.OnProgress = [&](int done, int) { progress->setValue(done); };
        pdf.exportPages(*m_preview->pages());
        m_status->setText(tr("Relatório exportado para \"%1\".").arg(QDir::toNativeSeparators(file)));
    } catch (const Error& e) {
        previewPrompts().error(this, e.message());
    }
}

void PreviewDialog::setDataExport(DataExport dataExport)
{
    m_dataExport = std::move(dataExport);
    m_exportDataAction->setVisible(bool(m_dataExport));
}

void PreviewDialog::exportData()
{
    if (!m_dataExport)
        return;
    const ChosenFile file = previewPrompts().dataFileName(
        this, QDir::current().filePath(m_dataExport.suggestedName), m_dataExport.fileFilters);
    if (file.path.isEmpty())
        return;
    QString done;
    try {
        // The data is read again from the database: a moment on a large report.
        struct WaitCursor
        {
            WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
            ~WaitCursor() { QApplication::restoreOverrideCursor(); }
        } wait;
        done = m_dataExport.write(file.path, file.filter);
    } catch (const Error& e) {
        previewPrompts().error(this, e.message());
        return;
    }
    m_status->setText(done);
}

void PreviewDialog::copyPage()
{
    if (m_preview->pages() && m_preview->pageCount() > 0)
        QApplication::clipboard()->setText(m_preview->pages()->pageText(m_preview->currentPage()));
}

void WaitForReportData(const std::function<bool(int ms)>& finished, const std::function<void()>& stop)
{
    QElapsedTimer waited;
    waited.start();
    std::unique_ptr<QProgressDialog> window;
    bool stopped = false;
    while (!finished(40)) {
        if (!window && waited.elapsed() >= 500) {
            // Modal, so that nothing else reaches the database the statement is using.
            window = std::make_unique<QProgressDialog>(PreviewDialog::tr("Aguardando o banco de dados..."),
                PreviewDialog::tr("Cancelar"), 0, 0, QApplication::activeWindow());
            window->setWindowTitle(QApplication::applicationDisplayName());
            window->setWindowModality(Qt::ApplicationModal);
            window->setMinimumWidth(360);
            window->setMinimumDuration(0);
            window->setAutoClose(false);
            window->setAutoReset(false);
            window->show();
        }
        // Until the window is up, only painting and timers: a click elsewhere waits its turn.
        QApplication::processEvents(window ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
        if (window && window->wasCanceled() && !stopped) {
            stop();
            stopped = true;
            window->setLabelText(PreviewDialog::tr("Cancelando..."));
        }
    }
    if (stopped)
        throw SilentAbort();
}

void ExportReport(TfrxReport& report, TfrxPDFExport& pdf, QWidget* parent)
{
    QProgressDialog progress(PreviewDialog::tr("Preparando o relatório: página %1").arg(1),
        PreviewDialog::tr("Cancelar"), 0, 0, parent);
    progress.setWindowTitle(QApplication::applicationDisplayName());
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    progress.setMinimumWidth(360);
    // A short report is written before the window would show; a long one
    // shows it after a moment and keeps the window breathing, as the preview does.
    QElapsedTimer started;
    started.start();
    QElapsedTimer breath; // invalid until the first step: the window hears "Cancelar" from the start
    report.setProgressHandler([&](const ReportProgress& step) {
        if (!breath.isValid() || breath.elapsed() >= 40) {
            if (!progress.isVisible() && started.elapsed() >= 400)
                progress.show();
            progress.setLabelText(PreviewDialog::tr("Preparando o relatório: página %1").arg(step.page));
            QApplication::processEvents();
            breath.restart();
        }
        return !progress.wasCanceled();
    });
    // While a statement runs the window breathes too, and "Cancelar" cancels it on the server.
    const ResponsiveWaitScope waiting(
        [&](const ResponsiveWaitScope::Finished& done, const std::function<void()>& stop) {
            bool stopped = false;
            while (!done(40)) {
                if (!progress.isVisible() && started.elapsed() >= 400)
                    progress.show();
                QApplication::processEvents();
                if (progress.wasCanceled() && !stopped) {
                    stop();
                    stopped = true;
                }
            }
        });
    // Opening the file may ask something (no viewer: where the file is); the
    // progress window goes first, or its modality would block that box.
    const bool open = std::exchange(pdf.OpenAfterExport, false);
    bool finished = false;
    try {
        // Each page is written as soon as it is prepared: nothing is left to
        // write once the run ends, and "Cancelar" leaves the file as it was.
        finished = pdf.exportReport(report);
    } catch (...) {
        report.setProgressHandler({});
        pdf.OpenAfterExport = open;
        // The statement "Cancelar" stopped fails: the export was cancelled, not broken.
        if (progress.wasCanceled())
            throw SilentAbort();
        throw;
    }
    report.setProgressHandler({});
    progress.close();
    pdf.OpenAfterExport = open;
    if (!finished)
        throw SilentAbort();
    if (open && pdf.FileOpener)
        pdf.FileOpener(pdf.FileName);
}

} // namespace Qelvo
