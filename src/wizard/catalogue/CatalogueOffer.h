#pragma once

namespace Qelvo {

class Connection;

/**
 * Makes sure the wizard finds its catalogue tables before a window reads them.
 * When none of them exists (a database nobody prepared yet) the user is asked
 * whether to create them for the connected family, the same tables
 * "qelvo-report create-schema" makes. Returns true when the tables are there
 * (found or just created); false when the user declined or only some of them
 * exist (that case is said in an error box: creating the rest could clash with
 * what is there).
 */
bool offerCatalogueTables(Connection& connection);

} // namespace Qelvo
