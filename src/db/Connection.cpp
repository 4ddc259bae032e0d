#include "db/Connection.h"

#include "core/Errors.h"
#include "core/Interrupts.h"
#include "db/SessionControl_p.h"
#include "db/SessionSetup_p.h"
#include "db/SqlError.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace Qelvo {

namespace {
// Shared by every Connection and atomic, so objects created on different threads still get
// distinct names; the first object is "qelvo-0", the next "qelvo-1".
QAtomicInt s_connectionCounter;
} // namespace

namespace Internal {

// Run right after each successful open; Firebird and any unknown driver get an empty list, so
// nothing runs for them.
QStringList sessionSetupStatements(const QString& driver)
{
    if (driver == QLatin1String("QMYSQL"))
        return { QStringLiteral("SET NAMES utf8mb4"),
            // Literals double their backslashes on this family (see quotedLiteral);
            // that is only right while backslash is an escape character.
            QStringLiteral("SET SESSION sql_mode = REPLACE(@@sql_mode, 'NO_BACKSLASH_ESCAPES', '')") };
    if (driver == QLatin1String("QPSQL"))
        // A role or database may default to off, where a backslash escapes the
        // quote that ends a literal; quotedLiteral writes it as a plain character.
        return { QStringLiteral("SET standard_conforming_strings = on") };
    if (driver == QLatin1String("QSQLITE"))
        return { QStringLiteral("PRAGMA foreign_keys = ON") };
    return {};
}

// Runs the statements in order and stops at the first failure, raising with that statement's text;
// the statements after it are never run.
void runSessionSetup(const QSqlDatabase& db, const QStringList& statements)
{
    for (const QString& sql : statements) {
        QSqlQuery q(db);
        if (!q.exec(sql))
            throw databaseError(
                Connection::tr("Não foi possível preparar a sessão do banco"), q.lastError(), sql);
    }
}

} // namespace Internal

// The provider starts as "MySQL". The control is shared so that the interrupt action created by
// open() can keep it alive on its own.
Connection::Connection()
    : m_name(QStringLiteral("qelvo-%1").arg(s_connectionCounter.fetchAndAddRelaxed(1)))
    , m_provider(QStringLiteral("MySQL"))
    , m_control(std::make_shared<Internal::SessionControl>())
{
}

Connection::~Connection()
{
    // The session is closed before the name is removed from Qt's list of connections.
    close();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
}

// Goes through serverKindFromText, so it accepts the same spellings as serverKind(); the final
// return covers an unknown text and any kind the switch does not list.
QString Connection::driverForProvider(const QString& provider)
{
    TServerKind kind;
    if (!serverKindFromText(provider, kind))
        return {};
    switch (kind) {
    case skMySQL:
        return QStringLiteral("QMYSQL");
    case skFirebird:
        return QStringLiteral("QIBASE");
    case skPostgreSQL:
        return QStringLiteral("QPSQL");
    case skSQLite:
        return QStringLiteral("QSQLITE");
    }
    return {};
}

TServerKind Connection::serverKind() const
{
    // The same rule as the wizard's server family, so both always agree.
    TServerKind kind;
    if (!serverKindFromText(m_provider, kind))
        throw DatabaseError(tr("Provedor de banco de dados desconhecido: \"%1\".").arg(m_provider));
    return kind;
}

// Host is trimmed and lowercased and the database trimmed, so " DB1 " with port 5432 and database
// "vendas" gives "PostgreSQL db1:5432/vendas". An unset port prints as 0. An unknown provider uses
// its own trimmed text as the family. Only SQLite uses a path, made absolute so that two spellings
// of one file agree.
QString Connection::identity() const
{
    TServerKind kind;
    const bool known = serverKindFromText(m_provider, kind);
    const QString family = known ? serverKindName(kind) : m_provider.trimmed();
    if (known && kind == skSQLite)
        return family + u' ' + QFileInfo(m_database).absoluteFilePath();
    return QStringLiteral("%1 %2:%3/%4")
        .arg(family, m_host.trimmed().toLower())
        .arg(m_port)
        .arg(m_database.trimmed());
}

