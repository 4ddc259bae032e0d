/*
 * Forwards the report engine's cursor moves and field reads to the wrapped data set, so a band
 * walks its rows through first, next and eof.
 */
#include "wizard/run/DataSetReportSource.h"

#include "db/DataSet.h"

namespace Qelvo {

// A closed data set (its query failed to open) reads as empty.

void DataSetReportSource::first()
{
    if (m_dataSet->active())
        m_dataSet->first();
}

void DataSetReportSource::next()
{
    if (m_dataSet->active())
        m_dataSet->next();
}

bool DataSetReportSource::eof() const
{
    // An inactive set reports end at once, so the engine's first/next/eof loop runs zero times.
    return !m_dataSet->active() || m_dataSet->eof();
}

QStringList DataSetReportSource::fieldNames() const
{
    QStringList names;
    // Names come in field-definition order, one per defined field.
    for (int i = 0; i < m_dataSet->fieldCount(); ++i)
        names << m_dataSet->fieldDef(i).name;
    return names;
}

int DataSetReportSource::fieldIndex(const QString& name) const
{
    return m_dataSet->fieldIndex(name);
}

QVariant DataSetReportSource::value(int field) const
{
    return m_dataSet->value(field);
}

QString DataSetReportSource::displayText(int field) const
{
    return m_dataSet->displayText(field);
}

} // namespace Qelvo
