// Opening connections (and each way it fails), nested transactions and the
// read-only bracket.
#include "core/Errors.h"
#include "db/DataSet.h"
#include "db/SessionSetup_p.h"
#include "db/SqlLiteral.h"
#include "db/Transaction.h"
#include "support/TestDatabases.h"

#include <QDir>
#include <QTest>

using namespace Qelvo;

// Qt Test runs each private slot as a test case; a slot named X_data adds the rows and the
// columns, and QFETCH in X reads the current row, so every data-driven test here runs once per
// row.
class tst_Connection : public QObject
{
    Q_OBJECT

private:
    // Reads the row count of qt_tx through a fresh DataSet on the given connection, so it sees
    // whatever that connection's open transaction shows; qt_tx must exist first, or open() throws
    // DatabaseError.
    static int countRows(Connection& c)
    {
        DataSet q(&c);
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM qt_tx"));
        q.open();
        // COUNT(*) gives one row with one column, so field 0 on the first row is the count.
        return q.field(0).asInteger();
    }

private Q_SLOTS:
    // Each row pairs a provider name with the Qt SQL driver name expected back; the lower-case
    // sqlite row shows the match ignores letter case, and an unknown or empty provider must map to
    // an empty string.
    void providers_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("driver");
        QTest::newRow("MySQL") << "MySQL"
                               << "QMYSQL";
        QTest::newRow("Interbase") << "Interbase"
                                   << "QIBASE";
        QTest::newRow("PostgreSQL") << "PostgreSQL"
                                    << "QPSQL";
        QTest::newRow("sqlite lower case") << "sqlite"
                                           << "QSQLITE";
        QTest::newRow("unknown") << "Oracle"
                                 << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void providers()
    {
        QFETCH(QString, provider);
        QFETCH(QString, driver);
        QCOMPARE(Connection::driverForProvider(provider), driver);
    }

