#include "reportui/DesignReport.h"

#include "reportui/DesignerPrompts.h"
#include "reportui/ReportDesigner.h"
#include "reportui/ReportDocument.h"

#include "core/Errors.h"
#include "report/TfrxReport.h"

namespace Qelvo {

void DesignReport(TfrxReport& report, QWidget* parent, const QString& fileName)
{
    ReportDesigner designer(report, parent);
    designer.document().setFileName(fileName);
    designer.setWindowModality(Qt::ApplicationModal);
    designer.exec();
}

void DesignReportFile(TfrxReport& report, const QString& path, QWidget* parent)
{
    try {
        report.LoadFromFile(path);
    } catch (const Error& e) {
        // The report is left empty by the failed load; the user still gets a designer, and
        // saving asks for a name instead of writing over the file that could not be read.
        designerPrompts().error(e.message());
        DesignReport(report, parent);
        return;
    }
    DesignReport(report, parent, path);
}

} // namespace Qelvo
