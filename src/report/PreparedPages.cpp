/*
 * Stores prepared pages compactly and gives back their objects in value form. Each object is
 * packed into a fixed-size Item whose text lives in one shared byte buffer per page, with tag runs
 * kept in a sorted side list. PreparedPages appends pages, keeps one shared table each of fonts
 * and styles that objects refer to by index, and reuses the room of a page released to a sink for
 * the next page it adds. pageText and dump read everything back through the same accessors that
 * drawing uses.
 */
#include "report/PreparedPages.h"

#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Qelvo {

// ---- PreparedObjects ----------------------------------------------------------

quint16 PreparedObjects::nameIndex(const QString& name)
{
    // A page prints objects of a few design objects over and over: the last
    // names are the likely ones.
    for (qsizetype i = m_names.size() - 1; i >= 0; --i)
        if (m_names[i] == name)
            return quint16(i);
    if (m_names.size() >= 0xFFFF)
        return 0xFFFF; // more names than a page can tell apart: the rest read without a name
    m_names.append(name);
    return quint16(m_names.size() - 1);
}

// Also files the object's runs under index, so push_back and replace must pass the index the Item
// will sit at.
PreparedObjects::Item PreparedObjects::encode(size_t index, const PreparedObject& o)
{
    Item item;
    item.x = float(o.rect.x());
    item.y = float(o.rect.y());
    item.width = float(o.rect.width());
    item.height = float(o.rect.height());
    item.textX = float(o.textPos.x());
    item.textY = float(o.textPos.y());
    item.style = quint16(o.style);
    item.name = nameIndex(o.name);
    item.singleLine = o.singleLine;
    if (!o.text.isEmpty()) {
        const qsizetype length = o.text.size();
        item.textLength = quint32(length);
        // One character above U+00FF makes the whole text UTF-16: "Ação" stays Latin-1 at 4 bytes,
        // while "€5" takes 4 bytes as UTF-16.
        item.wide = std::any_of(o.text.cbegin(), o.text.cend(), [](QChar c) { return c.unicode() > 0xFF; });
        // textOffset counts bytes, not characters. An empty text keeps offset 0 and length 0, and
        // hasText reports it as having none.
        item.textOffset = quint32(m_texts.size());
        m_texts.resize(m_texts.size() + (item.wide ? 2 * length : length));
        char* out = m_texts.data() + item.textOffset;
        if (item.wide) {
            std::memcpy(out, o.text.constData(), size_t(2 * length));
        } else {
            for (QChar c : o.text)
                *out++ = char(c.unicode());
        }
    }
    // m_runs stays sorted by index, so one binary search finds the entry to update, insert or
    // erase. An object replaced by one without runs loses its old entry.
    const auto at = std::lower_bound(
        m_runs.begin(), m_runs.end(), index, [](const auto& entry, size_t i) { return entry.first < i; });
    const bool had = at != m_runs.end() && at->first == index;
    if (o.runs.isEmpty()) {
        if (had)
            m_runs.erase(at);
    } else if (had) {
        at->second = o.runs;
    } else {
        m_runs.insert(at, { index, o.runs });
    }
    return item;
}

void PreparedObjects::push_back(const PreparedObject& object)
{
    // The new item's index is the current size, so runs added by push_back land at the end of
    // m_runs.
    m_items.push_back(encode(m_items.size(), object));
}

void PreparedObjects::replace(size_t index, const PreparedObject& object)
{
    // The old text stays in the buffer unused: only page-number texts are
    // replaced, a few per page.
    m_items.at(index) = encode(index, object);
}

QRectF PreparedObjects::rect(size_t index) const
{
    const Item& item = m_items[index];
    return QRectF(item.x, item.y, item.width, item.height);
}

QString PreparedObjects::text(size_t index) const
{
    const Item& item = m_items[index];
    const char* in = m_texts.constData() + item.textOffset;
    if (!item.wide)
        return QString::fromLatin1(in, qsizetype(item.textLength));
    // A wide text is copied back byte for byte from the UTF-16 it was stored as, so it needs no
    // conversion.
    QString text(qsizetype(item.textLength), Qt::Uninitialized);
    std::memcpy(text.data(), in, size_t(2 * item.textLength));
    return text;
}

QList<TextRun> PreparedObjects::runs(size_t index) const
{
    const auto at = std::lower_bound(
        m_runs.begin(), m_runs.end(), index, [](const auto& entry, size_t i) { return entry.first < i; });
    return at != m_runs.end() && at->first == index ? at->second : QList<TextRun>();
}

PreparedObject PreparedObjects::at(size_t index) const
{
    const Item& item = m_items.at(index);
    PreparedObject o;
    o.rect = rect(index);
    o.text = text(index);
    // value() gives an empty name for an index past the table, which is what the 0xFFFF overflow
    // index reads as.
    o.name = m_names.value(item.name);
    o.runs = runs(index);
    o.style = item.style;
    o.singleLine = item.singleLine;
    o.textPos = textPos(index);
    return o;
}

void PreparedObjects::reserveLike(const PreparedObjects& other)
{
    m_items.reserve(other.m_items.size());
    m_texts.reserve(other.m_texts.size());
}