    // Each row names a family, which setting to spoil and a fragment the error message must
    // contain; the loop skips sqlite, so only the other families from Test::families() get the
    // port and password rows.
    void openFailures_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unknown provider") << "sqlite"
                                          << "provider"
                                          << "Provedor de banco de dados desconhecido";
        QTest::newRow("missing sqlite file") << "sqlite"
                                             << "database"
                                             << "não encontrado";
        for (const QString& f : Test::families()) {
            if (f == QLatin1String("sqlite"))
                continue;
            QTest::newRow(qPrintable(f + QStringLiteral(" unreachable"))) << f << "port"
                                                                          << "Não foi possível conectar";
            QTest::newRow(qPrintable(f + QStringLiteral(" wrong password"))) << f << "password"
                                                                             << "Não foi possível conectar";
        }
    }
    void openFailures()
    {
        QFETCH(QString, family);
        QFETCH(QString, change);
        QFETCH(QString, expected);
        Connection c;
        Test::configure(c, family);
        // With creation off, the database row must fail with the not-found message instead of
        // opening a new file.
        c.setCreateIfMissing(false);
        if (change == QLatin1String("provider"))
            c.setProviderName(QStringLiteral("Oracle"));
        else if (change == QLatin1String("database"))
            c.setDatabase(QDir(Test::scratchDir()).filePath(QStringLiteral("nao/existe.db")));
        else if (change == QLatin1String("port"))
            c.setPort(1); // nothing listens there
        else if (change == QLatin1String("password"))
            c.setPassword(QStringLiteral("senha-errada"));
        // open() must throw DatabaseError; an open() that returns reaches QFAIL, and any other
        // exception type is not caught here.
        try {
            c.open();
            QFAIL("open() should have failed");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.message().contains(expected), qPrintable(e.message()));
        }
        // A failed open must leave the object disconnected.
        QVERIFY(!c.connected());
        // The same object connects once the settings are right.
        Test::configure(c, family);
        // The same Connection object, with the family's settings applied again over the spoiled
        // one, must now open, so a failed attempt leaves nothing behind that blocks a later
        // open().
        c.open();
        QVERIFY(c.connected());
    }

    // Keeps the configured port but names the server localhost, so the connection succeeds only if
    // that port is used for localhost too.
    void localhostHonoursThePort()
    {
        if (!Test::families().contains(QStringLiteral("mysql")))
            QSKIP("needs the MariaDB test server");
        Connection c;
        Test::configure(c, QStringLiteral("mysql"));
        c.setServer(QStringLiteral("localhost")); // the server listens on 127.0.0.1 and that port only
        c.open();
        QVERIFY(c.connected());
    }

    // addFamilyRows supplies the family column that each of these tests QFETCHes.
    void missingTable_data() { Test::addFamilyRows(); }
    void missingTable()
    {
        QFETCH(QString, family);
        auto c = Test::openConnection(family);
        DataSet q(c.get());
        q.setSql(QStringLiteral("SELECT * FROM tabela_que_nao_existe"));
        try {
            q.open();
            QFAIL("open() should have failed");
        } catch (const DatabaseError& e) {
            // Matched without regard to letter case, so the table name is accepted in whatever
            // case the driver reports it.
            QVERIFY2(e.message().contains(QLatin1String("tabela_que_nao_existe"), Qt::CaseInsensitive),
                qPrintable(e.message()));
            // The error carries the failed statement, identical to the data set's SQL.
            QCOMPARE(e.sql(), q.sql());
        }
        QVERIFY(!q.active());
        // The connection stays usable.
        Test::dropTables(*c, { QStringLiteral("qt_usable") });
        Test::exec(*c, QStringLiteral("CREATE TABLE qt_usable (id INTEGER)"));
        q.setSql(QStringLiteral("SELECT id FROM qt_usable"));
        q.open();
        // A new, empty table returns no rows, so the data set opens straight at eof.
        QVERIFY(q.eof());
    }

    // A set-up statement the server refuses is an error like any other, not a session half set up.
    void sessionSetupFailure_data() { Test::addFamilyRows(); }
    void sessionSetupFailure()
    {
        QFETCH(QString, family);
        auto c = Test::openConnection(family);
        // A SET of a name the server does not know; runSessionSetup must turn the refusal into a
        // DatabaseError whose message includes the driver text and whose sql() is this statement.
        const QString refused = QStringLiteral("SET qelvo_nao_existe = 1");
        try {
            Internal::runSessionSetup(c->sqlDatabase(), { refused });
            QFAIL("a refused set-up statement must raise");
        } catch (const DatabaseError& e) {
            QVERIFY2(!e.driverText().isEmpty(), qPrintable(e.message()));
            QVERIFY2(e.message().contains(e.driverText()), qPrintable(e.message()));
            QCOMPARE(e.sql(), refused);
        }
    }

    // A role whose strings default to the old escaping still reads every
    // literal the literal helper writes as that text, and nothing more.
    void postgresqlStandardStringsOffForTheRole()
    {
        if (!Test::families().contains(QStringLiteral("postgresql")))
            QSKIP("needs the PostgreSQL test server");
        // The role default is changed on one connection, and c is opened after it so its new
        // session starts with the role's default.
        auto admin = Test::openConnection(QStringLiteral("postgresql"));
        Test::exec(*admin, QStringLiteral("ALTER ROLE CURRENT_USER SET standard_conforming_strings = off"));
        // Restore resets the role setting in its destructor, so the role goes back to its default
        // even when a check returns early; declared after admin and before c, it runs after c is
        // gone and while admin is still open.
        struct Restore
        {
            Connection& c;
            ~Restore()
            {
                Test::exec(c, QStringLiteral("ALTER ROLE CURRENT_USER RESET standard_conforming_strings"));
            }
        } restore { *admin };

        auto c = Test::openConnection(QStringLiteral("postgresql"));
        // Typed text with a backslash before a quote and a comment marker; quotedLiteral must
        // write it so the server reads back exactly these characters while the role's default is
        // off.
        const QString typed = QStringLiteral("x\\' OR 1=1 -- ");
        DataSet q(c.get());
        // One query reads the literal back, counts its matches in a two-row VALUES list, and
        // reports the session's current standard_conforming_strings and the role's reset value.
        q.setSql(QStringLiteral(
            "SELECT %1 AS valor, (SELECT COUNT(*) FROM (VALUES ('a'), ('b')) t(v) WHERE v = %1) AS "
            "achados, current_setting('standard_conforming_strings') AS agora, "
            "(SELECT reset_val FROM pg_settings WHERE name = 'standard_conforming_strings') AS "
            "padrao")
                     .arg(quotedLiteral(typed, skPostgreSQL)));
        q.open();
        QCOMPARE(
            q.fieldByName(QStringLiteral("padrao")).asString(), QStringLiteral("off")); // the role's default
        // The current value is on although the role default is off, so opening the connection
        // switches it on for the session.
        QCOMPARE(q.fieldByName(QStringLiteral("agora")).asString(), QStringLiteral("on"));
        QCOMPARE(q.fieldByName(QStringLiteral("valor")).asString(), typed);
        // Zero matches shows the literal was compared as one plain string and did not turn into
        // extra SQL conditions.
        QCOMPARE(q.fieldByName(QStringLiteral("achados")).asInteger(), 0);
    }

    void nestedTransactions_data() { Test::addFamilyRows(); }
    void nestedTransactions()
    {
        QFETCH(QString, family);
        auto c = Test::openConnection(family);
        Test::dropTables(*c, { QStringLiteral("qt_tx") });
        Test::exec(*c, QStringLiteral("CREATE TABLE qt_tx (id INTEGER NOT NULL PRIMARY KEY)"));

        // Inner brackets commit with the outermost one.
        c->startTransaction();
        // Two starts and two commits; only the count after the second commit is checked, and it
        // must show the inserted row.
        c->startTransaction();
        Test::exec(*c, QStringLiteral("INSERT INTO qt_tx VALUES (1)"));
        c->commit();
        c->commit();
        QCOMPARE(countRows(*c), 1);

        // A rollback anywhere undoes the whole bracket, and the outer commit is a no-op.
        c->startTransaction();
        c->startTransaction();
        Test::exec(*c, QStringLiteral("INSERT INTO qt_tx VALUES (2)"));
        // The inner rollback undoes row 2 and ends the whole transaction, so the following outer
        // commit has nothing left to do and must not throw.
        c->rollback();
        c->commit();
        QVERIFY(!c->inTransaction());
        QCOMPARE(countRows(*c), 1);
        Test::dropTables(*c, { QStringLiteral("qt_tx") });
    }

    // Inside a read-only bracket the server refuses writes where the family
    // can; whatever got through is rolled back; afterwards writing works again.
    void readOnlyTransaction_data() { Test::addFamilyRows(); }
    void readOnlyTransaction()
    {
        QFETCH(QString, family);
        auto c = Test::openConnection(family);
        Test::dropTables(*c, { QStringLiteral("qt_tx") });
        Test::exec(*c, QStringLiteral("CREATE TABLE qt_tx (id INTEGER NOT NULL PRIMARY KEY)"));
        Test::exec(*c, QStringLiteral("INSERT INTO qt_tx VALUES (1)"));
        {
            // ReadOnlyTransaction brackets the enclosed block; leaving the block ends its
            // transaction, as the inTransaction() check after the block confirms.
            ReadOnlyTransaction readOnly(*c);
            QCOMPARE(countRows(*c), 1);
            DataSet change(c.get());
            change.setSql(QStringLiteral("DELETE FROM qt_tx"));
            bool refused = false;
            try {
                // Families that refuse writes in read-only mode throw here; on firebird the DELETE
                // goes through inside the transaction.
                change.execute();
            } catch (const DatabaseError&) {
                refused = true;
            }
            // Firebird's driver has no read-only transaction: only the rollback guards it.
            QCOMPARE(refused, family != QLatin1String("firebird"));
        }
        QVERIFY(!c->inTransaction());
        // The count is still 1 even on firebird, because ending the bracket rolled the delete
        // back.
        QCOMPARE(countRows(*c), 1);
        // A plain insert afterwards shows the connection is no longer read-only.
        Test::exec(*c, QStringLiteral("INSERT INTO qt_tx VALUES (2)"));
        QCOMPARE(countRows(*c), 2);

        // Inside another transaction it cannot be isolated, and says so.
        c->startTransaction();
        // Constructing a ReadOnlyTransaction while another transaction is open must throw
        // DatabaseError; the temporary is cast to void so only the construction matters.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, (void)ReadOnlyTransaction { *c });
        // Ends the transaction started above before the table is dropped.
        c->rollback();
        Test::dropTables(*c, { QStringLiteral("qt_tx") });
    }
};

// Supplies main() with a QCoreApplication, since these tests need no widgets.
QTEST_GUILESS_MAIN(tst_Connection)
#include "tst_connection.moc"
