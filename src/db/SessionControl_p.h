#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <atomic>
#include <functional>
#include <mutex>

struct pg_cancel;
struct sqlite3;

namespace Qelvo::Internal {

/**
 * The parts of an open session that reach past Qt's driver, through the
 * handle the driver gives (QSqlDriver::handle()):
 *
 * - cancel(): stops the statement the session is running, by the family's
 *   own means, from a thread other than the one waiting for it: PostgreSQL's
 *   cancel request (PQcancel on a PGcancel taken when the session opened);
 *   MySQL/MariaDB's KILL QUERY with the session's connection id, sent on a
 *   second connection with the same login; Firebird's fb_cancel_operation on
 *   the attachment; SQLite's sqlite3_interrupt. Not for a signal handler
 *   (the MySQL way opens a connection): the interrupt watch runs it on a thread.
 * - server notices: PostgreSQL's NOTICE and WARNING lines go to a handler, or
 *   nowhere; libpq would otherwise print them on standard error, ahead of the
 *   program's own messages.
 * - SQLite's statement time limit (the other families' servers keep theirs,
 *   see applyStatementTimeout): a progress handler interrupts a statement that
 *   runs past its deadline.
 *
 * One object per Connection, for the Connection's whole life; attach() and
 * detach() follow its sessions. Every member may be called from any thread.
 */
class SessionControl
{
public:
    SessionControl() = default;
    ~SessionControl();
    SessionControl(const SessionControl&) = delete;
    SessionControl& operator=(const SessionControl&) = delete;

    /** Takes hold of the session \a db just opened; raises DatabaseError when MySQL's connection id cannot be
     * read. */
    void attach(const QSqlDatabase& db, int statementTimeoutSeconds);
    /** Before the session closes: from now on cancel() does nothing. */
    void detach();

    /** Stops the running statement; nothing when none runs. False when the cancel could not be sent. */
    bool cancel();

    /** Where server notices go from now on; an empty handler drops them. */
    void setNoticeHandler(std::function<void(const QString&)> handler);

    /** A statement starts or ends on the session (SQLite's deadline). */
    void statementStarted();
    void statementEnded();
    /** True, once, when SQLite's time limit interrupted the last statement. */
    bool takeTimedOut() { return m_timedOut.exchange(false); }
    int statementTimeoutSeconds() const { return m_timeoutMs / 1000; }

private:
    enum class Family { None, PostgreSQL, MySQL, Firebird, SQLite };

    static void onPostgresNotice(void* control, const char* message);
    static int onSqliteProgress(void* control);
    bool cancelMySql();

    std::mutex m_mutex;
    Family m_family = Family::None;
    pg_cancel* m_pgCancel = nullptr;
    int (*m_pqCancel)(pg_cancel*, char*, int) = nullptr;
    void (*m_pqFreeCancel)(pg_cancel*) = nullptr;
    unsigned int m_firebirdHandle = 0; // isc_db_handle on the platforms Qt's driver builds for
    QFunctionPointer m_fbCancel = nullptr; // fb_cancel_operation
    sqlite3* m_sqlite = nullptr;
    qint64 m_mysqlId = 0;
    QString m_host, m_user, m_password;
    int m_port = 0;
    std::function<void(const QString&)> m_noticeHandler;
    int m_timeoutMs = 0;
    std::atomic<qint64> m_deadline { 0 };
    std::atomic<bool> m_timedOut { false };
};

/**
 * Gives the session \a db a time limit for each statement where its server
 * has one: PostgreSQL statement_timeout, MariaDB max_statement_time, MySQL
 * max_execution_time (which MySQL applies to SELECT only), Firebird 4 and
 * later SET STATEMENT TIMEOUT. SQLite's is kept by SessionControl. Returns a
 * notice for a server that has none (Firebird 3). Raises DatabaseError when
 * the server refuses the setting.
 */
QStringList applyStatementTimeout(const QSqlDatabase& db, int seconds);

} // namespace Qelvo::Internal
