/*
 * A non-modal dialog that shows a row-count label above a read-only grid. Its model reads the
 * DataSet that the window owns in m_query. showResult first points the model at the new query, and
 * only then replaces the old one, which is freed after the model has let it go.
 */
#include "ui/reposql/SqlResultWindow.h"

#include "db/DataSet.h"
#include "db/DataSetModel.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace Qelvo::Ui {

SqlResultWindow::SqlResultWindow(QWidget* parent)
    : QDialog(parent)
    , m_model(new DataSetModel(nullptr, this))
    , m_grid(new QTableView(this))
    , m_count(new QLabel(this))
{
    setObjectName(QStringLiteral("SqlResultWindow"));
    setWindowTitle(tr("Resultado da consulta"));
    setModal(false);
    resize(760, 420);
    m_grid->setObjectName(QStringLiteral("gridResultado"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setAlternatingRowColors(true);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_count->setObjectName(QStringLiteral("lblRegistros"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_count);
    layout->addWidget(m_grid);
}

SqlResultWindow::~SqlResultWindow()
{
    // m_query is destroyed before the child model, so the model is detached first and never reads
    // a freed data set.
    m_model->setDataSet(nullptr);
}

void SqlResultWindow::showResult(std::unique_ptr<DataSet> query)
{
    m_model->setDataSet(query.get());
    m_query = std::move(query);
    const int rows = m_query ? m_query->recordCount() : 0;
    // 1 gives the singular; 0 and every other count use the plural.
    m_count->setText(rows == 1 ? tr("1 registro") : tr("%1 registros").arg(rows));
    m_grid->resizeColumnsToContents();
    // Columns are fitted to their contents, and then any wider than 300 pixels is cut back to 300.
    for (int i = 0; i < m_model->columnCount(); ++i)
        m_grid->setColumnWidth(i, qMin(m_grid->columnWidth(i), 300));
    show();
    // A window already open from an earlier test is brought to the front.
    raise();
}

} // namespace Qelvo::Ui

#include "moc_SqlResultWindow.cpp"
