#pragma once

#include "db/Connection.h"

#include <memory>

namespace Qelvo::Test {

/** Drops and creates the three catalogue tables. */
void resetCatalogue(Connection& connection);

/** An open connection with empty catalogue tables, handed to the wizard (see useForWizard). */
std::unique_ptr<Connection> openWizardCatalogue(const QString& family);

/** Makes the wizard use \a connection (ActiveConnection, ServerKind) and a temp/ folder in a fresh working
 * dir. */
void useForWizard(Connection& connection);

} // namespace Qelvo::Test
