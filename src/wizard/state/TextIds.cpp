/*
 * Two text helpers: LastPos gives a 1-based position, 0 meaning none, and integerOrZero reads ids
 * leniently.
 */
#include "wizard/state/TextIds.h"

namespace Qelvo {

int LastPos(const QString& sub, const QString& text)
{
    if (sub.isEmpty())
        return 0;
    const qsizetype i = text.lastIndexOf(sub);
    // For example, "b" in "abcb" is at index 3, so this returns 4.
    return i < 0 ? 0 : int(i) + 1;
}

qint32 integerOrZero(const QString& text, bool* isNumber)
{
    bool ok = false;
    const qint32 value = text.trimmed().toInt(&ok);
    if (isNumber)
        *isNumber = ok;
    return ok ? value : 0;
}

} // namespace Qelvo
