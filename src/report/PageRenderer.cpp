#include "report/PageRenderer.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>

namespace Qelvo {

PageRenderer::PageRenderer(const PreparedPages& pages)
    : m_pages(pages)
    , m_measurer(pages)
{
}

/*
 * Paint order, over the whole page: fills, then texts, then frame lines. An
 * object's grey fill must not cover the frame line of its band (the line
 * under the column titles) nor a neighbour's text, whatever order the objects
 * were printed in.
 */
void PageRenderer::render(QPainter& painter, int pageIndex)
{
    const PreparedObjects& objects = m_pages.page(pageIndex).objects;
    const size_t count = objects.size();
    for (size_t i = 0; i < count; ++i) {
        const PreparedStyle& style = m_pages.style(objects.style(i));
        if (style.fill.isValid())
            painter.fillRect(objects.rect(i), style.fill);
    }
    m_currentFont = -1;
    m_currentPen = QColor();
    for (size_t i = 0; i < count; ++i)
        if (objects.hasText(i))
            drawText(painter, objects, i);
    for (size_t i = 0; i < count; ++i) {
        const PreparedStyle& style = m_pages.style(objects.style(i));
        if (style.frame.Typ)
            drawFrame(painter, objects.rect(i), style.frame);
    }
}

void PageRenderer::drawText(QPainter& painter, const PreparedObjects& objects, size_t index)
{
    const PreparedStyle& style = m_pages.style(objects.style(index));
    // Font and pen change only between objects that differ: setFont is not free on PDF.
    if (m_currentFont != style.font) {
        painter.setFont(m_measurer.font(style.font));
        m_currentFont = style.font;
    }
    const QColor& color = m_pages.font(style.font).Color;
    if (m_currentPen != color) {
        painter.setPen(color);
        m_currentPen = color;
    }
    const QRectF rect = objects.rect(index);
    const QString text = objects.text(index);
    if (objects.singleLine(index)) {
        drawLine(painter, style.font, rect.topLeft() + objects.textPos(index), text);
        return;
    }
    // Wrapped or tagged text is laid out again here; it is the rare case.
    QTextLayout layout;
    const QPointF offset = m_measurer.layout(layout, text, objects.runs(index), style, rect.size());
    painter.save();
    painter.setClipRect(rect);
    layout.draw(&painter, rect.topLeft() + offset);
    painter.restore();
    m_currentFont = -1;
    m_currentPen = QColor();
}

/*
 * Shaping is most of what drawing a text costs, and reports print the same
 * texts over and over (names, quantities, column titles). A text seen a
 * second time is shaped once more into glyphs that are kept and drawn from
 * then on; a text seen once is drawn as usual. The cache starts again when
 * it grows large, so distinct values (amounts) cost nothing to keep.
 */
void PageRenderer::drawLine(QPainter& painter, int font, const QPointF& baseline, const QString& text)
{
    Shaped& shaped = m_shaped[qMakePair(font, text)];
    if (!shaped.runs.isEmpty()) {
        for (const QGlyphRun& run : std::as_const(shaped.runs))
            painter.drawGlyphRun(baseline - QPointF(0, shaped.ascent), run);
        return;
    }
    if (++shaped.seen < 2) {
        if (m_shaped.size() > 8192)
            m_shaped.clear();
        painter.drawText(baseline, text);
        return;
    }
    QTextLayout layout(text, m_measurer.font(font), m_measurer.device());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    shaped.ascent = line.ascent();
    shaped.runs = layout.glyphRuns();
    for (const QGlyphRun& run : std::as_const(shaped.runs))
        painter.drawGlyphRun(baseline - QPointF(0, shaped.ascent), run);
}

void PageRenderer::drawFrame(QPainter& painter, const QRectF& rect, const TfrxFrame& frame)
{
    static const Qt::PenStyle styles[]
        = { Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine, Qt::SolidLine };
    QPen pen(frame.Color, frame.Width, styles[frame.Style], Qt::FlatCap);
    painter.setPen(pen);
    forEachFrameLine(rect, frame, [&](const QPointF& a, const QPointF& b) { painter.drawLine(a, b); });
}

void PageRenderer::forEachFrameLine(const QRectF& rect, const TfrxFrame& frame,
    const std::function<void(const QPointF& from, const QPointF& to)>& line)
{
    const auto side = [&](const QPointF& a, const QPointF& b, const QPointF& inward) {
        line(a, b);
        if (frame.Style == fsDouble) { // two thin lines, the second inside the rectangle
            const QPointF d = inward * (frame.Width * 2);
            line(a + d, b + d);
        }
    };
    if (frame.Typ & ftTop)
        side(rect.topLeft(), rect.topRight(), QPointF(0, 1));
    if (frame.Typ & ftBottom)
        side(rect.bottomLeft(), rect.bottomRight(), QPointF(0, -1));
    if (frame.Typ & ftLeft)
        side(rect.topLeft(), rect.bottomLeft(), QPointF(1, 0));
    if (frame.Typ & ftRight)
        side(rect.topRight(), rect.bottomRight(), QPointF(-1, 0));
    if (frame.Typ & ftDiagonalUp)
        line(rect.bottomLeft(), rect.topRight());
    if (frame.Typ & ftDiagonalDown)
        line(rect.topLeft(), rect.bottomRight());
}

QImage PageRenderer::renderImage(const PreparedPages& pages, int pageIndex, double dpi)
{
    return drawPageImage(pages.page(pageIndex).size, dpi / 96.0,
        [&](QPainter& painter) { PageRenderer(pages).render(painter, pageIndex); });
}

QImage PageRenderer::drawPageImage(
    const QSizeF& size, double scale, const std::function<void(QPainter& painter)>& draw)
{
    QImage image((size * scale).toSize().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    // 96 dpi for the painter's fonts; the scale does the zoom.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    draw(painter);
    painter.end();
    return image;
}

} // namespace Qelvo
