#include "report/pdf/PdfDocument.h"

#include "report/PageRenderer.h"

#include <QDateTime>
#include <QGlyphRun>
#include <QPageSize>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace Qelvo::Pdf {

namespace {

// Report units are pixels at 96 dpi; PDF measures in points (72 a inch).
constexpr double kPointsPerUnit = 0.75;
// A glyph this far (report units) from where the previous advances put it is
// moved back with a TJ adjustment; closer, the difference cannot be seen.
constexpr double kDrift = 0.03;

/**
 * A position as Qt's text drawing rounds it: to 1/64 of a unit, half away
 * from zero. Glyphs then land where the painter path puts them, to the bit.
 */
double snapped(double v)
{
    return std::floor(v * 64) / 64;
}

QPointF snapped(const QPointF& p)
{
    return { snapped(p.x()), snapped(p.y()) };
}

QByteArray textString(const QString& text)
{
    // UTF-16BE with its byte-order mark: any title prints in any reader.
    QByteArray hex = "<FEFF";
    for (QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0');
    return hex + '>';
}

void color(Bytes& b, const QColor& c, const char* op)
{
    b.num(c.redF()).num(c.greenF()).num(c.blueF()) << op << '\n';
}

} // namespace

DocumentWriter::DocumentWriter(const PreparedPages& pages, QIODevice& device)
    : m_pages(pages)
    , m_out(device)
    , m_measurer(pages)
{
    m_catalog = m_out.reserve();
    m_pageTree = m_out.reserve();
    m_info = m_out.reserve();
    m_content.data().reserve(64 * 1024);
}

DocumentWriter::~DocumentWriter() = default;

/*
 * The page size in whole points, as Qt's writer gives it (a page of 210 x 297
 * mm is A4, 595 x 842): both writers' pages then raster to the same pixels.
 */
QSize DocumentWriter::pageSizePoints(const QSizeF& units)
{
    const QPair<qint64, qint64> key(qRound64(units.width() * 1000), qRound64(units.height() * 1000));
    if (const auto it = m_pointSizes.constFind(key); it != m_pointSizes.cend())
        return *it;
    // A page without a size takes the size of the page before it, or A4.
    if (units.isEmpty())
        return m_lastSize.isValid() ? m_lastSize : QPageSize(QPageSize::A4).sizePoints();
    const QSize size = QPageSize(QSizeF(units.width() / fr1mm, units.height() / fr1mm), QPageSize::Millimeter)
                           .sizePoints();
    m_pointSizes.insert(key, size);
    return size;
}

void DocumentWriter::writePage(int index)
{
    const PreparedPage& page = m_pages.page(index);
    const QSize points = pageSizePoints(page.size);
    m_lastSize = points;
    // Report units from the top-left corner, y downwards, as the painter draws.
    Bytes transform;
    transform << "0.75 0 0 -0.75 0 " << points.height() << " cm\n";
    PageRecord record;
    record.points = points;
    record.contents = writeContent(page.objects, transform.data(), record.fonts);
    record.object = m_out.reserve();
    m_pageRecords.push_back(std::move(record));
}

/*
 * One content stream of the objects: fills, then texts, then frame lines, as
 * the painter path draws them. A page's late objects follow in a second
 * stream, which a reader joins to the first: the transform set at the start
 * of the first holds in it.
 */
int DocumentWriter::writeContent(
    const PreparedObjects& objects, const QByteArray& prologue, std::vector<bool>& fonts)
{
    m_content.clear();
    m_inText = false;
    m_textFont = -1;
    m_fillSet = m_strokeSet = false;
    std::fill(m_fontOnPage.begin(), m_fontOnPage.end(), false);
    m_content << prologue;
    const size_t count = objects.size();
    for (size_t i = 0; i < count; ++i) {
        const PreparedStyle& style = m_pages.style(objects.style(i));
        if (style.fill.isValid())
            writeFill(objects.rect(i), style.fill);
    }
    for (size_t i = 0; i < count; ++i)
        if (objects.hasText(i))
            writeText(objects, i);
    endText();
    for (size_t i = 0; i < count; ++i) {
        const PreparedStyle& style = m_pages.style(objects.style(i));
        if (style.frame.Typ)
            writeFrame(objects.rect(i), style.frame);
    }
    const int contents = m_out.reserve();
    m_out.stream(contents, {}, m_content.data());
    // The fonts the page's resources must name, over all its streams.
    fonts.resize(std::max(fonts.size(), m_fontOnPage.size()), false);
    for (size_t f = 0; f < m_fontOnPage.size(); ++f)
        fonts[f] = fonts[f] || m_fontOnPage[f];
    return contents;
}

// Page objects come last: a page's late objects (page counts) are written
// only once every page exists, and its resources must name their fonts too.
void DocumentWriter::writePageObject(int index, PageRecord& record)
{
    const PreparedObjects& late = m_pages.page(index).late;
    if (!late.empty())
        record.late = writeContent(late, {}, record.fonts);
    Bytes b;
    b << "<</Type/Page/Parent ";
    b.ref(m_pageTree) << "/MediaBox[0 0 " << record.points.width() << ' ' << record.points.height()
                      << "]/Resources<<";
    if (std::find(record.fonts.begin(), record.fonts.end(), true) != record.fonts.end()) {
        b << "/Font<<";
        for (size_t f = 0; f < record.fonts.size(); ++f)
            if (record.fonts[f]) {
                b << "/F" << int(f) << ' ';
                b.ref(m_fonts.objectId(int(f)));
            }
        b << ">>";
    }
    b << ">>/Contents ";
    if (record.late) {
        b << '[';
        b.ref(record.contents) << ' ';
        b.ref(record.late) << ']';
    } else {
        b.ref(record.contents);
    }
    b << ">>";
    m_out.object(record.object, b.data());
}

void DocumentWriter::finish()
{
    for (size_t i = 0; i < m_pageRecords.size() && !failed(); ++i)
        writePageObject(int(i), m_pageRecords[i]);
    m_fonts.writeAll(m_out);
    Bytes b;
    b << "<</Type/Pages/Count " << int(m_pageRecords.size()) << "/Kids[";
    for (size_t i = 0; i < m_pageRecords.size(); ++i) {
        if (i)
            b << ' ';
        b.ref(m_pageRecords[i].object);
    }
    b << "]>>";
    m_out.object(m_pageTree, b.data());
    b.clear();
    b << "<</Type/Catalog/Pages ";
    b.ref(m_pageTree) << ">>";
    m_out.object(m_catalog, b.data());
    b.clear();
    b << "<</Title " << textString(m_title) << "/Creator " << textString(m_creator) << "/Producer "
      << textString(QStringLiteral("Qelvo Report Wizard")) << "/CreationDate (D:"
      << QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() << "Z)>>";
    m_out.object(m_info, b.data());
    m_out.finish(m_catalog, m_info);
}

void DocumentWriter::setFillColor(const QColor& c)
{
    const QRgb rgb = c.rgb();
    if (m_fillSet && rgb == m_fill)
        return;
    color(m_content, c, "rg");
    m_fill = rgb;
    m_fillSet = true;
}

void DocumentWriter::setStrokeColor(const QColor& c)
{
    const QRgb rgb = c.rgb();
    if (m_strokeSet && rgb == m_stroke)
        return;
    color(m_content, c, "RG");
    m_stroke = rgb;
    m_strokeSet = true;
}

void DocumentWriter::beginText()
{
    if (m_inText)
        return;
    m_content << "BT\n";
    m_inText = true;
    m_textFont = -1;
}

void DocumentWriter::endText()
{
    if (!m_inText)
        return;
    m_content << "ET\n";
    m_inText = false;
}

void DocumentWriter::writeFill(const QRectF& r, const QColor& color)
{
    setFillColor(color);
    m_content.num(r.x()).num(r.y()).num(r.width()).num(r.height()) << "re f\n";
}

void DocumentWriter::writeText(const PreparedObjects& objects, size_t index)
{
    const PreparedStyle& style = m_pages.style(objects.style(index));
    const QRectF rect = objects.rect(index);
    const QString text = objects.text(index);
    if (objects.singleLine(index)) {
        setFillColor(m_pages.font(style.font).Color);
        writeLine(style.font, rect.topLeft() + objects.textPos(index), text);
        return;
    }
    writeLayout(text, objects.runs(index), style, rect);
}

/*
 * Shaping is most of what writing a text costs, and reports print the same
 * texts over and over (names, quantities, column titles): the runs of a text
 * are kept by font and text. The cache starts again when it grows large, so
 * distinct values (amounts) cost nothing to keep.
 */
void DocumentWriter::writeLine(int font, const QPointF& baseline, const QString& text)
{
    if (compose(font, text, baseline))
        return;
    if (m_shaped.size() > 8192)
        m_shaped.clear();
    Shaped& shaped = m_shaped[qMakePair(font, text)];
    if (!shaped.seen++) {
        double ascent = 0;
        const QList<QGlyphRun> runs = shapeLine(font, text, &ascent);
        for (const QGlyphRun& run : runs)
            shape(run, QPointF(0, ascent), shaped.runs);
    }
    for (const Run& run : shaped.runs)
        drawRun(run, baseline);
    for (const Run& run : shaped.runs)
        drawRunLines(run, baseline);
}

QList<QGlyphRun> DocumentWriter::shapeLine(int font, const QString& text, double* ascent)
{
    QTextLayout layout(text, m_measurer.font(font), m_measurer.device());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (ascent)
        *ascent = line.ascent();
    return layout.glyphRuns();
}

namespace {

const char16_t kComposable[] = u"0123456789.,-/: ";

bool composable(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() >= 128 || !std::char_traits<char16_t>::find(kComposable, 16, c.unicode()))
            return false;
    return !text.isEmpty();
}

} // namespace

