#include "report/TfrxPDFExport.h"

#include "core/Errors.h"
#include "core/SafeFile.h"
#include "report/PageRenderer.h"
#include "report/PreparedPages.h"
#include "report/ReportTypes.h"
#include "report/pdf/PdfDocument.h"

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
    if (PdfEngine == Engine::Qt)
        writeWithQt(pages, file.device());
    else
        writeDirect(pages, file.device());
    file.commit();
    if (OpenAfterExport && FileOpener)
        FileOpener(FileName);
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
