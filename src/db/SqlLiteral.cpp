#include "db/SqlLiteral.h"

namespace Qelvo {

QString quotedLiteral(const QString& text, TServerKind kind)
{
    QString result;
    result.reserve(text.size() + 8);
    result += u'\'';
    for (const QChar c : text) {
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
