/*
 * Lays out the filter window's page: a top panel with the "Usar Filtro de" combo, and a scroll
 * area whose inner widget (m_rows) stacks filter rows and per-report sections. Rows and sections
 * are positioned by hand rather than by a layout. stack() reparents each part into m_rows and
 * records it in m_parts, and relayout() moves the parts one under another. A FilterSection keeps
 * its own running bottom (m_top) in the same way for the rows inside it. The rows are read back by
 * asking for child widgets and sorting them by their y, so the on-screen order is the order
 * callers get.
 */
#include "ui/filters/TFrameViewConfigFiltro.h"

#include "ui/common/FocusedWheel.h"
#include "ui/filters/TFrameFiltroBase.h"

#include <QComboBox>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace Qelvo::Ui {

namespace {
// Fills the widget's background with white through its palette; without autoFillBackground the
// palette colour would not be painted.
void paintWhite(QWidget* widget)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    widget->setPalette(palette);
}

// Room above a section's heading, parting it from the rows before.
constexpr int kSectionGap = 12;
} // namespace

FilterScrollBox::FilterScrollBox(QWidget* parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("ScrollBox1"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void FilterScrollBox::wheelEvent(QWheelEvent* event)
{
    // A notch (120) moves the rows by 12 pixels; a small delta does not move them.
    QScrollBar* bar = verticalScrollBar();
    // Integer division: a notch of 120 gives 12 pixels, while a delta under 10 (say 8) gives 0.
    // The result is clamped to the bar's range.
    const int position = bar->value() - event->angleDelta().y() / 10;
    bar->setValue(std::clamp(position, 0, bar->maximum()));
    // Accepting the event keeps it from reaching the parent, so the rows scroll and nothing around
    // them does.
    event->accept();
}

TFrameViewConfigFiltro::TFrameViewConfigFiltro(QWidget* parent)
    : QWidget(parent)
    , Panel1(new QFrame(this))
    , Label1(new QLabel(tr("Usar Filtro de"), Panel1))
    , ComboFiltro(new QComboBox(Panel1))
    , ScrollBox1(new FilterScrollBox(this))
    , m_rows(new QWidget)
{
    resize(620, 421);
    paintWhite(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(57);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(16, 8);
    ComboFiltro->setObjectName(QStringLiteral("ComboFiltro"));
    ComboFiltro->setGeometry(16, 23, 265, 23);
    ComboFiltro->addItem(QStringLiteral("-"));
    takeWheelOnlyWhenFocused(ComboFiltro);

    paintWhite(m_rows);
    m_rows->resize(TFrameFiltroBase::RowWidth, 0);
    // The scroll area takes the rows widget, and it scrolls over m_rows' own size, which
    // relayout() keeps equal to the stacked height.
    ScrollBox1->setWidget(m_rows);
    paintWhite(ScrollBox1->viewport());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(ScrollBox1);
}

void TFrameViewConfigFiltro::addRow(TFrameFiltroBase* row)
{
    stack(row);
}

void TFrameViewConfigFiltro::stack(QWidget* part)
{
    // Parts must be direct children of m_rows: rows() and sections() find them only there.
    part->setParent(m_rows);
    part->show();
    m_parts << part;
    relayout();
}

void TFrameViewConfigFiltro::relayout()
{
    // Parts start below the hint when one is shown, and at the top otherwise. Each part takes its
    // height plus a 1-pixel gap.
    int top = m_hintHeight;
    for (QWidget* part : std::as_const(m_parts)) {
        if (!part)
            continue;
        part->move(0, top);
        top += part->height() + 1;
    }
    // The height is set to match the parts so the scroll range covers the last row.
    m_rows->resize(TFrameFiltroBase::RowWidth, top);
}

QList<TFrameFiltroBase*> TFrameViewConfigFiltro::rows() const
{
    // Only rows outside any section: a row added to a section is that section's child.
    QList<TFrameFiltroBase*> result = m_rows->findChildren<TFrameFiltroBase*>(Qt::FindDirectChildrenOnly);
    std::sort(result.begin(), result.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
    return result;
}

void TFrameViewConfigFiltro::clearRows()
{
    qDeleteAll(m_rows->findChildren<TFrameFiltroBase*>(Qt::FindDirectChildrenOnly));
    // The hint label is neither a row nor a section, so it stays.
    qDeleteAll(m_rows->findChildren<FilterSection*>(Qt::FindDirectChildrenOnly));
    m_parts.clear();
    relayout();
}

FilterSection* TFrameViewConfigFiltro::addSection(qint32 idReport, const QString& caption)
{
    auto* part = new FilterSection(idReport, caption, m_rows);
    stack(part);
    return part;
}

void TFrameViewConfigFiltro::addRow(FilterSection* section, TFrameFiltroBase* row)
{
    section->addRow(row);
    relayout(); // the section grew: what is under it moves down
}

// The first section of that report, or null.
FilterSection* TFrameViewConfigFiltro::section(qint32 idReport) const
{
    for (FilterSection* part : m_rows->findChildren<FilterSection*>(Qt::FindDirectChildrenOnly)) {
        if (part->idReport() == idReport)
            return part;
    }
    return nullptr;
}

QList<FilterSection*> TFrameViewConfigFiltro::sections() const
{
    QList<FilterSection*> result = m_rows->findChildren<FilterSection*>(Qt::FindDirectChildrenOnly);
    std::sort(result.begin(), result.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
    return result;
}

QList<TFrameFiltroBase*> TFrameViewConfigFiltro::allRows() const
{
    // Rows outside sections come first, then each section's rows, with sections taken from top to
    // bottom.
    QList<TFrameFiltroBase*> result = rows();
    for (const FilterSection* part : sections())
        result << part->rows();
    return result;
}

void TFrameViewConfigFiltro::showHint(const QString& text)
{
    auto* hint = new QLabel(text, m_rows);
    hint->setObjectName(QStringLiteral("lblSemFields"));
    hint->setWordWrap(true);
    hint->setGeometry(16, 12, TFrameFiltroBase::RowWidth - 32, 80);
    hint->show();
    // Sections of the master's details, if it has any, go under the hint.
    m_hintHeight = 100;
    // Any sections added later start at 100, under the hint's 80-pixel box placed at y 12.
    relayout();
}

FilterSection::FilterSection(qint32 idReport, const QString& caption, QWidget* parent)
    : QWidget(parent)
    , lblSecao(new QLabel(this))
    , ShapeSecao(new QWidget(this))
    , m_idReport(idReport)
{
    setObjectName(QStringLiteral("Secao%1").arg(idReport));
    paintWhite(this);
    // A heading over the section's rows, not to be taken for one more row:
    // some room above it, its name in bold and a little larger, in teal on a
    // light teal band the width of the rows (as tall as the font needs), then
    // a teal line as the rows have under them.
    QFont bold; // bold and larger, the rest of the font the page's
    bold.setBold(true);
    // One pixel more than this widget's font, which the page gives it.
    bold.setPixelSize(QFontInfo(font()).pixelSize() + 1);
    lblSecao->setObjectName(QStringLiteral("lblSecao"));
    lblSecao->setFont(bold);
    const QFontMetrics metrics(lblSecao->font());
    constexpr int indent = 4;
    lblSecao->setGeometry(0, kSectionGap, TFrameFiltroBase::RowWidth, metrics.height() + 8);
    lblSecao->setIndent(indent);
    lblSecao->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Elided to the width between the two indents; the tooltip keeps the full caption.
    lblSecao->setText(metrics.elidedText(caption, Qt::ElideRight, TFrameFiltroBase::RowWidth - 2 * indent));
    lblSecao->setToolTip(caption);
    lblSecao->setAutoFillBackground(true);
    QPalette band = lblSecao->palette();
    band.setColor(QPalette::Window, QColor(0xE6, 0xF2, 0xF2));
    band.setColor(QPalette::WindowText, QColor(0x00, 0x5A, 0x5A));
    lblSecao->setPalette(band);
    ShapeSecao->setObjectName(QStringLiteral("ShapeSecao"));
    ShapeSecao->setGeometry(0, lblSecao->geometry().bottom() + 1, TFrameFiltroBase::RowWidth, 2);
    ShapeSecao->setAutoFillBackground(true);
    QPalette teal = ShapeSecao->palette();
    teal.setColor(QPalette::Window, QColor(0x00, 0x80, 0x80));
    ShapeSecao->setPalette(teal);
    // For a font height of 16, the band runs from y 12 to 35, the line occupies 36 and 37, and the
    // first row goes at 40.
    m_top = ShapeSecao->geometry().bottom() + 3;
    resize(TFrameFiltroBase::RowWidth, m_top);
}

void FilterSection::addRow(TFrameFiltroBase* row)
{
    row->setParent(this);
    row->move(0, m_top);
    row->show();
    // Each row adds its height plus 1, so with rows 28 tall the next one comes 29 lower. The
    // section's height follows, and the caller's relayout() then moves the parts under it.
    m_top += row->height() + 1;
    resize(TFrameFiltroBase::RowWidth, m_top);
}

QList<TFrameFiltroBase*> FilterSection::rows() const
{
    QList<TFrameFiltroBase*> result = findChildren<TFrameFiltroBase*>(Qt::FindDirectChildrenOnly);
    std::sort(result.begin(), result.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
    return result;
}

} // namespace Qelvo::Ui

#include "moc_TFrameViewConfigFiltro.cpp"
