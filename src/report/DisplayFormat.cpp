/*
 * Formats report values for display according to a `TfrxDisplayFormat`. Numbers go through a
 * printf-like string of Delphi-style conversions (`%d`, `%e`, `%g`, `%n`, `%m`, `%f` with optional
 * `-`, width and precision). Dates go through a pattern of letter runs (`d`, `m`, `y`, `h`, `n`,
 * `s`, `z`), and booleans through a "false,true" pair of names. `formatValue` picks the path by
 * kind and falls back to the field's text, or `Expr::toText`, when the value does not suit the
 * kind. Non-finite numbers print as `NaN`, `∞` or `-∞`. A width or precision above
 * `kMaxFormatDigits` throws `Error`.
 */
#include "report/DisplayFormat.h"

#include "core/Errors.h"
#include "report/Expression.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Qelvo {

namespace {
struct DisplayFormatTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::DisplayFormat)
};
} // namespace

// Inserts the separator every three digits counted from the right: for "1234567", `lead` is 1, so
// separators go before indexes 1 and 4, giving "1.234.567" with ".". The `i > 0` test keeps a
// separator off the front when `lead` is 0, as in "123456" becoming "123.456".
static QString groupThousands(const QString& digits, const QString& separator)
{
    if (separator.isEmpty() || digits.size() <= 3)
        return digits;
    QString result;
    result.reserve(digits.size() + digits.size() / 3 * separator.size());
    const qsizetype lead = digits.size() % 3;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (i - lead) % 3 == 0)
            result += separator;
        result += digits[i];
    }
    return result;
}

// Meant for non-finite values only: any value that is not NaN gets an infinity sign, chosen by its
// sign.
QString nonFiniteText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    return value < 0 ? QStringLiteral(u"-∞") : QStringLiteral(u"∞");
}

// One conversion: %[-][width][.precision]type
static QString convert(
    double value, QChar type, int precision, const QString& decimalSep, const QString& thousandSep)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    // The body is built from the magnitude, so zero-padding and grouping touch digits only; the
    // sign is added at the end. For example, -5 with `%.3d` gives "005", then "-005".
    const bool negative = value < 0;
    const double magnitude = std::abs(value);
    QString body;
    switch (type.toLower().unicode()) {
    case 'd':
        // `d` rounds to the nearest integer; precision is a minimum digit count, padded with
        // zeros.
        body = QString::number(qint64(std::llround(magnitude)));
        if (precision > 0 && body.size() < precision)
            body = QString(precision - body.size(), u'0') + body;
        break;
    case 'e':
        body = QString::number(magnitude, 'e', precision < 0 ? 15 : precision);
        body.replace(u'.', decimalSep);
        break;
    case 'g':
        body = QString::number(magnitude, 'g', precision < 0 ? 15 : precision);
        body.replace(u'.', decimalSep);
        break;
    // Any other letter also lands here. It is fixed-point with 2 decimals by default, and every
    // type but `f` groups thousands: 1234.5 with `%n`, decimal "," and thousands "." gives
    // "1.234,50".
    default: { // n, m and f
        const QString fixed = QString::number(magnitude, 'f', precision < 0 ? 2 : precision);
        const qsizetype dot = fixed.indexOf(u'.');
        QString integer = dot < 0 ? fixed : fixed.left(dot);
        if (type.toLower() != u'f')
            integer = groupThousands(integer, thousandSep);
        body = dot < 0 ? integer : integer + decimalSep + fixed.mid(dot + 1);
        break;
    }
    }
    // "-0,00" reads as an error on a report: a value that rounds to zero has no sign.
    const bool allZero
        = std::all_of(body.begin(), body.end(), [](QChar c) { return !c.isDigit() || c == u'0'; });
    return negative && !allZero ? u'-' + body : body;
}

