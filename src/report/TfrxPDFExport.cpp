#include "report/TfrxPDFExport.h"

#include "core/Errors.h"
#include "core/SafeFile.h"
#include "report/PageRenderer.h"
#include "report/PageSink.h"
#include "report/PreparedPages.h"
#include "report/ReportTypes.h"
#include "report/TfrxReport.h"
#include "report/pdf/PdfDocument.h"
#include "report/pdf/PdfPipeline.h"

#include <atomic>

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace Qelvo {

static QPageSize pageSizeOf(const QSizeF& reportUnits)
{
    return QPageSize(
        QSizeF(reportUnits.width() / fr1mm, reportUnits.height() / fr1mm), QPageSize::Millimeter);
}

static std::atomic<TfrxPDFExport::Engine> g_defaultEngine { TfrxPDFExport::Engine::Direct };

void TfrxPDFExport::setDefaultEngine(Engine engine)
{
    g_defaultEngine = engine;
}

TfrxPDFExport::Engine TfrxPDFExport::defaultEngine()
{
    return g_defaultEngine;
}

bool TfrxPDFExport::engineFromName(const QString& name, Engine& engine)
{
    if (name == QLatin1String("direct"))
        engine = Engine::Direct;
    else if (name == QLatin1String("qt"))
        engine = Engine::Qt;
    else
        return false;
    return true;
}

void TfrxPDFExport::exportPages(const PreparedPages& pages)
{
    SafeFile file(FileName);
    write(pages, file.device());
    finishFile(file);
}

void TfrxPDFExport::write(const PreparedPages& pages, QIODevice& device)
{
    if (PdfEngine == Engine::Qt)
        writeWithQt(pages, device);
    else
        writeDirect(pages, device);
}

void TfrxPDFExport::finishFile(SafeFile& file)
{
    file.commit();
    if (OpenAfterExport && FileOpener)
        FileOpener(FileName);
}

// Writes each page as the engine completes it (see PageSink), on the
// pipeline's thread while the engine goes on with the next.
class TfrxPDFExport::StreamingWriter final : public PageSink
{
public:
    StreamingWriter(TfrxPDFExport& exporter, SafeFile& file)
        : m_exporter(exporter)
        , m_file(file)
    {
    }

    void begin(const PreparedPages& pages) override
    {
        m_pages = &pages;
        if (m_pipeline) { // the layout was amended: the run starts over, and so does the file
            m_pipeline.reset();
            m_file.rewind();
        }
        m_pipeline
            = std::make_unique<Pdf::DocumentPipeline>(m_file.device(), m_exporter.Title, m_exporter.Creator);
    }
    void pageDone(int index) override
    {
        // A failed write stops the writing; the safe file's commit reports it.
        if (m_pipeline->failed())
            return;
        m_pipeline->addPage(*m_pages, index);
        if (m_exporter.OnProgress)
            m_exporter.OnProgress(index + 1, 0); // the page count is not known yet
    }
    void finish() override { m_pipeline->finish(*m_pages); }

private:
    TfrxPDFExport& m_exporter;
    SafeFile& m_file;
    const PreparedPages* m_pages = nullptr;
    std::unique_ptr<Pdf::DocumentPipeline> m_pipeline;
};

bool TfrxPDFExport::exportReport(TfrxReport& report)
{
    if (Title.isEmpty())
        Title = report.Title;
    SafeFile file(FileName);
    if (PdfEngine == Engine::Qt || !file.canRewind()) {
        // Nothing is written before the run is complete: a cancelled run leaves the file untouched.
        if (!report.PrepareReport())
            return false;
        write(report.preparedPages(), file.device());
    } else {
        StreamingWriter writer(*this, file);
        if (!report.PrepareReport(&writer))
            return false;
    }
    finishFile(file);
    return true;
}

void TfrxPDFExport::writeDirect(const PreparedPages& pages, QIODevice& device)
{
    Pdf::DocumentWriter writer(pages, device);
    writer.setTitle(Title);
    writer.setCreator(Creator);
    // A failed write stops the export; the safe file's commit reports it.
    for (int i = 0; i < pages.count() && !writer.failed(); ++i) {
        writer.writePage(i);
        if (OnProgress)
            OnProgress(i + 1, pages.count());
    }
    if (!writer.failed())
        writer.finish();
}

void TfrxPDFExport::writeWithQt(const PreparedPages& pages, QIODevice& device)
{
    const auto fail = [this](const QString& why) {
        throw FileError(tr("Não foi possível gravar o PDF %1: %2").arg(FileName, why));
    };
    QPdfWriter writer(&device);
    // At 96 dpi the writer measures in report units: no conversion per object.
    writer.setResolution(96);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(Title);
    writer.setCreator(Creator);
    if (pages.count() > 0)
        writer.setPageSize(pageSizeOf(pages.page(0).size));
    QPainter painter;
    if (!painter.begin(&writer))
        fail(tr("o gerador de PDF não iniciou"));
    PageRenderer renderer(pages);
    for (int i = 0; i < pages.count(); ++i) {
        if (i > 0) {
            writer.setPageSize(pageSizeOf(pages.page(i).size));
            writer.newPage();
        }
        renderer.render(painter, i);
        if (OnProgress)
            OnProgress(i + 1, pages.count());
    }
    painter.end();
}

} // namespace Qelvo
