#pragma once

#include "preview/PreviewFind.h"
#include "preview/PreviewPageView.h"

#include <QWidget>

#include <vector>

namespace Qelvo {

class PreparedPages;

/**
 * The pages of a prepared report on screen, as any window may host them:
 * page view, zoom in steps or to fit, going to a page, and finding text with
 * every hit highlighted. Pages may still be coming (a report being prepared):
 * only the first setAvailable() pages are shown, navigated and searched.
 * The preview dialog hosts it with its toolbar, outline and outputs.
 */
class PreviewWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit PreviewWidget(QWidget* parent = nullptr);

    /** Shows \a pages (nullptr: none), the first \a available of them; what was found is forgotten. */
    void setPages(const PreparedPages* pages, int available);
    /** More pages of the same report are complete (or, at the end, their totals are filled in). */
    void setAvailable(int available);
    /** Draws the pages again (their texts changed: page totals filled in at the end). */
    void refresh();
    const PreparedPages* pages() const { return m_pages; }

    int pageCount() const { return m_available; }
    int currentPage() const;
    void showPage(int index, double y = 0);

    double zoom() const;
    void setZoom(double zoom);
    /** The zoom steps in percent, for zoomIn() and zoomOut() and a zoom box. */
    static constexpr int zoomSteps[] = { 25, 50, 75, 100, 125, 150, 200, 300, 400 };
    /** The next zoom step up or down. */
    void zoomIn();
    void zoomOut();
    void fitWidth();
    void wholePage();
    PreviewPageView::ZoomMode zoomMode() const;

    /**
     * Looks for \a text in every available page and goes to the first hit
     * from the current page on; returns the number of hits. An empty text
     * clears the highlights.
     */
    int find(const QString& text);
    void findNext();
    void findPrevious();
    const std::vector<FindHit>& findHits() const { return m_hits; }
    int currentHit() const { return m_hit; }
    /** The text the last find() looked for. */
    const QString& searched() const { return m_searched; }

    PreviewPageView* pageView() const { return m_view; }

signals:
    void currentPageChanged(int index);
    void zoomChanged(double zoom);
    /** A find() ended with \a hits hits of \a text (before going to the first). */
    void searchedFor(const QString& text, int hits);
    /** The hit \a hit of findHits() is the current one, on its page. */
    void hitShown(int hit);

private:
    void goToHit(int hit);

    PreviewPageView* m_view = nullptr;
    const PreparedPages* m_pages = nullptr;
    int m_available = 0;
    std::vector<FindHit> m_hits;
    QString m_searched;
    int m_hit = -1;
};

} // namespace Qelvo
