#pragma once

#include "db/ServerKind.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace Qelvo {

class InterruptAction;
namespace Internal {
class SessionControl;
}

/**
 * One database connection. The provider name is a server family as the user
 * types it ("MySQL", "MariaDB", "Interbase", "Firebird", "PostgreSQL", "SQLite",
 * in any letter case, blanks around it ignored): serverKindFromText is the rule.
 *
 * The object stays the same across reconnections, so references to it remain
 * valid; open() always closes the current session first.
 *
 * Transactions nest: only the outermost commit() commits. A rollback() at any
 * depth rolls the whole transaction back, and the commits of the enclosing
 * brackets then do nothing, so a failure inside a bracket never half-commits.
 */
class Connection
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::Connection)

public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void setProviderName(const QString& name) { m_provider = name; }
    const QString& providerName() const { return m_provider; }
    void setServer(const QString& host) { m_host = host; }
    const QString& server() const { return m_host; }
    void setPort(int port) { m_port = port; }
    int port() const { return m_port; }
    void setDatabase(const QString& database) { m_database = database; }
    const QString& database() const { return m_database; }
    void setUsername(const QString& user) { m_user = user; }
    const QString& username() const { return m_user; }
    void setPassword(const QString& password) { m_password = password; }
    /** SQLite only: create the database file when it does not exist (default: refuse). */
    void setCreateIfMissing(bool create) { m_createIfMissing = create; }
    /**
     * Time limit of each statement, in seconds (0, the default: none), set
     * by open() through the family's own means: PostgreSQL statement_timeout,
     * MariaDB max_statement_time, MySQL max_execution_time (SELECT only),
     * Firebird 4 and later SET STATEMENT TIMEOUT, SQLite an interrupt from its
     * progress handler. Firebird 3 has none: sessionNotices() says so.
     */
    void setStatementTimeout(int seconds) { m_statementTimeout = seconds; }
    int statementTimeout() const { return m_statementTimeout; }
    /** What the last open() could not apply of the settings, in words for the user. */
    const QStringList& sessionNotices() const { return m_sessionNotices; }
    /**
     * Where server notices go (PostgreSQL's NOTICE and WARNING lines, which
     * its client library would print on standard error): by default nowhere.
     * The handler runs on the thread that sends the statement.
     */
    void setServerNoticeHandler(std::function<void(const QString&)> handler);

    /** Opens with the current settings; raises DatabaseError naming what failed. */
    void open();
    void close();
    bool connected() const;

    /** Family of the provider; raises DatabaseError for an unknown provider. */
    TServerKind serverKind() const;
    /**
     * Which database this is, whoever logs in: "PostgreSQL 127.0.0.1:5432/vendas",
     * an SQLite file by its absolute path ("SQLite /home/ana/vendas.db"). What
     * is kept per report away from the database (settings, the run history)
     * is kept under it: two databases number their reports alike.
     */
    QString identity() const;
    /** The Qt driver name for a provider name, or empty when unknown. */
    static QString driverForProvider(const QString& provider);

    QSqlDatabase sqlDatabase() const;
    QString connectionName() const { return m_name; }

    /**
     * Stops the statement the connection is running, by the family's own
     * means (see Internal::SessionControl), so that the server stops working
     * on it too; the thread waiting for it gets a DatabaseError. Called from
     * another thread (never from a signal handler); nothing when none runs.
     * An interrupted command-line program calls it for each open connection.
     */
    void cancelRunningStatement();
    Internal::SessionControl& sessionControl() const { return *m_control; }

    void startTransaction();
    /**
     * Starts a transaction meant only to read and to be rolled back
     * (ReadOnlyTransaction). Where the family has a switch for it, the server
     * itself refuses changes inside: PostgreSQL and MariaDB a READ ONLY
     * transaction, SQLite query_only until the rollback. Firebird's driver
     * offers no read-only transaction, so there the rollback is the guard.
     * Raises DatabaseError when a transaction is already open: a rollback
     * would take the enclosing work with it.
     */
    void startReadOnlyTransaction();
    void commit();
    void rollback();
    bool inTransaction() const { return m_transactionDepth > 0; }

private:
    QString m_name;
    QString m_provider;
    QString m_host;
    QString m_database;
    QString m_user;
    QString m_password;
    int m_port = 0;
    bool m_createIfMissing = false;
    int m_transactionDepth = 0;
    bool m_readOnly = false;
    int m_statementTimeout = 0;
    QStringList m_sessionNotices;
    std::shared_ptr<Internal::SessionControl> m_control;
    std::unique_ptr<InterruptAction> m_cancelOnInterrupt;

    void endReadOnly();
};

} // namespace Qelvo
