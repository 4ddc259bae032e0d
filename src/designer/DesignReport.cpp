#include "designer/DesignReport.h"

#include "designer/DesignerPrompts.h"
#include "designer/ReportDesigner.h"
#include "designer/ReportDocument.h"

#include "core/Errors.h"
#include "report/TfrxReport.h"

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

} // namespace Qelvo
