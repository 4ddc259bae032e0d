// qelvo-report stopped by Ctrl-C or SIGTERM, on every family: the statement
// it was running stops on the server too, its temporary files go, and it ends
// by the signal. Also the statement time limit and the server's notices.
#include "core/Errors.h"
#include "db/DataSet.h"
#include "support/ServerActivity.h"
#include "support/TestDatabases.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <map>

#include <sys/types.h>

using namespace Qelvo;

namespace {

/** A subquery that keeps its server busy for minutes; its column carries the marker. */
QString slowSubquery(const QString& family)
{
    QString sql;
    if (family == QLatin1String("postgresql"))
        sql = QStringLiteral("(SELECT 1 AS %1 FROM pg_sleep(300))");
    else if (family == QLatin1String("mysql"))
        sql = QStringLiteral("(SELECT BENCHMARK(50000000000, MD5('x')) AS %1)");
    else if (family == QLatin1String("firebird"))
        sql = QStringLiteral(
            "(SELECT COUNT(*) AS %1 FROM rdb$fields a, rdb$fields b, rdb$fields c, rdb$types d)");
    else
        sql = QStringLiteral("(WITH RECURSIVE q(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM q WHERE i < "
                             "50000000000) SELECT COUNT(*) AS %1 FROM q)");
    return sql.arg(Test::kSlowStatementMarker);
}

// Tests the condition first and then every 20 ms until it holds (true) or more than ms
// milliseconds have passed (false). The condition is always tested at least once, so a budget of 0
// still gives it a check before failing.
template <typename Condition> bool within(int ms, Condition condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > ms)
            return false;
        // qWait runs the event loop while it waits, so QProcess state and server replies can move
        // on between checks.
        QTest::qWait(20);
    }
    return true;
}

} // namespace

