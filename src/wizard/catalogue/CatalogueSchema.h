#pragma once

#include "db/ServerKind.h"

#include <QStringList>

namespace Qelvo {

class Connection;

/** The three catalogue tables. */
QStringList catalogueTableNames();

/**
 * The table of saved filter sets. It is part of a new catalogue but not
 * required of one: a catalogue made before it gets it when a set is first saved.
 */
QString filterSetTableName();

/** Whether the table of filter sets exists on the connection. */
bool hasFilterSetTable(Connection& connection);

/** Creates the table of filter sets unless it exists. */
void ensureFilterSetTable(Connection& connection);

/**
 * The table of report options (key and value per report, such as the chart
 * of totals), made like the table of filter sets: with a new catalogue, or
 * when an option is first set.
 */
QString reportOptionsTableName();
bool hasReportOptionsTable(Connection& connection);
void ensureReportOptionsTable(Connection& connection);

/** Names of the catalogue tables that already exist on the connection. */
QStringList existingCatalogueTables(Connection& connection);

/**
 * Creates the catalogue tables. Refuses (DatabaseError naming them) when any
 * exists already; on a failure drops what it created, so nothing is left
 * half-made even on servers whose DDL commits by itself.
 */
void createCatalogueTables(Connection& connection);

} // namespace Qelvo