bool DocumentWriter::compose(int font, const QString& text, const QPointF& baseline)
{
    if (size_t(font) >= m_composers.size())
        m_composers.resize(size_t(font) + 1);
    Composer& composer = m_composers[size_t(font)];
    if (composer.state == Composer::Unusable || !composable(text))
        return false;
    if (composer.state == Composer::Unknown) {
        if (++composer.misses < 16) // a few texts are cheaper to shape than the check
            return false;
        buildComposer(font, composer);
        if (composer.state != Composer::Usable)
            return false;
    }
    Run& run = m_composed;
    run.font = composer.font;
    run.size = composer.size;
    run.glyphs.clear();
    run.positions.clear();
    double x = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        run.glyphs.push_back(composer.glyphs[c]);
        run.positions.emplace_back(x, 0);
        x += composer.advances[c];
        if (i + 1 < text.size())
            x += composer.kerning[c % 64][text[i + 1].unicode() % 64];
    }
    m_fonts.use(run.font, run.glyphs.data(), qsizetype(run.glyphs.size()));
    drawRun(run, baseline);
    return true;
}

void DocumentWriter::buildComposer(int font, Composer& composer)
{
    composer.state = Composer::Unusable;
    const TfrxFont& f = m_pages.font(font);
    if (f.Style & (fsUnderline | fsStrikeOut))
        return;
    QRawFont raw;
    // The glyphs of a short text and their x positions, when it is one run of
    // the font, on the baseline, starting at 0.
    const auto glyphsOf = [&](const QString& text, quint32* ids, double* xs, double* width) {
        QTextLayout layout(text, m_measurer.font(font), m_measurer.device());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        if (runs.size() != 1 || runs[0].glyphIndexes().size() != text.size())
            return false;
        if (!raw.isValid())
            raw = runs[0].rawFont();
        const QList<QPointF> positions = runs[0].positions();
        if (runs[0].rawFont() != raw || positions[0] != QPointF(0, line.ascent()))
            return false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (positions[i].y() != line.ascent())
                return false;
            ids[i] = runs[0].glyphIndexes()[i];
            xs[i] = positions[i].x();
        }
        *width = line.horizontalAdvance();
        return true;
    };
    quint32 ids[2];
    double xs[2];
    double width = 0;
    for (char16_t c : std::u16string_view(kComposable, 16)) {
        if (!glyphsOf(QString(QChar(c)), ids, xs, &width) || ids[0] > 0xFFFF)
            return;
        composer.glyphs[c] = quint16(ids[0]);
        composer.advances[c] = width;
    }
    // Pairs: the same glyphs, the second one after the first one's advance
    // and the pair's kerning (digits are kerned in some fonts: "11").
    for (char16_t a : std::u16string_view(kComposable, 16))
        for (char16_t b : std::u16string_view(kComposable, 16)) {
            const QChar pair[2] = { QChar(a), QChar(b) };
            if (!glyphsOf(QString(pair, 2), ids, xs, &width) || ids[0] != composer.glyphs[a]
                || ids[1] != composer.glyphs[b])
                return;
            composer.kerning[a % 64][b % 64] = xs[1] - composer.advances[a];
        }
    composer.font = m_fonts.fontFor(raw, m_out);
    composer.size = raw.pixelSize();
    composer.state = Composer::Usable;
}

