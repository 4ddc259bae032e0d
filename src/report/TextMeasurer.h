#pragma once

#include "report/PreparedPages.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QTextLayout>

#include <memory>
#include <vector>

namespace Qelvo {

/** Inner padding of text objects, in report units: text never touches the frame. */
inline constexpr double textGapX = 2;
inline constexpr double textGapY = 1;

/**
 * Measures and lays out text in report units (96 dpi), the same way the
 * painter draws it: a QFont and its metrics are built once per font of the
 * prepared pages, never per string.
 */
class TextMeasurer
{
public:
    explicit TextMeasurer(const PreparedPages& pages);
    ~TextMeasurer();

    /** The QFont for a report font, without hinting so that widths match on every device. */
    static QFont toQFont(const TfrxFont& font);

    const QFont& font(int index);
    const QFontMetricsF& metrics(int index);

    /** Where a text goes inside an object's rectangle. */
    struct Placement
    {
        bool singleLine = true;
        QPointF textPos; // baseline start relative to the rectangle (single lines)
        double textHeight = 0; // height of all lines
    };

    /**
     * Places `text` in a rectangle of `size`: one shaping for a single line,
     * a QTextLayout for wrapped or tagged text.
     */
    Placement place(
        const QString& text, const QList<TextRun>& runs, const PreparedStyle& style, const QSizeF& size);

    /**
     * Lays out wrapped or tagged text for drawing; returns the layout's
     * top-left offset inside the rectangle.
     */
    QPointF layout(QTextLayout& layout, const QString& text, const QList<TextRun>& runs,
        const PreparedStyle& style, const QSizeF& size);

    /** A paint device of 96 dpi, for text layouts that are not drawn yet. */
    QPaintDevice* device();

private:
    struct Face;
    void ensure(int index);
    bool surelyFits(int fontIndex, const QString& text, double innerWidth);
    double advance(int fontIndex, const QString& text);
    double layoutLines(QTextLayout& layout, const QString& text, const QList<TextRun>& runs,
        const PreparedStyle& style, double width);

    const PreparedPages& m_pages;
    std::vector<std::unique_ptr<Face>> m_faces;
    std::unique_ptr<QPaintDevice> m_device;
};

} // namespace Qelvo
