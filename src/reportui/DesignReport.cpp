#include "reportui/DesignReport.h"

#include "reportui/DesignCanvas.h"
#include "reportui/DesignerPrompts.h"
#include "reportui/ReportDesigner.h"
#include "reportui/ReportDocument.h"

#include "core/Errors.h"
#include "report/TfrxReport.h"

#include <QApplication>

namespace Qelvo {

QString DesignReport(TfrxReport& report, QWidget* parent, const DesignSession& session)
{
    ReportDesigner designer(report, parent);
    designer.document().setFileName(session.fileName);
    designer.setProposedFileName(session.proposedFileName);
    designer.setNote(session.note);
    designer.setWindowModality(Qt::ApplicationModal);
    designer.exec();
    return designer.savedFile();
}

QString DesignReportFile(TfrxReport& report, const QString& path, QWidget* parent)
{
    try {
        report.LoadFromFile(path);
    } catch (const Error& e) {
        // The report is left empty by the failed load; the user still gets a designer, and
        // saving asks for a name instead of writing over the file that could not be read.
        designerPrompts().error(e.message());
        return DesignReport(report, parent, { {}, path, {} });
    }
    return DesignReport(report, parent, { path, {}, {} });
}

bool saveDesignerScreenshot(TfrxReport& report, const QString& path, int width, int height)
{
    ReportDesigner designer(report);
    designer.resize(width, height);
    designer.show();
    QApplication::processEvents();
    for (TfrxReportPage* page : report.pages())
        for (TfrxBand* band : page->bands())
            if (dynamic_cast<TfrxDataBand*>(band) && !band->children().empty()) {
                designer.document().setSelection({ band->children().front()->name() });
                page = nullptr;
                break;
            }
    QApplication::processEvents();
    const bool saved = designer.grab().save(path, "PNG");
    designer.hide();
    return saved;
}

} // namespace Qelvo
