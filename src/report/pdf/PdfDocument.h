#pragma once

#include "report/PreparedPages.h"
#include "report/TextMeasurer.h"
#include "report/pdf/PdfFonts.h"
#include "report/pdf/PdfStream.h"

#include <QHash>
#include <QSize>

#include <vector>

class QGlyphRun;
class QIODevice;
class QTextLayout;

namespace Qelvo::Pdf {

/**
 * Writes prepared pages as a PDF file, page by page, straight from the
 * objects of each page: texts as the glyph runs Qt shapes them into (the
 * same glyphs and positions the painter path draws), fills and frame lines
 * as path operators, in the painter path's order (fills, texts, frames).
 * Each page's content is built in one reused buffer, compressed once and
 * written; the file never holds more than a page in memory. Fonts are
 * written at the end, subset to the glyphs used.
 */
class DocumentWriter
{
public:
    DocumentWriter(const PreparedPages& pages, QIODevice& device);
    ~DocumentWriter();
    DocumentWriter(const DocumentWriter&) = delete;
    DocumentWriter& operator=(const DocumentWriter&) = delete;

    void setTitle(const QString& title) { m_title = title; }
    void setCreator(const QString& creator) { m_creator = creator; }

    /** Writes the page's content; its object (and late objects) follow in finish(). */
    void writePage(int index);
    /** True once the device refused a write (a full disk): the rest is not worth writing. */
    bool failed() const { return m_out.failed(); }
    /** Writes the pages' late objects and page objects, fonts, page tree, catalogue and cross-reference
     * table. */
    void finish();

private:
    /** What is kept of a written page until finish(). */
    struct PageRecord
    {
        int object = 0;
        int contents = 0;
        int late = 0; // the late objects' content stream, if any
        QSize points;
        std::vector<bool> fonts; // by font: used on the page
    };

    /** A glyph run ready to write: glyph ids and their positions from the text's origin. */
    struct Run
    {
        int font = 0;
        double size = 0;
        std::vector<quint16> glyphs;
        std::vector<QPointF> positions;
        // Underline and strike-out: glyph advances, line offsets from the baseline, thickness.
        std::vector<double> advances;
        double underlineY = 0, strikeOutY = 0, lineWidth = 0;
        bool underline = false, strikeOut = false;
    };
    struct Shaped
    {
        int seen = 0;
        std::vector<Run> runs;
    };

    /**
     * Glyphs of the characters numbers and dates are made of, for one report
     * font, when shaping them is provably simple in it: each character one
     * glyph, alone and in every pair, each pair placed by the advance and the
     * pair's kerning. Texts of these characters only
     * (amounts, ids, dates: the values that rarely repeat) are then put
     * together without shaping, to the same glyphs and positions.
     */
    struct Composer
    {
        enum State { Unknown, Usable, Unusable };
        State state = Unknown;
        int misses = 0; // composable texts shaped so far; the check pays off after some
        int font = 0;
        double size = 0;
        quint16 glyphs[128] = {};
        double advances[128] = {};
        double kerning[64][64] = {}; // by the characters' codes modulo 64 (all below 64)
    };

    int writeContent(const PreparedObjects& objects, const QByteArray& prologue, std::vector<bool>& fonts);
    void writePageObject(int index, PageRecord& record);
    bool compose(int font, const QString& text, const QPointF& baseline);
    void buildComposer(int font, Composer& composer);
    QList<QGlyphRun> shapeLine(int font, const QString& text, double* ascent = nullptr);
    void writeFill(const QRectF& rect, const QColor& color);
    void writeText(const PreparedObjects& objects, size_t index);
    void writeLine(int font, const QPointF& baseline, const QString& text);
    void writeLayout(
        const QString& text, const QList<TextRun>& runs, const PreparedStyle& style, const QRectF& rect);
    void writeFrame(const QRectF& rect, const TfrxFrame& frame);
    void shape(const QGlyphRun& glyphRun, const QPointF& origin, std::vector<Run>& out);
    void drawRun(const Run& run, const QPointF& origin);
    void drawGlyphs(const Run& run, const QPointF& origin, size_t from, size_t to);
    void drawRunLines(const Run& run, const QPointF& origin);
    void setFillColor(const QColor& color);
    void setStrokeColor(const QColor& color);
    void beginText();
    void endText();
    QSize pageSizePoints(const QSizeF& reportUnits);

    const PreparedPages& m_pages;
    ObjectWriter m_out;
    FontSet m_fonts;
    TextMeasurer m_measurer;
    Bytes m_content;
    QString m_title;
    QString m_creator;
    int m_catalog = 0;
    int m_pageTree = 0;
    int m_info = 0;
    std::vector<PageRecord> m_pageRecords;
    std::vector<bool> m_fontOnPage;
    QHash<QPair<int, QString>, Shaped> m_shaped; // single-line texts by font and text
    std::vector<Composer> m_composers; // by report font
    Run m_composed;
    QHash<QPair<qint64, qint64>, QSize> m_pointSizes;
    QSize m_lastSize;

    // Graphics state of the page being written.
    bool m_inText = false;
    int m_textFont = -1;
    double m_textSize = 0;
    QRgb m_fill = 0;
    bool m_fillSet = false;
    QRgb m_stroke = 0;
    bool m_strokeSet = false;
};

} // namespace Qelvo::Pdf
