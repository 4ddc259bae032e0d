/*
 * Serves rows held in memory through the report data source interface, either all of them or,
 * after linkTo(), only those matching a master's current key. first() rebuilds the visible row
 * list and resets the cursor; next() and eof() walk that cursor; value() and displayText() read
 * the current row. A detail's first() must run after its master is positioned, because it reads
 * the master's current value.
 */
#include "MemoryDataSource.h"

#include <QDate>
#include <QLocale>

namespace Qelvo::Test {

// Keys are ids; their text identifies them across integer types.
static QString keyText(const QVariant& key)
{
    // Comparing keys as text lets an int 5 and a qint64 5 both match under "5".
    return key.toString();
}

MemoryDataSource::MemoryDataSource(QStringList fields, QList<QVariantList> rows)
    : m_fields(std::move(fields))
    , m_rows(std::move(rows))
{
    // Makes every row visible at once. The counter is then reset, so firstCalls() counts only
    // calls made after construction.
    first();
    m_firstCalls = 0;
}

void MemoryDataSource::linkTo(
    const MemoryDataSource* master, const QString& masterField, const QString& detailField)
{
    m_master = master;
    m_masterField = master->fieldIndex(masterField);
    m_detailField = fieldIndex(detailField);
    // Rows whose key is NULL are never indexed, so a detail never shows them.
    m_byKey.clear();
    for (const QVariantList& row : std::as_const(m_rows))
        if (!row.at(m_detailField).isNull())
            m_byKey[keyText(row.at(m_detailField))].append(&row);
}

void MemoryDataSource::first()
{
    ++m_firstCalls;
    m_pos = 0;
    m_visible.clear();
    if (!m_master) {
        for (const QVariantList& row : std::as_const(m_rows))
            m_visible.append(&row);
        return;
    }
    // When the master is at its end or its key is NULL, the visible list stays empty and eof() is
    // true at once.
    const QVariant key = m_master->eof() ? QVariant() : m_master->value(m_masterField);
    if (!key.isNull())
        m_visible = m_byKey.value(keyText(key));
}

int MemoryDataSource::fieldIndex(const QString& name) const
{
    for (qsizetype i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QVariant MemoryDataSource::value(int field) const
{
    return m_visible.at(m_pos)->at(field);
}

// Like the data layer: numbers with the locale's decimal separator, dates in
// the locale's short form, NULL as empty text.
QString MemoryDataSource::displayText(int field) const
{
    const QVariant v = value(field);
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
        // Uses 15 significant digits and no grouping, so 1234.5 becomes "1234,5" in a
        // comma-decimal locale.
        return QLocale().toString(v.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return QLocale().toString(v.toDate(), QLocale::ShortFormat);
    default:
        return v.toString();
    }
}

} // namespace Qelvo::Test