void DocumentWriter::shape(const QGlyphRun& glyphRun, const QPointF& origin, std::vector<Run>& out)
{
    const QList<quint32> indexes = glyphRun.glyphIndexes();
    if (indexes.isEmpty())
        return;
    const QList<QPointF> positions = glyphRun.positions();
    const QRawFont raw = glyphRun.rawFont();
    Run run;
    run.font = m_fonts.fontFor(raw, m_out);
    run.size = raw.pixelSize();
    run.glyphs.reserve(size_t(indexes.size()));
    run.positions.reserve(size_t(indexes.size()));
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        run.glyphs.push_back(quint16(indexes[i]));
        run.positions.push_back(positions[i] - origin);
    }
    m_fonts.use(run.font, run.glyphs.data(), qsizetype(run.glyphs.size()));
    run.underline = glyphRun.underline();
    run.strikeOut = glyphRun.strikeOut();
    if (run.underline || run.strikeOut) {
        const QList<QPointF> advances = raw.advancesForGlyphIndexes(indexes);
        for (const QPointF& advance : advances)
            run.advances.push_back(advance.x());
        run.lineWidth = raw.lineThickness();
        const double offset = raw.underlinePosition();
        double adjusted = std::ceil(offset) + 0.5;
        if (offset <= raw.descent())
            adjusted = std::min(adjusted, raw.descent() - 0.5);
        run.underlineY = adjusted;
        run.strikeOutY = -raw.ascent() / 3;
    }
    out.push_back(std::move(run));
}

