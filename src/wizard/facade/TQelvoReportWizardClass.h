/*
 * Declares the default wizard facade. Each instance makes its own database gateway in the
 * constructor, keeps it in FQelvoDatabase for its whole life and lends it by reference. The other
 * accessors return shared objects.
 */
#pragma once

#include "wizard/state/QelvoReportWizard.h"

#include <memory>

namespace Qelvo {

class TQelvoReportWizardClass final : public IQelvoReportWizardClass
{
public:
    static std::shared_ptr<IQelvoReportWizardClass> New();
    TQelvoReportWizardClass();

    std::shared_ptr<IQelvoComponents> QelvoComponents() override;
    std::shared_ptr<IQelvoReports> QelvoReports() override;
    std::shared_ptr<IQelvoTreeView> QelvoTreeView() override;
    IQelvoDatabase& QelvoDatabase() override;
    std::shared_ptr<IQelvoTrataDados> QelvoTrataDados() override;
    std::shared_ptr<IQelvoRepoSQL> QelvoRepoSQL() override;
    IQelvoReportWizardClass& SetReport(TfrxReport* AReportComponent) override;
    IQelvoReportWizardClass& LoadLogo(QLabel* AImage) override;

private:
    std::shared_ptr<IQelvoDatabase> FQelvoDatabase;
};

} // namespace Qelvo
