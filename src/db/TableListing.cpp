/*
 * Builds a catalogue query for the server family and reads the first column of each row into a
 * list of table or view names.
 */
#include "db/TableListing.h"

#include "db/Connection.h"
#include "db/DataSet.h"

namespace Qelvo {

static QString listingSql(TServerKind kind, TableKind tableKind)
{
    const bool views = tableKind == TableKind::Views;
    switch (kind) {
    case skPostgreSQL:
        // Views are plain and materialized views ('v', 'm'); tables are ordinary, partitioned and
        // foreign ones. Ordering by position in current_schemas(false) follows the search path
        // first and the name second.
        return QStringLiteral("SELECT c.relname FROM pg_catalog.pg_class c "
                              "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                              "WHERE c.relkind IN (%1) AND n.nspname = ANY (current_schemas(false)) "
                              "ORDER BY array_position(current_schemas(false), n.nspname), c.relname")
            .arg(views ? QStringLiteral("'v', 'm'") : QStringLiteral("'r', 'p', 'f'"));
    case skFirebird:
        // With an empty argument the test reads "IS NULL", which matches relations without view
        // BLR, the tables.
        return QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                              "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS %1 NULL "
                              "ORDER BY RDB$RELATION_NAME")
            .arg(views ? QStringLiteral("NOT") : QString());
    case skSQLite:
        // The underscore is escaped in the LIKE pattern, so only names that literally start with
        // "sqlite_" are dropped, not names like "sqliteX".
        return QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = '%1' AND name NOT LIKE 'sqlite\\_%' "
            "ESCAPE '\\' ORDER BY name")
            .arg(views ? QStringLiteral("view") : QStringLiteral("table"));
    case skMySQL:
        return QStringLiteral(
            "SELECT table_name FROM information_schema.tables WHERE table_schema = DATABASE() "
            "AND table_type %1 ORDER BY table_name")
            .arg(views ? QStringLiteral("= 'VIEW'") : QStringLiteral("<> 'VIEW'"));
    }
    // Reached only for a kind the switch does not name; the empty text then goes on as the query.
    return {};
}

QStringList listUserTables(Connection& connection, TableKind kind)
{
    DataSet query(&connection);
    query.setSql(listingSql(connection.serverKind(), kind));
    query.open();
    QStringList names;
    for (query.first(); !query.eof(); query.next())
        names << query.field(0).asString().trimmed();
    return names;
}

} // namespace Qelvo