/*
 * A run: the font and its size, a text matrix that puts the first glyph
 * where it goes (y flipped back, the page runs downwards), and the glyph ids
 * as two-byte codes.
 */
void DocumentWriter::drawRun(const Run& run, const QPointF& origin)
{
    beginText();
    if (m_textFont != run.font || m_textSize != run.size) {
        m_content << "/F" << run.font << ' ' << run.size << " Tf\n";
        m_textFont = run.font;
        m_textSize = run.size;
        if (size_t(run.font) >= m_fontOnPage.size())
            m_fontOnPage.resize(size_t(run.font) + 1, false);
    }
    m_fontOnPage[size_t(run.font)] = true;
    // Glyphs on one baseline share a text matrix; a run of a wrapped text
    // goes on over several lines, each of which starts a new one.
    const size_t n = run.glyphs.size();
    for (size_t start = 0; start < n;) {
        size_t end = start + 1;
        while (end < n && run.positions[end].y() == run.positions[start].y())
            ++end;
        drawGlyphs(run, origin, start, end);
        start = end;
    }
}

/*
 * The reader advances by the widths of the font dictionary; where the
 * shaper placed a glyph elsewhere (kerning, justification, rounding), a TJ
 * number moves it there.
 */
void DocumentWriter::drawGlyphs(const Run& run, const QPointF& origin, size_t from, size_t to)
{
    const QPointF first = snapped(origin + run.positions[from]);
    m_content << "1 0 0 -1 ";
    m_content.num(first.x()).num(first.y()) << "Tm ";
    bool adjusted = false;
    double x = first.x();
    size_t start = from;
    Bytes& b = m_content;
    for (size_t i = from; i + 1 < to; ++i) {
        x += m_fonts.width(run.font, run.glyphs[i]) * run.size / 1000;
        const double target = snapped(origin.x() + run.positions[i + 1].x());
        if (std::abs(target - x) > kDrift) {
            if (!adjusted) {
                b << '[';
                adjusted = true;
            }
            b.codes(run.glyphs.data() + start, qsizetype(i + 1 - start));
            b << -(target - x) * 1000 / run.size;
            x = target;
            start = i + 1;
        }
    }
    b.codes(run.glyphs.data() + start, qsizetype(to - start));
    b << (adjusted ? "]TJ\n" : "Tj\n");
}

