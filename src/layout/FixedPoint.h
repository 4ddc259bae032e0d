#pragma once

#include <QString>
#include <QtGlobal>

namespace Qelvo {

/**
 * A length with four decimals: a signed 64-bit count of ten-thousandths.
 * Conversions take the nearest ten-thousandth, ties to the even one, so the
 * layout's geometry is exact and the same on every machine.
 */
class Fixed4
{
public:
    constexpr Fixed4() = default;
    static constexpr Fixed4 fromRaw(qint64 raw) { return Fixed4(raw); }
    static Fixed4 fromDouble(double value);

    /** Centimetres to report units (1 cm = 37.7953), taken to four decimals. */
    Fixed4 cmToUnits() const;

    constexpr qint64 raw() const { return m_raw; }
    constexpr double toDouble() const { return double(m_raw) / 10000.0; }
    constexpr bool isPositive() const { return m_raw > 0; }

    friend constexpr Fixed4 operator+(Fixed4 a, Fixed4 b) { return Fixed4(a.m_raw + b.m_raw); }
    friend constexpr Fixed4 operator*(Fixed4 a, int k) { return Fixed4(a.m_raw * k); }
    Fixed4& operator+=(Fixed4 b)
    {
        m_raw += b.m_raw;
        return *this;
    }
    friend constexpr bool operator==(Fixed4 a, Fixed4 b) = default;

private:
    constexpr explicit Fixed4(qint64 raw)
        : m_raw(raw)
    {
    }
    qint64 m_raw = 0;
};

/** Divides by a power of ten with round half to even. */
qint64 divideHalfEven(qint64 value, qint64 divisor);

} // namespace Qelvo
