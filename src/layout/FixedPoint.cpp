#include "layout/FixedPoint.h"

#include <cmath>

namespace Qelvo {

qint64 divideHalfEven(qint64 value, qint64 divisor)
{
    qint64 q = value / divisor;
    qint64 r = value % divisor;
    if (r < 0) {
        r += divisor;
        --q;
    }
    const qint64 twice = 2 * r;
    if (twice > divisor || (twice == divisor && (q & 1)))
        ++q;
    return q;
}

Fixed4 Fixed4::fromDouble(double value)
{
    // Through the shortest decimal text of the double, so 0.05 is the decimal
    // 0.05 and not the binary value just below it.
    const QString text = QString::number(value, 'f', 8);
    const qsizetype dot = text.indexOf(u'.');
    const bool negative = text.startsWith(u'-');
    const qint64 whole = text.left(dot).toLongLong();
    const qint64 frac = text.mid(dot + 1).toLongLong(); // 8 digits
    qint64 scaled = std::llabs(whole) * 100000000 + frac;
    scaled = divideHalfEven(scaled, 10000);
    return Fixed4(negative ? -scaled : scaled);
}

Fixed4 Fixed4::cmToUnits() const
{
    // raw (1e-4) * 377953 (1e-4) gives 1e-8 units; back to 1e-4, ties to even.
    return Fixed4(divideHalfEven(m_raw * 377953, 10000));
}

} // namespace Qelvo
