#include "support/TestDatabases.h"

#include "core/Errors.h"
#include "db/DataSet.h"
#include "db/TableListing.h"
#include "wizard/CatalogueSchema.h"
#include "wizard/WizardState.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace Qelvo::Test {

namespace {
QString envVar(const QString& family)
{
    if (family == QLatin1String("postgresql"))
        return QStringLiteral("QELVO_TEST_POSTGRESQL");
    if (family == QLatin1String("mysql"))
        return QStringLiteral("QELVO_TEST_MYSQL");
    if (family == QLatin1String("firebird"))
        return QStringLiteral("QELVO_TEST_FIREBIRD");
    return {};
}

QTemporaryDir& tempDir()
{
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
    QStringList result { QStringLiteral("sqlite") };
    const bool require = qEnvironmentVariableIntValue("QELVO_TEST_REQUIRE_SERVERS") == 1;
    for (const QString& f : { QStringLiteral("postgresql"), QStringLiteral("mysql"), QStringLiteral("firebird") }) {
        if (qEnvironmentVariableIsSet(envVar(f).toLatin1().constData()))
            result << f;
        else if (require)
            qFatal("%s is not set: the test servers were not started", qPrintable(envVar(f)));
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
    if (family == QLatin1String("postgresql"))
        return skPostgreSQL;
    if (family == QLatin1String("mysql"))
        return skMySQL;
    if (family == QLatin1String("firebird"))
        return skFirebird;
    return skSQLite;
}

void configure(Connection& connection, const QString& family)
{
    if (family == QLatin1String("sqlite")) {
        connection.setProviderName(QStringLiteral("SQLite"));
        connection.setDatabase(QDir(scratchDir()).filePath(QStringLiteral("test.db")));
        connection.setCreateIfMissing(true);
        return;
    }
    const QString spec = qEnvironmentVariable(envVar(family).toLatin1().constData());
    const QStringList parts = spec.split(u':');
    connection.setProviderName(family == QLatin1String("postgresql") ? QStringLiteral("PostgreSQL")
                                   : family == QLatin1String("mysql") ? QStringLiteral("MySQL")
                                                                      : QStringLiteral("Interbase"));
    connection.setServer(parts.value(0));
    connection.setPort(parts.value(1).toInt());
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
            if (e.compare(table, Qt::CaseInsensitive) == 0) {
                const bool view = listUserTables(connection, TableKind::Views).contains(e);
                exec(connection, QStringLiteral("DROP %1 %2").arg(view ? QStringLiteral("VIEW") : QStringLiteral("TABLE"), table));
                break;
            }
        }
    }
}

void resetCatalogue(Connection& connection)
{
    dropTables(connection, catalogueTableNames());
    createCatalogueTables(connection);
}

std::unique_ptr<Connection> openWizardCatalogue(const QString& family)
{
    auto connection = openConnection(family);
    resetCatalogue(*connection);
    useForWizard(*connection);
    return connection;
}

void useForWizard(Connection& connection)
{
    enterScratchDir();
    wizardState().reset();
    wizardState().ActiveConnection = &connection;
    wizardState().ServerKind = connection.serverKind();
}

} // namespace Qelvo::Test
