/*
 * Gives each open connection a way to stop a running statement from another thread, and sets
 * per-statement time limits. attach reads the driver's native handle, or for MySQL the connection
 * id and login, and picks a cancel method by driver. cancel then applies it under a mutex shared
 * with attach and detach. For SQLite the time limit is enforced in the progress handler through
 * the deadline set by statementStarted and cleared by statementEnded. applyStatementTimeout sets
 * the limit on the server side for the other families.
 */
#include "db/SessionControl_p.h"

#include "core/Errors.h"
#include "db/ClientLibraries_p.h"
#include "db/Connection.h"
#include "db/SqlError.h"

#include <QAtomicInt>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <ibase.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <chrono>

namespace Qelvo::Internal {

namespace {

// Numbers the short-lived cancel connections, so concurrent cancels get distinct connection names.
QAtomicInt s_cancelConnections;

qint64 nowMs()
{
    // A steady clock is used so deadlines are not affected by changes to the wall clock.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/** The driver's handle of \a db when it is of the C type Qt names \a typeName; a null one otherwise. */
template <typename Handle> Handle driverHandle(const QSqlDatabase& db, const char* typeName)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // The handle is cast only when Qt reports the expected C type name, so a driver of another
    // kind yields a null handle.
    if (!handle.isValid() || qstrcmp(handle.typeName(), typeName) != 0)
        return Handle {};
    return *static_cast<const Handle*>(handle.constData());
}

template <typename Function> Function resolved(ClientLibrary library, const char* name)
{
    return reinterpret_cast<Function>(clientFunction(library, name));
}

QString singleValue(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    // A failed query or one with no row throws, so callers always receive the first column of a
    // real row.
    if (!q.exec(sql) || !q.next())
        throw databaseError(
            Connection::tr("Não foi possível preparar a sessão do banco"), q.lastError(), sql);
    return q.value(0).toString();
}

void runSetting(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw databaseError(
            Connection::tr("Não foi possível preparar a sessão do banco"), q.lastError(), sql);
}

} // namespace

SessionControl::~SessionControl()
{
    detach();
}

void SessionControl::attach(const QSqlDatabase& db, int statementTimeoutSeconds)
{
    // Any previous connection is released first, and the state below is filled in afresh.
    detach();
    const QString driver = db.driverName();
    const std::lock_guard lock(m_mutex);
    // Negative limits are clamped to zero, which means no limit; 30 seconds becomes 30000 ms.
    m_timeoutMs = std::max(0, statementTimeoutSeconds) * 1000;
    m_deadline = 0;
    m_timedOut = false;
    if (driver == QLatin1String("QPSQL")) {
        PGconn* const conn = driverHandle<PGconn*>(db, "pg_conn*");
        const auto getCancel = resolved<decltype(&PQgetCancel)>(ClientLibrary::PostgreSQL, "PQgetCancel");
        const auto setNotices
            = resolved<decltype(&PQsetNoticeProcessor)>(ClientLibrary::PostgreSQL, "PQsetNoticeProcessor");
        m_pqCancel = resolved<decltype(&PQcancel)>(ClientLibrary::PostgreSQL, "PQcancel");
        m_pqFreeCancel = resolved<decltype(&PQfreeCancel)>(ClientLibrary::PostgreSQL, "PQfreeCancel");
        if (conn && setNotices)
            setNotices(conn, &SessionControl::onPostgresNotice, this);
        // A cancel object is made only when all three client functions were resolved, so cancel
        // never calls a missing one.
        if (conn && getCancel && m_pqCancel && m_pqFreeCancel)
            m_pgCancel = getCancel(conn);
        m_family = Family::PostgreSQL;
    } else if (driver == QLatin1String("QMYSQL")) {
        // If this query throws, the family stays None as set by detach, and cancel then returns
        // false.
        m_mysqlId = singleValue(db, QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
        m_host = db.hostName();
        m_port = db.port();
        m_user = db.userName();
        // The login is kept so cancelMySql can open a second connection as the same user; detach
        // clears the password.
        m_password = db.password();
        m_family = Family::MySQL;
    } else if (driver == QLatin1String("QIBASE")) {
        m_firebirdHandle = driverHandle<isc_db_handle>(db, "uint");
        m_fbCancel = clientFunction(ClientLibrary::Firebird, "fb_cancel_operation");
        m_family = Family::Firebird;
    } else if (driver == QLatin1String("QSQLITE")) {
        m_sqlite = driverHandle<sqlite3*>(db, "sqlite3*");
        // The handler costs a call every thousand steps of the engine; only a limit needs it.
        if (m_sqlite && m_timeoutMs > 0)
            sqlite3_progress_handler(m_sqlite, 1000, &SessionControl::onSqliteProgress, this);
        m_family = Family::SQLite;
    }
}

void SessionControl::detach()
{
    const std::lock_guard lock(m_mutex);
    if (m_pgCancel)
        m_pqFreeCancel(m_pgCancel);
    m_pgCancel = nullptr;
    if (m_sqlite)
        sqlite3_progress_handler(m_sqlite, 0, nullptr, nullptr);
    m_sqlite = nullptr;
    m_firebirdHandle = 0;
    m_mysqlId = 0;
    m_password.clear();
    m_family = Family::None;
}

bool SessionControl::cancel()
{
    std::unique_lock lock(m_mutex);
    switch (m_family) {
    case Family::None:
        return false;
    case Family::PostgreSQL: {
        // The request goes on a connection of its own to the server, which
        // then stops the statement; the session answers its waiter with an error.
        char error[256] = {};
        // PQcancel reports success with 1; the error text it writes is not used.
        return m_pgCancel && m_pqCancel(m_pgCancel, error, int(sizeof error)) == 1;
    }
    case Family::Firebird: {
        if (!m_fbCancel || m_firebirdHandle == 0)
            return false;
        ISC_STATUS_ARRAY status {};
        // A local copy is passed because the call takes the handle by pointer.
        isc_db_handle handle = m_firebirdHandle;
        const auto cancelOperation = reinterpret_cast<decltype(&fb_cancel_operation)>(m_fbCancel);
        return cancelOperation(status, &handle, fb_cancel_raise) == 0;
    }
    case Family::SQLite:
        if (!m_sqlite)
            return false;
        sqlite3_interrupt(m_sqlite);
        // SQLite gives no result for an interrupt, so this always reports true.
        return true;
    case Family::MySQL:
        // cancelMySql takes the lock itself, so the lock is released before the call.
        lock.unlock();
        return cancelMySql();
    }
    return false;
}

bool SessionControl::cancelMySql()
{
    QString host, user, password;
    int port = 0;
    qint64 id = 0;
    {
        // The details are copied under the lock, and the slow connect below runs without holding
        // it.
        const std::lock_guard lock(m_mutex);
        host = m_host;
        user = m_user;
        password = m_password;
        port = m_port;
        id = m_mysqlId;
    }
    if (id == 0)
        return false;
    // The server stops a statement only when asked on another connection,
    // which this thread opens, uses and removes itself (a connection belongs
    // to the thread that made it).
    const QString name = QStringLiteral("qelvo-cancel-%1").arg(s_cancelConnections.fetchAndAddRelaxed(1));
    bool sent = false;
    {
        QSqlDatabase killer = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        killer.setHostName(host);
        if (port > 0)
            killer.setPort(port);
        killer.setUserName(user);
        killer.setPassword(password);
        // Limits the connect attempt to five seconds, so a cancel cannot hang on an unreachable
        // server.
        killer.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=5"));
        if (killer.open()) {
            QSqlQuery kill(killer);
            sent = kill.exec(QStringLiteral("KILL QUERY %1").arg(id));
        }
        // The inner scope destroys the QSqlDatabase and query objects before removeDatabase, as Qt
        // requires for removing a connection.
        killer.close();
    }
    QSqlDatabase::removeDatabase(name);
    return sent;
}

void SessionControl::setNoticeHandler(std::function<void(const QString&)> handler)
{
    const std::lock_guard lock(m_mutex);
    m_noticeHandler = std::move(handler);
}

void SessionControl::onPostgresNotice(void* control, const char* message)
{
    auto* self = static_cast<SessionControl*>(control);
    std::function<void(const QString&)> handler;
    {
        const std::lock_guard lock(self->m_mutex);
        // The handler is copied under the lock and called after it is released, so the lock is not
        // held while the handler runs.
        handler = self->m_noticeHandler;
    }
    if (handler)
        handler(QString::fromUtf8(message).trimmed());
}

void SessionControl::statementStarted()
{
    m_timedOut = false;
    // A deadline of 0 means no limit, which onSqliteProgress treats as "keep running".
    if (m_timeoutMs > 0)
        m_deadline = nowMs() + m_timeoutMs;
}

void SessionControl::statementEnded()
{
    m_deadline = 0;
}

int SessionControl::onSqliteProgress(void* control)
{
    auto* self = static_cast<SessionControl*>(control);
    const qint64 deadline = self->m_deadline;
    if (deadline == 0 || nowMs() < deadline)
        return 0;
    self->m_timedOut = true;
    // A nonzero return makes SQLite abort the running statement; m_timedOut records that the
    // limit, not a cancel, stopped it.
    return 1;
}

QStringList applyStatementTimeout(const QSqlDatabase& db, int seconds)
{
    if (seconds <= 0)
        return {};
    const QString driver = db.driverName();
    if (driver == QLatin1String("QPSQL")) {
        // PostgreSQL takes milliseconds, so 5 seconds is sent as 5000.
        runSetting(db, QStringLiteral("SET statement_timeout = %1").arg(qint64(seconds) * 1000));
    } else if (driver == QLatin1String("QMYSQL")) {
        // MariaDB's setting is in seconds, while MySQL's is in milliseconds, so the server's
        // version text decides which one is sent.
        if (singleValue(db, QStringLiteral("SELECT VERSION()")).contains(QLatin1String("MariaDB")))
            runSetting(db, QStringLiteral("SET SESSION max_statement_time = %1").arg(seconds));
        else
            runSetting(db, QStringLiteral("SET SESSION max_execution_time = %1").arg(qint64(seconds) * 1000));
    } else if (driver == QLatin1String("QIBASE")) {
        const QString version = singleValue(
            db, QStringLiteral("SELECT rdb$get_context('SYSTEM', 'ENGINE_VERSION') FROM rdb$database"));
        // Only the major number counts: "3.0.10" gives 3, so no limit is set and a warning is
        // returned instead.
        if (version.section(u'.', 0, 0).toInt() >= 4)
            runSetting(db, QStringLiteral("SET STATEMENT TIMEOUT %1 SECOND").arg(seconds));
        else
            return { Connection::tr(
                "o servidor Firebird %1 não tem limite de tempo por comando (ele existe a "
                "partir do Firebird 4); o limite de %2 s não vale nesta conexão.")
                         .arg(version, QString::number(seconds)) };
    }
    // SQLite and other drivers get nothing here; for SQLite the progress handler set up in attach
    // enforces the limit.
    return {};
}

} // namespace Qelvo::Internal
