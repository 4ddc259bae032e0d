#include "db/SqlLiteral.h"

namespace Qelvo {

QString quotedLiteral(const QString& text, TServerKind kind)
{
    QString result;
    result.reserve(text.size() + 8);
    result += u'\'';
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            result += c;
            result += text.at(++i);
            continue;
        }
        // A surrogate without its pair is no character. A UTF-16 reader may
        // pair it with what follows (SQLite does, with the closing quote),
        // and the rest of the value would be read as SQL.
        if (c.isSurrogate())
            c = QChar::ReplacementCharacter;
        if (c == u'\'')
            result += u'\'';
        else if (c == u'\\' && kind == skMySQL)
            result += u'\\';
        result += c;
    }
    result += u'\'';
    return result;
}

} // namespace Qelvo
