#pragma once

#include "report/ReportTypes.h"

#include <QDateTime>
#include <QVariant>

namespace Qelvo {

/**
 * Turns one expression value into text by a text object's display format.
 * `fieldText` is the data layer's own text for a value that is a bare data
 * field; fkText prefers it, so text objects print fields as the data layer
 * shows them.
 */
QString formatValue(
    const QVariant& value, const TfrxDisplayFormat& format, const QString* fieldText = nullptr);

/**
 * Delphi-style number format: "%2.2n" gives 1.234,56 with "," and ".";
 * "%2.0n" gives 1.235. Supports the n, f, d, m, g and e conversions with
 * width and precision; other text in the format is kept. An empty separator
 * means the process locale's. A width or precision above kMaxFormatDigits
 * raises Error (the band evaluator names the object).
 */
constexpr int kMaxFormatDigits = 64;
QString formatNumber(double value, const QString& formatStr, const QString& decimalSeparator,
    const QString& thousandSeparator);

/**
 * How a number that is not finite reads wherever a value is written: "∞",
 * "-∞" or "NaN" (the C library's "inf" reads as a word to no one).
 */
QString nonFiniteText(double value);

/** Delphi-style date pattern: dd/mm/yyyy, hh:nn:ss, mmm ... ("m" after "h" means minutes). */
QString formatDateTime(const QDateTime& value, const QString& pattern);

} // namespace Qelvo
