#pragma once

#include "report/TfrxDataSource.h"

namespace Qelvo {

class DataSet;

/**
 * Lets the report engine read a data set. Moving the data set moves its
 * linked details too (they re-read on every master row), which is how a
 * detail band follows its master.
 */
class DataSetReportSource final : public TfrxDataSource
{
public:
    explicit DataSetReportSource(DataSet* dataSet)
        : m_dataSet(dataSet)
    {
    }
    DataSet* dataSet() const { return m_dataSet; }

    void first() override;
    void next() override;
    bool eof() const override;
    int fieldIndex(const QString& name) const override;
    QVariant value(int field) const override;
    QString displayText(int field) const override;
    QStringList fieldNames() const override;

private:
    DataSet* m_dataSet;
};

} // namespace Qelvo
