#pragma once

#include <QScrollArea>
#include <QWidget>

class QComboBox;
class QLabel;
class QFrame;

namespace Qelvo::Ui {

class TFrameFiltroBase;

/** The rows' scroll box: the mouse wheel moves the rows by a tenth of its delta, and goes no further. */
class FilterScrollBox final : public QScrollArea
{
    Q_OBJECT
public:
    explicit FilterScrollBox(QWidget* parent = nullptr);

protected:
    void wheelEvent(QWheelEvent* event) override;
};

/**
 * One page of the filter window: "Usar Filtro de" (this page's own rows,
 * "-", or the rows of another page) and the page's filter rows, stacked from
 * the top in a scroll box.
 */
class TFrameViewConfigFiltro final : public QWidget
{
    Q_OBJECT
public:
    explicit TFrameViewConfigFiltro(QWidget* parent = nullptr);

    QFrame* Panel1;
    QLabel* Label1;
    QComboBox* ComboFiltro;
    FilterScrollBox* ScrollBox1;

    /** Places \a row under the rows already there (each row's height + 1 further down). */
    void addRow(TFrameFiltroBase* row);
    /** The rows, top to bottom. */
    QList<TFrameFiltroBase*> rows() const;
    /** Removes every row. */
    void clearRows();
    /** A line of text where the rows go, for a page that has none: what to do to have some. */
    void showHint(const QString& text);

private:
    QWidget* m_rows;
    int m_top = 0;
};

} // namespace Qelvo::Ui
