/*
 * Answers what a report run needs to know from its own fields, and falls back to the catalogue
 * when a field is unset. The report row is looked up from the data-source list, and the chart and
 * empty-master choices come from the report's stored options over the active connection. It also
 * copies the run's report list, title and composed SQL to and from the shared wizard state, so
 * windows and headless steps work from the same run.
 */
#include "wizard/run/RunInputs.h"

#include "wizard/catalogue/ReportOptions.h"
#include "wizard/run/DataSourceWalk.h"

#include <algorithm>

namespace Qelvo {

qint32 RunInputs::reportRow() const
{
    // A reportId of 0 means unset, so the row is looked up from idList again on every call;
    // nothing stores the result back.
    return reportId != 0 ? reportId : reportRowOfDataSources(idList);
}

bool RunInputs::wantsTotalsChart() const
{
    if (totalsChart)
        return *totalsChart;
    // Going through activeConnection() means this throws a DatabaseError when no connection has
    // been handed to the wizard.
    return ReportOptions(activeConnection(), reportRow()).totalsChart();
}

bool RunInputs::wantsEmptyMasters() const
{
    if (showEmptyMasters)
        return *showEmptyMasters;
    return ReportOptions(activeConnection(), reportRow()).showEmptyMasters();
}

bool RunInputs::filtersDetails() const
{
    // Only entries with a nonzero masterId belong to details, so a master's own filter description
    // never makes this true.
    return std::any_of(filterTexts.cbegin(), filterTexts.cend(),
        [](const TFilterText& entry) { return entry.masterId != 0 && !entry.description.isEmpty(); });
}

const TFilterText* RunInputs::filterTextOf(qint32 idReport) const
{
    // Ids are compared as decimal text, so 7 matches the entry "7" but would not match "07".
    const QString key = QString::number(idReport);
    for (const TFilterText& entry : filterTexts) {
        if (entry.id == key)
            return &entry;
    }
    return nullptr;
}

RunInputs RunInputs::ofWizardState()
{
    const WizardState& state = wizardState();
    RunInputs inputs;
    inputs.idList = state.ReportIdList;
    inputs.title = state.SelectedReportTitle;
    inputs.filterTexts = state.FilterTexts;
    return inputs;
}

void RunInputs::storeInWizardState() const
{
    WizardState& state = wizardState();
    state.ReportIdList = idList;
    state.SelectedReportTitle = title;
    state.FilterTexts = filterTexts;
}

} // namespace Qelvo