// One temporary directory serves the whole run. It holds a working folder per family plus the
// config, runtime and tmp folders that prepare hands to every child as XDG_CONFIG_HOME,
// XDG_RUNTIME_DIR and TMPDIR. Settings files and temporary folders therefore land where the tests
// can see and clear them.
class tst_Interrupts : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    /** Per family: the original SQL of the demo's repository entries 1 (the sales) and 3 (the customers). */
    std::map<QString, std::pair<QString, QString>> m_demoSql;

    // The family's working folder, where the SQLite demo file and each report's output are looked
    // for.
    QString folderOf(const QString& family) const { return m_dir.filePath(family); }

    /** The options that reach the family's test database (the password travels in QELVO_PASSWORD). */
    QStringList connectionArgs(const QString& family) const
    {
        // SQLite needs only the demo file's path. Other families get provider, host, port,
        // database and user from Test::configure, and the password stays out of the argument list.
        if (family == QLatin1String("sqlite"))
            return { QStringLiteral("--database"),
                QDir(folderOf(family)).filePath(QStringLiteral("qelvo_demo.db")) };
        // A throwaway Connection is used only to read the configured values back as text.
        Connection c;
        Test::configure(c, family);
        return { QStringLiteral("--provider"), c.providerName(), QStringLiteral("--host"), c.server(),
            QStringLiteral("--port"), QString::number(c.port()), QStringLiteral("--database"), c.database(),
            QStringLiteral("--user"), c.username() };
    }

    void prepare(QProcess& p, const QString& family, const QStringList& args) const
    {
        // The working directory is the family's folder, so relative outputs such as lento.pdf
        // resolve there and the tests can check for them by the same path.
        p.setWorkingDirectory(folderOf(family));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QELVO_PASSWORD"), qEnvironmentVariable("QELVO_TEST_PASSWORD"));
        env.remove(QStringLiteral("QELVO_LANG"));
        // These three paths point into m_dir. statementTimeout writes its settings under the
        // config path, and temporaryFolders lists the tmp path.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.filePath(QStringLiteral("runtime")));
        env.insert(QStringLiteral("TMPDIR"), m_dir.filePath(QStringLiteral("tmp")));
        p.setProcessEnvironment(env);
        // The signals act as from a terminal, even when the tests run as a background job
        // (which starts its programs with Ctrl-C ignored).
        p.setChildProcessModifier([] {
            // This runs in the child before the program starts, so the default actions are
            // restored for the launched program only.
            std::signal(SIGINT, SIG_DFL);
            std::signal(SIGTERM, SIG_DFL);
        });
        p.setProgram(QStringLiteral(QELVO_CLI_PATH));
        p.setArguments(args);
    }

    struct Result
    {
        int code;
        QString err;
    };

    // Waits up to 120 s. A process that did not end normally, such as one killed by a signal,
    // reports -1 instead of its exit code. Standard error is read once the process has finished.
    Result run(const QString& family, const QStringList& args) const
    {
        QProcess p;
        prepare(p, family, args);
        p.start();
        p.waitForFinished(120000);
        return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError()) };
    }

    /** The family's database the program runs on (for SQLite, the demo's file). */
    std::unique_ptr<Connection> openDemo(const QString& family) const
    {
        // Non-SQLite families use the test server's database directly. SQLite opens the demo file
        // that the demo command left in the family's folder.
        if (family != QLatin1String("sqlite"))
            return Test::openConnection(family);
        auto c = std::make_unique<Connection>();
        c->setProviderName(QStringLiteral("SQLite"));
        c->setDatabase(QDir(folderOf(family)).filePath(QStringLiteral("qelvo_demo.db")));
        c->open();
        return c;
    }

    /** Sets the SQL of the demo's repository entry \a id on the family's database. */
    void setRepositorySql(const QString& family, int id, const QString& sql) const
    {
        // Each call opens its own connection, and both values are bound as named parameters
        // instead of being pasted into the text.
        auto c = openDemo(family);
        DataSet update(c.get());
        update.setSql(QStringLiteral("UPDATE qelvo_reposql SET comando = :comando WHERE id_reposql = :id"));
        update.setParam(QStringLiteral("comando"), sql);
        update.setParam(QStringLiteral("id"), id);
        update.execute();
    }

    /** The demo's sales report, with its master query made slow. */
    void makeSalesSlow(const QString& family)
    {
        // initTestCase has checked that the sales SQL contains "FROM vendas v", so the replace
        // always finds it. On PostgreSQL, for example, it becomes "FROM vendas v CROSS JOIN
        // (SELECT 1 AS <marker> FROM pg_sleep(300)) s", and the master query cannot return before
        // the subquery does.
        QString sql = m_demoSql.at(family).first;
        sql.replace(QStringLiteral("FROM vendas v"),
            QStringLiteral("FROM vendas v CROSS JOIN %1 s").arg(slowSubquery(family)));
        setRepositorySql(family, 1, sql);
    }

    QStringList temporaryFolders() const
    {
        // Lists only entries named qelvo-report-* in the tmp folder the children receive as
        // TMPDIR; other files there are ignored.
        return QDir(m_dir.filePath(QStringLiteral("tmp")))
            .entryList({ QStringLiteral("qelvo-report-*") }, QDir::AllEntries | QDir::NoDotAndDotDot);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        for (const char* folder : { "config", "runtime", "tmp" })
            QVERIFY(QDir(m_dir.path()).mkpath(QLatin1String(folder)));
        // The runtime folder is made owner-only (0700), as the XDG runtime directory convention
        // expects.
        QFile::setPermissions(m_dir.filePath(QStringLiteral("runtime")),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Each family's database gets the demo (its tables and catalogue) through the program itself.
        for (const QString& family : Test::families()) {
            QVERIFY(QDir(m_dir.path()).mkpath(family));
            // The demo command is run once per family; only non-SQLite families need connection
            // options. For SQLite, connectionArgs and openDemo look for qelvo_demo.db in the
            // family's folder, which is this run's working directory.
            const QStringList args = family == QLatin1String("sqlite")
                ? QStringList { QStringLiteral("demo") }
                : QStringList { QStringLiteral("demo") } + connectionArgs(family);
            const Result demo = run(family, args);
            QVERIFY2(demo.code == 0, qPrintable(family + u' ' + demo.err));
            auto c = openDemo(family);
            DataSet sql(c.get());
            sql.setSql(
                QStringLiteral("SELECT id_reposql, comando FROM qelvo_reposql WHERE id_reposql IN (1, 3) "
                               "ORDER BY id_reposql"));
            sql.open();
            // ORDER BY puts entry 1 first, so the first row read is the sales SQL and the row
            // after next() is the customers SQL.
            QCOMPARE(sql.recordCount(), 2);
            const QString sales = sql.field(1).asString();
            sql.next();
            // These saved texts are what every test puts back after altering entry 1 or 3.
            m_demoSql[family] = { sales, sql.field(1).asString() };
            QVERIFY(sales.contains(QStringLiteral("FROM vendas v")));
        }
    }

    // The run waits for its master query; the signal makes the program cancel
    // it on the server, which lists it no more within 2 s, and end by that
    // signal (130 or 143 in a shell) without an error line of its own.
    void signalCancelsTheStatement_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("signal");
        for (const QString& family : Test::families())
            QTest::newRow(qPrintable(family + QStringLiteral(" Ctrl-C"))) << family << int(SIGINT);
        for (const QString& family : Test::families())
            QTest::newRow(qPrintable(family + QStringLiteral(" SIGTERM"))) << family << int(SIGTERM);
    }
    // Each row makes the sales query slow, starts a report, waits until the query is really
    // running, sends the signal, and then checks the process, the server and the output file.
    void signalCancelsTheStatement()
    {
        QFETCH(QString, family);
        QFETCH(int, signal);
        makeSalesSlow(family);
        // The observer is a separate connection, so it can watch the server while the child's
        // statement is still busy.
        auto observer = Test::openConnection(family);
        QProcess p;
        prepare(p, family,
            QStringList { QStringLiteral("run"), QStringLiteral("--report"),
                QStringLiteral("Vendas por Cliente"), QStringLiteral("--out"), QStringLiteral("lento.pdf") }
                + connectionArgs(family));
        p.start();
        QVERIFY(p.waitForStarted());
        // SQLite has no server listing to poll, so a fixed 800 ms pause stands in for "the query
        // has started".
        if (family == QLatin1String("sqlite"))
            QTest::qWait(800);
        else
            QVERIFY2(within(10000, [&] { return Test::runningElsewhere(*observer, family) > 0; }),
                "the server lists the run's query while it runs");
        // The clock starts just before the signal, so the 2 s server check below includes the time
        // the program took to exit.
        QElapsedTimer clock;
        clock.start();
        ::kill(pid_t(p.processId()), signal);
        QVERIFY2(p.waitForFinished(5000), "the program ends within seconds of the signal");
        if (family != QLatin1String("sqlite"))
            QVERIFY2(within(int(std::max<qint64>(0, 2000 - clock.elapsed())),
                         [&] { return Test::runningElsewhere(*observer, family) == 0; }),
                "the server stopped the query within 2 s of the signal");
        // A CrashExit whose code equals the signal number means the program ended by the signal
        // itself rather than by calling exit.
        QCOMPARE(p.exitStatus(), QProcess::CrashExit);
        QCOMPARE(p.exitCode(), signal);
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(!err.contains(QStringLiteral("erro:")), qPrintable(err));
        QVERIFY(!QFile::exists(QDir(folderOf(family)).filePath(QStringLiteral("lento.pdf"))));
        // Puts back the saved sales SQL, so the next row starts from the original query.
        setRepositorySql(family, 1, m_demoSql.at(family).first);
    }

    // The workbook is written in a temporary folder first: an interrupt while
    // it is there removes it, and so does a failure to write the target.
    void temporaryWorkbookGoes_data()
    {
        QTest::addColumn<int>("signal"); // 0: no signal, a target that cannot be written
        QTest::newRow("Ctrl-C") << int(SIGINT);
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("closed terminal") << int(SIGHUP);
        QTest::newRow("write error") << 0;
    }
    // Runs only on a separate SQLite folder, "grande", holding a large demo, with --limit 0 so the
    // xlsx export stays busy long enough to be caught.
    void temporaryWorkbookGoes()
    {
        QFETCH(int, signal);
        const QString big = QStringLiteral("grande");
        // The large demo is built only when its file is missing, so later rows reuse it.
        if (!QFile::exists(QDir(folderOf(big)).filePath(QStringLiteral("qelvo_demo.db")))) {
            QVERIFY(QDir(m_dir.path()).mkpath(big));
            QCOMPARE(
                run(big, { QStringLiteral("demo"), QStringLiteral("--size"), QStringLiteral("large") }).code,
                0);
        }
        // The folder must start empty, or the final emptiness check would prove nothing about this
        // run.
        QVERIFY(temporaryFolders().isEmpty());
        // With no signal, the target sits under folders that do not exist, so only writing the
        // target can fail.
        const QString target
            = signal ? QStringLiteral("grande.xlsx") : QStringLiteral("nao/existe/grande.xlsx");
        QProcess p;
        prepare(p, big,
            { QStringLiteral("run"), QStringLiteral("--report"), QStringLiteral("Vendas por Cliente"),
                QStringLiteral("--limit"), QStringLiteral("0"), QStringLiteral("--format"),
                QStringLiteral("xlsx"), QStringLiteral("--out"), target });
        p.start();
        QVERIFY(p.waitForStarted());
        if (signal) {
            // The signal is sent only once a qelvo-report-* folder exists, that is, while the
            // workbook is being written there.
            QVERIFY2(within(60000, [&] { return !temporaryFolders().isEmpty(); }),
                "the workbook's temporary folder appears");
            ::kill(pid_t(p.processId()), signal);
        }
        QVERIFY(p.waitForFinished(120000));
        if (signal) {
            QCOMPARE(p.exitStatus(), QProcess::CrashExit);
            QCOMPARE(p.exitCode(), signal);
        } else {
            QCOMPARE(p.exitStatus(), QProcess::NormalExit);
            // A target that cannot be written must end with exit code 3.
            QCOMPARE(p.exitCode(), 3);
        }
        QVERIFY2(temporaryFolders().isEmpty(), qPrintable(temporaryFolders().join(u' ')));
        QVERIFY(!QFile::exists(QDir(folderOf(big)).filePath(target)));
    }

    // --statement-timeout, or the setting StatementTimeout, stops a statement
    // past the limit by the server's own means (exit 2, one error line);
    // Firebird 3 has no such limit: the run goes on and a notice says so.
    void statementTimeout_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("fromSetting");
        for (const QString& family : Test::families()) {
            QTest::newRow(qPrintable(family)) << family << false;
            QTest::newRow(qPrintable(family + QStringLiteral(" setting"))) << family << true;
        }
    }
    void statementTimeout()
    {
        QFETCH(QString, family);
        QFETCH(bool, fromSetting);
        const bool firebird = family == QLatin1String("firebird");
        // This is the settings file under the XDG_CONFIG_HOME that prepare passes to the child.
        QSettings settings(
            m_dir.filePath(QStringLiteral("config/Qelvo/qelvo-report.conf")), QSettings::IniFormat);
        if (fromSetting)
            settings.setValue(QStringLiteral("StatementTimeout"), 1);
        // Syncs even when nothing was set, so the file on disk matches this row before the child
        // reads it.
        settings.sync();
        // The guard removes the setting on every way out, including a failed check's early return,
        // so later rows never inherit a 1 s limit.
        const auto clearSetting = qScopeGuard([&] {
            settings.remove(QStringLiteral("StatementTimeout"));
            settings.sync();
        });
        // Firebird keeps the normal query, because the row expects the run to finish with only a
        // notice.
        if (!firebird)
            makeSalesSlow(family);
        QStringList args { QStringLiteral("run"), QStringLiteral("--report"),
            QStringLiteral("Vendas por Cliente"), QStringLiteral("--out"), QStringLiteral("limite.pdf") };
        if (!fromSetting)
            args << QStringLiteral("--statement-timeout") << QStringLiteral("1");
        QElapsedTimer clock;
        clock.start();
        const Result result = run(family, args + connectionArgs(family));
        // The original SQL goes back before any check, so a failing comparison cannot leave the
        // slow query in place.
        if (!firebird)
            setRepositorySql(family, 1, m_demoSql.at(family).first);
        if (firebird) {
            QCOMPARE(result.code, 0);
            QVERIFY2(result.err.startsWith(QStringLiteral("aviso: o servidor Firebird 3")),
                qPrintable(result.err));
            return;
        }
        QCOMPARE(result.code, 2);
        // With a 1 s limit the run must end in under 10 s, far short of the 300 s the slow
        // subquery would take.
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
        // Exactly one newline means exactly one line on standard error, and that line must be the
        // program's error line.
        QVERIFY2(result.err.startsWith(QStringLiteral("erro: ")) && result.err.count(u'\n') == 1,
            qPrintable(result.err));
    }

    void statementTimeoutRefused_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("text") << QStringLiteral("dez");
        QTest::newRow("negative") << QStringLiteral("-1");
        // A comma-separated fraction, so both the decimal separator and the non-integer value are
        // in play.
        QTest::newRow("fraction") << QStringLiteral("1,5");
        // Counted in milliseconds, 2147484 s is 2147484000, above 2147483647, whereas 2147483 s
        // would still fit.
        QTest::newRow("past PostgreSQL's range") << QStringLiteral("2147484");
    }
    void statementTimeoutRefused()
    {
        QFETCH(QString, value);
        // SQLite needs no server, and refusal is expected before any report runs: exit code 1,
        // with the bad value quoted in the message.
        const Result result = run(QStringLiteral("sqlite"),
            { QStringLiteral("run"), QStringLiteral("--report"), QStringLiteral("Lista de Clientes"),
                QStringLiteral("--statement-timeout"), value });
        QCOMPARE(result.code, 1);
        QVERIFY2(result.err.contains(QStringLiteral("\"%1\"").arg(value)), qPrintable(result.err));
    }

    // A server notice (a WARNING before the error, as at a server shutdown)
    // is no part of the program's error output; --verbose shows it first.
    void serverNoticesOnlyWhenVerbose()
    {
        // Only PostgreSQL is used here, because the function below is written in plpgsql.
        const QString family = QStringLiteral("postgresql");
        if (!Test::families().contains(family))
            QSKIP("needs the PostgreSQL test server");
        {
            auto c = Test::openConnection(family);
            Test::exec(*c,
                QStringLiteral(
                    "CREATE OR REPLACE FUNCTION qt_warn_then_fail() RETURNS INTEGER LANGUAGE plpgsql AS "
                    "$$ BEGIN RAISE WARNING 'o servidor vai parar'; RAISE EXCEPTION 'conexão "
                    "encerrada'; END $$"));
        }
        // The customers query is joined to a function that raises a warning and then an exception,
        // so the run fails right after the server emits a notice.
        QString sql = m_demoSql.at(family).second;
        sql.replace(QStringLiteral("FROM clientes c"),
            QStringLiteral("FROM clientes c CROSS JOIN qt_warn_then_fail() w"));
        setRepositorySql(family, 3, sql);
        const QStringList args = QStringList { QStringLiteral("run"), QStringLiteral("--report"),
            QStringLiteral("Lista de Clientes"), QStringLiteral("--out"), QStringLiteral("aviso.pdf") }
            + connectionArgs(family);
        const Result quiet = run(family, args);
        const Result verbose = run(family, args + QStringList { QStringLiteral("--verbose") });
        // The SQL is restored and the function dropped before the checks, so a failure leaves
        // neither behind.
        setRepositorySql(family, 3, m_demoSql.at(family).second);
        {
            auto c = Test::openConnection(family);
            Test::exec(*c, QStringLiteral("DROP FUNCTION qt_warn_then_fail()"));
        }
        QCOMPARE(quiet.code, 2);
        QVERIFY2(quiet.err.startsWith(QStringLiteral("erro: ")) && quiet.err.count(u'\n') == 1,
            qPrintable(quiet.err));
        QVERIFY2(quiet.err.contains(QStringLiteral("conexão encerrada")), qPrintable(quiet.err));
        QCOMPARE(verbose.code, 2);
        // Verbose output must be exactly two lines: the server notice first, then the same single
        // error line the quiet run printed.
        const QStringList lines = verbose.err.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0), QStringLiteral("servidor: WARNING:  o servidor vai parar"));
        QCOMPARE(lines.at(1), quiet.err.trimmed());
    }
};

// No GUI is needed; the core event loop is enough for QProcess and qWait.
QTEST_GUILESS_MAIN(tst_Interrupts)
#include "tst_interrupts.moc"
