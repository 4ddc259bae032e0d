/*
 * Runs one SQL text with named parameters through a Connection and keeps every fetched row in
 * memory. m_rows holds the rows, m_view the indices of the visible ones after deleted rows are
 * skipped, the filter applied and the order sorted, and m_pos is the cursor into m_view. setSql
 * turns the names into positional SQL; open() pulls master values into the parameters, fetches and
 * builds the view. Navigation posts pending edits before moving and emits currentChanged, while
 * opening, closing and rereads emit dataReset. A detail data set follows its master through these
 * signals and rereads with the master row's values; disableControls holds signals back and
 * releases them as one dataReset.
 */
#include "db/DataSet.h"

#include "db/SqlError.h"

#include "core/Errors.h"
#include "db/Connection.h"
#include "db/NativeTypes_p.h"
#include "db/SqlParams.h"
#include "db/StatementRun_p.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>

namespace Qelvo {

namespace {
/** INSERT, UPDATE (OR INSERT), DELETE or MERGE: a statement that changes rows. */
bool isDataChange(const QString& sql)
{
    // Anchored at the start after blanks, with a word boundary, so "  update t" matches but
    // "UPDATED" does not, and neither does a text that starts with WITH or a comment.
    static const QRegularExpression dml(
        QStringLiteral("^\\s*(INSERT|UPDATE|DELETE|MERGE)\\b"), QRegularExpression::CaseInsensitiveOption);
    return dml.match(sql).hasMatch();
}
} // namespace

DataSet::DataSet(Connection* connection, QObject* parent)
    : QObject(parent)
    , m_connection(connection)
{
}

DataSet::~DataSet()
{
    // Disconnects the three signal connections to the master.
    setMasterSource(nullptr);
}

void DataSet::setConnection(Connection* connection)
{
    close();
    m_connection = connection;
    // The kept statement belongs to the old connection's database.
    m_prepared.reset();
}

void DataSet::setSql(const QString& sql)
{
    close();
    m_sql = sql;
    // Parameters whose names recur in the new text keep their values: param(name) still reads the
    // old list, which is replaced only after the loop. Names are compared case-insensitively and
    // the first spelling is kept. For "a = :Id OR b = :ID" there is one parameter, "Id", while
    // m_paramOrder keeps both occurrences, and both are bound from it.
    const ParsedSql parsed = parseNamedParameters(sql);
    m_positionalSql = parsed.positional;
    m_paramOrder = parsed.names;
    QList<QPair<QString, QVariant>> params;
    for (const QString& name : parsed.names) {
        bool seen = false;
        for (const auto& p : params)
            seen = seen || p.first.compare(name, Qt::CaseInsensitive) == 0;
        if (!seen)
            params.append({ name, param(name) });
    }
    m_params = params;
    m_prepared.reset();
}

// Line breaks are normalised to LF and a single final break dropped, so "a\r\nb\n" gives ["a",
// "b"] and an empty text gives no lines.
QStringList DataSet::sqlLines() const
{
    QString text = m_sql;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (text.isEmpty())
        return {};
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.split(u'\n');
}

QStringList DataSet::paramNames() const
{
    QStringList names;
    for (const auto& p : m_params)
        names << p.first;
    return names;
}

bool DataSet::hasParam(const QString& name) const
{
    for (const auto& p : m_params) {
        if (p.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void DataSet::setParam(const QString& name, const QVariant& value)
{
    for (auto& p : m_params) {
        if (p.first.compare(name, Qt::CaseInsensitive) == 0) {
            p.second = value;
            return;
        }
    }
    // Unknown names raise; applyMasterValues checks hasParam before calling.
    throw DatabaseError(tr("Parâmetro \"%1\" não encontrado.").arg(name));
}

QVariant DataSet::param(const QString& name) const
{
    for (const auto& p : m_params) {
        if (p.first.compare(name, Qt::CaseInsensitive) == 0)
            return p.second;
    }
    return {};
}

// Without parameters the original text runs as it is. Otherwise each occurrence is bound by its
// position; with prepare false the statement prepared earlier is reused and only the values are
// bound again.
void DataSet::bindAndExec(QSqlQuery& query, bool prepare)
{
    bool ok;
    if (m_paramOrder.isEmpty()) {
        ok = query.exec(m_sql);
    } else {
        if (prepare && !query.prepare(m_positionalSql))
            throw databaseError(tr("Erro ao preparar o comando SQL"), query.lastError(), m_sql);
        for (int i = 0; i < m_paramOrder.size(); ++i)
            query.bindValue(i, param(m_paramOrder.at(i)));
        ok = query.exec();
    }
    if (!ok)
        throw databaseError(tr("Erro ao executar o comando SQL"), query.lastError(), m_sql);
}

void DataSet::requireActive(const char* operation) const
{
    if (m_state == State::Inactive)
        throw DatabaseError(tr("%1: a consulta não está aberta.").arg(QLatin1String(operation)));
}

void DataSet::requireRow(const char* operation) const
{
    requireActive(operation);
    if (m_view.empty() || m_pos < 0)
        throw DatabaseError(tr("%1: não há registro atual.").arg(QLatin1String(operation)));
}

// Calling it while active does nothing, so it never rereads; use close() first to reread.
void DataSet::open()
{
    if (active())
        return;
    if (!m_connection || !m_connection->connected())
        throw DatabaseError(tr("Não conectado ao banco."));
    if (m_sql.trimmed().isEmpty())
        throw DatabaseError(tr("O comando SQL está vazio."));
    applyMasterValues();
    fetch();
    m_state = State::Browse;
    rebuildView();
    notifyReset();
}

void DataSet::fetch()
{
    const QSqlDatabase db = m_connection->sqlDatabase();
    // A prepared statement is kept while the text stays the same, so a detail
    // that re-reads for every master row is prepared once.
    const bool reuse = m_prepared && !m_paramOrder.isEmpty()
        && m_preparedConnection == m_connection->connectionName() && db.isOpen();
    // A fresh statement is made when there are no parameters, when the connection name changed, or
    // when the database is closed.
    if (!reuse) {
        m_prepared = std::make_unique<QSqlQuery>(db);
        m_preparedConnection = m_connection->connectionName();
        m_prepared->setForwardOnly(true);
    }
    QSqlQuery& q = *m_prepared;
    QList<FieldDef> columns;
    std::vector<Row> rows;
    // Firebird answers a data change's RETURNING with one row, and Qt's driver
    // hands that row back for ever: read it once.
    const bool oneRow = m_connection->serverKind() == skFirebird && isDataChange(m_sql);
    const TServerKind kind = m_connection->serverKind();
    try {
        // The statement and the reading of its rows: the part a window may wait for on another thread.
        Internal::runStatement(*m_connection, [&] {
            bindAndExec(q, !reuse);
            columns = Internal::describeColumns(q, kind);
            const int n = int(columns.size());
            while (q.next()) {
                Row row;
                row.values.reserve(n);
                for (int i = 0; i < n; ++i)
                    row.values.push_back(Internal::normalizeValue(q.value(i), columns.at(i)));
                rows.push_back(std::move(row));
                if (oneRow)
                    break;
            }
            if (q.lastError().isValid())
                throw databaseError(tr("Erro ao ler o resultado"), q.lastError(), m_sql);
        });
    } catch (...) {
        // On any failure the kept statement is dropped, so the next fetch prepares again.
        m_prepared.reset();
        throw;
    }
    // Fields and rows are replaced only after the whole read succeeded; a failure leaves the
    // previous ones in place.
    m_fields.assign(columns.cbegin(), columns.cend());
    m_rows = std::move(rows);
    // A statement without parameters is not kept. One with parameters is finished, which releases
    // its result but keeps it prepared for the next fetch.
    if (m_paramOrder.isEmpty())
        m_prepared.reset();
    else
        q.finish();
}

// Closes the data set first and uses a new statement each time, always prepared.
void DataSet::execute()
{
    if (!m_connection || !m_connection->connected())
        throw DatabaseError(tr("Não conectado ao banco."));
    close();
    QSqlQuery q(m_connection->sqlDatabase());
    Internal::runStatement(*m_connection, [&] { bindAndExec(q, true); });
    // Drivers report counts only for data changes (Firebird warns on DDL).
    m_rowsAffected = isDataChange(m_sql) ? q.numRowsAffected() : -1;
}

void DataSet::close()
{
    if (m_state == State::Inactive)
        return;
    // Only an active data set is reset, so closing twice emits dataReset once.
    m_state = State::Inactive;
    // A kept statement may hold a read snapshot (Firebird): a new open starts afresh.
    m_prepared.reset();
    m_rows.clear();
    m_view.clear();
    m_fields.clear();
    m_editBuffer.clear();
    m_pos = -1;
    m_eof = m_bof = true;
    notifyReset();
}

void DataSet::rebuildView()
{
    m_view.clear();
    m_view.reserve(m_rows.size());
    // Positions in m_view index m_rows. After rebuilding, the cursor is on the first visible row,
    // with eof set only when there are none.
    resolveFilterFields();
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const Row& row = m_rows[i];
        if (row.status == RowStatus::Deleted)
            continue;
        if (m_filtered && !m_filterTerms.empty() && !rowPassesFilter(row))
            continue;
        m_view.push_back(i);
    }
    sortView();
    m_pos = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
}

void DataSet::first()
{
    requireActive("First");
    if (m_state != State::Browse)
        post();
    m_pos = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    notifyCurrent();
}

void DataSet::last()
{
    requireActive("Last");
    if (m_state != State::Browse)
        post();
    m_pos = int(m_view.size()) - 1;
    m_eof = true;
    m_bof = m_view.empty();
    notifyCurrent();
}

void DataSet::next()
{
    requireActive("Next");
    if (m_state != State::Browse)
        post();
    // At the end the cursor stays put and only eof is set, with no signal: with 3 rows and m_pos
    // 2, next() leaves m_pos at 2.
    if (m_pos + 1 < int(m_view.size())) {
        ++m_pos;
        m_bof = false;
        m_eof = false;
        notifyCurrent();
    } else {
        m_eof = true;
    }
}

void DataSet::prior()
{
    requireActive("Prior");
    if (m_state != State::Browse)
        post();
    // The mirror of next(): at the start only bof is set.
    if (m_pos > 0) {
        --m_pos;
        m_eof = false;
        m_bof = false;
        notifyCurrent();
    } else {
        m_bof = true;
    }
}

void DataSet::setRecNo(int recNo)
{
    requireActive("RecNo");
    // One-based; a number out of range is ignored before any post(), so recNo 3 puts m_pos at 2.
    if (recNo < 1 || recNo > int(m_view.size()))
        return;
    if (m_state != State::Browse)
        post();
    m_pos = recNo - 1;
    m_eof = m_bof = false;
    notifyCurrent();
}

QStringList DataSet::fieldNames() const
{
    QStringList names;
    for (const auto& f : m_fields)
        names << f.name;
    return names;
}

int DataSet::fieldIndex(const QString& name) const
{
    // Trimmed and compared case-insensitively; the first match wins, -1 when none.
    const QString wanted = name.trimmed();
    for (int i = 0; i < int(m_fields.size()); ++i) {
        if (m_fields[i].name.compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

DataSetField DataSet::field(int index)
{
    if (index < 0 || index >= int(m_fields.size()))
        throw DatabaseError(tr("Índice de campo fora do intervalo: %1.").arg(index));
    return DataSetField(this, index);
}

DataSetField DataSet::fieldByName(const QString& name)
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw DatabaseError(tr("Campo \"%1\" não encontrado.").arg(name));
    return DataSetField(this, i);
}

DataSet::Row& DataSet::currentRow()
{
    // No bounds check: callers make sure the view is not empty and m_pos is at least 0 first.
    return m_rows[m_view[m_pos]];
}

const DataSet::Row& DataSet::currentRow() const
{
    return m_rows[m_view[m_pos]];
}

QVariant DataSet::value(int field) const
{
    // While editing or inserting, the edit buffer is read instead of the stored row.
    if (m_state == State::Edit || m_state == State::Insert)
        return m_editBuffer.at(field);
    if (m_view.empty() || m_pos < 0)
        return {};
    return currentRow().values.at(field);
}

QVariant DataSet::valueAt(int row, int field) const
{
    // The row is a position in the view, not an index into m_rows; only the current row's pending
    // edits come from the buffer.
    if (row == m_pos && (m_state == State::Edit || m_state == State::Insert))
        return m_editBuffer.at(field);
    return m_rows.at(m_view.at(row)).values.at(field);
}

QString DataSet::displayText(int field) const
{
    return DataSetField::textOf(value(field), m_fields.at(field).type);
}

void DataSet::setMasterSource(DataSet* master)
{
    // Setting the same master again returns early, so its signals are never connected twice.
    if (m_master == master)
        return;
    if (m_master) {
        disconnect(m_masterCurrent);
        disconnect(m_masterReset);
        disconnect(m_masterDestroyed);
    }
    m_master = master;
    if (m_master) {
        m_masterCurrent = connect(m_master, &DataSet::currentChanged, this, &DataSet::onMasterChanged);
        m_masterReset = connect(m_master, &DataSet::dataReset, this, &DataSet::onMasterChanged);
        // A master destroyed first just clears the pointer; later calls then see no master.
        m_masterDestroyed = connect(m_master, &QObject::destroyed, this, [this] { m_master = nullptr; });
    }
}

void DataSet::setMasterFields(const QString& fields)
{
    m_masterFields = fields;
}

void DataSet::setDetailFields(const QString& fields)
{
    m_detailFields = fields;
}

// " id ; ;Name" gives ["id", "Name"]: parts are trimmed and blank ones dropped.
static QStringList splitFieldList(const QString& fields)
{
    QStringList result;
    for (const QString& f : fields.split(u';', Qt::SkipEmptyParts)) {
        const QString t = f.trimmed();
        if (!t.isEmpty())
            result << t;
    }
    return result;
}

// Only master fields whose names are also parameters here are used. A field the master lacks, or a
// closed master, binds a null value.
void DataSet::applyMasterValues()
{
    if (!m_master)
        return;
    const QStringList masterFields = splitFieldList(m_masterFields);
    for (const QString& name : masterFields) {
        if (!hasParam(name))
            continue;
        QVariant v;
        if (m_master->active()) {
            const int i = m_master->fieldIndex(name);
            if (i >= 0)
                v = m_master->value(i);
        }
        setParam(name, v);
    }
}

void DataSet::onMasterChanged()
{
    if (!active() || !m_master)
        return;
    // Re-read for the master's new row; pending cached edits of the old row go.
    // A closed master has no row: the detail is simply empty.
    m_state = State::Inactive;
    if (m_master->active()) {
        applyMasterValues();
        try {
            fetch();
        } catch (const DatabaseError& e) {
            // Raised out of the master's move: without a name the user could
            // not tell which data set failed.
            if (m_displayName.isEmpty())
                throw;
            // The new message keeps the driver's text and the SQL of the original error.
            throw DatabaseError(tr("A fonte de dados \"%1\" falhou: %2").arg(m_displayName, e.message()),
                e.driverText(), e.sql());
        }
    } else {
        m_rows.clear();
    }
    m_state = State::Browse;
    m_editBuffer.clear();
    rebuildView();
    notifyReset();
}

void DataSet::notifyReset()
{
    // While disabled, every kind of notice becomes one pending reset.
    if (m_disableCount > 0) {
        m_pendingReset = true;
        return;
    }
    Q_EMIT dataReset();
}

void DataSet::notifyCurrent()
{
    if (m_disableCount > 0) {
        m_pendingReset = true;
        return;
    }
    Q_EMIT currentChanged();
}

void DataSet::disableControls()
{
    ++m_disableCount;
}

void DataSet::enableControls()
{
    // Extra calls are ignored so the counter never goes below 0. Example: disable twice, move
    // three times, enable once and nothing is sent; the second enable emits a single dataReset.
    if (m_disableCount == 0)
        return;
    if (--m_disableCount == 0 && m_pendingReset) {
        m_pendingReset = false;
        Q_EMIT dataReset();
    }
}

} // namespace Qelvo

#include "moc_DataSet.cpp"
