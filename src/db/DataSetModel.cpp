/*
 * Adapts a DataSet to Qt's table model interface. The model holds only a list of field indexes for
 * its columns, while rows and values are read from the data set on each call. Signals from the
 * data set keep it in step: a reset rebuilds the columns, a destroyed data set empties the model,
 * and a changed row repaints that row. Display and edit data are the fields' text forms, and
 * setData feeds text back through the data set's own edit and post cycle.
 */
#include "db/DataSetModel.h"

#include "db/DataSet.h"

namespace Qelvo {

DataSetModel::DataSetModel(DataSet* dataSet, QObject* parent)
    : QAbstractTableModel(parent)
{
    // setDataSet also makes the signal connections, so a data set passed here is wired exactly as
    // one set later.
    setDataSet(dataSet);
}

void DataSetModel::setDataSet(DataSet* dataSet)
{
    beginResetModel();
    // Drops every connection from the previous data set to this model, so its signals can no
    // longer reach a model that has moved on.
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    if (m_dataSet) {
        connect(m_dataSet, &DataSet::dataReset, this, [this] {
            beginResetModel();
            rebuildColumns();
            endResetModel();
        });
        // A data set freed while a grid still shows it leaves an empty grid, not dangling columns.
        connect(m_dataSet, &QObject::destroyed, this, [this] {
            beginResetModel();
            m_columns.clear();
            endResetModel();
        });
        // The row is checked against the current row count first, so a stale row number never
        // builds an invalid index.
        connect(m_dataSet, &DataSet::rowChanged, this, [this](int row) {
            if (row >= 0 && row < rowCount())
                Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
        });
    }
    // Runs inside the reset begun above, so views pick up the new columns and rows together.
    rebuildColumns();
    endResetModel();
}

void DataSetModel::setVisibleFields(const QStringList& fields)
{
    beginResetModel();
    m_visibleFields = fields;
    rebuildColumns();
    endResetModel();
}

void DataSetModel::rebuildColumns()
{
    // An inactive or missing data set leaves no columns, which makes columnCount zero.
    m_columns.clear();
    if (!m_dataSet || !m_dataSet->active())
        return;
    if (m_visibleFields.isEmpty()) {
        for (int i = 0; i < m_dataSet->fieldCount(); ++i)
            m_columns << i;
        return;
    }
    // Names with no matching field are skipped, so the columns can be fewer than the names given.
    for (const QString& name : m_visibleFields) {
        const int i = m_dataSet->fieldIndex(name);
        if (i >= 0)
            m_columns << i;
    }
}

int DataSetModel::fieldOfColumn(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns.at(column) : -1;
}

int DataSetModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_dataSet || !m_dataSet->active())
        return 0;
    return m_dataSet->recordCount();
}

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    // Edit data is the same text as display data, so an editor starts from the text that setData
    // parses back through setAsString.
    if (!index.isValid() || !m_dataSet || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const int field = fieldOfColumn(index.column());
    // Also guards a row that a view still asks for after records were removed, before the reset
    // reaches it.
    if (field < 0 || index.row() >= m_dataSet->recordCount())
        return {};
    const QVariant v = m_dataSet->valueAt(index.row(), field);
    return DataSetField::textOf(v, m_dataSet->fieldDef(field).type);
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    const int field = fieldOfColumn(section);
    if (field < 0)
        return {};
    const QString name = m_dataSet->fieldDef(field).name;
    // Titles are looked up by the lower-cased field name, so a title is found only under a
    // lower-case key; without one the field name itself is shown.
    return m_titles.value(name.toLower(), name);
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_editable && index.isValid())
        f |= Qt::ItemIsEditable;
    return f;
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!m_editable || role != Qt::EditRole || !m_dataSet || !index.isValid())
        return false;
    const int field = fieldOfColumn(index.column());
    if (field < 0)
        return false;
    // The data set counts records from 1, so model row 0 is record 1.
    m_dataSet->setRecNo(index.row() + 1);
    m_dataSet->edit();
    // The editor's value goes through its text form, so the edit follows the same locale rules as
    // typed text.
    m_dataSet->field(field).setAsString(value.toString());
    m_dataSet->post();
    return true;
}

} // namespace Qelvo

#include "moc_DataSetModel.cpp"
