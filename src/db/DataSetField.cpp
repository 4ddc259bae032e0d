/*
 * DataSetField is a light handle made of a data set and a field index. Every read goes through
 * DataSet::value(), so it sees the edit buffer while editing, and every write goes through
 * DataSet::setValue(), which starts editing on a browsing data set. textOf() turns a value into
 * display text, choosing the format by the variant's own type and falling back to the declared
 * field type. The integer, float and boolean readers turn null into 0, 0.0 or false and raise
 * ConversionError on text that does not parse, while setAsString() parses text by the field's
 * declared type before storing it.
 */
#include "db/DataSetField.h"

#include "core/Errors.h"
#include "db/DataSet.h"

#include <QDateTime>
#include <QLocale>
#include <QTime>

namespace Qelvo {

namespace {

// Uses the current locale without group separators, so 1234567.5 becomes "1234567.5" (or
// "1234567,5" where the decimal mark is a comma), never with thousands marks.
QLocale numberLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QString dateText(const QDate& date)
{
    return QLocale().toString(date, QLocale::ShortFormat);
}

QString timeText(const QTime& time)
{
    return time.toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

QString DataSetField::textOf(const QVariant& value, FieldType type)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        // 'g' with 15 significant digits shows 0.1 as "0.1" rather than its full binary expansion.
        return numberLocale().toString(value.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return dateText(value.toDate());
    case QMetaType::QTime:
        return timeText(value.toTime());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (type == FieldType::ftDate)
            return dateText(dt.date());
        // A date-time at exactly midnight shows as a date alone, as does any value of a date
        // field.
        if (dt.time() == QTime(0, 0))
            return dateText(dt.date());
        return dateText(dt.date()) + u' ' + timeText(dt.time());
    }
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        // Values of other variant types, such as a number held as text, still get number
        // formatting when the field is declared as floating point.
        if (isFloatType(type)) {
            bool ok = false;
            const double d = value.toDouble(&ok);
            if (ok)
                return numberLocale().toString(d, 'g', 15);
        }
        return value.toString();
    }
}

QString DataSetField::fieldName() const
{
    return m_dataSet->fieldDef(m_index).name;
}

FieldType DataSetField::dataType() const
{
    return m_dataSet->fieldDef(m_index).type;
}

QVariant DataSetField::value() const
{
    return m_dataSet->value(m_index);
}

bool DataSetField::isNull() const
{
    return value().isNull();
}

QString DataSetField::asString() const
{
    return textOf(value(), dataType());
}

qint64 DataSetField::asLargeInt() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0;
    // Doubles round to the nearest integer (2.6 gives 3) instead of failing the text parse below.
    if (v.typeId() == QMetaType::Double)
        return qRound64(v.toDouble());
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    bool ok = false;
    // Other values go through their text form, so "42 " parses after trimming while "4.2" raises.
    const QString text = v.toString().trimmed();
    const qint64 result = text.toLongLong(&ok);
    if (!ok)
        throw ConversionError(tr("'%1' não é um valor inteiro válido.").arg(text));
    return result;
}

qint32 DataSetField::asInteger() const
{
    const qint64 v = asLargeInt();
    // Values outside the 32-bit range raise instead of wrapping: 3000000000 fails here.
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        throw ConversionError(tr("'%1' não é um valor inteiro válido.").arg(v));
    return qint32(v);
}

double DataSetField::asFloat() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0.0;
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return v.toDouble();
    const QString text = v.toString().trimmed();
    bool ok = false;
    // Text in the current locale's format is tried first, then C-locale text with a dot decimal.
    double d = QLocale().toDouble(text, &ok);
    if (!ok)
        d = QLocale::c().toDouble(text, &ok);
    if (!ok)
        throw ConversionError(tr("'%1' não é um valor de ponto flutuante válido.").arg(text));
    return d;
}

bool DataSetField::asBoolean() const
{
    const QVariant v = value();
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString) {
        // Accepts "true", "t", "1" and "s" in any case and with surrounding spaces; any other text
        // is false.
        const QString s = v.toString().trimmed().toLower();
        return s == QLatin1String("true") || s == QLatin1String("t") || s == QLatin1String("1")
            || s == QLatin1String("s");
    }
    return v.toBool();
}

QDate DataSetField::asDate() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}

void DataSetField::setValue(const QVariant& value)
{
    m_dataSet->setValue(m_index, value);
}

void DataSetField::clear()
{
    m_dataSet->setValue(m_index, QVariant());
}

void DataSetField::setAsString(const QString& text)
{
    const FieldType type = dataType();
    // Empty text stores null for every non-text type, while text types keep the empty string.
    if (text.isEmpty() && type != FieldType::ftString && type != FieldType::ftMemo
        && type != FieldType::ftFixedChar && type != FieldType::ftWideString
        && type != FieldType::ftWideMemo) {
        clear();
        return;
    }
    bool ok = true;
    QVariant v;
    if (isIntegerType(type)) {
        v = text.trimmed().toLongLong(&ok);
        if (!ok)
            throw ConversionError(tr("'%1' não é um valor inteiro válido.").arg(text));
    } else if (isFloatType(type)) {
        double d = QLocale().toDouble(text.trimmed(), &ok);
        if (!ok)
            d = QLocale::c().toDouble(text.trimmed(), &ok);
        if (!ok)
            throw ConversionError(tr("'%1' não é um valor de ponto flutuante válido.").arg(text));
        v = d;
    } else if (type == FieldType::ftDate) {
        // Dates parse in the locale's short format first, then in ISO yyyy-MM-dd form.
        QDate d = QLocale().toDate(text.trimmed(), QLocale::ShortFormat);
        if (!d.isValid())
            d = QDate::fromString(text.trimmed(), Qt::ISODate);
        if (!d.isValid())
            throw ConversionError(tr("'%1' não é uma data válida.").arg(text));
        v = d;
    } else if (type == FieldType::ftBoolean) {
        const QString s = text.trimmed().toLower();
        // Only "true", "1" or "s" (any case, trimmed) store true; any other text stores false.
        v = s == QLatin1String("true") || s == QLatin1String("1") || s == QLatin1String("s");
    } else {
        v = text;
    }
    m_dataSet->setValue(m_index, v);
}

} // namespace Qelvo