QSqlDatabase Connection::sqlDatabase() const
{
    // The false argument keeps Qt from opening a connection that is closed.
    return QSqlDatabase::database(m_name, false);
}

bool Connection::connected() const
{
    // False while nothing has been registered under the name yet, before any open().
    return QSqlDatabase::contains(m_name) && sqlDatabase().isOpen();
}

void Connection::open()
{
    // Closing first resets the transaction depth and detaches the control, so a reopen never
    // carries state over from the old session.
    close();
    m_sessionNotices.clear();
    const QString driver = driverForProvider(m_provider);
    if (driver.isEmpty())
        throw DatabaseError(tr("Provedor de banco de dados desconhecido: \"%1\".").arg(m_provider));
    if (!QSqlDatabase::isDriverAvailable(driver))
        throw DatabaseError(tr("O driver %1 do provedor \"%2\" não está instalado.").arg(driver, m_provider));

    // The old registration is dropped because the provider, and so the driver, may have changed
    // since the last open.
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, m_name);

    if (driver == QLatin1String("QSQLITE")) {
        // Qt's SQLite driver creates a missing file silently; a mistyped path
        // would then show an empty database instead of an error.
        if (!m_createIfMissing && m_database != QLatin1String(":memory:") && !QFileInfo::exists(m_database))
            throw DatabaseError(tr("Arquivo de banco de dados não encontrado: \"%1\".").arg(m_database));
        db.setDatabaseName(m_database);
    } else {
        // MySQL's client library takes "localhost" as "the local socket" and
        // ignores the port; the user who typed a port means that TCP port.
        const bool localMySql = driver == QLatin1String("QMYSQL") && m_port > 0
            && m_host.trimmed().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
        db.setHostName(localMySql ? QStringLiteral("127.0.0.1") : m_host);
        if (m_port > 0)
            db.setPort(m_port);
        db.setDatabaseName(m_database);
        db.setUserName(m_user);
        db.setPassword(m_password);
        if (driver == QLatin1String("QIBASE"))
            db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
        else if (driver == QLatin1String("QMYSQL"))
            db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=10"));
        else if (driver == QLatin1String("QPSQL"))
            db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    }

    if (!db.open()) {
        const QString detail = sqlErrorText(db.lastError());
        // The place named in the error shows user, host, port and database, never the password.
        const QString where = driver == QLatin1String("QSQLITE")
            ? m_database
            : QStringLiteral("%1@%2:%3/%4").arg(m_user, m_host, QString::number(m_port), m_database);
        throw DatabaseError(tr("Não foi possível conectar ao banco %1 (%2)").arg(m_provider, where), detail);
    }
    // If any setup step fails, the control is detached and the session closed, so connected() is
    // false after the throw.
    try {
        Internal::runSessionSetup(db, Internal::sessionSetupStatements(driver));
        m_sessionNotices = Internal::applyStatementTimeout(db, m_statementTimeout);
        m_control->attach(db, m_statementTimeout);
    } catch (const DatabaseError&) {
        m_control->detach();
        db.close();
        throw;
    }
    // Ctrl-C on the command line stops the server's work too, not only the program.
    m_cancelOnInterrupt = std::make_unique<InterruptAction>([control = m_control] { control->cancel(); });
}

void Connection::setServerNoticeHandler(std::function<void(const QString&)> handler)
{
    m_control->setNoticeHandler(std::move(handler));
}

void Connection::cancelRunningStatement()
{
    m_control->cancel();
}