QString formatNumber(
    double value, const QString& formatStr, const QString& decimalSeparator, const QString& thousandSeparator)
{
    const QLocale locale;
    // Empty separators in the format fall back to those of the default `QLocale`.
    const QString decimalSep = decimalSeparator.isEmpty() ? locale.decimalPoint() : decimalSeparator;
    const QString thousandSep = thousandSeparator.isEmpty() ? locale.groupSeparator() : thousandSeparator;
    // With no format string the value is written as `%g` with 15 significant digits.
    if (formatStr.isEmpty())
        return convert(value, u'g', -1, decimalSep, thousandSep);

    QString result;
    qsizetype i = 0;
    const qsizetype n = formatStr.size();
    while (i < n) {
        const QChar c = formatStr[i];
        // Characters outside a conversion are copied as they are; `%%` writes one `%`.
        if (c != u'%') {
            result += c;
            ++i;
            continue;
        }
        if (i + 1 < n && formatStr[i + 1] == u'%') {
            result += u'%';
            i += 2;
            continue;
        }
        qsizetype j = i + 1;
        const bool leftAlign = j < n && formatStr[j] == u'-';
        if (leftAlign)
            ++j;
        // Reads a run of digits into `into`, which is 0 when there are none. It throws as soon as
        // the figure passes `kMaxFormatDigits`, before it can grow further.
        const auto readBounded = [&](int& into) {
            into = 0;
            while (j < n && formatStr[j].isDigit()) {
                into = into * 10 + formatStr[j++].digitValue();
                // A larger figure is a typing slip; honoured, it would pad or round into gigabytes.
                if (into > kMaxFormatDigits)
                    throw Error(DisplayFormatTexts::tr("O formato de exibição \"%1\" é inválido: largura e "
                                                       "precisão vão de 0 a %2.")
                                    .arg(formatStr, QString::number(kMaxFormatDigits)));
            }
        };
        // A precision of -1 means none was given, so `convert` uses its per-type default.
        int width = 0, precision = -1;
        readBounded(width);
        if (j < n && formatStr[j] == u'.') {
            ++j;
            readBounded(precision);
        }
        if (j >= n) { // a lone "%" at the end stays as it is
            result += formatStr.mid(i);
            break;
        }
        // Every conversion in the string formats the same value, and the letter after width and
        // precision is consumed whatever it is.
        QString piece = convert(value, formatStr[j], precision, decimalSep, thousandSep);
        // Padding only widens the piece; a longer piece is never cut.
        if (piece.size() < width) // Delphi pads to the width with blanks
            piece = leftAlign ? piece.leftJustified(width) : piece.rightJustified(width);
        result += piece;
        i = j + 1;
    }
    return result;
}

