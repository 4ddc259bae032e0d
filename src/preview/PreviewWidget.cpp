/*
 * Wraps a PreviewPageView: it passes page, zoom and highlight requests to the view and relays the
 * view's page and zoom signals. On top of the view it adds stepped zoom and text search over the
 * available pages. find() fills the hit list through findText. goToHit() shows one hit by giving
 * the view every hit's rectangle with the current hit's index, then moving to that hit's page.
 * setPages() forgets the hits, because they index pages and objects of the report shown before.
 */
#include "preview/PreviewWidget.h"

#include "report/PreparedPages.h"

#include <QVBoxLayout>

#include <cmath>

namespace Qelvo {

PreviewWidget::PreviewWidget(QWidget* parent)
    : QWidget(parent)
    , m_view(new PreviewPageView)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    setFocusProxy(m_view);
    connect(m_view, &PreviewPageView::currentPageChanged, this, &PreviewWidget::currentPageChanged);
    connect(m_view, &PreviewPageView::zoomChanged, this, &PreviewWidget::zoomChanged);
}

void PreviewWidget::setPages(const PreparedPages* pages, int available)
{
    m_pages = pages;
    // Negative counts become zero, and a null pages pointer forces zero available pages.
    m_available = pages ? std::max(0, available) : 0;
    m_hits.clear();
    m_hit = -1;
    m_view->setPages(pages, m_available);
}

void PreviewWidget::setAvailable(int available)
{
    m_available = std::max(0, available);
    m_view->setAvailable(m_available);
}

void PreviewWidget::refresh()
{
    m_view->refresh();
}

int PreviewWidget::currentPage() const
{
    return m_view->currentPage();
}

void PreviewWidget::showPage(int index, double y)
{
    m_view->goToPage(index, y);
    emit currentPageChanged(m_view->currentPage());
}

double PreviewWidget::zoom() const
{
    return m_view->zoom();
}

void PreviewWidget::setZoom(double zoom)
{
    m_view->setZoom(zoom);
}

void PreviewWidget::zoomIn()
{
    // Rounding to whole percent makes a zoom of 0.999 count as 100, so zoomIn goes to 125 rather
    // than to 100. Past the 400 step it goes to the view's maximum.
    const int percent = int(std::lround(zoom() * 100));
    for (int step : zoomSteps)
        if (step > percent)
            return setZoom(step / 100.0);
    setZoom(PreviewPageView::maxZoom);
}

void PreviewWidget::zoomOut()
{
    // This mirrors zoomIn by taking the largest step below the current percent, so 110 goes to
    // 100. Below 25 it goes to the view's minimum.
    const int percent = int(std::lround(zoom() * 100));
    for (auto it = std::rbegin(zoomSteps); it != std::rend(zoomSteps); ++it)
        if (*it < percent)
            return setZoom(*it / 100.0);
    setZoom(PreviewPageView::minZoom);
}

void PreviewWidget::fitWidth()
{
    m_view->setZoomMode(PreviewPageView::ZoomMode::FitWidth);
}

void PreviewWidget::wholePage()
{
    m_view->setZoomMode(PreviewPageView::ZoomMode::WholePage);
}

PreviewPageView::ZoomMode PreviewWidget::zoomMode() const
{
    return m_view->zoomMode();
}

int PreviewWidget::find(const QString& text)
{
    m_searched = text;
    // m_available is passed so that only the pages on show are searched. With no pages the hit
    // list is simply emptied.
    m_hits = m_pages ? findText(*m_pages, m_available, text) : std::vector<FindHit>();
    // The signal is emitted before any hit is shown, even when the count is zero.
    emit searchedFor(text, int(m_hits.size()));
    if (m_hits.empty()) {
        m_hit = -1;
        m_view->setHighlights({}, -1);
        return 0;
    }
    // The first hit from the page being read onwards.
    int first = 0;
    // The scan relies on hits being in page order and stops at the first hit on or after the
    // current page. If every hit lies before that page, the search wraps to hit 0.
    while (first < int(m_hits.size()) && m_hits[size_t(first)].page < currentPage())
        ++first;
    goToHit(first < int(m_hits.size()) ? first : 0);
    return int(m_hits.size());
}

void PreviewWidget::findNext()
{
    if (!m_hits.empty())
        goToHit((m_hit + 1) % int(m_hits.size()));
}

void PreviewWidget::findPrevious()
{
    if (!m_hits.empty())
        goToHit((m_hit - 1 + int(m_hits.size())) % int(m_hits.size()));
}

void PreviewWidget::goToHit(int hit)
{
    m_hit = hit;
    std::vector<std::pair<int, QRectF>> rects;
    rects.reserve(m_hits.size());
    // The view receives every hit's rectangle on each call, so all hits stay highlighted and only
    // the current index changes.
    for (const FindHit& h : m_hits)
        rects.emplace_back(h.page, m_pages->page(h.page).objects.rect(size_t(h.object)));
    m_view->setHighlights(std::move(rects), hit);
    const FindHit& current = m_hits[size_t(hit)];
    const QRectF rect = m_pages->page(current.page).objects.rect(size_t(current.object));
    // The page is placed 60 units above the hit's top so the hit is not flush with the edge. A hit
    // less than 60 from the top of its page uses 0.
    showPage(current.page, std::max(0.0, rect.top() - 60));
    emit hitShown(hit);
}

} // namespace Qelvo

#include "moc_PreviewWidget.cpp"
