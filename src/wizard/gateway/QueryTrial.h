#pragma once

#include "db/ServerKind.h"

#include <QString>

#include <memory>

namespace Qelvo {

class DataSet;

/**
 * Why \a sql may not be tried as a query, or an empty text when it may. A
 * text may be tried when it is one statement that only reads: it starts with
 * SELECT or WITH (comments and opening parentheses aside), and no word that
 * changes data or structure (INSERT, UPDATE, DELETE, CREATE, DROP, INTO ...)
 * and no second statement after a ";" appear outside strings and comments.
 * Strings follow \a kind's rules (a backslash escapes on MySQL/MariaDB).
 * The check comes before anything runs because some families commit DDL by
 * themselves, whatever transaction is open.
 */
QString queryTrialRefusal(const QString& sql, TServerKind kind);

/**
 * Runs \a sql to see whether it works, without changing the database: a text
 * that queryTrialRefusal refuses raises Error with its reason; a query runs
 * through the gateway inside a ReadOnlyTransaction, which is rolled back, and
 * comes back opened with all its rows read.
 */
std::unique_ptr<DataSet> tryQuery(const QString& sql);

/**
 * What "Testar SQL" says after \a query (from tryQuery) ran: "OK", and for a
 * text with :parameters, which of them it ran empty (NULL). In a report each
 * takes its value from the data source above; on trial nothing fills them,
 * so a detail's rows can come back fewer than the report prints, or none.
 */
QString queryTrialOutcome(const DataSet& query);

} // namespace Qelvo