void PreparedObjects::clear()
{
    // Emptied, not freed: the room is reused by the next page.
    m_items.clear();
    // resize(0) empties the buffer while keeping the room it already holds.
    m_texts.resize(0);
    m_names.resize(0);
    m_runs.clear();
}

void PreparedObjects::squeeze()
{
    m_items.shrink_to_fit();
    m_texts.squeeze();
    m_names.squeeze();
}

size_t PreparedObjects::memoryUse() const
{
    return sizeof(*this) + m_items.capacity() * sizeof(Item) + size_t(m_texts.capacity())
        + size_t(m_names.capacity()) * sizeof(QString) + m_runs.capacity() * sizeof(m_runs.front());
}

// ---- PreparedPages ---------------------------------------------------------------

PreparedPage& PreparedPages::addPage(const QSizeF& size)
{
    // Runs before push_back, so back() is still the page just completed and only that page gives
    // back its growth room.
    squeeze();
    m_pages.push_back(PreparedPage { size, {}, {} });
    // A page handed to a sink left its emptied storage here; taking it over avoids a fresh
    // allocation. Without it, the new page reserves as much as the page before it.
    if (m_spare) {
        m_pages.back().objects = std::move(*m_spare);
        m_spare.reset();
    } else if (m_pages.size() > 1) {
        m_pages.back().objects.reserveLike(m_pages[m_pages.size() - 2].objects);
    }
    return m_pages.back();
}

void PreparedPages::release(int index)
{
    PreparedObjects& objects = m_pages.at(size_t(index)).objects;
    objects.clear();
    // The page keeps a fresh empty object list rather than a moved-from one. Its size and late
    // objects stay as they are.
    m_spare = std::move(objects);
    objects = {};
}

void PreparedPages::squeeze()
{
    if (!m_pages.empty())
        m_pages.back().objects.squeeze();
}

size_t PreparedPages::memoryUse() const
{
    size_t bytes = m_pages.capacity() * sizeof(PreparedPage);
    for (const PreparedPage& page : m_pages)
        bytes += page.objects.memoryUse() + page.late.memoryUse() - 2 * sizeof(PreparedObjects);
    return bytes;
}

int PreparedPages::fontIndex(const TfrxFont& font)
{
    // A linear search with equality, so equal fonts share one index. Indices stay valid because
    // entries are only ever appended.
    const auto it = std::find(m_fonts.begin(), m_fonts.end(), font);
    if (it != m_fonts.end())
        return int(it - m_fonts.begin());
    m_fonts.push_back(font);
    return int(m_fonts.size() - 1);
}

int PreparedPages::styleIndex(const PreparedStyle& style)
{
    const auto it = std::find(m_styles.begin(), m_styles.end(), style);
    if (it != m_styles.end())
        return int(it - m_styles.begin());
    m_styles.push_back(style);
    return int(m_styles.size() - 1);
}

QString PreparedPages::pageText(int index) const
{
    QStringList lines;
    const PreparedObjects& objects = page(index).objects;
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects.hasText(i))
            lines << objects.text(i);
    return lines.join(u'\n');
}

static QString num(double v)
{
    // Rounds to one decimal so that float storage noise does not change the dump: 12.345 becomes
    // 12.3.
    return QString::number(std::round(v * 10) / 10, 'f', 1);
}

static QString fontText(const TfrxFont& font)
{
    QString style;
    if (font.Style & fsBold)
        style += u'B';
    if (font.Style & fsItalic)
        style += u'I';
    if (font.Style & fsUnderline)
        style += u'U';
    // For example "Arial 10 BI"; a plain font gives "Arial 10" with no trailing space.
    return QStringLiteral("%1 %2%3").arg(
        font.Name, QString::number(font.Size), style.isEmpty() ? QString() : u' ' + style);
}

QString PreparedPages::dump() const
{
    QString out;
    QTextStream s(&out);
    for (int p = 0; p < count(); ++p) {
        const PreparedPage& pg = page(p);
        s << "page " << (p + 1) << " " << num(pg.size.width()) << "x" << num(pg.size.height()) << "\n";
        for (const PreparedObject& o : pg.objects) {
            const PreparedStyle& st = style(o.style);
            s << "  " << o.name << " " << num(o.rect.x()) << "," << num(o.rect.y()) << " "
              << num(o.rect.width()) << "x" << num(o.rect.height());
            if (st.frame.Typ)
                s << " frame=" << st.frame.Typ << "/" << int(st.frame.Style);
            if (st.fill.isValid())
                s << " fill=" << st.fill.name();
            if (!o.text.isEmpty()) {
                s << " [" << fontText(font(st.font));
                if (st.hAlign != haLeft)
                    s << (st.hAlign == haRight ? " right" : st.hAlign == haCenter ? " center" : " block");
                s << "]";
                QString text = o.text;
                // Newlines are escaped so that each object stays on one dump line.
                text.replace(u'\n', QStringLiteral("\\n"));
                s << " \"" << text << "\"";
                // Runs with neither extra style nor their own colour change nothing drawn, so they
                // are left out of the dump.
                for (const TextRun& run : o.runs)
                    if (run.style || run.color.isValid())
                        s << " <" << run.start << "+" << run.length << " s" << run.style
                          << (run.color.isValid() ? u' ' + run.color.name() : QString()) << ">";
            }
            s << "\n";
        }
    }
    return out;
}

} // namespace Qelvo
