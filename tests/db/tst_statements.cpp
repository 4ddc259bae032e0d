// A running statement stopped from another thread so that the server stops
// too, the time limit of each statement, a window's wait on a helper thread,
// and server notices kept off standard error.
#include "core/Errors.h"
#include "core/ResponsiveWait.h"
#include "db/DataSet.h"
#include "support/ServerActivity.h"
#include "support/TestDatabases.h"

#include <QElapsedTimer>
#include <QTemporaryFile>
#include <QTest>

#include <atomic>
#include <thread>

#include <unistd.h>

using namespace Qelvo;

namespace {

/** A query that keeps its server busy for minutes, on each family; its column carries the marker. */
QString slowQuery(const QString& family)
{
    QString sql;
    if (family == QLatin1String("postgresql"))
        sql = QStringLiteral("SELECT 1 AS %1 FROM pg_sleep(300)");
    else if (family == QLatin1String("mysql"))
        // CPU-bound, and in a derived table: a bare BENCHMARK that is stopped answers 0 without an error.
        sql = QStringLiteral("SELECT n AS %1 FROM (SELECT BENCHMARK(50000000000, MD5('x')) AS n) s");
    else if (family == QLatin1String("firebird"))
        sql = QStringLiteral(
            "SELECT COUNT(*) AS %1 FROM rdb$fields a, rdb$fields b, rdb$fields c, rdb$types d");
    else
        sql = QStringLiteral("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < "
                             "50000000000) SELECT COUNT(*) AS %1 FROM s");
    return sql.arg(Test::kSlowStatementMarker);
}

QString oneRowQuery(const QString& family)
{
    return family == QLatin1String("firebird") ? QStringLiteral("SELECT 1 AS n FROM rdb$database")
                                               : QStringLiteral("SELECT 1 AS n");
}

/** Polls \a condition every 50 ms for up to \a ms milliseconds. */
template <typename Condition> bool within(int ms, Condition condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > ms)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

/** A thread joined when it goes out of scope, also when a check returns early. */
struct JoinedThread
{
    std::thread thread;
    ~JoinedThread()
    {
        if (thread.joinable())
            thread.join();
    }
};

/** What a helper thread saw of the slow statement on the server around its cancel. */
struct ServerView
{
    std::atomic<bool> seenRunning { false };
    std::atomic<bool> goneInTime { false };
};

/**
 * On its own thread (with its own observing connection): waits until the
 * server lists the slow statement, calls \a cancel, and checks the server
 * lists it no more within 2 s. SQLite has no list: a short wait stands for it.
 */
JoinedThread watchAndCancel(const QString& family, ServerView& view, std::function<void()> cancel)
{
    return JoinedThread { std::thread([family, &view, cancel = std::move(cancel)] {
        if (family == QLatin1String("sqlite")) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            view.seenRunning = true;
            cancel();
            view.goneInTime = true;
            return;
        }
        auto observer = Test::openConnection(family);
        view.seenRunning = within(5000, [&] { return Test::runningElsewhere(*observer, family) > 0; });
        cancel();
        view.goneInTime = within(2000, [&] { return Test::runningElsewhere(*observer, family) == 0; });
    }) };
}

} // namespace

