/*
 * Implements the value rules that the expression language shares: a day-count serial for dates,
 * which variant types count as numbers, and conversion to number, text and boolean. It also
 * provides three-way comparison and the running state of an aggregate. toNumber maps dates and
 * times onto the serial, so compare, toBool and the aggregates treat them like numbers. compare
 * falls back to comparing toText output when either side is not numeric. AggregateSlot collects
 * values through add, reports them through result and starts over with reset.
 */
#include "report/Expression.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace Qelvo::Expr {

// Day zero of the serial. For example, 1900-01-01 at noon is two whole days after it plus half a
// day, giving 2.5.
static const QDateTime serialEpoch(QDate(1899, 12, 30), QTime(0, 0));

double dateSerial(const QDateTime& value)
{
    // daysTo counts whole calendar days and the time of day adds the fraction, so 06:00 adds 0.25.
    return serialEpoch.daysTo(value) + value.time().msecsSinceStartOfDay() / 86400000.0;
}

QDateTime fromDateSerial(double serial)
{
    // floor, not truncation, keeps the fraction positive for negative serials: -0.25 gives day -1
    // plus 0.75 of a day, which is 1899-12-29 18:00.
    const double days = std::floor(serial);
    // Rounding to whole milliseconds keeps floating-point error in the fraction from losing a
    // millisecond.
    const qint64 msecs = qRound64((serial - days) * 86400000.0);
    return QDateTime(serialEpoch.date().addDays(qint64(days)), QTime(0, 0)).addMSecs(msecs);
}

bool isNumeric(const QVariant& value)
{
    // Bool and the date and time types count as numeric, so compare orders them by value and
    // arithmetic accepts them.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        return true;
    default:
        return false;
    }
}

double toNumber(const QVariant& value, bool* ok)
{
    if (ok)
        *ok = true;
    switch (value.typeId()) {
    case QMetaType::QDate:
        return dateSerial(QDateTime(value.toDate(), QTime(0, 0)));
    case QMetaType::QDateTime:
        return dateSerial(value.toDateTime());
    case QMetaType::QTime:
        // A bare time carries no date, only the fraction of a day: 18:00 gives 0.75.
        return value.toTime().msecsSinceStartOfDay() / 86400000.0;
    case QMetaType::QString: {
        // Numbers may arrive as text (SQLite DECIMAL): accept "." and ",".
        QString text = value.toString().trimmed();
        bool parsed = false;
        double d = text.toDouble(&parsed);
        if (!parsed) {
            text.replace(u',', u'.');
            d = text.toDouble(&parsed);
        }
        if (ok)
            *ok = parsed;
        return parsed ? d : 0;
    }
    default:
        // Null values of other types give 0 and leave *ok true.
        if (value.isNull())
            return 0;
        return value.toDouble(ok);
    }
}

int compare(const QVariant& a, const QVariant& b)
{
    // Null sorts before every non-null value and equals another null.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    // Both sides must be numeric, so the int 10 and the text "9" compare as text, and "10" sorts
    // before "9".
    if (isNumeric(a) && isNumeric(b)) {
        const double x = toNumber(a), y = toNumber(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // The comparison is case-sensitive; the result is clamped to -1, 0 or 1.
    const int c = QString::compare(toText(a), toText(b));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool toBool(const QVariant& value)
{
    // Text is true when it reads "true" in any case or parses to a nonzero number. "false", "" and
    // "abc" are false.
    if (value.typeId() == QMetaType::QString) {
        const QString t = value.toString().trimmed();
        return t.compare(u"true", Qt::CaseInsensitive) == 0 || (toNumber(value) != 0);
    }
    // Null values and non-numeric, non-text types are false.
    return isNumeric(value) ? toNumber(value) != 0 : false;
}

QString toText(const QVariant& value)
{
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // Whole values below 1e15 print with no decimal point or exponent (3.0 gives "3"). Other
        // values use the locale with 15 significant digits.
        if (std::isfinite(d) && d == std::trunc(d) && std::abs(d) < 1e15)
            return QString::number(qint64(d));
        return QLocale().toString(d, 'g', 15);
    }
    case QMetaType::QDate:
        return QLocale().toString(value.toDate(), QLocale::ShortFormat);
    case QMetaType::QDateTime:
        return QLocale().toString(value.toDateTime(), QLocale::ShortFormat);
    case QMetaType::QTime:
        return QLocale().toString(value.toTime(), QLocale::ShortFormat);
    default:
        return value.toString();
    }
}

AggregateSlot::AggregateSlot(AggregateKind kind, std::unique_ptr<Node> argument)
    : m_kind(kind)
    , m_argument(std::move(argument))
{
}

void AggregateSlot::add()
{
    // Every call counts a row, including rows whose value is null; for Sum and Avg a null value
    // adds 0, so Avg divides by all rows.
    ++m_count;
    if (!m_argument)
        return;
    const QVariant v = m_argument->eval();
    switch (m_kind) {
    case AggregateKind::Sum:
    case AggregateKind::Avg:
        m_sum += toNumber(v);
        break;
    case AggregateKind::Min:
        // Nulls are skipped, and the first non-null value becomes the starting minimum.
        if (!v.isNull() && (m_min.isNull() || compare(v, m_min) < 0))
            m_min = v;
        break;
    case AggregateKind::Max:
        if (!v.isNull() && (m_max.isNull() || compare(v, m_max) > 0))
            m_max = v;
        break;
    case AggregateKind::Count:
        break;
    }
}

void AggregateSlot::reset()
{
    m_sum = 0;
    m_count = 0;
    // Kind and argument stay as they are, so the slot can collect the next group straight away.
    m_min = m_max = QVariant();
}

QVariant AggregateSlot::result() const
{
    switch (m_kind) {
    case AggregateKind::Sum:
        return m_sum;
    case AggregateKind::Count:
        return m_count;
    case AggregateKind::Avg:
        // An average over zero rows is null instead of a division by zero.
        return m_count ? QVariant(m_sum / m_count) : QVariant();
    case AggregateKind::Min:
        return m_min;
    case AggregateKind::Max:
        return m_max;
    }
    return {};
}

} // namespace Qelvo::Expr
