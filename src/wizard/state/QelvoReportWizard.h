#pragma once

#include <memory>

class QLabel;

namespace Qelvo {

class IQelvoComponents;
class IQelvoDatabase;
class IQelvoReports;
class IQelvoRepoSQL;
class IQelvoTrataDados;
class IQelvoTreeView;
class TfrxReport;

/**
 * The facade through which every window and controller reaches the wizard's
 * services. Controllers are new objects on every call, meant to be used in one
 * expression; the database gateway is always the same object.
 *
 * The tree controller and the logo need Qt Widgets: the facade reaches them
 * through the hooks the window layer installs (WindowHooks.h), so this layer
 * stays headless.
 */
class IQelvoReportWizardClass
{
public:
    virtual ~IQelvoReportWizardClass() = default;
    IQelvoReportWizardClass() = default;
    IQelvoReportWizardClass(const IQelvoReportWizardClass&) = delete;
    IQelvoReportWizardClass& operator=(const IQelvoReportWizardClass&) = delete;

    virtual std::shared_ptr<IQelvoComponents> QelvoComponents() = 0;
    /** A new report-run factory. */
    virtual std::shared_ptr<IQelvoReports> QelvoReports() = 0;
    /** A new catalogue tree controller; raises an Error in a program without windows. */
    virtual std::shared_ptr<IQelvoTreeView> QelvoTreeView() = 0;
    virtual IQelvoDatabase& QelvoDatabase() = 0;
    virtual std::shared_ptr<IQelvoTrataDados> QelvoTrataDados() = 0;
    virtual std::shared_ptr<IQelvoRepoSQL> QelvoRepoSQL() = 0;
    /** Records the report engine component of the host window (ReportComponent). */
    virtual IQelvoReportWizardClass& SetReport(TfrxReport* AReportComponent) = 0;
    /** Shows the logo picture in \a AImage; raises an Error in a program without windows. */
    virtual IQelvoReportWizardClass& LoadLogo(QLabel* AImage) = 0;
};

/**
 * The process-wide facade; made on first use (the wizard's own, facade/TQelvoReportWizardClass.h)
 * when the program has not set one.
 */
IQelvoReportWizardClass& ReportWizard();
void setReportWizard(std::shared_ptr<IQelvoReportWizardClass> facade);

} // namespace Qelvo
