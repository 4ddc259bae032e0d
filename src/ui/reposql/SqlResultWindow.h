#pragma once

#include <QDialog>

#include <memory>

class QLabel;
class QTableView;

namespace Qelvo {
class DataSet;
class DataSetModel;
} // namespace Qelvo

namespace Qelvo::Ui {

/**
 * The rows a tested SQL text returned, in a grid beside the repository
 * window. It keeps the tested query until the next test or until the
 * repository window closes; it never edits.
 */
class SqlResultWindow final : public QDialog
{
    Q_OBJECT
public:
    explicit SqlResultWindow(QWidget* parent);
    ~SqlResultWindow() override;

    /** Shows the rows of \a query (opened), replacing the previous result. */
    void showResult(std::unique_ptr<DataSet> query);
    QTableView* grid() const { return m_grid; }

private:
    std::unique_ptr<DataSet> m_query;
    DataSetModel* m_model;
    QTableView* m_grid;
    QLabel* m_count;
};

} // namespace Qelvo::Ui
