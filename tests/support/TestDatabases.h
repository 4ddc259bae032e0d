#pragma once

#include "db/Connection.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace Qelvo::Test {

/**
 * The database families a test runs on: SQLite always (a file in a temporary
 * folder of the test process), PostgreSQL, MariaDB and Firebird when the test
 * script has started them (QELVO_TEST_POSTGRESQL, QELVO_TEST_MYSQL,
 * QELVO_TEST_FIREBIRD = "host:port:database", user and password in
 * QELVO_TEST_USER / QELVO_TEST_PASSWORD). With QELVO_TEST_REQUIRE_SERVERS=1 a
 * missing server is a fatal error, so CI always covers the four families.
 */
QStringList families();

/** Adds the column "family" and one row per available family. */
void addFamilyRows();

TServerKind kindOf(const QString& family);
/** Provider name and connection settings of a family (password included). */
void configure(Connection& connection, const QString& family);
/** An open connection to the family's test database. */
std::unique_ptr<Connection> openConnection(const QString& family);

/** Runs a statement; a failure fails the test with the driver's text. */
void exec(Connection& connection, const QString& sql);
/** Drops the tables that exist among \a tables. */
void dropTables(Connection& connection, const QStringList& tables);
/** Folder of the test process's scratch files (also the working directory after enterScratchDir()). */
QString scratchDir();
void enterScratchDir();

} // namespace Qelvo::Test
