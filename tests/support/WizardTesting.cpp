/*
 * Readies a connection and the process-wide wizard state for tests: openWizardCatalogue opens a
 * connection, empties its catalogue and hands it to the wizard. WizardScope's destructor puts back
 * the wizard state, Portuguese and the C locale.
 */
#include "support/WizardTesting.h"

#include "core/Language.h"
#include "support/TestDatabases.h"
#include "wizard/catalogue/CatalogueSchema.h"
#include "wizard/state/WizardState.h"

namespace Qelvo::Test {

void resetCatalogue(Connection& connection)
{
    dropTables(connection, catalogueTableNames() << filterSetTableName() << reportOptionsTableName());
    createCatalogueTables(connection);
}

std::unique_ptr<Connection> openWizardCatalogue(const QString& family)
{
    auto connection = openConnection(family);
    resetCatalogue(*connection);
    useForWizard(*connection);
    return connection;
}

void useForWizard(Connection& connection)
{
    enterScratchDir();
    // Reset before useConnection so that nothing from an earlier test survives into the new
    // connection.
    wizardState().reset();
    wizardState().useConnection(&connection);
}

WizardScope::WizardScope(const QLocale& locale)
{
    QLocale::setDefault(locale);
}

WizardScope::~WizardScope()
{
    wizardState().reset();
    installLanguage(InterfaceLanguage::Portuguese);
    QLocale::setDefault(QLocale::c());
}

} // namespace Qelvo::Test