class tst_Statements : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Cancelled from another thread, the statement stops on the server (not
    // only in the program): the server lists it no more within 2 s, the
    // waiting thread gets the error, and the session goes on working.
    void cancelReachesTheServer_data() { Test::addFamilyRows(); }
    void cancelReachesTheServer()
    {
        QFETCH(QString, family);
        auto c = Test::openConnection(family);
        ServerView view;
        JoinedThread helper = watchAndCancel(family, view, [&c] { c->cancelRunningStatement(); });
        DataSet slow(c.get());
        slow.setSql(slowQuery(family));
        QElapsedTimer clock;
        clock.start();
        bool failed = false;
        try {
            slow.open();
        } catch (const DatabaseError&) {
            failed = true;
        }
        helper.thread.join();
        QVERIFY2(view.seenRunning, "the server listed the statement while it ran");
        QVERIFY2(failed, "a cancelled statement ends with an error");
        QVERIFY2(clock.elapsed() < 8000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY2(view.goneInTime, "the server stopped the statement within 2 s of the cancel");
        DataSet after(c.get());
        after.setSql(oneRowQuery(family));
        after.open();
        QCOMPARE(after.field(0).asInteger(), 1);
        // With nothing running, a cancel changes nothing either.
        c->cancelRunningStatement();
        after.close();
        after.open();
        QCOMPARE(after.field(0).asInteger(), 1);
    }

    // The time limit is the server's own where it has one, SQLite's progress
    // handler otherwise; Firebird 3 has none and the session says so.
    void statementTimeout_data() { Test::addFamilyRows(); }
    void statementTimeout()
    {
        QFETCH(QString, family);
        Connection c;
        Test::configure(c, family);
        c.setStatementTimeout(1);
        c.open();
        if (family == QLatin1String("firebird")) {
            QCOMPARE(c.sessionNotices().size(), 1);
            QVERIFY2(c.sessionNotices().constFirst().contains(QLatin1String("Firebird 3")),
                qPrintable(c.sessionNotices().constFirst()));
            return;
        }
        QVERIFY(c.sessionNotices().isEmpty());
        DataSet quick(&c);
        quick.setSql(oneRowQuery(family));
        quick.open();
        DataSet slow(&c);
        slow.setSql(slowQuery(family));
        QElapsedTimer clock;
        clock.start();
        try {
            slow.open();
            QFAIL("a statement past the limit must fail");
        } catch (const DatabaseError& e) {
            if (family == QLatin1String("sqlite"))
                QVERIFY2(
                    e.message().contains(QLatin1String("limite de tempo de 1 s")), qPrintable(e.message()));
        }
        QVERIFY2(
            clock.elapsed() >= 900 && clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        quick.close();
        quick.open();
        QCOMPARE(quick.field(0).asInteger(), 1);
        // Without a limit the session has none, whatever the previous one had.
        c.setStatementTimeout(0);
        c.open();
        DataSet still(&c);
        still.setSql(oneRowQuery(family));
        still.open();
        QCOMPARE(still.field(0).asInteger(), 1);
    }

    // Under a window's wait scope the statement runs on a helper thread while
    // the waiter is called on this one; its stop() cancels it on the server.
    // A short statement never calls the waiter.
    void waitScopeStopsTheStatement_data() { Test::addFamilyRows(); }
    void waitScopeStopsTheStatement()
    {
        QFETCH(QString, family);
        auto c = Test::openConnection(family);
        int waits = 0;
        std::atomic<bool> stopAsked { false };
        const ResponsiveWaitScope scope(
            [&](const ResponsiveWaitScope::Finished& finished, const std::function<void()>& stop) {
                ++waits;
                bool stopped = false;
                while (!finished(20)) {
                    if (stopAsked && !stopped) {
                        stop();
                        stopped = true;
                    }
                }
            });
        DataSet quick(c.get());
        quick.setSql(oneRowQuery(family));
        quick.open();
        QCOMPARE(quick.field(0).asInteger(), 1);
        const int quickWaits = waits;

        ServerView view;
        JoinedThread helper = watchAndCancel(family, view, [&] { stopAsked = true; });
        DataSet slow(c.get());
        slow.setSql(slowQuery(family));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, slow.open());
        helper.thread.join();
        QVERIFY(view.seenRunning);
        QVERIFY2(view.goneInTime, "the server stopped the statement within 2 s of the stop");
        QCOMPARE(waits, quickWaits + 1);
        quick.close();
        quick.open();
        QCOMPARE(quick.field(0).asInteger(), 1);
        QCOMPARE(quickWaits, 0);
    }

    // PostgreSQL's notices (a WARNING before an error, as at a server
    // shutdown) never reach standard error by themselves; a handler gets them.
    void serverNoticesStayOffStandardError()
    {
        if (!Test::families().contains(QStringLiteral("postgresql")))
            QSKIP("needs the PostgreSQL test server");
        auto c = Test::openConnection(QStringLiteral("postgresql"));
        const QString warn = QStringLiteral("DO $$ BEGIN RAISE WARNING 'qt aviso do servidor'; END $$");
        QTemporaryFile captured;
        QVERIFY(captured.open());
        const int saved = dup(STDERR_FILENO);
        fflush(stderr);
        dup2(captured.handle(), STDERR_FILENO);
        Test::exec(*c, warn);
        fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
        QFile written(captured.fileName());
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray());

        QStringList heard;
        c->setServerNoticeHandler([&](const QString& notice) { heard << notice; });
        Test::exec(*c, warn);
        QCOMPARE(heard.size(), 1);
        QVERIFY2(heard.constFirst().startsWith(QLatin1String("WARNING:")), qPrintable(heard.constFirst()));
        QVERIFY(heard.constFirst().endsWith(QLatin1String("qt aviso do servidor")));
    }
};

QTEST_GUILESS_MAIN(tst_Statements)
#include "tst_statements.moc"
