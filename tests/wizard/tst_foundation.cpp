// Wizard state, server kinds, the SQL dialect helper, the SQL log files and the
// connection module: the pieces every controller stands on.
#include "core/Errors.h"
#include "db/Connection.h"
#include "db/ServerKind.h"
#include "support/RecordingResponder.h"
#include "support/TestDatabases.h"
#include "wizard/connection/TdmUniDAC.h"
#include "wizard/facade/TQelvoComponents.h"
#include "wizard/gateway/QelvoDatabase.h"
#include "wizard/gateway/QelvoGetSQL.h"
#include "wizard/state/DialogSeam.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/TextIds.h"
#include "wizard/state/WizardState.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qelvo;

namespace {
// Lists only the *.sql files of the relative "temp" folder, sorted by name, so it depends on init
// having moved into the scratch folder first.
QStringList sqlFiles()
{
    return QDir(QStringLiteral("temp")).entryList({ QStringLiteral("*.sql") }, QDir::Files, QDir::Name);
}
} // namespace

// Qt Test runs each slot that has a matching _data slot once per row added there, and calls init
// before every test.
class tst_Foundation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The scratch folder comes first and the state reset second, so no files or wizard state
        // from an earlier test reach the next one.
        Test::enterScratchDir();
        wizardState().reset();
    }

    // Positions are 1-based, and 0 means not found: in "a AS b AS c" the second " AS " starts at
    // zero-based index 6, which gives 7, and "ab" at the very start of "abxx" gives 1.
    void lastPos_data()
    {
        QTest::addColumn<QString>("sub");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pos");
        QTest::newRow("last of two") << " AS "
                                     << "a AS b AS c" << 7;
        QTest::newRow("absent") << " AS "
                                << "c.nome" << 0;
        QTest::newRow("empty sub") << ""
                                   << "abc" << 0;
        QTest::newRow("case-sensitive") << " as "
                                        << "x AS y" << 0;
        QTest::newRow("at start") << "ab"
                                  << "abxx" << 1;
    }
    void lastPos()
    {
        QFETCH(QString, sub);
        QFETCH(QString, text);
        QFETCH(int, pos);
        // The empty-sub row also expects 0, so an empty search text never counts as found.
        QCOMPARE(LastPos(sub, text), pos);
    }

    // Each row gives the kind before the call and the kind after it; matching texts such as
    // "maria", "DB" or "bird" set a new family, while "Postgres" and the empty text leave the old
    // kind as it was.
    void serverKind_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("MariaDB") << "MariaDB" << int(skSQLite) << int(skMySQL);
        QTest::newRow("maria") << "maria" << int(skSQLite) << int(skMySQL);
        QTest::newRow("DB") << "DB" << int(skSQLite) << int(skMySQL);
        QTest::newRow("Interbase") << "Interbase" << int(skMySQL) << int(skFirebird);
        QTest::newRow("bird") << "bird" << int(skMySQL) << int(skFirebird);
        QTest::newRow("PostgreSQL") << "PostgreSQL" << int(skMySQL) << int(skPostgreSQL);
        QTest::newRow("sqlite lower") << "sqlite" << int(skMySQL) << int(skSQLite);
        QTest::newRow("Postgres keeps") << "Postgres" << int(skFirebird) << int(skFirebird);
        QTest::newRow("empty keeps") << "" << int(skPostgreSQL) << int(skPostgreSQL);
    }
    void serverKind()
    {
        QFETCH(QString, text);
        QFETCH(int, before);
        QFETCH(int, after);
        // The kind is passed in and changed in place, so the start value is what the call leaves
        // when the text is not recognised.
        TServerKind kind = TServerKind(before);
        serverKindFromText(text, kind);
        QCOMPARE(int(kind), after);
    }

    /** A connection brings its family with it; a reset forgets both (back to MySQL, as before any
     * connection). */
    void connectionAndFamilyTogether()
    {
        Connection connection;
        // Blanks and lower case around the provider name still select SQLite.
        connection.setProviderName(QStringLiteral(" sqlite "));
        wizardState().useConnection(&connection);
        QCOMPARE(wizardState().ServerKind, skSQLite);
        // The active connection is the very object handed to useConnection, compared by address
        // rather than by value.
        QCOMPARE(&activeConnection(), &connection);
        wizardState().reset();
        QCOMPARE(wizardState().ServerKind, skMySQL);
        // After a reset there is no connection at all, and asking for one raises DatabaseError.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, activeConnection());
    }

    // Each row checks three paths at once: the Qt driver name, the connection's family and
    // serverKindFromText, in any letter case and with blanks trimmed.
    void providerAndFamilyAgree_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("driver");
        QTest::addColumn<int>("kind");
        QTest::newRow("mariadb any case") << "mAriaDb"
                                          << "QMYSQL" << int(skMySQL);
        QTest::newRow("Firebird") << "Firebird"
                                  << "QIBASE" << int(skFirebird);
        QTest::newRow("Interbase") << "Interbase"
                                   << "QIBASE" << int(skFirebird);
        QTest::newRow("sqlite") << "sqlite"
                                << "QSQLITE" << int(skSQLite);
        QTest::newRow("blanks around") << " PostgreSQL "
                                       << "QPSQL" << int(skPostgreSQL);
    }
    /** The driver a connection opens and the family the wizard writes SQL for come from one rule. */
    void providerAndFamilyAgree()
    {
        QFETCH(QString, text);
        QFETCH(QString, driver);
        QFETCH(int, kind);
        QCOMPARE(Connection::driverForProvider(text), driver);
        Connection connection;
        connection.setProviderName(text);
        QCOMPARE(int(connection.serverKind()), kind);
        // The check starts from MySQL, so a row expecting another family proves that the call
        // changed it, and the true result confirms the text was recognised.
        TServerKind fromText = skMySQL;
        QVERIFY(serverKindFromText(text, fromText));
        QCOMPARE(int(fromText), kind);
    }
    void unknownProviderIsRefused()
    {
        // An unknown provider has no driver, and asking a connection that uses it for its family
        // raises DatabaseError instead of falling back to a default.
        QVERIFY(Connection::driverForProvider(QStringLiteral("Oracle")).isEmpty());
        Connection connection;
        connection.setProviderName(QStringLiteral("Oracle"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, connection.serverKind());
    }

    // Firebird rewrites only a line that is a lone upper-case SELECT, trimmed, as "SELECT FIRST
    // n"; SQLite appends a "LIMIT n" line; any text that already has FIRST 1000 or LIMIT 1000 is
    // left unchanged.
    void addLimit_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("sql");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("expected");
        const QStringList generated { "SELECT", "  c.id", "FROM clientes c", "-- WHERE", "-- ORDER BY" };
        QTest::newRow("firebird lone select")
            << int(skFirebird) << generated << 100
            << QStringList { "SELECT FIRST 100", "  c.id", "FROM clientes c", "-- WHERE", "-- ORDER BY" };
        QTest::newRow("firebird blanks") << int(skFirebird) << QStringList { "  SELECT  ", "x" } << 100
                                         << QStringList { "SELECT FIRST 100", "x" };
        QTest::newRow("firebird shared line") << int(skFirebird) << QStringList { "SELECT a, b", "FROM t" }
                                              << 100 << QStringList { "SELECT a, b", "FROM t" };
        QTest::newRow("firebird lower case")
            << int(skFirebird) << QStringList { "select", "a" } << 100 << QStringList { "select", "a" };
        QTest::newRow("firebird has FIRST 1000")
            << int(skFirebird) << QStringList { "SELECT", "x -- FIRST 1000" } << 100
            << QStringList { "SELECT", "x -- FIRST 1000" };
        QTest::newRow("sqlite appends")
            << int(skSQLite) << generated << 1 << (generated + QStringList { "LIMIT 1" });
        QTest::newRow("mysql has LIMIT 1000") << int(skMySQL) << QStringList { "SELECT", "LIMIT 1000" } << 100
                                              << QStringList { "SELECT", "LIMIT 1000" };
    }
    void addLimit()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, sql);
        QFETCH(int, limit);
        QFETCH(QStringList, expected);
        wizardState().ServerKind = TServerKind(kind);
        // AddLimit edits the list in place and returns the lines joined with '\n'; both results
        // are compared.
        const QString text = TQelvoGetSQL::New()->AddLimit(sql, limit);
        QCOMPARE(sql, expected);
        QCOMPARE(text, expected.join(u'\n'));
        // A second call changes nothing.
        TQelvoGetSQL::New()->AddLimit(sql, limit);
        QCOMPARE(sql, expected);
    }

    // Each format keeps a %s where the table name goes; PostgreSQL gives the table an alias t, and
    // the SQLite text has two spaces before LIMIT.
    void descTables_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("format");
        QTest::newRow("mysql") << int(skMySQL) << "SELECT * FROM %s LIMIT 0";
        QTest::newRow("firebird") << int(skFirebird) << "SELECT FIRST 0 * FROM %s";
        QTest::newRow("postgresql") << int(skPostgreSQL) << "SELECT * FROM %s t LIMIT 0";
        QTest::newRow("sqlite") << int(skSQLite) << "SELECT * FROM %s  LIMIT 0";
    }
    void descTables()
    {
        QFETCH(int, kind);
        QFETCH(QString, format);
        wizardState().ServerKind = TServerKind(kind);
        QCOMPARE(TQelvoGetSQL::New()->GetDescTables(), format);
        // None of these families has a separate show-tables statement.
        QVERIFY(TQelvoGetSQL::New()->GetShowTables().isEmpty());
    }

    void saveSql()
    {
        // CRLF, a lone LF and non-ASCII letters check that the bytes are written as UTF-8 with no
        // line-ending conversion.
        const QString text = QStringLiteral("SELECT\r\n  'ação'\nFROM t");
        TQelvoComponents::New()->SaveSQL(text);
        const QStringList files = sqlFiles();
        // Exactly one file exists, because init started from an empty scratch folder.
        QCOMPARE(files.size(), 1);
        // The time of day, then the process and a count: names never meet.
        QVERIFY2(QRegularExpression(
                     QStringLiteral("^\\d{9}-%1-\\d+\\.sql$").arg(QCoreApplication::applicationPid()))
                     .match(files.first())
                     .hasMatch(),
            qPrintable(files.first()));
        QFile f(QStringLiteral("temp/") + files.first());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), text.toUtf8()); // exactly the text, no line break added
        // Texts logged within one millisecond each keep a file of their own.
        for (int i = 0; i < 50; ++i)
            TQelvoComponents::New()->SaveSQL(QStringLiteral("SELECT %1").arg(i));
        // The first file plus 50 more gives 51, so calls made in quick succession never overwrite
        // one another.
        QCOMPARE(sqlFiles().size(), 51);

        // Without the folder the error reaches the caller.
        QDir(QStringLiteral("temp")).removeRecursively();
        // FileError is raised as an exception; the folder is not created again.
        QVERIFY_THROWS_EXCEPTION(FileError, TQelvoComponents::New()->SaveSQL(text));
    }

    void dialogs()
    {
        // The recorder keeps each message shown as "title|text" and gives the answer to every
        // question.
        Test::ScopedRecorder scoped;
        Test::RecordingResponder* recorder = &*scoped;
        auto components = TQelvoComponents::New();
        components->Mensagem(QStringLiteral("Olá"));
        recorder->answer = false;
        // Pergunta returns whatever the recorder answers, whichever value its third argument has.
        QVERIFY(!components->Pergunta(QStringLiteral("T"), QStringLiteral("Excluir?"), true));
        recorder->answer = true;
        QVERIFY(components->Pergunta(QStringLiteral("T"), QStringLiteral("Excluir?"), false));
        // "3-subdetail" passes without a message, while "1-Master" is shown a message and then
        // raises SilentAbort.
        components->ValidaTipoBanda(QStringLiteral("3-subdetail"));
        QVERIFY_THROWS_EXCEPTION(SilentAbort, components->ValidaTipoBanda(QStringLiteral("1-Master")));
        QCOMPARE(recorder->shown.last(),
            QStringLiteral(
                "Qelvo Report Wizard Demo|Selecione um item que seja Master, Detail ou Subdetail."));
        QCOMPARE(recorder->shown.first(), QStringLiteral("Qelvo Report Wizard Demo|Olá"));

        // The combo starts with "velho" so the test proves that PopulaComboFiltro replaces the
        // content, and that it starts with an empty choice.
        QStringList combo { QStringLiteral("velho") };
        components->PopulaComboFiltro(combo);
        QCOMPARE(combo,
            QStringList({ "", "Igual A", "Entre", "Maior que", "Menor que", "Diferente de", "Inicia com" }));
    }

    // The port text is checked before any connection is made, and the exact refusal message is
    // compared.
    void connectModule_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<bool>("connects");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("port 0") << "0" << true << QString();
        // No port is the family's own (SQLite has none), as the port 0 is.
        QTest::newRow("empty port") << "" << true << QString();
        QTest::newRow("text port") << "abc" << false << "Port: 'abc' não é um valor inteiro válido.";
        QTest::newRow("port beyond 65535")
            << "70000" << false
            << "A porta 70000 não existe: informe um número de 1 a 65535, ou deixe a porta vazia.";
        QTest::newRow("negative port")
            << "-1" << false
            << "A porta -1 não existe: informe um número de 1 a 65535, ou deixe a porta vazia.";
    }
    void connectModule()
    {
        QFETCH(QString, port);
        QFETCH(bool, connects);
        QFETCH(QString, refusal);
        TdmUniDAC dm;
        const QString file = QDir(Test::scratchDir()).filePath(QStringLiteral("connect.db"));
        // An empty file is created so that the SQLite connection has an existing file to open.
        QFile(file).open(QIODevice::WriteOnly);
        if (connects) {
            dm.Connect(QStringLiteral("SQLite"), QString(), file, port, QString(), QString(), QString());
            QVERIFY(dm.Connection.connected());
            // Connecting again closes and reopens the same connection object.
            dm.Connect(QStringLiteral("SQLite"), QString(), file, port, QString(), QString(), QString());
            QVERIFY(dm.Connection.connected());
        } else {
            try {
                dm.Connect(QStringLiteral("SQLite"), QString(), file, port, QString(), QString(), QString());
                QFAIL("the port should have been refused");
            } catch (const ConversionError& e) {
                // Only ConversionError is caught here, so any other exception fails the test.
                QCOMPARE(e.message(), refusal);
            }
            // A refused port leaves the connection closed.
            QVERIFY(!dm.Connection.connected());
        }
    }
};

// Runs the tests without a GUI application; including the moc file is needed because this Q_OBJECT
// class is declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_Foundation)
#include "tst_foundation.moc"
