#include "report/TfrxPDFExport.h"

#include "core/Errors.h"
#include "core/SafeFile.h"
#include "report/PageRenderer.h"
#include "report/PreparedPages.h"
#include "report/ReportTypes.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace Qelvo {

static QPageSize pageSizeOf(const QSizeF& reportUnits)
{
    return QPageSize(
        QSizeF(reportUnits.width() / fr1mm, reportUnits.height() / fr1mm), QPageSize::Millimeter);
}

void TfrxPDFExport::exportPages(const PreparedPages& pages)
{
    const auto fail = [this](const QString& why) {
        throw FileError(tr("Não foi possível gravar o PDF %1: %2").arg(FileName, why));
    };
    SafeFile file(FileName);
    {
        QPdfWriter writer(&file.device());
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
    file.commit();
    if (OpenAfterExport && FileOpener)
        FileOpener(FileName);
}

} // namespace Qelvo
