/*
 * Lets each test run against every configured database family: SQLite is always available as a
 * file in a per-process temporary folder, and the server families only when their environment
 * variable holds "host:port:database". families and addFamilyRows pick the families for
 * data-driven tests, configure and openConnection turn a family name into a connection, and exec
 * and dropTables are statement helpers that fail the current test on an error.
 */
#include "support/TestDatabases.h"

#include "core/Errors.h"
#include "db/DataSet.h"
#include "db/TableListing.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <array>

namespace Qelvo::Test {

namespace {

/** The families the tests know, in the order their rows appear. SQLite needs no server. */
struct Family
{
    const char* name;
    const char* serverVariable; ///< "host:port:database" of the throwaway server; empty for SQLite
    const char* provider;
    TServerKind kind;
};

constexpr std::array<Family, 4> kFamilies { {
    { "sqlite", "", "SQLite", skSQLite },
    { "postgresql", "QELVO_TEST_POSTGRESQL", "PostgreSQL", skPostgreSQL },
    { "mysql", "QELVO_TEST_MYSQL", "MySQL", skMySQL },
    { "firebird", "QELVO_TEST_FIREBIRD", "Interbase", skFirebird },
} };

const Family& familyNamed(const QString& name)
{
    for (const Family& f : kFamilies) {
        if (name == QLatin1String(f.name))
            return f;
    }
    // qFatal ends the process, so no value is returned for an unknown name.
    qFatal("unknown test database family %s", qPrintable(name));
}

QTemporaryDir& tempDir()
{
    // Created on first use and kept for the whole process, so every SQLite connection and scratch
    // file shares one folder.
    static QTemporaryDir dir;
    return dir;
}

} // namespace

QString scratchDir()
{
    return tempDir().path();
}

void enterScratchDir()
{
    QDir::setCurrent(scratchDir());
    QDir().mkpath(QStringLiteral("temp"));
}

QStringList families()
{
    QStringList result;
    const bool require = qEnvironmentVariableIntValue("QELVO_TEST_REQUIRE_SERVERS") == 1;
    for (const Family& f : kFamilies) {
        // An empty serverVariable marks SQLite, which is always included.
        if (!*f.serverVariable || qEnvironmentVariableIsSet(f.serverVariable))
            result << QLatin1String(f.name);
        else if (require)
            qFatal("%s is not set: the test servers were not started", f.serverVariable);
    }
    return result;
}

void addFamilyRows()
{
    QTest::addColumn<QString>("family");
    for (const QString& f : families())
        QTest::newRow(f.toLatin1().constData()) << f;
}

TServerKind kindOf(const QString& family)
{
    return familyNamed(family).kind;
}

void configure(Connection& connection, const QString& family)
{
    const Family& f = familyNamed(family);
    connection.setProviderName(QLatin1String(f.provider));
    // SQLite gets a file in the scratch folder, created when missing.
    if (!*f.serverVariable) {
        connection.setDatabase(QDir(scratchDir()).filePath(QStringLiteral("test.db")));
        connection.setCreateIfMissing(true);
        return;
    }
    const QStringList parts = qEnvironmentVariable(f.serverVariable).split(u':');
    connection.setServer(parts.value(0));
    connection.setPort(parts.value(1).toInt());
    // Everything after the second colon is the database, so "localhost:3050:C:/db/test.fdb" gives
    // server "localhost", port 3050 and database "C:/db/test.fdb". A missing port part yields 0.
    connection.setDatabase(parts.mid(2).join(u':'));
    connection.setUsername(qEnvironmentVariable("QELVO_TEST_USER"));
    connection.setPassword(qEnvironmentVariable("QELVO_TEST_PASSWORD"));
}

std::unique_ptr<Connection> openConnection(const QString& family)
{
    auto connection = std::make_unique<Connection>();
    configure(*connection, family);
    try {
        connection->open();
    } catch (const Error& e) {
        qFatal("cannot open the %s test database: %s", qPrintable(family), qPrintable(e.message()));
    }
    return connection;
}

void exec(Connection& connection, const QString& sql)
{
    DataSet statement(&connection);
    statement.setSql(sql);
    try {
        statement.execute();
    } catch (const Error& e) {
        // Records the failure with the SQL, then rethrows so the caller's remaining steps do not
        // run.
        QTest::qFail(qPrintable(QStringLiteral("%1\n  SQL: %2").arg(e.message(), sql)), __FILE__, __LINE__);
        throw;
    }
}

void dropTables(Connection& connection, const QStringList& tables)
{
    QStringList existing = listUserTables(connection, TableKind::Tables);
    existing += listUserTables(connection, TableKind::Views);
    for (const QString& table : tables) {
        for (const QString& e : existing) {
            // Matches without regard to case so a listed name in another case is still dropped;
            // the DROP uses the name as the caller gave it.
            if (e.compare(table, Qt::CaseInsensitive) == 0) {
                const bool view = listUserTables(connection, TableKind::Views).contains(e);
                exec(connection,
                    QStringLiteral("DROP %1 %2")
                        .arg(view ? QStringLiteral("VIEW") : QStringLiteral("TABLE"), table));
                break;
            }
        }
    }
}

} // namespace Qelvo::Test
