#pragma once

#include "report/BandEvaluator.h"
#include "report/BandTree.h"
#include "report/Expression.h"
#include "report/TextMeasurer.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Qelvo {

class PageSink;
class PreparedPages;
class TfrxDataSource;
class TfrxDBDataset;
class TfrxReport;
class TfrxReportPage;
struct ReportProgress;

/**
 * Prepares a report: runs the data through the bands of each design page and
 * lays the printed bands out on pages. One engine serves one preparation.
 * The rules are written beside the code that applies them (run, printRows,
 * printBand, startPage).
 */
class ReportEngine final : public Expr::Scope
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::ReportEngine)

public:
    /**
     * \a review is asked at every progress point too: when it amends the
     * layout (returns true) the run stops at once and says so, rather than
     * lay out pages that will be thrown away.
     */
    /**
     * With a \a sink, each page is handed to it once complete and then
     * dropped from \a pages (see PageSink).
     */
    ReportEngine(TfrxReport& report, PreparedPages& pages,
        const std::function<bool(const ReportProgress&)>& progress, const std::function<bool()>& review = {},
        PageSink* sink = nullptr);
    ~ReportEngine() override;

    enum class Outcome { Finished, Cancelled, LayoutAmended };
    Outcome run();
    /** The names of the data bands that printed at least one row in the last run. */
    const QSet<QString>& printedDataBands() const { return m_printedDataBands; }

    // Expr::Scope
    Expr::FieldBinding* field(const QString& dataSet, const QString& field) override;
    const Expr::Node* variable(const QString& name) override;
    Expr::AggregateSlot* aggregate(
        Expr::AggregateKind kind, const QString& band, std::unique_ptr<Expr::Node> argument) override;
    const Expr::PageState* pageState() override { return &m_state; }

private:
    QSet<QString> m_printedDataBands;
    struct DataSetState;
    struct ChartFeed;
    class Field;
    struct NodeState;

    void preparePage(const TfrxReportPage& page);
    void compile(const BandTree& tree);
    /** Compiles the charts of \a band into \a compiled and has their data bands feed them. */
    void compileCharts(const TfrxBand& band, CompiledBand& compiled);
    DataSetState* dataSetOf(const TfrxDataBand& band);
    bool printRows(DataNode& node);
    bool hasRows(const DataNode& node);
    bool rowPrints(const DataNode& node);
    void openGroups(DataNode& node, size_t from);
    void closeGroups(DataNode& node, size_t from);
    int changedGroup(DataNode& node);
    void keepWithFirstRow(const DataNode& node, size_t fromGroup, bool withHeader);
    /** The height of a row with the heading and first line of its first detail that has rows. */
    double rowLead(const DataNode& node);
    double bandHeight(const TfrxBand* band);
    /** Breaks the page first when \a needed does not fit in the space left (and the page holds more than its
     * start). */
    void keepTogether(double needed);
    void printBand(const TfrxBand* band);
    void place(BandInstance& instance);
    /** What of \a instance lies below \a limit, text split at a line, for the next page. */
    BandInstance splitBelow(BandInstance& instance, double limit);
    void startPage();
    void endPage();
    void reprintHeaders();
    void reportProgress();
    void handOver(int pageIndex);
    void resolvePageNumbers();

    TfrxReport& m_report;
    PreparedPages& m_pages;
    const std::function<bool(const ReportProgress&)>& m_progress;
    const std::function<bool()>& m_review;
    PageSink* const m_sink;
    TextMeasurer m_measurer;
    BandEvaluator m_evaluator;
    Expr::PageState m_state;

    // Compiled for the whole run: expressions point into these.
    std::map<const TfrxDBDataset*, std::unique_ptr<DataSetState>> m_dataSets;
    std::vector<std::unique_ptr<Field>> m_fields;
    std::map<QString, std::unique_ptr<Expr::Compiled>> m_variables; // lower-case name
    QStringList m_variablesCompiling;
    std::vector<std::unique_ptr<Expr::AggregateSlot>> m_aggregates;
    QHash<const TfrxBand*, std::vector<Expr::AggregateSlot*>> m_aggregatesByDataBand;
    std::vector<std::unique_ptr<ChartFeed>> m_chartFeeds;
    QHash<const TfrxBand*, std::vector<ChartFeed*>> m_chartFeedsByDataBand;
    QHash<const TfrxBand*, std::vector<ChartFeed*>> m_chartFeedsResetAfterPrint; // by the band drawing them
    CompiledBand* m_compiling = nullptr;

    // Per design page.
    const TfrxReportPage* m_design = nullptr;
    BandTree m_tree;
    QHash<const TfrxBand*, std::shared_ptr<CompiledBand>> m_compiled;
    std::vector<std::shared_ptr<CompiledBand>> m_keepAlive; // deferred texts point into them
    std::map<const TfrxGroupHeader*, std::unique_ptr<Expr::Compiled>> m_conditions;
    std::map<const DataNode*, NodeState> m_nodeStates;
    std::vector<DataNode*> m_active; // data bands being printed, outermost first

    // Page layout.
    int m_pageIndex = -1;
    double m_y = 0;
    double m_bottom = 0;
    bool m_fresh = true; // nothing but page-start bands on the current page
    bool m_startingPage = false; // placing the page header, title or reprinted headers
    bool m_firstPageOfDesign = true;
    int m_rows = 0;
    std::vector<DeferredText> m_deferred;
};

} // namespace Qelvo
