#pragma once

#include <QAbstractTableModel>
#include <QPointer>

namespace Qelvo {

class DataSet;

/**
 * Item model over a data set for grids: one row per visible record (in the
 * data set's order), one column per field, the fields' text forms as display
 * data. Edits go through the data set (edit + set value + post), so a data set
 * with cached updates keeps them in memory until applied.
 */
class DataSetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DataSetModel(DataSet* dataSet = nullptr, QObject* parent = nullptr);

    void setDataSet(DataSet* dataSet);
    DataSet* dataSet() const { return m_dataSet; }
    /** Shows only these fields, in this order (empty: all fields). */
    void setVisibleFields(const QStringList& fields);
    /** Column titles by field name. */
    void setTitles(const QHash<QString, QString>& titles) { m_titles = titles; }
    void setEditable(bool editable) { m_editable = editable; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    /** Field index of a model column, or -1. */
    int fieldOfColumn(int column) const;

private:
    void rebuildColumns();

    QPointer<DataSet> m_dataSet;
    QStringList m_visibleFields;
    QList<int> m_columns;
    QHash<QString, QString> m_titles;
    bool m_editable = false;
};

} // namespace Qelvo
