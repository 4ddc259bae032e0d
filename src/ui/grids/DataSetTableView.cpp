/*
 * Keeps a QTableView's current cell and a DataSet's record number in step, mapping the view's
 * 0-based rows to recNo's 1-based numbers. setDataSetModel wires both directions: the selection
 * model's currentChanged moves the data set, and the data set's currentChanged, bound by
 * bindDataSet and bound again after each model reset, moves the view through followDataSet.
 * m_syncing is set around each write so the echo from the other side is ignored instead of
 * bouncing back. keyPressEvent turns Enter, F2 and Delete into signals.
 */
#include "ui/grids/DataSetTableView.h"

#include "db/DataSet.h"
#include "db/DataSetModel.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace Qelvo::Ui {

DataSetTableView::DataSetTableView(QWidget* parent)
    : QTableView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    setShowGrid(true);
    setWordWrap(false);
    // A double-click reports only the column; the row is already the data set's current record.
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            Q_EMIT cellActivated(index.column());
    });
}

void DataSetTableView::setDataSetModel(DataSetModel* model)
{
    m_model = model;
    setModel(model);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (m_syncing || !m_dataSet || !m_dataSet->active() || !current.isValid())
            return;
        // Row r maps to recNo r + 1, so clicking row 0 sets recNo 1. The record is moved only when
        // it differs.
        if (current.row() + 1 != m_dataSet->recNo()) {
            m_syncing = true;
            m_dataSet->setRecNo(current.row() + 1);
            m_syncing = false;
        }
    });
    // A reset can bring a different data set, so the cursor connection is bound again before the
    // view follows it.
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        bindDataSet();
        followDataSet();
    });
    bindDataSet();
    followDataSet();
}

void DataSetTableView::bindDataSet()
{
    DataSet* dataSet = m_model ? m_model->dataSet() : nullptr;
    // Returning early on an unchanged data set keeps the cursor connection from being duplicated.
    if (dataSet == m_dataSet)
        return;
    disconnect(m_cursor);
    m_dataSet = dataSet;
    if (m_dataSet)
        m_cursor = connect(m_dataSet, &DataSet::currentChanged, this, [this] { followDataSet(); });
}

void DataSetTableView::followDataSet()
{
    if (m_syncing || !m_model || !m_dataSet || !m_dataSet->active() || m_dataSet->isEmpty())
        return;
    const int row = m_dataSet->recNo() - 1;
    // The current column is kept and clamped to the model: with no current cell (column -1) it
    // uses 0, and recNo 5 with column 3 in a two-column model gives index(4, 1).
    const int column = qMax(0, currentIndex().column());
    const QModelIndex target = m_model->index(row, qMin(column, m_model->columnCount() - 1));
    if (!target.isValid() || target == currentIndex())
        return;
    m_syncing = true;
    setCurrentIndex(target);
    m_syncing = false;
}

void DataSetTableView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        // Enter that ends an edit in place comes here too (the editor leaves
        // it unaccepted): it closes the editor, it opens nothing.
        if (state() == QAbstractItemView::EditingState) {
            event->accept();
            return;
        }
        if (currentIndex().isValid()) {
            Q_EMIT cellActivated(currentIndex().column());
            return;
        }
        // With no current cell, Enter and F2 fall through to QTableView's own handling.
        break;
    case Qt::Key_Delete:
        // Delete is always consumed and never reaches QTableView.
        Q_EMIT deletePressed();
        return;
    default:
        break;
    }
    QTableView::keyPressEvent(event);
}

} // namespace Qelvo::Ui

#include "moc_DataSetTableView.cpp"
