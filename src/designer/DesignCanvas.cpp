/*
 * Shows one report page for editing. A DesignLayout maps bands and objects to page coordinates,
 * and the page is rendered into a cached image on each document change. paintEvent then draws the
 * selection, handles and rubber band over that image. Geometry helpers work in page units; only
 * painting and handle hits use widget units, converted through pageOrigin and m_zoom. Edits go
 * back to the ReportDocument as before/after geometry, and its changed signal calls rebuild.
 */
#include "designer/DesignCanvas.h"

#include "core/Errors.h"
#include "designer/DesignerPrompts.h"
#include "report/PageRenderer.h"
#include "report/TfrxMemoView.h"
#include "report/TfrxReportPage.h"

#include <QPainter>
#include <QPlainTextEdit>

#include <cmath>

namespace Qelvo {

DesignCanvas::DesignCanvas(ReportDocument& document, QWidget* parent)
    : QWidget(parent)
    , m_document(document)
{
    setObjectName(QStringLiteral("designCanvas"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAcceptDrops(true);
    // A document change recreates the layout and the image. A selection change only repaints,
    // since the selection is not part of the cached image.
    connect(&m_document, &ReportDocument::changed, this, &DesignCanvas::rebuild);
    connect(&m_document, &ReportDocument::selectionChanged, this, qOverload<>(&QWidget::update));
    rebuild();
}

DesignCanvas::~DesignCanvas()
{
    // The editor is a child that QWidget's destructor deletes after this class's
    // members are gone: the focus it loses then must not reach the filter.
    if (m_editor)
        m_editor->removeEventFilter(this);
}

void DesignCanvas::setZoom(double zoom)
{
    // Zoom is kept between 0.25 and 4; an unchanged value neither rebuilds nor emits zoomChanged.
    zoom = std::clamp(zoom, 0.25, 4.0);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    rebuild();
    emit zoomChanged(m_zoom);
}

double DesignCanvas::zoomForWidth(int width) const
{
    if (!m_layout)
        return 1;
    // Fits the page width, plus a gutter on each side, into width, within the same zoom range.
    // With no page it answers 1.
    return std::clamp((width - 2.0 * gutter) / m_layout->size().width(), 0.25, 4.0);
}

void DesignCanvas::setGridVisible(bool visible)
{
    m_grid = visible;
    rebuild();
}

QSize DesignCanvas::sizeHint() const
{
    if (!m_layout)
        return { 400, 300 };
    // The page at the current zoom plus a gutter on every side; rebuild resizes the widget to
    // this.
    return (m_layout->size() * m_zoom).toSize() + QSize(2 * gutter, 2 * gutter);
}

void DesignCanvas::rebuild()
{
    TfrxReportPage* page = m_document.page();
    // With no page the layout is null, and every helper checks for that before use.
    m_layout = page ? std::make_unique<DesignLayout>(*page) : nullptr;
    renderPage();
    resize(sizeHint());
    update();
}

// The page is drawn once per change into an image of 96 dpi, the resolution
// the engine's painter measures in; the selection is drawn over it.
void DesignCanvas::renderPage()
{
    if (!m_layout) {
        m_page = QImage();
        return;
    }
    m_page = PageRenderer::drawPageImage(m_layout->size(), m_zoom, [this](QPainter& p) {
        const QRectF printable = m_layout->printable();
        if (m_grid) {
            QPen fine(QColor(0xf0, 0xf0, 0xf0), 0);
            QPen coarse(QColor(0xe0, 0xe6, 0xee), 0);
            // Below zoom 2 the lines are five grid steps apart.
            const double step
                = m_zoom >= 2 ? gridStep : gridStep * 5; // dense lines only when they can be told apart
            for (int i = 0; printable.left() + i * step <= m_layout->size().width(); ++i) {
                const double x = printable.left() + i * step;
                // A line is coarse where its distance from the printable left edge is a whole
                // number of fr1cm. The test works in hundredths, so that rounding in the
                // multiplication does not hide a match.
                p.setPen(std::lround(i * step / fr1cm * 100) % 100 == 0 ? coarse : fine);
                p.drawLine(QPointF(x, 0), QPointF(x, m_layout->size().height()));
            }
            // Horizontal lines count from the page top, not from the printable top.
            for (int i = 0; i * step <= m_layout->size().height(); ++i) {
                p.setPen(std::lround(i * step / fr1cm * 100) % 100 == 0 ? coarse : fine);
                p.drawLine(QPointF(0, i * step), QPointF(m_layout->size().width(), i * step));
            }
        }
        QFont labelFont(QStringLiteral("Arial"));
        labelFont.setPixelSize(10);
        p.setFont(labelFont);
        for (const BandSlot& slot : m_layout->bands()) {
            // Data bands get a green label, every other band a blue one.
            const bool data = dynamic_cast<const TfrxDataBand*>(slot.band) != nullptr;
            p.fillRect(slot.label, data ? QColor(0xd8, 0xea, 0xd2) : QColor(0xdd, 0xe6, 0xf2));
            p.setPen(QColor(0x33, 0x33, 0x33));
            p.drawText(slot.label.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                DesignLayout::bandTitle(*slot.band));
            p.setPen(QPen(QColor(0x90, 0xa0, 0xb0), 0, Qt::DashLine));
            p.drawLine(slot.area.bottomLeft(), slot.area.bottomRight());
        }
        p.setPen(QPen(QColor(0xa0, 0xa0, 0xa0), 0, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(printable);

        auto prepared = m_layout->preparedPage();
        // The objects themselves are drawn by the same renderer as the output, over the grid and
        // the band decoration.
        PageRenderer(*prepared).render(p, 0);

        // Objects without a full frame still show where they are.
        p.setPen(QPen(QColor(0xb8, 0xb8, 0xb8), 0, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        for (const BandSlot& slot : m_layout->bands())
            for (const auto& child : slot.band->children())
                if (const auto* view = dynamic_cast<const TfrxView*>(child.get());
                    view && view->Frame.Typ != (ftLeft | ftRight | ftTop | ftBottom))
                    p.drawRect(m_layout->rectOnPage(*view));
    });
}

void DesignCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0x8a, 0x90, 0x98));
    if (!m_layout) {
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, tr("O relatório não tem páginas."));
        return;
    }
    // A dark shadow offset by 3 pixels is drawn first, so the image covers all of it except the
    // lower and right edges.
    p.fillRect(QRect(pageOrigin() + QPoint(3, 3), m_page.size()), QColor(0x50, 0x50, 0x50));
    p.drawImage(pageOrigin(), m_page);

    const QColor accent(0x1e, 0x6f, 0xd9);
    for (TfrxComponent* object : m_document.selectedObjects()) {
        // A selected band is outlined over its label and area together, without handles.
        if (const BandSlot* slot = m_layout->slotOf(object)) {
            p.setPen(QPen(accent, 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(toWidget(slot->label.united(slot->area)));
            continue;
        }
        const QRectF r = toWidget(m_layout->rectOnPage(*object));
        // A rectangle with no width and no height is skipped.
        if (r.isNull())
            continue;
        p.setPen(QPen(accent, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        p.setBrush(accent);
        p.setPen(Qt::white);
        for (const QRectF& h : handleRects(r))
            p.drawRect(h);
    }
    if (m_drag == Drag::Rubber) {
        p.setPen(QPen(accent, 1, Qt::DashLine));
        p.setBrush(QColor(0x1e, 0x6f, 0xd9, 30));
        // Normalized, so dragging up or to the left still gives a proper rectangle.
        p.drawRect(QRectF(toWidget(QRectF(m_pressPage, m_currentPage).normalized())));
    }
}

QPointF DesignCanvas::toPage(const QPointF& widget) const
{
    // The inverse of toWidget: with zoom 2 and origin (20, 20), widget point (120, 60) is page
    // point (50, 20).
    return (widget - QPointF(pageOrigin())) / m_zoom;
}

QRectF DesignCanvas::toWidget(const QRectF& page) const
{
    return { page.topLeft() * m_zoom + QPointF(pageOrigin()), page.size() * m_zoom };
}

double DesignCanvas::snap(double value) const
{
    // Rounds to the nearest multiple of gridStep: a value of 2.6 steps becomes 3 steps.
    return m_snap ? std::round(value / gridStep) * gridStep : value;
}

std::vector<QRectF> DesignCanvas::handleRects(const QRectF& r) const
{
    const double s = handleSize, h = s / 2;
    // Handle numbers run clockwise from the top-left corner: 0 top-left, 1 top-middle, 2
    // top-right, 3 right-middle, 4 bottom-right, 5 bottom-middle, 6 bottom-left, 7 left-middle.
    // resized relies on this order.
    const QPointF points[]
        = { r.topLeft(), { r.center().x(), r.top() }, r.topRight(), { r.right(), r.center().y() },
              r.bottomRight(), { r.center().x(), r.bottom() }, r.bottomLeft(), { r.left(), r.center().y() } };
    std::vector<QRectF> result;
    for (const QPointF& point : points)
        result.emplace_back(point.x() - h, point.y() - h, s, s);
    return result;
}

TfrxComponent* DesignCanvas::objectAt(const QPointF& page) const
{
    if (!m_layout)
        return nullptr;
    const auto& bands = m_layout->bands();
    // Searches from the last band and the last child, so the object drawn on top wins.
    for (auto slot = bands.rbegin(); slot != bands.rend(); ++slot) {
        const auto& children = slot->band->children();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            if (m_layout->rectOnPage(**child).contains(page))
                return child->get();
    }
    return nullptr;
}

int DesignCanvas::handleAt(const QPointF& widget, TfrxComponent** object) const
{
    if (!m_layout)
        return -1;
    for (TfrxComponent* selected : m_document.selectedObjects()) {
        // Bands have no handles. Each handle's hit area is 2 widget pixels larger on every side.
        if (m_layout->slotOf(selected))
            continue;
        const auto handles = handleRects(toWidget(m_layout->rectOnPage(*selected)));
        for (size_t i = 0; i < handles.size(); ++i)
            if (handles[i].adjusted(-2, -2, 2, 2).contains(widget)) {
                *object = selected;
                return int(i);
            }
    }
    return -1;
}

const BandSlot* DesignCanvas::bandEdgeAt(const QPointF& page) const
{
    if (!m_layout)
        return nullptr;
    // The 3-pixel tolerance is in widget units, so at zoom 2 it is 1.5 page units.
    const double tolerance = 3 / m_zoom;
    for (const BandSlot& slot : m_layout->bands())
        if (std::abs(page.y() - slot.area.bottom()) <= tolerance && page.x() >= slot.area.left()
            && page.x() <= slot.area.right())
            return &slot;
    return nullptr;
}

QRectF DesignCanvas::keptInBand(const TfrxComponent& object, QRectF rect, bool vertically) const
{
    // Objects stay inside the printable width and below the top of their band.
    const double width = m_layout ? m_layout->printable().width() : rect.right();
    const double height = object.parent() ? object.parent()->Height : rect.bottom();
    // Width is capped at the printable width, then left is clamped: printable width 500 and a rect
    // 40 wide at 480 moves to 460.
    rect.setWidth(std::min(rect.width(), width));
    rect.moveLeft(std::clamp(rect.left(), 0.0, width - rect.width()));
    if (vertically)
        rect.moveTop(std::clamp(rect.top(), 0.0, std::max(0.0, height - rect.height())));
    return rect;
}

QRectF DesignCanvas::resized(const QRectF& r, int handle, const QPointF& d) const
{
    double left = r.left(), top = r.top(), right = r.right(), bottom = r.bottom();
    const double minimum = gridStep;
    // Handles 0, 6 and 7 move the left edge; the tests below pick the right, top and bottom edges
    // the same way. Each moved edge is snapped and kept at least one gridStep from the opposite
    // edge.
    if (handle == 0 || handle == 6 || handle == 7)
        left = std::min(snap(left + d.x()), right - minimum);
    if (handle == 2 || handle == 3 || handle == 4)
        right = std::max(snap(right + d.x()), left + minimum);
    if (handle == 0 || handle == 1 || handle == 2)
        top = std::min(snap(top + d.y()), bottom - minimum);
    if (handle == 4 || handle == 5 || handle == 6)
        bottom = std::max(snap(bottom + d.y()), top + minimum);
    const double width = m_layout ? m_layout->printable().width() : right;
    // Left and top never go below 0, and right never goes past the printable width. Bottom has no
    // limit here.
    return QRectF(QPointF(std::max(0.0, left), std::max(0.0, top)), QPointF(std::min(width, right), bottom));
}

void DesignCanvas::nudge(int dx, int dy, bool resize, bool fine)
{
    // Without fine the step is one gridStep; with fine it is one page unit.
    const double step = fine ? 1.0 : gridStep;
    QStringList names;
    for (TfrxComponent* object : m_document.selectedObjects())
        if (!m_layout || !m_layout->slotOf(object) || resize)
            names << object->name();
    const ReportDocument::Geometry before = m_document.geometryOf(names);
    ReportDocument::Geometry after = before;
    for (auto& [name, rect] : after) {
        TfrxComponent* object = m_document.find(name);
        const bool band = m_layout && m_layout->slotOf(object);
        if (band) { // a band only grows or shrinks
            rect.setHeight(std::max(0.0, rect.height() + dy * step));
        } else if (resize) { // grows in place, never past the printable width
            // Without a layout, room equals the new width, so the width is capped only below, at
            // one gridStep.
            const double room
                = m_layout ? m_layout->printable().width() - rect.left() : rect.width() + dx * step;
            rect.setWidth(std::clamp(rect.width() + dx * step, gridStep, std::max(gridStep, room)));
            rect.setHeight(std::max(gridStep, rect.height() + dy * step));
        } else {
            rect = keptInBand(*object, rect.translated(dx * step, dy * step));
        }
    }
    try {
        // All selected objects change in one setGeometry call. A refusal is shown as an error
        // prompt rather than passed on.
        m_document.setGeometry(before, after, resize ? tr("Redimensionar") : tr("Mover"));
    } catch (const Error& e) {
        designerPrompts().error(this, e.message());
    }
}

} // namespace Qelvo

#include "moc_DesignCanvas.cpp"
