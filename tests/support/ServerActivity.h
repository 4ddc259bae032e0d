#pragma once

#include "db/Connection.h"
#include "db/DataSet.h"

#include <QString>

namespace Qelvo::Test {

/** The column name slow test statements carry, so that the server's list of running statements shows them. */
inline const QString kSlowStatementMarker = QStringLiteral("qt_slow_statement");

/**
 * How many statements carrying kSlowStatementMarker the server runs for
 * sessions other than \a observer's, as the family lists them
 * (pg_stat_activity, the process list, MON$STATEMENTS); -1 for SQLite.
 */
inline int runningElsewhere(Connection& observer, const QString& family)
{
    QString sql;
    if (family == QLatin1String("postgresql"))
        sql = QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE state = 'active' AND pid <> "
                             "pg_backend_pid() AND query LIKE '%%1%'");
    else if (family == QLatin1String("mysql"))
        sql = QStringLiteral("SELECT COUNT(*) FROM information_schema.processlist WHERE command = 'Query' "
                             "AND id <> CONNECTION_ID() AND info LIKE '%%1%'");
    else if (family == QLatin1String("firebird"))
        sql = QStringLiteral("SELECT COUNT(*) FROM mon$statements WHERE mon$state = 1 AND mon$attachment_id "
                             "<> CURRENT_CONNECTION AND mon$sql_text CONTAINING '%1'");
    else
        return -1;
    DataSet q(&observer);
    q.setSql(sql.arg(kSlowStatementMarker));
    q.open();
    return q.field(0).asInteger();
}

} // namespace Qelvo::Test
