#pragma once

#include "db/FieldType.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>
#include <QVariant>

namespace Qelvo {

class DataSet;

/**
 * A field of a data set's current row: a light handle (data set + column) that
 * reads and writes through the data set.
 *
 * Text forms follow the user's locale (QLocale()): integers in decimal,
 * floating and decimal numbers with the locale's decimal separator and no
 * grouping, dates in the locale's short date format, times as hh:mm:ss,
 * booleans as "True"/"False", NULL as the empty text.
 */
class DataSetField
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::DataSetField)

public:
    DataSetField(DataSet* dataSet, int index)
        : m_dataSet(dataSet)
        , m_index(index)
    {
    }

    int index() const { return m_index; }
    QString fieldName() const;
    FieldType dataType() const;

    QVariant value() const;
    bool isNull() const;
    QString asString() const;
    /** NULL reads as 0; a text that is no integer raises ConversionError. */
    qint32 asInteger() const;
    qint64 asLargeInt() const;
    double asFloat() const;
    bool asBoolean() const;
    QDate asDate() const;

    void setValue(const QVariant& value);
    /** Text in the user's locale; the empty text stores NULL in non-text fields. */
    void setAsString(const QString& text);
    void clear();

    /** The text form of any value of a field of the given type. */
    static QString textOf(const QVariant& value, FieldType type);

private:
    DataSet* m_dataSet;
    int m_index;
};

} // namespace Qelvo