void DocumentWriter::drawRunLines(const Run& run, const QPointF& origin)
{
    if (!run.underline && !run.strikeOut)
        return;
    endText();
    // Text lines take the text's colour: the fill colour of the glyphs.
    setStrokeColor(QColor(m_fill));
    m_content << run.lineWidth << " w [] 0 d 0 J\n";
    // Where QPainter draws a glyph run's decorations: from the first glyph to
    // the end of the last one's advance, in whole pixels; once per baseline.
    const size_t n = run.glyphs.size();
    for (size_t start = 0; start < n;) {
        const double y = run.positions[start].y();
        double left = run.positions[start].x(), right = left;
        size_t end = start;
        for (; end < n && run.positions[end].y() == y; ++end) {
            left = std::min(left, run.positions[end].x());
            right = std::max(right, run.positions[end].x() + run.advances[end]);
        }
        const auto line = [&](double dy) {
            m_content.num(std::floor(origin.x() + left)).num(origin.y() + y + dy) << "m ";
            m_content.num(std::floor(origin.x() + right)).num(origin.y() + y + dy) << "l S\n";
        };
        if (run.underline)
            line(run.underlineY);
        if (run.strikeOut)
            line(run.strikeOutY);
        start = end;
    }
}

/*
 * Wrapped or tagged text, the rare case: laid out as the painter path lays
 * it out, clipped to the object, drawn piece by piece where the runs of the
 * text change colour.
 */
void DocumentWriter::writeLayout(
    const QString& text, const QList<TextRun>& runs, const PreparedStyle& style, const QRectF& rect)
{
    QTextLayout layout;
    const QPointF offset = m_measurer.layout(layout, text, runs, style, rect.size());
    endText();
    m_content << "q ";
    m_content.num(rect.x()).num(rect.y()).num(rect.width()).num(rect.height()) << "re W n\n";
    const bool fillWasSet = m_fillSet;
    const QRgb fillBefore = m_fill;
    const bool strokeWasSet = m_strokeSet;
    const QRgb strokeBefore = m_stroke;
    const int fontBefore = m_textFont;

    std::vector<int> cuts { 0, int(text.size()) };
    for (const TextRun& run : runs) {
        cuts.push_back(run.start);
        cuts.push_back(run.start + run.length);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    const QColor fontColor = m_pages.font(style.font).Color;
    const QPointF origin = rect.topLeft() + offset;
    std::vector<Run> shaped;
    for (size_t c = 0; c + 1 < cuts.size(); ++c) {
        const int from = cuts[c], to = cuts[c + 1];
        if (from >= to || from < 0 || to > text.size())
            continue;
        QColor color = fontColor;
        for (const TextRun& run : runs)
            if (run.color.isValid() && from >= run.start && from < run.start + run.length)
                color = run.color;
        shaped.clear();
        const QList<QGlyphRun> glyphRuns = layout.glyphRuns(from, to - from);
        for (const QGlyphRun& glyphRun : glyphRuns)
            shape(glyphRun, QPointF(), shaped);
        setFillColor(color);
        for (const Run& run : shaped)
            drawRun(run, origin);
        for (const Run& run : shaped)
            drawRunLines(run, origin);
    }
    endText();
    m_content << "Q\n";
    // Q gives back the colours of before the clip.
    m_fillSet = fillWasSet;
    m_fill = fillBefore;
    m_strokeSet = strokeWasSet;
    m_stroke = strokeBefore;
    m_textFont = fontBefore;
}

void DocumentWriter::writeFrame(const QRectF& rect, const TfrxFrame& frame)
{
    endText();
    setStrokeColor(frame.Color);
    const double w = frame.Width;
    m_content << w << " w 0 J ";
    // QPen's dash patterns, in pen widths.
    switch (frame.Style) {
    case fsDash:
        m_content << "[";
        m_content.num(4 * w) << (2 * w) << "] 0 d\n";
        break;
    case fsDot:
        m_content << "[";
        m_content.num(w) << (2 * w) << "] 0 d\n";
        break;
    case fsDashDot:
        m_content << "[";
        m_content.num(4 * w).num(2 * w).num(w) << (2 * w) << "] 0 d\n";
        break;
    case fsDashDotDot:
        m_content << "[";
        m_content.num(4 * w).num(2 * w).num(w).num(2 * w).num(w) << (2 * w) << "] 0 d\n";
        break;
    default:
        m_content << "[] 0 d\n";
    }
    PageRenderer::forEachFrameLine(rect, frame, [&](const QPointF& a, const QPointF& b) {
        m_content.num(a.x()).num(a.y()) << "m ";
        m_content.num(b.x()).num(b.y()) << "l\n";
    });
    m_content << "S\n";
}

} // namespace Qelvo::Pdf
