#pragma once

#include <QByteArray>
#include <QHash>
#include <QRawFont>
#include <QString>

#include <memory>
#include <vector>

namespace Qelvo::Pdf {

class ObjectWriter;

/**
 * The fonts of one PDF file. Texts arrive as glyph ids of the fonts Qt
 * shaped them with; each font is written once, at the end, as a composite
 * (CID) font with Identity-H encoding: a text's codes are its glyph ids, so
 * pages can be written before the set of glyphs is known. The font program
 * is the subset of the glyphs used (HarfBuzz's subsetter, glyph ids kept,
 * hinting dropped), with a ToUnicode map that gives each glyph the lowest
 * character that maps to it, as Qt's own writer does, so copying text and
 * pdftotext read what the report printed.
 */
class FontSet
{
public:
    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    /** The font of \a raw (by family and style), added on first use; its object is reserved in \a out. */
    int fontFor(const QRawFont& raw, ObjectWriter& out);
    /** The reserved object number of font \a font. */
    int objectId(int font) const;
    /** Notes the glyphs a text uses. */
    void use(int font, const quint16* glyphs, qsizetype count);
    /** The width of \a glyph in thousandths of the font size (as written in /W). */
    double width(int font, quint16 glyph) const;
    /** Writes every font: the subset program, its widths, descriptor and ToUnicode map. */
    void writeAll(ObjectWriter& out);

private:
    struct Font;
    int addFont(const QRawFont& raw, ObjectWriter& out);
    void write(Font& font, ObjectWriter& out);

    std::vector<std::unique_ptr<Font>> m_fonts;
    QHash<QString, int> m_byKey; // by family and style: one program for every size
    QHash<QRawFont, int> m_byRawFont;
};

} // namespace Qelvo::Pdf