void Connection::close()
{
    // The counters are reset without sending a rollback; only the session is closed.
    m_transactionDepth = 0;
    m_readOnly = false;
    // Dropped before the detach, so an interrupt arriving during or after close no longer reaches
    // this session.
    m_cancelOnInterrupt.reset();
    m_control->detach();
    if (!QSqlDatabase::contains(m_name))
        return;
    QSqlDatabase db = sqlDatabase();
    if (db.isOpen())
        db.close();
}

// Example: start, start gives depth 2; the first commit only lowers it to 1, and the second sends
// the real commit.
void Connection::startTransaction()
{
    if (!connected())
        throw DatabaseError(tr("Não conectado ao banco."));
    if (m_transactionDepth == 0) {
        QSqlDatabase db = sqlDatabase();
        if (!db.transaction())
            throw DatabaseError(tr("Não foi possível iniciar a transação"), sqlErrorText(db.lastError()));
    }
    ++m_transactionDepth;
}

void Connection::startReadOnlyTransaction()
{
    if (!connected())
        throw DatabaseError(tr("Não conectado ao banco."));
    // Refused rather than nested: the rollback that ends a read-only transaction would discard the
    // enclosing work.
    if (m_transactionDepth > 0)
        throw DatabaseError(tr("Uma transação já está aberta; a consulta de teste não pode ser isolada."));
    QSqlDatabase db = sqlDatabase();
    const QString driver = db.driverName();
    const auto run = [&db](const QString& sql) {
        QSqlQuery q(db);
        if (!q.exec(sql))
            throw databaseError(tr("Não foi possível iniciar a transação"), q.lastError(), sql);
    };
    // MySQL begins with its own statement instead of db.transaction(); Firebird gets only
    // db.transaction(), with no further statement.
    if (driver == QLatin1String("QMYSQL")) {
        // The driver's own begin has no READ ONLY; its rollback ends this one all the same.
        run(QStringLiteral("START TRANSACTION READ ONLY"));
    } else {
        if (!db.transaction())
            throw DatabaseError(tr("Não foi possível iniciar a transação"), sqlErrorText(db.lastError()));
        // If the read-only switch fails after the begin, the transaction is rolled back so none is
        // left open; the depth stays 0.
        try {
            if (driver == QLatin1String("QPSQL"))
                run(QStringLiteral("SET TRANSACTION READ ONLY"));
            else if (driver == QLatin1String("QSQLITE"))
                run(QStringLiteral("PRAGMA query_only = ON"));
        } catch (...) {
            db.rollback();
            throw;
        }
    }
    // Set directly to 1, as the check above guarantees there was no enclosing transaction.
    m_transactionDepth = 1;
    m_readOnly = true;
}

// Only SQLite needs undoing, because query_only is a setting of the whole connection and outlives
// the transaction; the result of the statement is not checked.
void Connection::endReadOnly()
{
    if (!m_readOnly)
        return;
    // Cleared first, so a second call returns at once.
    m_readOnly = false;
    QSqlDatabase db = sqlDatabase();
    if (db.isOpen() && db.driverName() == QLatin1String("QSQLITE"))
        QSqlQuery(db).exec(QStringLiteral("PRAGMA query_only = OFF"));
}

void Connection::commit()
{
    if (m_transactionDepth == 0)
        return; // already rolled back by an inner bracket
    if (--m_transactionDepth > 0)
        return;
    QSqlDatabase db = sqlDatabase();
    if (!db.commit()) {
        // The error text is read before the rollback, which could replace lastError. The depth is
        // already 0, so later commits and rollbacks return early.
        const QString detail = sqlErrorText(db.lastError());
        db.rollback();
        endReadOnly();
        throw DatabaseError(tr("Não foi possível confirmar a transação"), detail);
    }
    endReadOnly();
}

void Connection::rollback()
{
    if (m_transactionDepth == 0)
        return;
    // A rollback at any depth drops to 0, so the enclosing commits return at the depth check and
    // commit nothing.
    m_transactionDepth = 0;
    sqlDatabase().rollback();
    endReadOnly();
}

} // namespace Qelvo
