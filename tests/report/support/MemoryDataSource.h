#pragma once

#include "report/TfrxDataSource.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

namespace Qelvo::Test {

/**
 * Rows held in memory. linkTo() makes it a detail: first() keeps only the
 * rows whose key column equals the master's current value, as the data
 * layer's master-detail link re-reads a detail query. The rows are indexed
 * by key once, so a re-read costs the rows it finds, not the whole table
 * (a scan per master row made every benchmark quadratic).
 */
class MemoryDataSource final : public TfrxDataSource
{
public:
    MemoryDataSource(QStringList fields, QList<QVariantList> rows);

    void linkTo(const MemoryDataSource* master, const QString& masterField, const QString& detailField);

    void first() override;
    void next() override { ++m_pos; }
    bool eof() const override { return m_pos >= m_visible.size(); }
    int fieldIndex(const QString& name) const override;
    QVariant value(int field) const override;
    QString displayText(int field) const override;
    QStringList fieldNames() const override { return m_fields; }

    int firstCalls() const { return m_firstCalls; }

private:
    QStringList m_fields;
    QList<QVariantList> m_rows;
    QList<const QVariantList*> m_visible;
    QHash<QString, QList<const QVariantList*>> m_byKey; // detail rows by key, in row order
    qsizetype m_pos = 0;
    const MemoryDataSource* m_master = nullptr;
    int m_masterField = -1;
    int m_detailField = -1;
    int m_firstCalls = 0;
};

} // namespace Qelvo::Test
