/*
 * Measures and lays out report text in report units, caching one font, its metrics and a width
 * table per prepared font index. place() serves the layout step. Single-line text without runs is
 * positioned from one width measurement, which surelyFits often avoids altogether. Wrapped,
 * multi-line or run-formatted text goes through layoutLines and a QTextLayout. layout() builds the
 * drawn lines with the same layoutLines, so measured and drawn heights agree. Faces are created
 * lazily by ensure(), which font() and metrics() call; surelyFits and advance index m_faces
 * directly and rely on an earlier ensure for that index.
 */
#include "report/TextMeasurer.h"

#include <QHash>
#include <QTextCharFormat>

#include <algorithm>

namespace Qelvo {

namespace {

// Report units are pixels at 96 dpi. Measuring against this device makes
// QFont turn points into report units exactly as a 96-dpi painter does.
class ReportUnitDevice final : public QPaintDevice
{
public:
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    // At 96 dpi a 10-point font is 10 × 96 / 72 ≈ 13.3 report units. The stated 1000 pixels and
    // 265 mm agree with that resolution (1000 / 96 × 25.4 ≈ 264.6).
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmWidth:
        case PdmHeight:
            return 1000;
        case PdmWidthMM:
        case PdmHeightMM:
            return 265;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }
};

// QTextLayout does not break lines at '\n' but does at the line separator, so "a\nb" lays out as
// two lines.
QString layoutText(const QString& text)
{
    QString t = text;
    t.replace(u'\n', QChar::LineSeparator);
    return t;
}

} // namespace

// font and metrics are bound to the 96-dpi device. maxWidth is read once for surelyFits, and
// widths is advance's cache for this font only.
struct TextMeasurer::Face
{
    QFont font;
    QFontMetricsF metrics;
    double maxWidth;
    QHash<QString, double> widths;
    Face(const QFont& f, QPaintDevice* device)
        : font(f, device)
        , metrics(f, device)
        , maxWidth(metrics.maxWidth())
    {
    }
};

TextMeasurer::TextMeasurer(const PreparedPages& pages)
    : m_pages(pages)
    , m_device(std::make_unique<ReportUnitDevice>())
{
}

TextMeasurer::~TextMeasurer() = default;

