#pragma once

#include "layout/LayoutField.h"

#include <QSet>
#include <QString>

#include <functional>
#include <memory>

namespace Qelvo {

class DataSet;
struct RunInputs;

/**
 * One data source of a report as a run reads it: its catalogue row and shown
 * fields as layout values, and the SQL the filter composition made for it.
 * The report layout and the spreadsheet export both read a run through these
 * steps, so the two always see the same data sources, fields and rows.
 */
struct DataSourceStep
{
    LayoutSource source; ///< description filled for masters only
    qint32 idReport = 0;
    QString sql; ///< the composed SQL (RunInputs::filterTexts), empty when the entry is missing
    bool hasCommand = true; ///< false: no SQL command of the repository was chosen for it
};

/**
 * Visits the data sources whose parent row is \a parentId, in the database's
 * order (one level; the visitor goes down to the children itself), each with
 * the SQL \a run composed for it. A parent id of 0 visits nothing.
 */
void forEachDataSource(
    const RunInputs& run, qint32 parentId, const std::function<void(const DataSourceStep&)>& visit);

/**
 * The data sources of \a run above a detail or subdetail that has a filter:
 * their rows without detail rows left are not printed, unless the run shows
 * empty masters. Empty when no detail is filtered.
 */
QSet<qint32> sourcesAboveFilteredDetails(const RunInputs& run);

/** The row above a report's data sources (the report row), from their id list; 0 when there is none. */
qint32 reportRowOfDataSources(const QString& idList);

/** The most levels of data sources a run follows: a master and its chain of details. */
constexpr int kMaxDataSourceDepth = 32;

/**
 * Raises Error naming the first data source of \a idList (a report's data
 * sources) deeper than kMaxDataSourceDepth levels; checked before a run
 * composes anything.
 */
void checkDataSourceDepth(const QString& idList);

/**
 * The data query of a step, not yet opened; a detail follows the current row
 * of \a master. A step deeper than kMaxDataSourceDepth levels raises Error
 * naming it.
 */
std::unique_ptr<DataSet> createDataQuery(const DataSourceStep& step, DataSet* master);

/**
 * Opens a step's data query. A report without the rows it was asked for must
 * not look complete: a failure raises DatabaseError with the database's
 * reason and the SQL.
 */
void openDataQuery(DataSet* query, const DataSourceStep& step);

} // namespace Qelvo
