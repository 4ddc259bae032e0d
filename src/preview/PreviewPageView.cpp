/*
 * Shows prepared pages stacked vertically in a scroll area, painting only the pages that meet the
 * viewport. relayout turns the zoom and the available page count into m_tops and the content size
 * that sets the scroll ranges. pageRect, paintEvent and updateCurrent all read m_tops, so relayout
 * must run after any change to zoom, page count or viewport size. Page images are rendered at 96
 * dpi times zoom times the device pixel ratio and kept in a cache costed in kilobytes; the cache
 * is cleared whenever zoom or pages change. The fit modes compute a zoom from the current page,
 * apply it through setZoom and then restore the mode.
 */
#include "preview/PreviewPageView.h"

#include "report/PageRenderer.h"
#include "report/PreparedPages.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace Qelvo {

namespace {
constexpr int margin = 12; // around and between pages, in pixels
// Images are kept up to this many kilobytes: some thirty A4 pages at 100 %.
constexpr int cacheKb = 128 * 1024;
} // namespace

PreviewPageView::PreviewPageView(QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_cache(cacheKb)
{
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(40);
    horizontalScrollBar()->setSingleStep(40);
    setFocusPolicy(Qt::StrongFocus);
}

void PreviewPageView::setPages(const PreparedPages* pages, int available)
{
    m_pages = pages;
    m_cache.clear();
    m_hits.clear();
    // A null pages object shows nothing, and the count is clamped to what the pages hold. relayout
    // runs before the scroll reset so that the range exists, and applyMode runs after it.
    m_available = pages ? std::clamp(available, 0, pages->count()) : 0;
    m_current = 0;
    relayout();
    verticalScrollBar()->setValue(0);
    applyMode();
    updateCurrent();
    viewport()->update();
}

void PreviewPageView::setAvailable(int available)
{
    if (!m_pages || available == m_available)
        return;
    const int before = m_available;
    m_available = std::clamp(available, 0, m_pages->count());
    relayout();
    if (before == 0)
        applyMode(); // whole page and fit width measure the first page
    viewport()->update();
}

void PreviewPageView::refresh()
{
    m_cache.clear();
    viewport()->update();
}

void PreviewPageView::goToPage(int index, double y)
{
    if (m_available == 0)
        return;
    index = std::clamp(index, 0, m_available - 1);
    // For example, a page top of 500 with y 100 at zoom 1.5 gives 500 - 12 + 150 = 638, which
    // keeps the margin above the page in sight. The scroll bar clamps values beyond its range.
    verticalScrollBar()->setValue(m_tops[size_t(index)] - margin + int(std::lround(y * m_zoom)));
    // The page asked for is the current one, also when it cannot scroll to
    // the top (the last pages) or the place asked for is low on it.
    if (m_current != index) {
        m_current = index;
        emit currentPageChanged(m_current);
    }
}

void PreviewPageView::setZoom(double zoom)
{
    m_mode = ZoomMode::Percent;
    zoom = std::clamp(zoom, minZoom, maxZoom);
    // An unchanged zoom returns here, but the mode has already become Percent.
    if (zoom == m_zoom)
        return;
    // Keep the place being read: the same page, the same share of it, at the top.
    const int page = m_current;
    double share = 0;
    if (page < m_available) {
        const QRect rect = pageRect(page);
        // This is the fraction of the page, margin included, above the top of the window. For
        // example, scroll 612, page top 500 and height 1000 give (612 - 500 + 12) / 1000 = 0.124,
        // which is reapplied to the new height. max(1.0, ...) prevents division by zero for an
        // empty page.
        share = (verticalScrollBar()->value() - rect.top() + margin) / std::max(1.0, double(rect.height()));
    }
    m_zoom = zoom;
    m_cache.clear();
    relayout();
    if (page < m_available)
        verticalScrollBar()->setValue(
            pageRect(page).top() - margin + int(std::lround(share * pageRect(page).height())));
    updateCurrent();
    viewport()->update();
    emit zoomChanged(m_zoom);
}

void PreviewPageView::setZoomMode(ZoomMode mode)
{
    m_mode = mode;
    applyMode();
}

void PreviewPageView::applyMode()
{
    if (m_mode == ZoomMode::Percent || m_available == 0)
        return;
    // setZoom resets m_mode to Percent, so the mode is saved here and restored afterwards.
    const ZoomMode mode = m_mode;
    const QSizeF page = m_pages->page(m_current).size;
    // While the vertical bar is hidden, its width is still reserved, so the fitted page does not
    // overflow once the bar appears.
    const double width = viewport()->width() - 2 * margin
        - (verticalScrollBar()->isVisible() ? 0 : style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    const double height = viewport()->height() - 2 * margin;
    double zoom = width / std::max(1.0, page.width());
    if (mode == ZoomMode::WholePage)
        zoom = std::min(zoom, height / std::max(1.0, page.height()));
    const int current = m_current;
    setZoom(zoom);
    m_mode = mode;
    emit zoomChanged(m_zoom); // again, now in its mode
    // setZoom kept the same share of the page in view; whole page mode then scrolls the page back
    // to its top.
    if (mode == ZoomMode::WholePage)
        goToPage(current);
}

void PreviewPageView::setHighlights(std::vector<std::pair<int, QRectF>> hits, int current)
{
    m_hits = std::move(hits);
    // current indexes hits, and -1 highlights none more strongly.
    m_currentHit = current;
    viewport()->update();
}

void PreviewPageView::relayout()
{
    // The tops grow strictly, which the upper_bound searches rely on, and heights are rounded up
    // so pages never overlap. For example, two pages 1123 high at zoom 1 give tops 12 and 1147 and
    // a content height of 2282.
    m_tops.resize(size_t(m_available));
    int y = margin;
    int widest = 0;
    for (int i = 0; i < m_available; ++i) {
        const QSizeF size = m_pages->page(i).size * m_zoom;
        m_tops[size_t(i)] = y;
        y += int(std::ceil(size.height())) + margin;
        widest = std::max(widest, int(std::ceil(size.width())));
    }
    m_contentHeight = y;
    m_contentWidth = widest + 2 * margin;
    const QSize room = viewport()->size();
    // The largest scroll value shows the bottom of the content; the range is zero when everything
    // fits.
    verticalScrollBar()->setRange(0, std::max(0, m_contentHeight - room.height()));
    verticalScrollBar()->setPageStep(room.height());
    horizontalScrollBar()->setRange(0, std::max(0, m_contentWidth - room.width()));
    horizontalScrollBar()->setPageStep(room.width());
}

QRect PreviewPageView::pageRect(int index) const
{
    const QSizeF size = m_pages->page(index).size * m_zoom;
    const int width = int(std::ceil(size.width()));
    // Centred when the window is wider than the page.
    const int x = std::max(margin, (std::max(m_contentWidth, viewport()->width()) - width) / 2);
    return QRect(x, m_tops[size_t(index)], width, int(std::ceil(size.height())));
}

const QImage& PreviewPageView::pageImage(int index)
{
    // The returned reference belongs to the cache or to m_oversized and is valid only until the
    // next call may evict or replace it; paintEvent draws it at once.
    if (const QImage* cached = m_cache.object(index))
        return *cached;
    const double ratio = devicePixelRatioF();
    // This renders one image pixel per device pixel, and the device pixel ratio makes the painter
    // draw the image at its logical size. For example, zoom 1.5 on a ratio of 2 renders at 288
    // dpi.
    QImage image = PageRenderer::renderImage(*m_pages, index, 96 * m_zoom * ratio);
    image.setDevicePixelRatio(ratio);
    ++m_drawn;
    // Cost is measured in kilobytes, with at least 1 so that tiny images still count.
    const qsizetype cost = std::max<qsizetype>(1, image.sizeInBytes() / 1024);
    if (cost > m_cache.maxCost()) { // larger than the whole cache: drawn, not kept
        m_oversized = image;
        return m_oversized;
    }
    // The cache owns this copy and deletes it on eviction.
    auto* kept = new QImage(image);
    m_cache.insert(index, kept, cost);
    return *kept;
}

void PreviewPageView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    if (m_available == 0)
        return;
    const int top = verticalScrollBar()->value();
    const int bottom = top + viewport()->height();
    const QPoint shift(-horizontalScrollBar()->value(), -top);
    // The page before the first top below the window's top edge is the one that edge falls in. For
    // example, with tops 12 and 1147 and scroll 1000, drawing starts at page 0.
    auto first = std::upper_bound(m_tops.begin(), m_tops.end(), top);
    int index = std::max(0, int(first - m_tops.begin()) - 1);
    for (; index < m_available && m_tops[size_t(index)] < bottom; ++index) {
        const QRect rect = pageRect(index).translated(shift);
        // The translucent shadow is offset by 3 pixels and drawn first, so the page covers all of
        // it except its lower and right edges.
        painter.fillRect(rect.translated(3, 3), QColor(0, 0, 0, 60));
        painter.drawImage(rect.topLeft(), pageImage(index));
        painter.setPen(QColor(0x80, 0x80, 0x80));
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        for (size_t h = 0; h < m_hits.size(); ++h) {
            if (m_hits[h].first != index)
                continue;
            const QRectF& r = m_hits[h].second;
            // Hit rectangles are in report units, so they are scaled by zoom and placed at the
            // page's on-screen corner.
            const QRectF hit(rect.left() + r.left() * m_zoom, rect.top() + r.top() * m_zoom,
                r.width() * m_zoom, r.height() * m_zoom);
            const bool current = int(h) == m_currentHit;
            painter.fillRect(hit, current ? QColor(255, 140, 0, 110) : QColor(255, 230, 0, 90));
            if (current) {
                painter.setPen(QPen(QColor(230, 100, 0), 2));
                painter.drawRect(hit);
            }
        }
    }
}

void PreviewPageView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
    // Resizing reruns the fit modes so that fit width and whole page follow the window.
    applyMode();
    updateCurrent();
}

