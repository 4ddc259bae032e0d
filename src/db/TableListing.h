#pragma once

#include <QStringList>

namespace Qelvo {

class Connection;

enum class TableKind { Tables, Views };

/**
 * The user's own tables or views of the connected database, in the order the
 * server returns them: PostgreSQL the schemas on the search path (never the
 * catalogue schemas), Firebird without system relations, SQLite without its
 * internal "sqlite_" tables, MySQL/MariaDB the current database.
 */
QStringList listUserTables(Connection& connection, TableKind kind);

} // namespace Qelvo
