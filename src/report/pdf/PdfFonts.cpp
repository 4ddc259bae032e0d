/*
 * Turns the raw fonts Qt shapes with into PDF composite fonts: each distinct face gets an index
 * and a reserved object number as soon as it is first seen, so page resources can name it before
 * it is written. The face is rebuilt from Qt's own tables into a HarfBuzz face, and use() marks
 * the glyph ids drawn with it. writeAll(), called after every page has marked its glyphs, writes
 * each face as a Type0 font with its CIDFont, descriptor, subset program and ToUnicode map. Widths
 * come from the same face, rounded once and cached, so the W array and content-stream positioning
 * agree.
 */
#include "report/pdf/PdfFonts.h"

#include "report/pdf/PdfStream.h"

#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <QCryptographicHash>

#include <algorithm>
#include <cmath>

namespace Qelvo::Pdf {

namespace {

// The tables a TrueType program needs to draw its glyphs, and those the
// descriptor and the ToUnicode map are read from. Hinting tables are left
// out: the subset drops hinting anyway (PDF viewers scale outlines freely).
constexpr const char* kTables[]
    = { "head", "hhea", "maxp", "loca", "glyf", "hmtx", "cmap", "name", "OS/2", "post", "CFF " };

// The length is fixed at four so the trailing space of "CFF " stays part of the tag.
hb_tag_t tagOf(const char* name)
{
    return hb_tag_from_string(name, 4);
}

// For example "My Font(Bold)" gives "MyFontBold"; a name with no usable character gives "Font".
QByteArray nameWithoutSpaces(QString name)
{
    name.remove(u' ');
    QByteArray out;
    for (QChar c : std::as_const(name)) // a PDF name: printable ASCII without delimiters
        if (c.unicode() > 32 && c.unicode() < 127
            && !QByteArrayView("()<>[]{}/%#").contains(char(c.unicode())))
            out.append(char(c.unicode()));
    return out.isEmpty() ? QByteArray("Font") : out;
}

// A code point above U+FFFF becomes a surrogate pair, two groups of four digits; U+0041 gives
// "0041".
QByteArray utf16Hex(uint codepoint)
{
    const QString s = QString::fromUcs4(reinterpret_cast<const char32_t*>(&codepoint), 1);
    QByteArray hex;
    for (QChar c : s)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex;
}

// Glyph 10 gives "000A": four digits matching the two-byte Identity-H codes.
QByteArray glyphHex(uint glyph)
{
    return QByteArray::number(glyph, 16).rightJustified(4, '0').toUpper();
}

} // namespace

// Owns its HarfBuzz face and font, destroyed together; used and widths are both indexed by glyph
// id and sized to the glyph count.
struct FontSet::Font
{
    hb_face_t* face = nullptr;
    hb_font_t* hbFont = nullptr;
    int object = 0;
    unsigned upem = 1000;
    bool cff = false;
    QByteArray postScriptName;
    std::vector<bool> used;
    mutable std::vector<float> widths; // < 0: not read yet

    /** Whole thousandths of the font size, as Qt's writer rounds them (text extraction then measures alike).
     */
    double width(quint16 glyph) const
    {
        // A glyph id beyond the face's glyph count measures 0.
        if (glyph >= widths.size())
            return 0;
        float& w = widths[glyph];
        // For example an advance of 1229 units at 2048 units per em gives 1229 * 1000 / 2048 =
        // 600.09, stored as 600.
        if (w < 0)
            w = float(std::round(hb_font_get_glyph_h_advance(hbFont, glyph) * 1000.0 / upem));
        return w;
    }

