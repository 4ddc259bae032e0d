#pragma once

#include <QAbstractScrollArea>
#include <QCache>
#include <QImage>
#include <QRectF>

#include <vector>

namespace Qelvo {

class PreparedPages;

/**
 * The preview's page area: every page one below the other, scrolled as one
 * document. Only the pages in sight are drawn, each once per zoom, and kept
 * in a small cache, so a report of thousands of pages opens and scrolls as
 * fast as a short one. Pages are drawn by the engine's PageRenderer, the
 * same path the PDF export and printing take.
 */
class PreviewPageView final : public QAbstractScrollArea
{
    Q_OBJECT
public:
    enum class ZoomMode { Percent, FitWidth, WholePage };

    explicit PreviewPageView(QWidget* parent = nullptr);

    /**
     * Shows the first \a available pages of \a pages. While a report is being
     * prepared the count grows (setAvailable); the pages object must outlive
     * the view or be replaced before it goes.
     */
    void setPages(const PreparedPages* pages, int available);
    void setAvailable(int available);
    /** The drawn pages changed (page totals filled in): draw them again. */
    void refresh();
    int pageCount() const { return m_available; }

    int currentPage() const { return m_current; }
    /** Scrolls so that page \a index (at \a y report units below its top) is at the top. */
    void goToPage(int index, double y = 0);

    double zoom() const { return m_zoom; }
    ZoomMode zoomMode() const { return m_mode; }
    void setZoom(double zoom); // switches to ZoomMode::Percent
    void setZoomMode(ZoomMode mode);

    /** Rectangles to highlight (find hits), by page, in report units; \a current is drawn stronger. */
    void setHighlights(std::vector<std::pair<int, QRectF>> hits, int current);

    /** How many page images were drawn so far (the benchmark and tests look at it). */
    int pagesDrawn() const { return m_drawn; }

    static constexpr double minZoom = 0.1;
    static constexpr double maxZoom = 4.0;

signals:
    void currentPageChanged(int index);
    void zoomChanged(double zoom);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void relayout();
    void applyMode();
    void updateCurrent();
    QRect pageRect(int index) const; // in content coordinates
    const QImage& pageImage(int index);

    const PreparedPages* m_pages = nullptr;
    int m_available = 0;
    int m_current = 0;
    double m_zoom = 1;
    ZoomMode m_mode = ZoomMode::Percent;
    std::vector<int> m_tops; // content y of each page's top, at the current zoom
    int m_contentHeight = 0;
    int m_contentWidth = 0;
    QCache<int, QImage> m_cache;
    QImage m_oversized;
    int m_drawn = 0;
    std::vector<std::pair<int, QRectF>> m_hits;
    int m_currentHit = -1;
};

} // namespace Qelvo
