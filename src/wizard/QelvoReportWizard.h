#pragma once

#include <memory>

namespace Qelvo {

class IQelvoComponents;
class IQelvoDatabase;
class TfrxReport;

/**
 * The facade through which every window and controller reaches the wizard's
 * services. Controllers are new objects on every call, meant to be used in one
 * expression; the database gateway is always the same object.
 *
 * The operations that hand out the catalogue tree, field metadata, repository
 * and report-run controllers are added with those controllers.
 */
class IQelvoReportWizardClass
{
public:
    virtual ~IQelvoReportWizardClass() = default;
    IQelvoReportWizardClass() = default;
    IQelvoReportWizardClass(const IQelvoReportWizardClass&) = delete;
    IQelvoReportWizardClass& operator=(const IQelvoReportWizardClass&) = delete;

    virtual std::shared_ptr<IQelvoComponents> QelvoComponents() = 0;
    virtual IQelvoDatabase& QelvoDatabase() = 0;
    /** Records the report engine component of the host window (ReportComponent). */
    virtual IQelvoReportWizardClass& SetReport(TfrxReport* AReportComponent) = 0;
};

class TQelvoReportWizardClass final : public IQelvoReportWizardClass
{
public:
    static std::shared_ptr<IQelvoReportWizardClass> New();
    TQelvoReportWizardClass();

    std::shared_ptr<IQelvoComponents> QelvoComponents() override;
    IQelvoDatabase& QelvoDatabase() override;
    IQelvoReportWizardClass& SetReport(TfrxReport* AReportComponent) override;

private:
    std::shared_ptr<IQelvoDatabase> FQelvoDatabase;
};

/** The process-wide facade; made on first use when the program has not set one. */
IQelvoReportWizardClass& ReportWizard();
void setReportWizard(std::shared_ptr<IQelvoReportWizardClass> facade);

} // namespace Qelvo