void PreviewPageView::scrollContentsBy(int, int)
{
    // paintEvent reads positions straight from the scroll bars, so the deltas are unused; each
    // scroll repaints the viewport and rechecks the current page.
    updateCurrent();
    viewport()->update();
}

void PreviewPageView::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // Each notch multiplies the zoom by 1.25 upwards or 0.8 downwards, which is its inverse,
        // so 1.0 goes to 1.25 and back to 1.0, subject to clamping.
        setZoom(m_zoom * (event->angleDelta().y() > 0 ? 1.25 : 0.8));
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void PreviewPageView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Home && (event->modifiers() & Qt::ControlModifier))
        goToPage(0);
    else if (event->key() == Qt::Key_End && (event->modifiers() & Qt::ControlModifier))
        goToPage(m_available - 1);
    else
        QAbstractScrollArea::keyPressEvent(event);
}

void PreviewPageView::updateCurrent()
{
    if (m_available == 0)
        return;
    // The page under the upper third of the window is the one being read.
    const int line = verticalScrollBar()->value() + viewport()->height() / 3;
    const auto it = std::upper_bound(m_tops.begin(), m_tops.end(), line);
    const int page = std::max(0, int(it - m_tops.begin()) - 1);
    if (page != m_current) {
        m_current = page;
        emit currentPageChanged(m_current);
    }
}

} // namespace Qelvo

#include "moc_PreviewPageView.cpp"
