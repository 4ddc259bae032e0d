#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace Qelvo::Internal {

/**
 * Statements every new session of a driver runs before anything else, so that
 * the rules the rest of the system relies on hold whatever the server, role or
 * database default is: UTF-8 and backslash escapes on for MySQL/MariaDB (the
 * literal helper doubles backslashes there), standard_conforming_strings on
 * for PostgreSQL (a backslash is an ordinary character in '...', as the
 * literal helper assumes), foreign keys on for SQLite.
 */
QStringList sessionSetupStatements(const QString& driver);

/** Runs \a statements on \a db; the first failure raises DatabaseError with the driver's text and the SQL. */
void runSessionSetup(const QSqlDatabase& db, const QStringList& statements);

} // namespace Qelvo::Internal
