#pragma once

#include "report/HtmlText.h"
#include "report/ReportTypes.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <vector>

namespace Qelvo {

/** How a prepared object is drawn; shared by every object printed from the same design object. */
struct PreparedStyle
{
    int font = 0; // index into PreparedPages::font()
    QColor fill;  // invalid: no fill
    TfrxFrame frame;
    TfrxHAlign hAlign = haLeft;
    TfrxVAlign vAlign = vaTop;
    bool wordWrap = true;

    friend bool operator==(const PreparedStyle&, const PreparedStyle&) = default;
};

/**
 * One printed object on a prepared page, in page coordinates (report units).
 * A text that fits on one line carries the measured position of its baseline
 * (textPos, relative to rect), so drawing needs no second measurement; other
 * texts are laid out again when drawn.
 */
struct PreparedObject
{
    QRectF rect;
    QString text;         // without tags; lines separated by "\n"
    QString name;         // the design object it was printed from
    QList<TextRun> runs;  // empty for text without tags
    int style = 0;        // index into PreparedPages::style()
    bool singleLine = true;
    QPointF textPos;
};

struct PreparedPage
{
    QSizeF size; // report units
    std::vector<PreparedObject> objects;
};

/**
 * The result of preparing a report: pages of positioned objects, independent
 * of the design objects and the data, so preview, print and PDF draw the same
 * thing by the same code (PageRenderer).
 */
class PreparedPages
{
public:
    int count() const { return int(m_pages.size()); }
    const PreparedPage& page(int index) const { return m_pages.at(size_t(index)); }
    PreparedPage& page(int index) { return m_pages.at(size_t(index)); }
    PreparedPage& addPage(const QSizeF& size);

    int fontIndex(const TfrxFont& font);
    const TfrxFont& font(int index) const { return m_fonts.at(size_t(index)); }
    int styleIndex(const PreparedStyle& style);
    const PreparedStyle& style(int index) const { return m_styles.at(size_t(index)); }

    /** The texts of one page in printing order, one per line (find, tests). */
    QString pageText(int index) const;

    /**
     * A stable text form of every page: each object with its name, rectangle
     * rounded to 0.1 unit, style and text. Golden tests compare it.
     */
    QString dump() const;

private:
    std::vector<PreparedPage> m_pages;
    std::vector<TfrxFont> m_fonts;
    std::vector<PreparedStyle> m_styles;
};

} // namespace Qelvo