// Each run of one pattern letter is a field, compared without case; its length picks the form. The
// flag `afterHour` makes `m` or `mm` read as minutes right after an hour, so "hh:mm" gives minutes
// while "dd/mm" gives the month. Literal characters such as ":" never reach the reset below, so
// they keep the flag.
QString formatDateTime(const QDateTime& value, const QString& pattern)
{
    const QLocale locale;
    const QDate date = value.date();
    const QTime time = value.time();
    QString out;
    bool afterHour = false;
    qsizetype i = 0;
    const qsizetype n = pattern.size();
    const auto run = [&](QChar c) {
        qsizetype k = i;
        while (k < n && pattern[k].toLower() == c)
            ++k;
        return int(k - i);
    };
    while (i < n) {
        const QChar c = pattern[i];
        const QChar lower = c.toLower();
        // A quoted part is copied without its quotes; an unclosed quote takes the rest of the
        // pattern.
        if (c == u'"' || c == u'\'') {
            const qsizetype close = pattern.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? n : close;
            out += pattern.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        const int count = (lower == u'd' || lower == u'm' || lower == u'y' || lower == u'h' || lower == u'n'
                              || lower == u's' || lower == u'z')
            ? run(lower)
            : 0;
        if (count == 0) {
            out += c;
            ++i;
            continue;
        }
        const auto two = [](int v) { return QString::number(v).rightJustified(2, u'0'); };
        switch (lower.unicode()) {
        case 'd':
            // With `d`, one or two letters give the day number, three the short weekday name and
            // four or more the long one.
            out += count == 1 ? QString::number(date.day())
                : count == 2  ? two(date.day())
                : count == 3  ? locale.dayName(date.dayOfWeek(), QLocale::ShortFormat)
                              : locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
            break;
        case 'm':
            // Three or more `m` after an hour still give the month name.
            if (afterHour && count <= 2) {
                out += count == 1 ? QString::number(time.minute()) : two(time.minute());
                afterHour = false;
            } else {
                out += count == 1 ? QString::number(date.month())
                    : count == 2  ? two(date.month())
                    : count == 3  ? locale.monthName(date.month(), QLocale::ShortFormat)
                                  : locale.monthName(date.month(), QLocale::LongFormat);
            }
            break;
        case 'y':
            // One or two `y` give the year modulo 100 in two digits; three or more give the full
            // year.
            out += count <= 2 ? two(date.year() % 100) : QString::number(date.year());
            break;
        case 'h':
            out += count == 1 ? QString::number(time.hour()) : two(time.hour());
            afterHour = true;
            break;
        case 'n':
            out += count == 1 ? QString::number(time.minute()) : two(time.minute());
            break;
        case 's':
            out += count == 1 ? QString::number(time.second()) : two(time.second());
            break;
        case 'z':
            // `z` gives milliseconds as they are, or padded to three digits from two letters on.
            out += count == 1 ? QString::number(time.msec())
                              : QString::number(time.msec()).rightJustified(3, u'0');
            break;
        }
        // After any field other than `h` or `m`, the hour context lasts only through `s` and `n`,
        // so in "hh:ss:mm" the `mm` still reads as minutes.
        if (lower != u'h' && lower != u'm')
            afterHour = afterHour && (lower == u's' || lower == u'n');
        i += count;
    }
    return out;
}

// A `QDate` becomes midnight of that day, and text is tried first as an ISO date-time, then as an
// ISO date. Numbers are read as date serials through `Expr::fromDateSerial`; anything else yields
// no date.
static std::optional<QDateTime> toDateTime(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QString: {
        // Dates stored as text (SQLite): ISO forms.
        const QString text = value.toString().trimmed();
        QDateTime dt = QDateTime::fromString(text, Qt::ISODate);
        if (!dt.isValid())
            dt = QDateTime(QDate::fromString(text, Qt::ISODate), QTime(0, 0));
        if (dt.isValid())
            return dt;
        return std::nullopt;
    }
    default:
        if (Expr::isNumeric(value))
            return Expr::fromDateSerial(Expr::toNumber(value));
        return std::nullopt;
    }
}

QString formatValue(const QVariant& value, const TfrxDisplayFormat& format, const QString* fieldText)
{
    // A null value writes the field's own text when given, otherwise nothing.
    if (value.isNull())
        return fieldText ? *fieldText : QString();
    switch (format.Kind) {
    case fkNumeric: {
        bool ok = false;
        const double number = Expr::toNumber(value, &ok);
        // A date or date-time is not written as a number even where `toNumber` reports success; it
        // falls through to the text fallback.
        if (!ok || value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
            break;
        return formatNumber(number, format.FormatStr, format.DecimalSeparator, format.ThousandSeparator);
    }
    case fkDateTime:
        // With no pattern, dates read as "dd/mm/yyyy".
        if (const auto dt = toDateTime(value))
            return formatDateTime(
                *dt, format.FormatStr.isEmpty() ? QStringLiteral("dd/mm/yyyy") : format.FormatStr);
        break;
    case fkBoolean: {
        const QStringList names = format.FormatStr.split(u',');
        // The format holds the false name, then the true one, e.g. "Não,Sim". Any other count of
        // names falls through to the text fallback.
        if (names.size() == 2)
            return Expr::toBool(value) ? names[1] : names[0];
        break;
    }
    case fkText:
        break;
    }
    return fieldText ? *fieldText : Expr::toText(value);
}

} // namespace Qelvo
