#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QTableView>

namespace Qelvo {
class DataSet;
class DataSetModel;
} // namespace Qelvo

namespace Qelvo::Ui {

/**
 * A grid over a data set: the view's current row and the data set's cursor
 * move together both ways (the handlers act on the data set's current row,
 * as they would on a bound grid), also across reopening the data set.
 *
 * Double-click, Enter and F2 on a cell report the cell's column (the grid's
 * "edit" gesture, which the owning window maps to its actions); Delete is
 * reported too. The grid never edits in place.
 */
class DataSetTableView final : public QTableView
{
    Q_OBJECT
public:
    explicit DataSetTableView(QWidget* parent = nullptr);

    void setDataSetModel(DataSetModel* model);
    DataSetModel* dataSetModel() const { return m_model; }

Q_SIGNALS:
    /** Double-click, Enter or F2 on a cell of \a column. */
    void cellActivated(int column);
    void deletePressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void followDataSet();
    void bindDataSet();

    QPointer<DataSetModel> m_model;
    QPointer<DataSet> m_dataSet;
    QMetaObject::Connection m_cursor;
    bool m_syncing = false;
};

} // namespace Qelvo::Ui
