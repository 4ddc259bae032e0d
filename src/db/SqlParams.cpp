/*
 * Rewrites an SQL text with named parameters into positional "?" form in one left-to-right pass.
 * Quoted runs and comments are copied through whole, so a colon inside them never starts a
 * parameter. Everything else is copied one character at a time until a colon followed by name
 * characters turns up. That name is recorded with its position and replaced by "?".
 */
#include "db/SqlParams.h"

namespace Qelvo {

static bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

ParsedSql parseNamedParameters(const QString& sql)
{
    ParsedSql result;
    result.positional.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"' || c == u'`') {
            // Copy a quoted run whole; a doubled quote stays inside it.
            const QChar quote = c;
            result.positional += c;
            ++i;
            while (i < n) {
                result.positional += sql.at(i);
                if (sql.at(i) == quote) {
                    // A doubled quote, as in 'it''s', is an escaped quote: both are copied and the
                    // run goes on. A quote that is never closed takes the rest of the text.
                    if (i + 1 < n && sql.at(i + 1) == quote) {
                        result.positional += sql.at(i + 1);
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            continue;
        }
        if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            // A line comment runs up to the newline, which the next pass copies; with no newline
            // it runs to the end.
            const qsizetype end = sql.indexOf(u'\n', i);
            const qsizetype stop = end < 0 ? n : end;
            result.positional += QStringView(sql).mid(i, stop - i);
            i = stop;
            continue;
        }
        if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            // An unclosed block comment takes the rest of the text.
            const qsizetype stop = end < 0 ? n : end + 2;
            result.positional += QStringView(sql).mid(i, stop - i);
            i = stop;
            continue;
        }
        if (c == u':') {
            // "::" is copied whole so that its second colon is not read as a parameter, as in
            // x::int.
            if (i + 1 < n && sql.at(i + 1) == u':') {
                result.positional += QLatin1String("::");
                i += 2;
                continue;
            }
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql.at(j)))
                ++j;
            if (j > i + 1) {
                result.names << sql.mid(i + 1, j - i - 1);
                // Offsets index the input, not the positional text: "a = :id" gives name "id",
                // offset 4 and "a = ?".
                result.offsets << i;
                result.positional += u'?';
                i = j;
                continue;
            }
        }
        // A colon with no name after it falls through here and is kept as written.
        result.positional += c;
        ++i;
    }
    return result;
}

} // namespace Qelvo
