#pragma once

#include <QPointer>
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
 * The rows of a detail or subdetail on its master's page: a heading with the
 * data source's name (bold, over a teal line like the rows'), then its rows.
 */
class FilterSection final : public QWidget
{
    Q_OBJECT
public:
    FilterSection(qint32 idReport, const QString& caption, QWidget* parent);

    QLabel* lblSecao;
    QWidget* ShapeSecao;

    qint32 idReport() const { return m_idReport; }
    /** Places \a row under the section's rows (each row's height + 1 further down). */
    void addRow(TFrameFiltroBase* row);
    /** The section's rows, top to bottom. */
    QList<TFrameFiltroBase*> rows() const;

private:
    qint32 m_idReport;
    int m_top = 0;
};

/**
 * One page of the filter window: "Usar Filtro de" (this page's own rows,
 * "-", or the rows of another page) and the page's filter rows, stacked from
 * the top in a scroll box; after them a section per detail or subdetail of
 * the page's master that has fields.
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
    /** The page's own rows (its master's), top to bottom. */
    QList<TFrameFiltroBase*> rows() const;
    /** Removes every row and section. */
    void clearRows();
    /** Places a section for data source \a idReport under what the page holds, headed \a caption. */
    FilterSection* addSection(qint32 idReport, const QString& caption);
    /** Places \a row under the rows of \a section (one of this page's). */
    void addRow(FilterSection* section, TFrameFiltroBase* row);
    /** The section of data source \a idReport, or nullptr. */
    FilterSection* section(qint32 idReport) const;
    /** The sections, top to bottom. */
    QList<FilterSection*> sections() const;
    /** The page's rows and every section's, top to bottom. */
    QList<TFrameFiltroBase*> allRows() const;
    /** A line of text where the rows go, for a page that has none: what to do to have some. */
    void showHint(const QString& text);

private:
    /** Places \a part (a row or a section) under what the page holds. */
    void stack(QWidget* part);
    /** Puts the parts one under the other again (a section grew). */
    void relayout();

    QWidget* m_rows;
    QList<QPointer<QWidget>> m_parts; // rows and sections, top to bottom
    int m_hintHeight = 0; // room the hint of a page without fields takes above the parts
};

} // namespace Qelvo::Ui
