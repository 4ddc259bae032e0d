#pragma once

#include <QString>

namespace Qelvo {

/**
 * 1-based position of the last occurrence of \a sub in \a text, case-sensitive;
 * 0 when it does not occur or \a sub is empty.
 */
int LastPos(const QString& sub, const QString& text);

/**
 * An id read as text: NULL, empty or not a number all mean "none" (0), as the
 * catalogue reads its parent and repository ids. \a isNumber tells which it was.
 */
qint32 integerOrZero(const QString& text, bool* isNumber = nullptr);

} // namespace Qelvo