QFont TextMeasurer::toQFont(const TfrxFont& f)
{
    QFont font(f.Name);
    font.setPointSizeF(f.Size);
    font.setBold(f.Style & fsBold);
    font.setItalic(f.Style & fsItalic);
    font.setUnderline(f.Style & fsUnderline);
    font.setStrikeOut(f.Style & fsStrikeOut);
    // Hinting is turned off so that advances are not adjusted by platform hinting at a given size.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QPaintDevice* TextMeasurer::device()
{
    return m_device.get();
}

void TextMeasurer::ensure(int index)
{
    // Grows the vector with empty slots up to index; a face is created only the first time its
    // index is asked for.
    if (index >= int(m_faces.size()))
        m_faces.resize(size_t(index) + 1);
    if (!m_faces[size_t(index)])
        m_faces[size_t(index)] = std::make_unique<Face>(toQFont(m_pages.font(index)), m_device.get());
}

const QFont& TextMeasurer::font(int index)
{
    ensure(index);
    return m_faces[size_t(index)]->font;
}

const QFontMetricsF& TextMeasurer::metrics(int index)
{
    ensure(index);
    return m_faces[size_t(index)]->metrics;
}

/*
 * Shaping is the dearest step of preparing (and the PDF writer shapes every
 * text once more): a left-aligned text whose every character is of the
 * font's own Latin-1 range cannot be wider than its length times the font's
 * widest glyph (one glyph more leaves room for kerning), so when that fits it
 * needs no measuring at all.
 */
bool TextMeasurer::surelyFits(int fontIndex, const QString& text, double innerWidth)
{
    Face& face = *m_faces[size_t(fontIndex)];
    // With maxWidth 12 and innerWidth 100, a 7-character text passes because (7+1) × 12 = 96,
    // while 8 characters (108) must be measured. Any character above U+00FF also forces measuring.
    if ((text.size() + 1) * face.maxWidth > innerWidth)
        return false;
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
}

// Widths of texts that repeat (quantities, names, titles) are shaped once per
// font. The cache holds exact results, so what it returns is what shaping
// gives; it starts again when it grows large.
double TextMeasurer::advance(int fontIndex, const QString& text)
{
    Face& face = *m_faces[size_t(fontIndex)];
    if (const auto it = face.widths.constFind(text); it != face.widths.cend())
        return *it;
    // The whole cache is dropped on reaching 8192 entries, so it never holds more than that.
    if (face.widths.size() >= 8192)
        face.widths.clear();
    const double width = face.metrics.horizontalAdvance(text);
    face.widths.insert(text, width);
    return width;
}

static double alignedX(TfrxHAlign align, double innerWidth, double textWidth)
{
    switch (align) {
    case haRight:
        // A negative result means text wider than the box spills to the left; haLeft and haBlock
        // start at 0.
        return innerWidth - textWidth;
    case haCenter:
        return (innerWidth - textWidth) / 2;
    default:
        return 0;
    }
}

static double alignedY(TfrxVAlign align, double innerHeight, double textHeight)
{
    switch (align) {
    case vaBottom:
        return innerHeight - textHeight;
    case vaCenter:
        return (innerHeight - textHeight) / 2;
    default:
        return 0;
    }
}

TextMeasurer::Placement TextMeasurer::place(
    const QString& text, const QList<TextRun>& runs, const PreparedStyle& style, const QSizeF& size)
{
    Placement result;
    const QFontMetricsF& fm = metrics(style.font);
    // The gaps are taken from both sides, so the text has the box minus two gaps.
    const double innerWidth = size.width() - 2 * textGapX;
    const double innerHeight = size.height() - 2 * textGapY;
    if (runs.isEmpty() && !text.contains(u'\n')) {
        // The common case: one shaping gives both the fit test and the alignment.
        const bool aligned = style.hAlign == haRight || style.hAlign == haCenter;
        // Left-aligned text that surely fits keeps width 0. That is enough, since left alignment
        // ignores the width and 0 always passes the fit test below.
        const bool needsWidth = aligned || (style.wordWrap && !surelyFits(style.font, text, innerWidth));
        const double width = needsWidth ? advance(style.font, text) : 0;
        // Without word wrap the text stays on one line however wide it is; wrapped text that is
        // too wide falls through to full layout.
        if (!style.wordWrap || width <= innerWidth) {
            result.textHeight = fm.height();
            result.textPos = QPointF(textGapX + alignedX(style.hAlign, innerWidth, width),
                textGapY + alignedY(style.vAlign, innerHeight, result.textHeight) + fm.ascent());
            return result;
        }
    }
    // Only the height is kept from this layout. textPos and textHeight for drawing come later from
    // layout().
    QTextLayout lay;
    result.singleLine = false;
    result.textHeight = layoutLines(lay, text, runs, style, innerWidth);
    return result;
}

double TextMeasurer::layoutLines(QTextLayout& lay, const QString& text, const QList<TextRun>& runs,
    const PreparedStyle& style, double width)
{
    lay.setText(layoutText(text));
    lay.setFont(font(style.font));
    QTextOption option;
    // Wrapping may break inside a word that is wider than the line.
    option.setWrapMode(style.wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setAlignment(style.hAlign == haRight ? Qt::AlignRight
            : style.hAlign == haCenter          ? Qt::AlignHCenter
            : style.hAlign == haBlock           ? Qt::AlignJustify
                                                : Qt::AlignLeft);
    lay.setTextOption(option);
    QList<QTextLayout::FormatRange> formats;
    for (const TextRun& run : runs) {
        // A run with neither style flags nor a valid colour changes nothing over the base font, so
        // it adds no format range.
        if (!run.style && !run.color.isValid())
            continue;
        QTextCharFormat format;
        // Run flags can only add to the base style: a run cannot turn off bold that the font
        // already has.
        if (run.style & fsBold)
            format.setFontWeight(QFont::Bold);
        if (run.style & fsItalic)
            format.setFontItalic(true);
        if (run.style & fsUnderline)
            format.setFontUnderline(true);
        if (run.style & fsStrikeOut)
            format.setFontStrikeOut(true);
        if (run.color.isValid())
            format.setForeground(run.color);
        formats.append({ run.start, run.length, format });
    }
    lay.setFormats(formats);
    lay.beginLayout();
    double y = 0;
    for (;;) {
        QTextLine line = lay.createLine();
        if (!line.isValid())
            break;
        // A box narrower than its two gaps gives a negative width, which is clamped to 0. Lines
        // stack downwards, and the sum of their heights is returned.
        line.setLineWidth(std::max(0.0, width));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    lay.endLayout();
    return y;
}

QPointF TextMeasurer::layout(QTextLayout& lay, const QString& text, const QList<TextRun>& runs,
    const PreparedStyle& style, const QSizeF& size)
{
    const double innerWidth = size.width() - 2 * textGapX;
    const double height = layoutLines(lay, text, runs, style, innerWidth);
    // x stays at the gap because QTextOption already aligns each line horizontally; only the
    // vertical offset is computed here from the total height.
    return QPointF(textGapX, textGapY + alignedY(style.vAlign, size.height() - 2 * textGapY, height));
}

} // namespace Qelvo
