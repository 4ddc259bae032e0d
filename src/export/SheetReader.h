#pragma once

#include "export/Sheet.h"
#include "wizard/run/QelvoFastReport.h"
#include "wizard/run/RunInputs.h"

#include <QList>
#include <QString>

#include <vector>

namespace Qelvo {

/** A run's data as sheets, and the rows each data source read (for the row-limit notices). */
struct ReportSheets
{
    QList<Sheet> sheets;
    std::vector<DataSourceRows> dataSources;
    QStringList notices; ///< a chart of totals that could not be drawn; what the file could not hold (a text
                         ///< cut short)
};

/**
 * Reads the data of a report run into one sheet per master, in the order the
 * printed report shows it: the report title and the filter description on
 * top, the column titles, group headers when a group value changes, the data
 * rows with their details indented under each row, a subtotal row when a
 * group closes and the grand total. Reads the same data sources, fields and
 * composed SQL (\a run's) as the report layout does.
 */
ReportSheets readReportSheets(const RunInputs& run);

} // namespace Qelvo
