#pragma once

#include <QCoreApplication>
#include <QString>

#include <vector>

namespace Qelvo {

class TfrxDataSource;
class TfrxDataSetList;

/**
 * A report data set: the name under which expressions reach a data source
 * (UserName, as in frxDBVendas."valor"). It does not own DataSet.
 *
 * The caller owns the data set; the report's DataSets and EnabledDataSets only
 * refer to it. Destroying a data set takes it out of every list it is in, so
 * releasing the data sets of a run never leaves a report pointing at them.
 */
class TfrxDBDataset
{
public:
    TfrxDBDataset() = default;
    TfrxDBDataset(QString name, QString userName, TfrxDataSource* dataSet = nullptr);
    ~TfrxDBDataset();
    TfrxDBDataset(const TfrxDBDataset&) = delete;
    TfrxDBDataset& operator=(const TfrxDBDataset&) = delete;

    QString Name;
    QString UserName;
    TfrxDataSource* DataSet = nullptr;

private:
    friend class TfrxDataSetList;
    std::vector<TfrxDataSetList*> m_lists;
};

/** A list of data sets that refer to, not own, them (the report's DataSets, EnabledDataSets). */
class TfrxDataSetList
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::TfrxDataSetList)

public:
    TfrxDataSetList() = default;
    ~TfrxDataSetList();
    TfrxDataSetList(const TfrxDataSetList&) = delete;
    TfrxDataSetList& operator=(const TfrxDataSetList&) = delete;

    /** Adds a data set; another one with the same UserName (ignoring case) is refused with an error. */
    void Add(TfrxDBDataset* dataSet);
    void Remove(TfrxDBDataset* dataSet);
    void Clear();
    /** By UserName, ignoring case; nullptr when absent. */
    TfrxDBDataset* find(const QString& userName) const;
    bool contains(const TfrxDBDataset* dataSet) const;
    int Count() const { return int(m_items.size()); }
    TfrxDBDataset* at(int index) const { return m_items.at(size_t(index)); }

private:
    friend class TfrxDBDataset;
    void forget(TfrxDBDataset* dataSet);
    std::vector<TfrxDBDataset*> m_items;
};

} // namespace Qelvo
