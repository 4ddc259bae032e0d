#pragma once

#include "db/DataSetField.h"
#include "db/FieldType.h"

#include <QObject>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace Qelvo {

class Connection;

namespace Internal {
struct FilterTerm
{
    QString fieldName;
    int field = -1;
    QString op;
    QVariant value;
};
} // namespace Internal

/**
 * A query on a connection whose rows are read whole into memory when it opens.
 *
 * Reading everything at once keeps each result independent of the connection
 * (PostgreSQL discards a streamed result when another query runs on the same
 * connection) and gives the client-side features cheaply: sort order
 * (setIndexFieldNames), record filter, locate, cached updates, and a master
 * link through which a detail re-reads whenever its master's row changes.
 *
 * Navigation follows the usual data set rules: first() on an empty set leaves
 * eof() true; next() on the last row sets eof() and stays on that row.
 */
class DataSet : public QObject
{
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit DataSet(Connection* connection = nullptr, QObject* parent = nullptr);
    ~DataSet() override;

    void setConnection(Connection* connection);
    Connection* connection() const { return m_connection; }

    /** Sets the SQL text; closes the data set and makes the text's :parameters available. */
    void setSql(const QString& sql);
    const QString& sql() const { return m_sql; }
    QStringList sqlLines() const;

    void setCachedUpdates(bool cached) { m_cachedUpdates = cached; }
    bool cachedUpdates() const { return m_cachedUpdates; }

    // Parameters: named ":name" in the SQL text, compared without regard to case.
    QStringList paramNames() const;
    bool hasParam(const QString& name) const;
    /** Raises DatabaseError when the text has no such parameter. */
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;

    void open();
    void close();
    bool active() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    /** Runs a statement that returns no rows. */
    void execute();
    /** Number of rows the last execute() changed, where the driver reports it. */
    int rowsAffected() const { return m_rowsAffected; }

    // Navigation over the visible rows (filtered, in index order).
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    int recNo() const { return m_view.empty() ? 0 : m_pos + 1; }
    void setRecNo(int recNo);
    int recordCount() const { return int(m_view.size()); }
    bool isEmpty() const { return m_view.empty(); }

    // Fields
    int fieldCount() const { return int(m_fields.size()); }
    const FieldDef& fieldDef(int index) const { return m_fields.at(index); }
    QStringList fieldNames() const;
    /** Index of the field, ignoring letter case (Firebird returns upper-case names); -1 if none. */
    int fieldIndex(const QString& name) const;
    DataSetField field(int index);
    /** Raises DatabaseError naming the field when there is none. */
    DataSetField fieldByName(const QString& name);
    /** Value of a field of the current row (the edit buffer while editing); null without a row. */
    QVariant value(int field) const;
    /** Value of a field at a visible row, without moving. */
    QVariant valueAt(int row, int field) const;
    /** Text form of a field of the current row (see DataSetField::asString). */
    QString displayText(int field) const;

    // Editing. Without cached updates post() and deleteRecord() write at once.
    void edit();
    void append();
    void post();
    void cancel();
    void deleteRecord();
    void setValue(int field, const QVariant& value);
    void applyUpdates();
    void cancelUpdates();
    bool updatesPending() const;

    // Client-side order, filter and search.
    /** "a; b DESC": stable sort by the fields; a field followed by " DESC" sorts descending. */
    void setIndexFieldNames(const QString& names);
    const QString& indexFieldNames() const { return m_indexFieldNames; }
    /** Record filter: terms "field op value" joined by AND; op one of = <> < > <= >=. */
    void setFilter(const QString& filter);
    const QString& filter() const { return m_filter; }
    void setFiltered(bool filtered);
    bool filtered() const { return m_filtered; }
    /** Moves to the first visible row whose fields (";"-separated) match the values. */
    bool locate(const QString& fields, const QVariantList& values, bool caseInsensitive = false,
        bool partialKey = false);

    // Master link: the detail's parameters named like the master fields take the
    // master row's values (names compared without regard to case), and the
    // detail re-reads whenever the master moves.
    void setMasterSource(DataSet* master);
    DataSet* masterSource() const { return m_master; }
    /**
     * The name a user knows this data set by (a report's data source). A
     * re-read that follows the master and fails names it.
     */
    void setDisplayName(const QString& name) { m_displayName = name; }
    const QString& displayName() const { return m_displayName; }
    /** ";"-separated: each one a parameter of this text and a column of the master. */
    void setMasterFields(const QString& fields);
    const QString& masterFields() const { return m_masterFields; }
    void setDetailFields(const QString& fields);
    const QString& detailFields() const { return m_detailFields; }

    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }

Q_SIGNALS:
    /** Rows or columns changed as a whole (open, close, sort, filter, refresh). */
    void dataReset();
    /** The values of one visible row changed. */
    void rowChanged(int row);
    /** The current row moved. */
    void currentChanged();

private:
    friend class DataSetField;
    enum class RowStatus : quint8 { Unmodified, Modified, Inserted, Deleted };
    struct Row
    {
        std::vector<QVariant> values;
        std::vector<QVariant> original;
        RowStatus status = RowStatus::Unmodified;
    };

    void requireActive(const char* operation) const;
    void requireRow(const char* operation) const;
    void fetch();
    void bindAndExec(QSqlQuery& query, bool prepare);
    void rebuildView();
    void sortView();
    void applyMasterValues();
    void onMasterChanged();
    void notifyReset();
    void notifyCurrent();
    void writeRow(Row& row);
    QString updateTableName() const;
    bool rowPassesFilter(const Row& row) const;
    void resolveFilterFields();
    Row& currentRow();
    const Row& currentRow() const;

    Connection* m_connection = nullptr;
    QString m_sql;
    QString m_displayName;
    QString m_positionalSql;
    QStringList m_paramOrder;
    QList<QPair<QString, QVariant>> m_params;
    std::unique_ptr<QSqlQuery> m_prepared;
    QString m_preparedConnection;
    bool m_cachedUpdates = false;
    State m_state = State::Inactive;
    int m_rowsAffected = -1;

    std::vector<FieldDef> m_fields;
    std::vector<Row> m_rows;
    std::vector<int> m_view;
    int m_pos = -1;
    bool m_eof = true;
    bool m_bof = true;
    std::vector<QVariant> m_editBuffer;

    QString m_indexFieldNames;
    QString m_filter;
    bool m_filtered = false;
    std::vector<Internal::FilterTerm> m_filterTerms;

    DataSet* m_master = nullptr;
    QMetaObject::Connection m_masterCurrent;
    QMetaObject::Connection m_masterReset;
    QMetaObject::Connection m_masterDestroyed;
    QString m_masterFields;
    QString m_detailFields;

    int m_disableCount = 0;
    bool m_pendingReset = false;
};

} // namespace Qelvo
