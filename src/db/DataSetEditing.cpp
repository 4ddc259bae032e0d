// Editing and cached updates of DataSet.
#include "db/DataSet.h"
#include "db/SqlError.h"

#include "core/Errors.h"
#include "db/Connection.h"
#include "db/Transaction.h"

#include <QRegularExpression>
#include <QSqlError>

namespace Qelvo {

// Copies the current row's values into the edit buffer, which value() and setValue() use until
// post() or cancel(); a call while already editing or inserting leaves the buffer as it is.
void DataSet::edit()
{
    requireRow("Edit");
    if (m_state != State::Browse)
        return;
    m_editBuffer = currentRow().values;
    m_state = State::Edit;
}

// Posts any pending edit first, then adds a blank row marked Inserted at the end of both the row
// store and the visible view, whatever the sort order or filter, and makes it current.
void DataSet::append()
{
    requireActive("Append");
    if (m_state != State::Browse)
        post();
    Row row;
    row.values.resize(m_fields.size());
    row.status = RowStatus::Inserted;
    m_rows.push_back(std::move(row));
    m_view.push_back(int(m_rows.size()) - 1);
    m_pos = int(m_view.size()) - 1;
    m_editBuffer = m_rows.back().values;
    m_state = State::Insert;
    m_eof = m_bof = false;
    notifyReset();
}

// Editing starts implicitly: on a browsing data set the first setValue() calls edit(), so the
// value lands in the buffer, not in the row.
void DataSet::setValue(int field, const QVariant& value)
{
    if (field < 0 || field >= int(m_fields.size()))
        throw DatabaseError(tr("Índice de campo fora do intervalo: %1.").arg(field));
    if (m_state == State::Browse)
        edit();
    if (m_state == State::Inactive)
        requireActive("SetValue");
    m_editBuffer[field] = value;
    Q_EMIT rowChanged(m_pos);
}

// An edit that changed nothing returns to Browse without marking or writing the row. The first
// real change of an unmodified row keeps its old values in original, which writeRow() needs to
// find the row by its old key; later edits of a Modified row keep that first original.
void DataSet::post()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    Row& row = currentRow();
    const bool inserting = m_state == State::Insert;
    if (!inserting && row.status == RowStatus::Unmodified) {
        if (row.values == m_editBuffer) {
            m_state = State::Browse;
            m_editBuffer.clear();
            return;
        }
        row.original = row.values;
        row.status = RowStatus::Modified;
    }
    row.values = m_editBuffer;
    m_editBuffer.clear();
    m_state = State::Browse;
    // Without cached updates the change goes to the database at once; the row's values and status
    // are already set before that write runs.
    if (!m_cachedUpdates)
        applyUpdates();
    if (!m_view.empty())
        Q_EMIT rowChanged(m_pos);
}

// Cancelling an insert removes the new row from the store entirely; cancelling an edit only drops
// the buffer, since the row's values were never touched.
void DataSet::cancel()
{
    if (m_state == State::Insert) {
        const int index = m_view[m_pos];
        m_rows.erase(m_rows.begin() + index);
        m_state = State::Browse;
        m_editBuffer.clear();
        rebuildView();
        notifyReset();
        return;
    }
    if (m_state == State::Edit) {
        m_state = State::Browse;
        m_editBuffer.clear();
        Q_EMIT rowChanged(m_pos);
    }
}

// A row inserted and never written is simply removed; any other row stays in the store marked
// Deleted, with its values kept as original so applyUpdates() can issue the DELETE by key.
void DataSet::deleteRecord()
{
    requireRow("Delete");
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    m_state = State::Browse;
    m_editBuffer.clear();
    Row& row = currentRow();
    if (row.status == RowStatus::Inserted) {
        m_rows.erase(m_rows.begin() + m_view[m_pos]);
    } else {
        if (row.status == RowStatus::Unmodified)
            row.original = row.values;
        row.status = RowStatus::Deleted;
    }
    const int pos = m_pos;
    rebuildView();
    // Stays on the same position, clamped to the new last row: deleting row 3 of 3 (pos 2) leaves
    // 2 rows and pos 1; an empty view gives -1.
    m_pos = std::min(pos, int(m_view.size()) - 1);
    m_eof = m_view.empty();
    if (!m_cachedUpdates)
        applyUpdates();
    notifyReset();
}

bool DataSet::updatesPending() const
{
    for (const Row& row : m_rows) {
        if (row.status != RowStatus::Unmodified)
            return true;
    }
    // An open edit or insert also counts, even when no row is marked yet.
    return m_state == State::Edit || m_state == State::Insert;
}

