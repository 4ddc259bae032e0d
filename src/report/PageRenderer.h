#pragma once

#include "report/PreparedPages.h"
#include "report/TextMeasurer.h"

#include <QGlyphRun>
#include <QHash>
#include <QImage>

#include <functional>

class QPainter;

namespace Qelvo {

/**
 * Draws prepared pages with QPainter: preview, printing, page images and
 * Qt's PDF writer come here. The direct PDF writer (pdf/PdfDocument.h) writes
 * the same objects, the same glyph runs in the same order, and tests compare
 * its pages with this path's, so what the user previews is what the PDF holds.
 */
class PageRenderer
{
public:
    explicit PageRenderer(const PreparedPages& pages);

    /**
     * Draws a page at the painter's origin. The painter must measure in report
     * units at 96 dpi: a device of 96 dpi, or a 96-dpi image with a scale.
     */
    void render(QPainter& painter, int pageIndex);

    /** The page as an image at `dpi` (white background). */
    static QImage renderImage(const PreparedPages& pages, int pageIndex, double dpi);

    /**
     * A white image of a page of \a size report units drawn \a scale times
     * (one pixel at least each way), with what \a draw paints on it. The image
     * is of 96 dpi, the resolution the engine measures text in, so fonts keep
     * their size whatever the scale; \a draw gets a painter in report units.
     */
    static QImage drawPageImage(
        const QSizeF& size, double scale, const std::function<void(QPainter& painter)>& draw);

    /**
     * The lines a frame draws around \a rect, for every back end alike: one
     * per side the frame has, and for a double frame a second one inside it,
     * two pen widths in.
     */
    static void forEachFrameLine(const QRectF& rect, const TfrxFrame& frame,
        const std::function<void(const QPointF& from, const QPointF& to)>& line);

private:
    void drawText(QPainter& painter, const PreparedObjects& objects, size_t index);
    void drawLine(QPainter& painter, int font, const QPointF& baseline, const QString& text);
    static void drawFrame(QPainter& painter, const QRectF& rect, const TfrxFrame& frame);

    struct Shaped
    {
        int seen = 0;
        double ascent = 0;
        QList<QGlyphRun> runs;
    };

    const PreparedPages& m_pages;
    TextMeasurer m_measurer;
    QHash<QPair<int, QString>, Shaped> m_shaped; // by font and text
    int m_currentFont = -1;
    QColor m_currentPen;
};

} // namespace Qelvo
