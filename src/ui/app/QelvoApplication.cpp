#include "ui/app/QelvoApplication.h"

#include "ui/WizardUi.h"
#include "ui/app/DesktopLinks.h"
#include "ui/app/ErrorHandling.h"
#include "ui/app/MessageBoxResponder.h"
#include "ui/app/PendingWindows.h"
#include "ui/principal/TViewPrincipal.h"
#include "ui/settings/KeychainPasswordStore.h"
#include "wizard/connection/TdmUniDAC.h"
#include "wizard/state/DialogSeam.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/WizardState.h"

namespace Qelvo::Ui {

QelvoApplication::QelvoApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // The title is the caption of every information and error box.
    setApplicationName(applicationTitle());
    setApplicationVersion(QStringLiteral(QELVO_VERSION));
    setDesktopFileName(QStringLiteral("qelvo-report-demo"));
    setDialogResponder(std::make_shared<MessageBoxResponder>());
    installWizardUi();
    installPendingWindowNotices();
    installPdfOpener();
}

QelvoApplication::~QelvoApplication()
{
    // The window goes before the connection it shows and the store it reads;
    // the facade's gateway may still own queries on the connection, so it
    // goes before the connection too.
    m_main.reset();
    setReportWizard(nullptr);
    wizardState().reset();
    m_dmUniDAC.reset();
}

void QelvoApplication::start(const QString& provider)
{
    m_passwords = std::make_unique<KeychainPasswordStore>();
    m_dmUniDAC = std::make_unique<TdmUniDAC>();
    m_main = std::make_unique<TViewPrincipal>(*m_dmUniDAC, *m_passwords);
    if (!provider.isEmpty())
        m_main->setProviderText(provider);
    m_main->show();
}

bool QelvoApplication::notify(QObject* receiver, QEvent* event)
{
    // The windows guard their own handlers; this catches what a handler of
    // an overridden event function lets through.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showCurrentError();
    }
    return false;
}

} // namespace Qelvo::Ui

#include "moc_QelvoApplication.cpp"
