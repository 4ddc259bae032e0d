#pragma once

#include "db/Connection.h"

#include <QLocale>

#include <memory>

namespace Qelvo::Test {

/** Drops and creates the three catalogue tables. */
void resetCatalogue(Connection& connection);

/** An open connection with empty catalogue tables, handed to the wizard (see useForWizard). */
std::unique_ptr<Connection> openWizardCatalogue(const QString& family);

/** Makes the wizard use \a connection (ActiveConnection, ServerKind) and a temp/ folder in a fresh working
 * dir. */
void useForWizard(Connection& connection);

/**
 * What a wizard test changes in the process, put back when the scope ends:
 * the wizard state, the interface language (Portuguese) and the default
 * locale (C). A test class holds one from init() to cleanup(), so no test
 * sees what the one before it left, whichever way that one ended.
 */
class WizardScope
{
public:
    /** Makes \a locale the default for the test (dates and numbers as the user types them). */
    explicit WizardScope(const QLocale& locale = QLocale::c());
    ~WizardScope();
    WizardScope(const WizardScope&) = delete;
    WizardScope& operator=(const WizardScope&) = delete;
};

/** The locale the wizard's users type in: dd/mm/aaaa dates, decimal comma. */
inline QLocale brazilianLocale()
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil);
}

} // namespace Qelvo::Test