    ~Font()
    {
        hb_font_destroy(hbFont);
        hb_face_destroy(face);
    }
};

FontSet::FontSet() = default;
FontSet::~FontSet() = default;

// Distinct raw fonts (one per size, for instance) of the same face reach one index through
// addFont's key; this hash only saves rebuilding the key.
int FontSet::fontFor(const QRawFont& raw, ObjectWriter& out)
{
    // Glyph runs of one font and size share one raw font: the quick look-up.
    if (const auto it = m_byRawFont.constFind(raw); it != m_byRawFont.cend())
        return *it;
    const int index = addFont(raw, out);
    m_byRawFont.insert(raw, index);
    return index;
}

int FontSet::addFont(const QRawFont& raw, ObjectWriter& out)
{
    // The unit separator keeps fields from running together, so "Arial" + "Bold" cannot equal
    // "ArialB" + "old".
    const QString key = raw.familyName() + u'\x1f' + raw.styleName() + u'\x1f'
        + QString::number(int(raw.weight())) + u'\x1f' + QString::number(int(raw.style()));
    // A face already known returns its index, without reserving another object.
    if (const auto it = m_byKey.constFind(key); it != m_byKey.cend())
        return *it;
    auto font = std::make_unique<Font>();
    // The program is rebuilt from the tables Qt reads the font with: whatever
    // file (or collection) it came from, this is the face Qt shaped with.
    hb_face_t* builder = hb_face_builder_create();
    for (const char* name : kTables) {
        // Tables the face lacks are skipped; the blob duplicates the bytes because the QByteArray
        // dies with the iteration.
        const QByteArray table = raw.fontTable(name);
        if (table.isEmpty())
            continue;
        hb_blob_t* blob = hb_blob_create(
            table.constData(), unsigned(table.size()), HB_MEMORY_MODE_DUPLICATE, nullptr, nullptr);
        hb_face_builder_add_table(builder, tagOf(name), blob);
        hb_blob_destroy(blob);
        font->cff = font->cff || QByteArrayView(name) == "CFF ";
    }
    // Taking the builder's blob serializes the tables into one font file; the face is then made
    // from it as face 0.
    hb_blob_t* file = hb_face_reference_blob(builder);
    hb_face_destroy(builder);
    font->face = hb_face_create(file, 0);
    hb_blob_destroy(file);
    font->hbFont = hb_font_create(font->face);
    // Both floors keep later arithmetic sound: upem divides every metric, and at least one glyph
    // keeps used[0] in range.
    font->upem = std::max(1u, hb_face_get_upem(font->face));
    font->used.assign(std::max(1u, hb_face_get_glyph_count(font->face)), false);
    font->used[0] = true; // .notdef, which every font program keeps
    font->widths.assign(font->used.size(), -1.f);
    char name[256];
    // length goes in as the buffer size and comes back as the characters written; without a
    // PostScript name, family and style name stand in.
    unsigned length = sizeof name;
    if (hb_ot_name_get_utf8(font->face, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &length, name)
        > 0)
        font->postScriptName = nameWithoutSpaces(QString::fromUtf8(name, length));
    else
        font->postScriptName = nameWithoutSpaces(raw.familyName() + raw.styleName());
    // Reserved now so pages can reference the font; the object itself is written in write().
    font->object = out.reserve();
    m_fonts.push_back(std::move(font));
    const int index = int(m_fonts.size() - 1);
    m_byKey.insert(key, index);
    return index;
}

int FontSet::objectId(int font) const
{
    return m_fonts[size_t(font)]->object;
}

void FontSet::use(int font, const quint16* glyphs, qsizetype count)
{
    std::vector<bool>& used = m_fonts[size_t(font)]->used;
    // Glyph ids outside the face are ignored rather than growing the table.
    for (qsizetype i = 0; i < count; ++i)
        if (glyphs[i] < used.size())
            used[glyphs[i]] = true;
}

double FontSet::width(int font, quint16 glyph) const
{
    return m_fonts[size_t(font)]->width(glyph);
}

void FontSet::writeAll(ObjectWriter& out)
{
    for (auto& font : m_fonts)
        write(*font, out);
}

void FontSet::write(Font& font, ObjectWriter& out)
{
    // Collected in ascending order, which the W array's runs and the subset tag's hash both rely
    // on.
    std::vector<quint16> glyphs;
    for (size_t g = 0; g < font.used.size(); ++g)
        if (font.used[g])
            glyphs.push_back(quint16(g));

    // The subset: the glyphs used (and the components of composite glyphs,
    // which the subsetter adds), under their own ids, without hinting.
    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    hb_set_t* glyphSet = hb_subset_input_glyph_set(input);
    for (quint16 g : glyphs)
        hb_set_add(glyphSet, g);
    // Emptying the character set makes the glyph ids alone decide the subset.
    hb_set_clear(hb_subset_input_unicode_set(input));
    // The .notdef outline stays: a character no font has prints as its box, as on screen.
    hb_subset_input_set_flags(
        input, HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NO_HINTING | HB_SUBSET_FLAGS_NOTDEF_OUTLINE);
    // With retained glyph ids and Identity-H, codes are glyph ids, so the character map and layout
    // tables are not needed; ToUnicode is read from the full face, not the subset.
    hb_set_t* drop = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const char* table : { "cmap", "name", "OS/2", "post", "GSUB", "GPOS", "GDEF", "kern" })
        hb_set_add(drop, tagOf(table));
    hb_face_t* subset = hb_subset_or_fail(font.face, input);
    hb_subset_input_destroy(input);
    QByteArray program;
    if (subset) {
        hb_blob_t* blob = hb_face_reference_blob(subset);
        unsigned size = 0;
        const char* data = hb_blob_get_data(blob, &size);
        program = QByteArray(data, qsizetype(size));
        hb_blob_destroy(blob);
        hb_face_destroy(subset);
    }
    // A failed or empty subset falls back to the full rebuilt face program.
    if (program.isEmpty()) { // a program the subsetter refuses goes in whole
        hb_blob_t* blob = hb_face_reference_blob(font.face);
        unsigned size = 0;
        const char* data = hb_blob_get_data(blob, &size);
        program = QByteArray(data, qsizetype(size));
        hb_blob_destroy(blob);
    }

