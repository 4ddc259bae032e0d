// The walk over a report's data sources at run time: each one's catalogue
// row and shown fields are read into plain layout values, its composed query
// is opened (details follow their master's current row), and the band placer
// lays it out. Nothing of the layout is stored; teste.fr3 is only a copy for
// the user to look at.
#include "wizard/run/QelvoFastReport.h"

#include "db/DataSet.h"
#include "report/TfrxDBDataset.h"
#include "report/TfrxReport.h"
#include "wizard/run/DataSourceWalk.h"
#include "wizard/state/WizardState.h"

namespace Qelvo {

void TQelvoFastReport::MontaBandas(qint32 AParentId, DataSourceLink* AParentLink)
{
    forEachDataSource(m_run, AParentId, [&](const DataSourceStep& step) {
        const QString linkName = linkNameOf(step.source);
        DataSourceLink* link = m_components.createLink(linkName);
        FListaComponents << linkName;

        // A master opens a box of its own; its details and subdetails report into it.
        if (step.source.isMaster())
            m_filterBoxes.push_back({ nullptr, step.source.description, {} });
        const size_t box = m_filterBoxes.empty() ? noBox : m_filterBoxes.size() - 1;
        std::unique_ptr<DataSet> query = createDataQuery(step, AParentLink ? AParentLink->dataSet : nullptr);
        countRows(query.get(), step.source.relatorio, step.source.tipo);
        m_boxOfSource.push_back(box);
        openDataQuery(query.get(), step);
        DataSet* data = query.get();
        m_queries.push_back(std::move(query));
        link->dataSet = data;
        TfrxDBDataset* reportDataSet = CriaDataSet(dataSetNameOf(step.source), data);

        LayoutSource source = step.source;
        source.hidesRowsWithoutDetails = m_hidingSources.contains(step.idReport);
        if (source.isMaster()) {
            // What the master read is known now; a detail's reads come while preparing.
            source.noRows = data->recordCount() == 0;
            if (m_run.rowLimit > 0 && data->recordCount() >= m_run.rowLimit)
                source.notices << limitNotice(m_run.rowLimit, source.relatorio);
            source.totalsChart = m_totalsChart;
            m_filterBoxes.back().notices = source.notices;
        }
        m_placer->placeDataSource(source, reportDataSet, [&] { MontaBandas(step.idReport, link); });
        if (source.isMaster()) {
            m_filterBoxes[box].band = m_placer->lastFilterBox();
            // A chart asked for and not drawn is said where the user looks
            // (the preview's bar, the command line), never on the paper.
            if (m_totalsChart && !source.noRows && !m_placer->lastChartDrawn())
                m_windowNotices << noChartNotice(source.relatorio);
        }
    });
}

TfrxDBDataset* TQelvoFastReport::CriaDataSet(const QString& ADataSetName, DataSet* AQuery)
{
    const QString name = QStringLiteral("frx") + ADataSetName;
    TfrxDBDataset* dataSet = m_components.createReportDataSet(name, AQuery);
    FListaComponents << name;
    TfrxReport* report = wizardState().ReportComponent;
    report->DataSets().Add(dataSet);
    report->EnabledDataSets().Add(dataSet);
    return dataSet;
}

} // namespace Qelvo
