/*
 * Provides the wizard's facade. ReportWizard returns one process-wide instance made on first use,
 * and setReportWizard replaces it. Each accessor builds a new helper object per call, except the
 * database gateway, which the facade creates once and lends by reference. The tree view and the
 * logo come from window hooks obtained through requireHook.
 */
#include "wizard/facade/TQelvoReportWizardClass.h"

#include "wizard/catalogue/QelvoRepoSQL.h"
#include "wizard/facade/TQelvoComponents.h"
#include "wizard/fields/QelvoTrataDados.h"
#include "wizard/gateway/QelvoDatabase.h"
#include "wizard/run/QelvoFastReport.h"
#include "wizard/state/WindowHooks.h"
#include "wizard/state/WizardState.h"

namespace Qelvo {

namespace {
std::shared_ptr<IQelvoReportWizardClass>& facade()
{
    // Function-local static, created empty on the first call rather than at program start.
    static std::shared_ptr<IQelvoReportWizardClass> instance;
    return instance;
}
} // namespace

std::shared_ptr<IQelvoReportWizardClass> TQelvoReportWizardClass::New()
{
    return std::make_shared<TQelvoReportWizardClass>();
}

TQelvoReportWizardClass::TQelvoReportWizardClass()
    : FQelvoDatabase(TQelvoDatabase::New())
{
}

std::shared_ptr<IQelvoComponents> TQelvoReportWizardClass::QelvoComponents()
{
    return TQelvoComponents::New();
}

std::shared_ptr<IQelvoTreeView> TQelvoReportWizardClass::QelvoTreeView()
{
    // The hook is called each time, so every call yields a tree view of its own.
    return requireHook(
        windowHooks().newTreeView, QT_TRANSLATE_NOOP("Qelvo::WindowHooks", "A árvore de relatórios"))();
}

std::shared_ptr<IQelvoReports> TQelvoReportWizardClass::QelvoReports()
{
    return TQelvoReports::New();
}

IQelvoDatabase& TQelvoReportWizardClass::QelvoDatabase()
{
    return *FQelvoDatabase;
}

std::shared_ptr<IQelvoTrataDados> TQelvoReportWizardClass::QelvoTrataDados()
{
    return TQelvoTrataDados::New();
}

std::shared_ptr<IQelvoRepoSQL> TQelvoReportWizardClass::QelvoRepoSQL()
{
    return TQelvoRepoSQL::New();
}

IQelvoReportWizardClass& TQelvoReportWizardClass::SetReport(TfrxReport* AReportComponent)
{
    wizardState().ReportComponent = AReportComponent;
    return *this;
}

IQelvoReportWizardClass& TQelvoReportWizardClass::LoadLogo(QLabel* AImage)
{
    requireHook(windowHooks().loadLogo, QT_TRANSLATE_NOOP("Qelvo::WindowHooks", "O logotipo"))(AImage);
    return *this;
}

IQelvoReportWizardClass& ReportWizard()
{
    if (!facade())
        facade() = TQelvoReportWizardClass::New();
    return *facade();
}

void setReportWizard(std::shared_ptr<IQelvoReportWizardClass> instance)
{
    // Passing null makes the next ReportWizard call build a default facade again.
    facade() = std::move(instance);
}

} // namespace Qelvo
