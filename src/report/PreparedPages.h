#pragma once

#include "report/HtmlText.h"
#include "report/ReportTypes.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

#include <iterator>
#include <optional>
#include <vector>

namespace Qelvo {

/** How a prepared object is drawn; shared by every object printed from the same design object. */
struct PreparedStyle
{
    int font = 0; // index into PreparedPages::font()
    QColor fill; // invalid: no fill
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
 * texts are laid out again when drawn. This is the value form in which
 * objects are added to and read from a page; the page stores them compactly.
 */
struct PreparedObject
{
    QRectF rect;
    QString text; // without tags; lines separated by "\n"
    QString name; // the design object it was printed from
    QList<TextRun> runs; // empty for text without tags
    int style = 0; // index into PreparedPages::style()
    bool singleLine = true;
    QPointF textPos;
};

/**
 * The objects of one page, stored compactly: a large report holds thousands
 * of pages of some hundred objects each. Geometry is kept as float (report
 * units up to a few thousand: a ten-thousandth of a unit is still exact
 * enough), the texts of the page in one buffer (one byte a character when the
 * text is Latin-1, as Portuguese text and numbers are; UTF-16 otherwise), the
 * design object names in a small table per page, and tag runs (rare) beside
 * the objects. Reading an object gives it back in value form.
 */
class PreparedObjects
{
public:
    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = PreparedObject;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = PreparedObject;

        const_iterator(const PreparedObjects* list, size_t index)
            : m_list(list)
            , m_index(index)
        {
        }
        PreparedObject operator*() const { return m_list->at(m_index); }
        const_iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return m_index == other.m_index; }

    private:
        const PreparedObjects* m_list;
        size_t m_index;
    };

    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    const_iterator begin() const { return { this, 0 }; }
    const_iterator end() const { return { this, m_items.size() }; }

    void push_back(const PreparedObject& object);
    PreparedObject at(size_t index) const;
    PreparedObject operator[](size_t index) const { return at(index); }
    /** Replaces an object (a text finished once the pages are counted). */
    void replace(size_t index, const PreparedObject& object);

    // Cheap reads for drawing and searching, without building the value form.
    QRectF rect(size_t index) const;
    int style(size_t index) const { return m_items[index].style; }
    bool singleLine(size_t index) const { return m_items[index].singleLine; }
    QPointF textPos(size_t index) const { return { m_items[index].textX, m_items[index].textY }; }
    QString text(size_t index) const;
    bool hasText(size_t index) const { return m_items[index].textLength > 0; }
    QList<TextRun> runs(size_t index) const;

    /** Room for a page like the one before: no regrowth while it fills. */
    void reserveLike(const PreparedObjects& other);
    /** Removes every object, keeping the room they took. */
    void clear();
    /** Gives back the room kept for growth once the page is complete. */
    void squeeze();

    /** Bytes held, for measuring. */
    size_t memoryUse() const;

private:
    struct Item // 36 bytes
    {
        float x = 0, y = 0, width = 0, height = 0;
        float textX = 0, textY = 0;
        quint32 textOffset = 0; // bytes into m_texts
        quint32 textLength : 30 = 0; // characters
        quint32 wide : 1 = 0; // UTF-16, not Latin-1
        quint32 singleLine : 1 = 1;
        quint16 style = 0;
        quint16 name = 0; // index into m_names
    };
    Item encode(size_t index, const PreparedObject& object);
    quint16 nameIndex(const QString& name);

    std::vector<Item> m_items;
    QByteArray m_texts;
    QStringList m_names;
    std::vector<std::pair<size_t, QList<TextRun>>> m_runs; // by object index, ascending; tagged texts only
};

struct PreparedPage
{
    QSizeF size; // report units
    PreparedObjects objects;
    /**
     * Texts that print the page count, when the pages are handed to a sink as
     * they are completed (PageSink): finished at the end of the run and drawn
     * after the page's other objects. Otherwise they are among the objects.
     */
    PreparedObjects late;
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
    /** Adds a page; the page before it is complete and gives back its spare room. */
    PreparedPage& addPage(const QSizeF& size);
    /** Gives back the spare room of the last page (the run is over). */
    void squeeze();
    /** Drops the objects of a page handed to a sink; its size and late objects stay. */
    void release(int index);

    int fontIndex(const TfrxFont& font);
    const TfrxFont& font(int index) const { return m_fonts.at(size_t(index)); }
    int fontCount() const { return int(m_fonts.size()); }
    int styleIndex(const PreparedStyle& style);
    const PreparedStyle& style(int index) const { return m_styles.at(size_t(index)); }
    int styleCount() const { return int(m_styles.size()); }

    /** The texts of one page in printing order, one per line (find, tests). */
    QString pageText(int index) const;

    /**
     * A stable text form of every page: each object with its name, rectangle
     * rounded to 0.1 unit, style and text. Golden tests compare it.
     */
    QString dump() const;

    /** Bytes held by the pages, for measuring. */
    size_t memoryUse() const;

    /**
     * What the preparation found that the pages cannot show by themselves (a
     * chart value that is no finite number), one line each, each line once.
     */
    const QStringList& notices() const { return m_notices; }
    void addNotice(const QString& notice)
    {
        if (!m_notices.contains(notice))
            m_notices << notice;
    }

private:
    std::vector<PreparedPage> m_pages;
    std::vector<TfrxFont> m_fonts;
    std::vector<PreparedStyle> m_styles;
    std::optional<PreparedObjects> m_spare; // a released page's room, for the next page
    QStringList m_notices;
};

} // namespace Qelvo