// Example: "SELECT id, name FROM clients WHERE id > 5" gives "clients"; "FROM a, b" or "FROM a
// JOIN b ON ..." gives an empty name because the text after the table name starts with a comma or
// contains JOIN.
QString DataSet::updateTableName() const
{
    // Changes can be written back only for a query on one table: the first
    // column is taken as that table's key.
    static const QRegularExpression from(QStringLiteral("\\bFROM\\s+([A-Za-z_][\\w$.]*)\\s*([^\\s].*)?$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = from.match(m_sql);
    if (!m.hasMatch())
        return {};
    const QString rest = m.captured(2);
    static const QRegularExpression join(
        QStringLiteral("^,|\\bJOIN\\b"), QRegularExpression::CaseInsensitiveOption);
    if (join.match(rest).hasMatch())
        return {};
    return m.captured(1);
}

// Builds one parameterised statement per row from its status, binding positionally in the order
// the ? marks appear; Unmodified rows write nothing.
void DataSet::writeRow(Row& row)
{
    const QString table = updateTableName();
    if (table.isEmpty() || m_fields.empty())
        throw DatabaseError(
            tr("As alterações não podem ser gravadas: a consulta não é de uma única tabela."), {}, m_sql);
    QSqlQuery q(m_connection->sqlDatabase());
    QString sql;
    QVariantList binds;
    const QString key = m_fields[0].name;
    switch (row.status) {
    // For fields id, name, age this gives "UPDATE t SET name = ?, age = ? WHERE id = ?", binding
    // the new name and age and the original id, so a changed key still finds the stored row.
    case RowStatus::Modified: {
        QStringList sets;
        for (size_t i = 1; i < m_fields.size(); ++i) {
            sets << m_fields[i].name + QStringLiteral(" = ?");
            binds << row.values[i];
        }
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                  .arg(table, sets.join(QStringLiteral(", ")), key);
        binds << row.original[0];
        break;
    }
    case RowStatus::Inserted: {
        QStringList names, marks;
        for (size_t i = 0; i < m_fields.size(); ++i) {
            if (i == 0 && row.values[0].isNull())
                continue; // the database generates the key
            names << m_fields[i].name;
            marks << QStringLiteral("?");
            binds << row.values[i];
        }
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        break;
    }
    case RowStatus::Deleted:
        sql = QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, key);
        binds << row.original[0];
        break;
    case RowStatus::Unmodified:
        return;
    }
    if (!q.prepare(sql))
        throw databaseError(tr("Erro ao gravar as alterações"), q.lastError(), sql);
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, binds.at(i));
    if (!q.exec())
        throw databaseError(tr("Erro ao gravar as alterações"), q.lastError(), sql);
}

// Every row goes through writeRow() inside one transaction that is committed only after all writes
// succeed; only then is the cache reset, with deleted rows dropped and the rest marked Unmodified.
void DataSet::applyUpdates()
{
    requireActive("ApplyUpdates");
    if (m_state != State::Browse)
        post();
    if (!updatesPending())
        return;
    {
        Transaction transaction(*m_connection);
        for (Row& row : m_rows)
            writeRow(row);
        transaction.commit();
    }
    // Written: the cache now mirrors the database.
    std::vector<Row> kept;
    kept.reserve(m_rows.size());
    for (Row& row : m_rows) {
        if (row.status == RowStatus::Deleted)
            continue;
        row.status = RowStatus::Unmodified;
        row.original.clear();
        kept.push_back(std::move(row));
    }
    const int pos = m_pos;
    m_rows = std::move(kept);
    rebuildView();
    // A position of -1 becomes 0 when rows remain; an empty view leaves -1.
    m_pos = std::min(std::max(pos, 0), int(m_view.size()) - 1);
    m_eof = m_view.empty();
}

// Restores each changed or deleted row from original and drops rows inserted since the last apply,
// returning the cache to the values last read or written.
void DataSet::cancelUpdates()
{
    if (!active())
        return;
    m_state = State::Browse;
    m_editBuffer.clear();
    std::vector<Row> kept;
    for (Row& row : m_rows) {
        if (row.status == RowStatus::Inserted)
            continue;
        if (row.status != RowStatus::Unmodified)
            row.values = row.original;
        row.status = RowStatus::Unmodified;
        row.original.clear();
        kept.push_back(std::move(row));
    }
    m_rows = std::move(kept);
    rebuildView();
    notifyReset();
}

} // namespace Qelvo
