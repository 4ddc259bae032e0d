#pragma once

#include "db/ServerKind.h"

#include <QStringList>

namespace Qelvo {

class Connection;

/** The three catalogue tables. */
QStringList catalogueTableNames();

/** The DDL statements that create the catalogue tables on a server family. */
QStringList catalogueSchemaStatements(TServerKind kind);

/** Names of the catalogue tables that already exist on the connection. */
QStringList existingCatalogueTables(Connection& connection);

/**
 * Creates the catalogue tables. Refuses (DatabaseError naming them) when any
 * exists already; on a failure drops what it created, so nothing is left
 * half-made even on servers whose DDL commits by itself.
 */
void createCatalogueTables(Connection& connection);

} // namespace Qelvo