    // A subset's name starts with six capital letters that tell it from other
    // subsets of the same font; derived from its glyphs, the same set gives the same name.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // The hash covers the glyph ids' raw two-byte values; each of the first six digest bytes,
    // taken modulo 26, picks one capital letter.
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(glyphs.data()), qsizetype(glyphs.size() * 2)));
    const QByteArray digest = hash.result();
    QByteArray tag(6, 'A');
    for (int i = 0; i < 6; ++i)
        tag[i] = char('A' + quint8(digest[i]) % 26);
    const QByteArray baseFont = tag + '+' + font.postScriptName;

    // Converts font units to thousandths of the size; for example the ascent fallback at 2048
    // units per em is 1638, giving 799.8.
    const auto metric = [&](hb_ot_metrics_tag_t which, hb_position_t fallback) {
        hb_position_t value = 0;
        if (!hb_ot_metrics_get_position(font.hbFont, which, &value))
            value = fallback;
        return value * 1000.0 / font.upem;
    };
    const double ascent = metric(HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, hb_position_t(font.upem * 0.8));
    const double descent = metric(HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, -hb_position_t(font.upem * 0.2));
    // The cap-height fallback is the ascent turned back into font units.
    const double capHeight = metric(HB_OT_METRICS_TAG_CAP_HEIGHT, hb_position_t(ascent * font.upem / 1000));
    const double italicAngle = hb_style_get_value(font.hbFont, HB_STYLE_TAG_SLANT_ANGLE);
    hb_blob_t* headBlob = hb_face_reference_table(font.face, tagOf("head"));
    unsigned headSize = 0;
    const auto* head = reinterpret_cast<const quint8*>(hb_blob_get_data(headBlob, &headSize));
    // Reads a big-endian signed 16-bit value at a byte offset of the head table, in thousandths;
    // 36 to 42 hold xMin, yMin, xMax, yMax, and a short table gives 0.
    const auto headShort = [&](unsigned at) {
        return at + 2 <= headSize ? double(qint16(quint16(head[at] << 8 | head[at + 1]))) * 1000 / font.upem
                                  : 0.0;
    };
    const double bbox[4] = { headShort(36), headShort(38), headShort(40), headShort(42) };
    hb_blob_destroy(headBlob);

    // The Type0 font uses the number reserved in addFont; the four objects it leads to are
    // reserved here.
    const int type0 = font.object;
    const int cidFont = out.reserve();
    const int descriptor = out.reserve();
    const int programObject = out.reserve();
    const int toUnicode = out.reserve();

    Bytes b;
    // Identity-H makes each two-byte code in the content streams the CID directly.
    b << "<</Type/Font/Subtype/Type0/BaseFont/" << baseFont << "/Encoding/Identity-H/DescendantFonts[";
    b.ref(cidFont) << "]/ToUnicode ";
    b.ref(toUnicode) << ">>";
    out.object(type0, b.data());

    b.clear();
    b << "<</Type/Font/Subtype/" << (font.cff ? "CIDFontType0" : "CIDFontType2") << "/BaseFont/" << baseFont
      << "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>/FontDescriptor ";
    b.ref(descriptor);
    // Because glyph ids were retained, a TrueType CID equals its glyph id.
    if (!font.cff)
        b << "/CIDToGIDMap/Identity";
    // Consecutive ids share one entry: glyphs 3, 4, 5, 9 give "3[w3 w4 w5]9[w9]"; DW 0 gives
    // unlisted glyphs no width.
    b << "/DW 0/W[";
    for (size_t i = 0; i < glyphs.size();) {
        size_t j = i;
        b << int(glyphs[i]) << '[';
        do {
            if (j > i)
                b << ' ';
            b << font.width(glyphs[j]);
            ++j;
        } while (j < glyphs.size() && glyphs[j] == glyphs[j - 1] + 1);
        b << ']';
        i = j;
    }
    b << "]>>";
    out.object(cidFont, b.data());

    b.clear();
    b << "<</Type/FontDescriptor/FontName/" << baseFont << "/Flags 4/FontBBox[";
    b.num(bbox[0]).num(bbox[1]).num(bbox[2])
        << bbox[3] << "]/ItalicAngle " << italicAngle << "/Ascent " << ascent << "/Descent " << descent
        << "/CapHeight " << capHeight << "/StemV 80/" << (font.cff ? "FontFile3 " : "FontFile2 ");
    b.ref(programObject) << ">>";
    out.object(descriptor, b.data());

    // A CFF program goes in as an OpenType stream; a TrueType one carries its uncompressed length
    // in Length1.
    out.stream(programObject,
        font.cff ? QByteArray("/Subtype/OpenType") : "/Length1 " + QByteArray::number(program.size()),
        program);

    // ToUnicode: the lowest character of the font's own map that gives each glyph.
    std::vector<uint> unicodeOf(font.used.size(), 0);
    hb_set_t* unicodes = hb_set_create();
    hb_face_collect_unicodes(font.face, unicodes);
    hb_codepoint_t u = HB_SET_VALUE_INVALID;
    while (hb_set_next(unicodes, &u)) {
        hb_codepoint_t g = 0;
        if (hb_font_get_nominal_glyph(font.hbFont, u, &g) && g < unicodeOf.size() && font.used[g]
            && !unicodeOf[g])
            unicodeOf[g] = u;
    }
    hb_set_destroy(unicodes);
    Bytes map;
    map << "/CIDInit/ProcSet findresource begin\n12 dict begin\nbegincmap\n"
           "/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>def\n"
           "/CMapName/Adobe-Identity-UCS def\n/CMapType 2 def\n"
           "1 begincodespacerange\n<0000><FFFF>\nendcodespacerange\n";
    std::vector<quint16> mapped;
    for (quint16 g : glyphs)
        if (unicodeOf[g])
            mapped.push_back(g);
    // Mappings go in blocks of at most 100: 250 mapped glyphs give blocks of 100, 100 and 50.
    for (size_t i = 0; i < mapped.size(); i += 100) {
        const size_t n = std::min<size_t>(100, mapped.size() - i);
        map << int(n) << " beginbfchar\n";
        for (size_t k = i; k < i + n; ++k)
            map << '<' << glyphHex(mapped[k]) << "><" << utf16Hex(unicodeOf[mapped[k]]) << ">\n";
        map << "endbfchar\n";
    }
    map << "endcmap\nCMapName currentdict/CMap defineresource pop\nend\nend\n";
    // The map stream has no dictionary entries of its own beyond those the writer adds.
    out.stream(toUnicode, {}, map.data());
}

} // namespace Qelvo::Pdf
