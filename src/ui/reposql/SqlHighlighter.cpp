/*
 * Colours SQL one line at a time. A block state carries an open block comment or single-quoted
 * string over to the next line. A marker line takes its format for the whole line, unless it lies
 * inside such a carried comment or string. Other lines get keywords and numbers by regular
 * expression first. A left-to-right scan then paints strings, quoted names and comments over them.
 * A "FILTRO:" text gives the filter format to a line comment, or to the whole line when the scan
 * reaches its end.
 */
#include "ui/reposql/SqlHighlighter.h"

namespace Qelvo::Ui {

namespace {
// Joined into one case-insensitive alternation between word boundaries, so "SELECTED" or "ORDERS"
// is not coloured; a keyword added here is coloured everywhere.
const char* const kKeywords[] = {
    "ADD",
    "ALL",
    "ALTER",
    "AND",
    "AS",
    "ASC",
    "AVG",
    "BETWEEN",
    "BY",
    "CASE",
    "CAST",
    "COALESCE",
    "COUNT",
    "CREATE",
    "CROSS",
    "DELETE",
    "DESC",
    "DISTINCT",
    "DROP",
    "ELSE",
    "END",
    "EXISTS",
    "FIRST",
    "FROM",
    "FULL",
    "GROUP",
    "HAVING",
    "IN",
    "INNER",
    "INSERT",
    "INTO",
    "IS",
    "JOIN",
    "LEFT",
    "LIKE",
    "LIMIT",
    "MAX",
    "MIN",
    "NOT",
    "NULL",
    "OFFSET",
    "ON",
    "OR",
    "ORDER",
    "OUTER",
    "RIGHT",
    "ROWS",
    "SELECT",
    "SET",
    "SKIP",
    "SUM",
    "TABLE",
    "THEN",
    "UNION",
    "UPDATE",
    "USING",
    "VALUES",
    "VIEW",
    "WHEN",
    "WHERE",
    "WITH",
};

// Italic is set either way; bold is only ever switched on.
QTextCharFormat charFormat(const QColor& colour, bool bold = false, bool italic = false)
{
    QTextCharFormat f;
    f.setForeground(colour);
    if (bold)
        f.setFontWeight(QFont::Bold);
    f.setFontItalic(italic);
    return f;
}

/** A line the wizard reads: "-- WHERE" / "-- ORDER BY" markers. */
bool isMarkerLine(const QString& text)
{
    // Spaces around the line and letter case don't matter, but "--WHERE" without the space is not
    // a marker.
    const QString t = text.trimmed().toUpper();
    return t == QLatin1String("-- WHERE") || t == QLatin1String("-- ORDER BY");
}
} // namespace

SqlHighlighter::SqlHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document)
{
    QStringList words;
    for (const char* word : kKeywords)
        words << QString::fromLatin1(word);
    m_keywords = QRegularExpression(
        QStringLiteral("\\b(?:%1)\\b").arg(words.join(u'|')), QRegularExpression::CaseInsensitiveOption);
    // Integers or decimals with word boundaries, so "3.14" is one number but the 1 in "col1" is
    // not.
    m_numbers = QRegularExpression(QStringLiteral("\\b\\d+(?:\\.\\d+)?\\b"));
    m_keyword = charFormat(QColor(0x00, 0x33, 0x99), true);
    m_number = charFormat(QColor(0x09, 0x86, 0x58));
    m_string = charFormat(QColor(0xA3, 0x15, 0x15));
    m_quotedName = charFormat(QColor(0x80, 0x40, 0x00));
    m_comment = charFormat(QColor(0x6A, 0x73, 0x7D), false, true);
    m_marker = charFormat(QColor(0xB0, 0x00, 0x80), true);
    m_marker.setBackground(QColor(0xFC, 0xEE, 0xF8));
    m_filter = charFormat(QColor(0x00, 0x6E, 0x7F), true);
    m_filter.setBackground(QColor(0xE6, 0xF6, 0xF8));
}

void SqlHighlighter::highlightBlock(const QString& text)
{
    // Normal unless the line ends inside a block comment or a single-quoted string; the next line
    // reads this through previousBlockState().
    setCurrentBlockState(Normal);
    if (previousBlockState() != InBlockComment && previousBlockState() != InString) {
        if (isMarkerLine(text)) {
            setFormat(0, int(text.size()), m_marker);
            return;
        }
    }

    // Keywords and numbers first; strings and comments then paint over them.
    for (auto it = m_keywords.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        setFormat(int(m.capturedStart()), int(m.capturedLength()), m_keyword);
    }
    for (auto it = m_numbers.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        setFormat(int(m.capturedStart()), int(m.capturedLength()), m_number);
    }

    const int size = int(text.size());
    int i = 0;
    // For a string, a doubled quote is skipped: in "it''s done' x" the quote at 2 is followed by
    // another, so the search resumes at 4, finds 10, and the scan continues at 11.
    if (previousBlockState() == InBlockComment || previousBlockState() == InString) {
        const bool comment = previousBlockState() == InBlockComment;
        int end = comment ? int(text.indexOf(QLatin1String("*/"))) : int(text.indexOf(u'\''));
        while (!comment && end >= 0 && end + 1 < size && text.at(end + 1) == u'\'')
            end = int(text.indexOf(u'\'', end + 2));
        // No closing mark: the whole line keeps the carried format and passes the same state on.
        if (end < 0) {
            setFormat(0, size, comment ? m_comment : m_string);
            setCurrentBlockState(previousBlockState());
            return;
        }
        i = end + (comment ? 2 : 1);
        setFormat(0, i, comment ? m_comment : m_string);
    }
    while (i < size) {
        const QChar c = text.at(i);
        // A line comment runs to the end of the line; a "FILTRO:" after the dashes gives it the
        // filter format instead.
        if (c == u'-' && i + 1 < size && text.at(i + 1) == u'-') {
            const bool filter = text.mid(i).contains(QLatin1String("FILTRO:"), Qt::CaseInsensitive);
            setFormat(i, size - i, filter ? m_filter : m_comment);
            return;
        }
        if (c == u'/' && i + 1 < size && text.at(i + 1) == u'*') {
            const int end = int(text.indexOf(QLatin1String("*/"), i + 2));
            if (end < 0) {
                setFormat(i, size - i, m_comment);
                setCurrentBlockState(InBlockComment);
                return;
            }
            setFormat(i, end + 2 - i, m_comment);
            i = end + 2;
            continue;
        }
        // Only a single-quoted string carries over to the next line; an unclosed double-quoted
        // name colours to the end of its own line only.
        if (c == u'\'' || c == u'"') {
            // '' inside a string is a quote, not its end.
            int end = int(text.indexOf(c, i + 1));
            while (end >= 0 && end + 1 < size && text.at(end + 1) == c)
                end = int(text.indexOf(c, end + 2));
            if (end < 0) {
                setFormat(i, size - i, c == u'\'' ? m_string : m_quotedName);
                if (c == u'\'')
                    setCurrentBlockState(InString);
                return;
            }
            setFormat(i, end + 1 - i, c == u'\'' ? m_string : m_quotedName);
            i = end + 1;
            continue;
        }
        ++i;
    }
    // A line that declares a filter field outside a comment also stands out.
    if (text.contains(QLatin1String("FILTRO:"), Qt::CaseInsensitive))
        setFormat(0, size, m_filter);
}

} // namespace Qelvo::Ui

#include "moc_SqlHighlighter.cpp"
