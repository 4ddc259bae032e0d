#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace Qelvo {

class DataSet;
class TfrxDBDataset;
class TfrxDataSource;

/** A named link to the data set that detail queries follow (their master source). */
struct DataSourceLink
{
    QString name;
    DataSet* dataSet = nullptr;
};

/**
 * The owner of the data-source links and report data sets one report run
 * creates, found by name. Names are component names: a name that is no
 * identifier, or one already taken in the run, is refused with an error
 * naming it. Whatever is left goes with the owner.
 */
class RunComponents
{
public:
    RunComponents();
    ~RunComponents();
    RunComponents(const RunComponents&) = delete;
    RunComponents& operator=(const RunComponents&) = delete;

    DataSourceLink* createLink(const QString& name);
    /** A report data set named \a name (also its user name) reading \a dataSet. */
    TfrxDBDataset* createReportDataSet(const QString& name, DataSet* dataSet);
    DataSourceLink* link(const QString& name) const;
    /** Destroys the component of that name (a no-op when there is none). */
    void release(const QString& name);
    bool contains(const QString& name) const;
    int count() const;

private:
    void checkName(const QString& name) const;

    struct Entry;
    std::vector<std::unique_ptr<Entry>> m_entries;
};

} // namespace Qelvo
