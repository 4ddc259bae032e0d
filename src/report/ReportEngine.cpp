#include "report/ReportEngine.h"

#include "core/Errors.h"
#include "report/ChartLayout.h"
#include "report/DisplayFormat.h"
#include "report/ExpressionParser.h"
#include "report/PageSink.h"
#include "report/PreparedPages.h"
#include "report/TfrxChartView.h"
#include "report/TfrxDataSource.h"
#include "report/TfrxReport.h"

#include <QDateTime>

namespace Qelvo {

namespace {
struct Cancelled
{
};
struct LayoutAmended
{
};

constexpr double placeTolerance = 0.01; // rounding of lengths in report units
} // namespace

// A data set as the run sees it. Footers print after the data set has moved
// to the next group's first row (or past its end), so every field that
// expressions read is kept from the row just left; `usePrevious` makes the
// fields answer with those values while footers print.
struct ReportEngine::DataSetState
{
    TfrxDBDataset* dataSet = nullptr;
    TfrxDataSource* source = nullptr;
    bool usePrevious = false;
    std::vector<Field*> fields;

    void snapshot();
};

class ReportEngine::Field final : public Expr::FieldBinding
{
public:
    Field(DataSetState* state, QString name)
        : m_state(state)
        , m_name(std::move(name))
    {
    }

    const QString& name() const { return m_name; }

    QVariant value() const override
    {
        if (m_state->usePrevious)
            return m_previous;
        return current() ? m_state->source->value(m_index) : QVariant();
    }

    QString displayText() const override
    {
        if (m_state->usePrevious)
            return m_previousText;
        return current() ? m_state->source->displayText(m_index) : QString();
    }

    void keep()
    {
        m_previous = value();
        m_previousText = displayText();
    }

private:
    // The field is looked up on its first row, not when compiled: a data set
    // that could not be opened has no fields and no rows, and prints nothing.
    bool current() const
    {
        TfrxDataSource* source = m_state->source;
        if (!source || source->eof())
            return false;
        if (m_index < 0) {
            m_index = source->fieldIndex(m_name);
            if (m_index < 0)
                throw Error(ReportEngine::tr("Campo \"%1\" desconhecido no conjunto de dados \"%2\".")
                                .arg(m_name, m_state->dataSet->UserName));
        }
        return true;
    }

    DataSetState* m_state;
    QString m_name;
    mutable int m_index = -1;
    QVariant m_previous;
    QString m_previousText;
};

void ReportEngine::DataSetState::snapshot()
{
    for (Field* field : fields)
        field->keep();
}

/** A chart's sums, and what each row of its data band adds to them. */
struct ReportEngine::ChartFeed
{
    Expr::Compiled category;
    Expr::Compiled value;
    ChartSeries series;

    void add()
    {
        const QVariant key = category.root->eval();
        const QString fieldText = category.bareField ? category.bareField->displayText() : QString();
        series.add(formatValue(key, TfrxDisplayFormat(), category.bareField ? &fieldText : nullptr),
            value.root->eval().toDouble());
    }
};

struct ReportEngine::NodeState
{
    std::vector<QVariant> groupValues;
    size_t openLevels = 0; // groups whose header has printed and whose footer has not
    bool headerPrinted = false;
};

ReportEngine::ReportEngine(TfrxReport& report, PreparedPages& pages,
    const std::function<bool(const ReportProgress&)>& progress, const std::function<bool()>& review,
    PageSink* sink)
    : m_report(report)
    , m_pages(pages)
    , m_progress(progress)
    , m_review(review)
    , m_sink(sink)
    , m_measurer(pages)
    , m_evaluator(pages, m_measurer)
{
}

ReportEngine::~ReportEngine() = default;

ReportEngine::Outcome ReportEngine::run()
{
    // Date and Time are those of the start of the run on every page.
    const QDateTime now = QDateTime::currentDateTime();
    m_state.date = now.date();
    m_state.time = now.time();
    if (m_sink)
        m_sink->begin(m_pages);
    try {
        for (const TfrxReportPage* page : m_report.pages())
            preparePage(*page);
    } catch (const Cancelled&) {
        resolvePageNumbers();
        return Outcome::Cancelled;
    } catch (const LayoutAmended&) {
        return Outcome::LayoutAmended;
    }
    handOver(m_pageIndex);
    resolvePageNumbers();
    if (m_sink)
        m_sink->finish();
    return Outcome::Finished;
}

// ---- compiling ---------------------------------------------------------------

Expr::FieldBinding* ReportEngine::field(const QString& dataSetName, const QString& fieldName)
{
    TfrxDBDataset* dataSet = m_report.EnabledDataSets().find(dataSetName);
    if (!dataSet)
        throw Error(tr("Conjunto de dados \"%1\" desconhecido na expressão \"%2.\"%3\"\".")
                        .arg(dataSetName, dataSetName, fieldName));
    auto& state = m_dataSets[dataSet];
    if (!state)
        state.reset(new DataSetState { dataSet, dataSet->DataSet, false, {} });
    for (Field* f : state->fields)
        if (f->name().compare(fieldName, Qt::CaseInsensitive) == 0)
            return f;
    m_fields.push_back(std::make_unique<Field>(state.get(), fieldName));
    state->fields.push_back(m_fields.back().get());
    return m_fields.back().get();
}

const Expr::Node* ReportEngine::variable(const QString& name)
{
    const QString key = name.toLower();
    if (const auto it = m_variables.find(key); it != m_variables.end())
        return it->second->root.get();
    if (!m_report.Variables().contains(name))
        return nullptr;
    if (m_variablesCompiling.contains(key))
        throw Error(tr("A variável \"%1\" do relatório refere-se a si mesma.").arg(name));
    m_variablesCompiling << key;
    QString expression = m_report.Variables().value(name).trimmed();
    if (expression.isEmpty())
        expression = QStringLiteral("''");
    auto compiled = std::make_unique<Expr::Compiled>(Expr::parse(expression, *this));
    m_variablesCompiling.removeAll(key);
    return m_variables.emplace(key, std::move(compiled)).first->second->root.get();
}

Expr::AggregateSlot* ReportEngine::aggregate(
    Expr::AggregateKind kind, const QString& bandName, std::unique_ptr<Expr::Node> argument)
{
    const auto* band = dynamic_cast<const TfrxDataBand*>(m_report.FindObject(bandName));
    if (!band)
        throw Error(tr("Banda de dados \"%1\" desconhecida em um total do relatório.").arg(bandName));
    m_aggregates.push_back(std::make_unique<Expr::AggregateSlot>(kind, std::move(argument)));
    Expr::AggregateSlot* slot = m_aggregates.back().get();
    m_aggregatesByDataBand[band].push_back(slot);
    // Totals in a group footer start again for the next group; elsewhere they run on.
    if (m_compiling && m_compiling->band->kind() == BandKind::GroupFooter)
        m_compiling->resetAfterPrint.push_back(slot);
    return slot;
}

void ReportEngine::compileCharts(const TfrxBand& band, CompiledBand& compiled)
{
    for (const auto& child : band.children()) {
        const auto* chart = dynamic_cast<const TfrxChartView*>(child.get());
        if (!chart)
            continue;
        const auto named = [&](const QString& message) {
            return Error(tr("Gráfico \"%1\" da banda \"%2\": %3").arg(chart->name(), band.name(), message));
        };
        const auto* dataBand = dynamic_cast<const TfrxDataBand*>(m_report.FindObject(chart->DataBand));
        if (!dataBand)
            throw named(tr("banda de dados \"%1\" desconhecida.").arg(chart->DataBand));
        auto feed = std::make_unique<ChartFeed>();
        try {
            feed->category = Expr::parse(
                chart->Category.trimmed().isEmpty() ? QStringLiteral("''") : chart->Category, *this);
            feed->value
                = Expr::parse(chart->Value.trimmed().isEmpty() ? QStringLiteral("0") : chart->Value, *this);
        } catch (const Error& e) {
            throw named(e.message());
        }
        compiled.charts.push_back({ chart, &feed->series });
        m_chartFeedsByDataBand[dataBand].push_back(feed.get());
        // As its totals do, a group footer's chart covers its own group only.
        if (band.kind() == BandKind::GroupFooter)
            m_chartFeedsResetAfterPrint[&band].push_back(feed.get());
        m_chartFeeds.push_back(std::move(feed));
    }
}

void ReportEngine::compile(const BandTree& tree)
{
    m_compiled.clear();
    for (TfrxBand* band : m_design->bands()) {
        CompiledBand pending; // collects the resets while the memos are parsed
        pending.band = band;
        m_compiling = &pending;
        std::shared_ptr<CompiledBand> compiled = m_evaluator.compile(*band, *this);
        compiled->resetAfterPrint = std::move(pending.resetAfterPrint);
        compileCharts(*band, *compiled);
        m_compiling = nullptr;
        m_compiled.insert(band, compiled);
        m_keepAlive.push_back(std::move(compiled));
    }
    m_conditions.clear();
    for (const auto& node : tree.nodes) {
        for (const TfrxGroupHeader* group : node->groups) {
            const QString condition = group->Condition.trimmed();
            try {
                m_conditions[group] = std::make_unique<Expr::Compiled>(
                    Expr::parse(condition.isEmpty() ? QStringLiteral("true") : condition, *this));
            } catch (const Error& e) {
                throw Error(tr("Condição da banda \"%1\": %2").arg(group->name(), e.message()));
            }
        }
        dataSetOf(*node->band); // an unknown data set name fails before anything prints
    }
}

ReportEngine::DataSetState* ReportEngine::dataSetOf(const TfrxDataBand& band)
{
    TfrxDBDataset* dataSet = band.DataSet;
    if (!dataSet && !band.DataSetName.isEmpty()) {
        dataSet = m_report.DataSets().find(band.DataSetName);
        if (!dataSet)
            dataSet = m_report.EnabledDataSets().find(band.DataSetName);
        if (!dataSet)
            throw Error(tr("Conjunto de dados \"%1\" da banda \"%2\" não foi encontrado.")
                            .arg(band.DataSetName, band.name()));
    }
    if (!dataSet)
        return nullptr;
    auto& state = m_dataSets[dataSet];
    if (!state)
        state.reset(new DataSetState { dataSet, dataSet->DataSet, false, {} });
    return state.get();
}

// ---- the data run --------------------------------------------------------------

void ReportEngine::preparePage(const TfrxReportPage& page)
{
    m_design = &page;
    m_tree = BandTree::build(page);
    compile(m_tree);
    m_nodeStates.clear();
    m_firstPageOfDesign = true;
    startPage();
    for (DataNode* root : m_tree.roots)
        printRows(*root);
    if (m_tree.summary)
        printBand(m_tree.summary);
    endPage();
}

/*
 * Prints every row of a data band with its header, groups, details and footers:
 *  - the header prints when the band starts, before its group headers;
 *  - group headers print when their condition's value changes, outermost
 *    first; when a level changes, every level inside it changes too;
 *  - footers close groups innermost first, reading the row just left;
 *  - for each row, the detail bands run after the row, each following the
 *    row (first() on its source after the master is positioned);
 *  - with PrintIfDetailEmpty off, a row whose detail bands all have no rows
 *    (that print) is left out, before its groups are looked at;
 *  - aggregates naming this band take each printed row;
 *  - a band without a data set prints RowCount times, groups unchanged.
 * Returns whether a row printed.
 */
bool ReportEngine::printRows(DataNode& node)
{
    DataSetState* data = dataSetOf(*node.band);
    TfrxDataSource* source = data ? data->source : nullptr;
    // A band without a data set prints RowCount times: a fixed block of text.
    const int fixedRows = source ? 0 : node.band->RowCount;
    if (!source && fixedRows <= 0)
        return false;
    int fixedRow = 0;
    const auto atEnd = [&] { return source ? source->eof() : fixedRow >= fixedRows; };
    // A row left out (no detail rows to show) is left out of everything: its
    // groups do not open for it, and its totals and charts do not count it.
    const auto skipLeftOut = [&] {
        while (!atEnd() && !rowPrints(node)) {
            if (source)
                source->next();
            else
                ++fixedRow;
        }
    };
    if (source)
        source->first();
    skipLeftOut();
    if (atEnd())
        return false;

    NodeState& state = m_nodeStates[&node];
    state = NodeState();
    state.groupValues.resize(node.groups.size());
    m_active.push_back(&node);
    if (node.header) {
        keepWithFirstRow(node, 0, true);
        printBand(node.header);
        state.headerPrinted = true;
    }
    openGroups(node, 0);

    const auto& aggregates = m_aggregatesByDataBand.value(node.band);
    const auto& chartFeeds = m_chartFeedsByDataBand.value(node.band);
    const bool keepRows = data && node.hasFooters();
    bool printed = false;
    for (;;) {
        if (!node.children.empty())
            keepTogether(rowLead(node));
        for (Expr::AggregateSlot* slot : aggregates)
            slot->add();
        for (ChartFeed* feed : chartFeeds)
            feed->add();
        printBand(node.band);
        if (!printed)
            m_printedDataBands.insert(node.band->name());
        printed = true;
        if (++m_rows % 100 == 0)
            reportProgress();
        for (DataNode* child : node.children)
            printRows(*child);
        if (keepRows)
            data->snapshot();
        if (source)
            source->next();
        else
            ++fixedRow;
        skipLeftOut();
        if (atEnd())
            break;
        const int changed = source ? changedGroup(node) : -1;
        if (changed >= 0) {
            closeGroups(node, size_t(changed));
            keepWithFirstRow(node, size_t(changed), false);
            openGroups(node, size_t(changed));
        }
    }
    closeGroups(node, 0);
    if (!node.footers.empty()) {
        if (data)
            data->usePrevious = true;
        for (TfrxGroupFooter* footer : node.footers)
            printBand(footer);
        if (data)
            data->usePrevious = false;
    }
    state.headerPrinted = false;
    m_active.pop_back();
    return printed;
}

bool ReportEngine::rowPrints(const DataNode& node)
{
    return node.band->PrintIfDetailEmpty || node.children.empty() || hasRows(node);
}

/*
 * Whether some detail band of the current row has a row that prints: a
 * detail row left out for want of rows of its own does not count, so a
 * master whose details are all left out is left out too.
 */
bool ReportEngine::hasRows(const DataNode& node)
{
    for (const DataNode* child : node.children) {
        DataSetState* data = dataSetOf(*child->band);
        if (data && data->source) {
            for (data->source->first(); !data->source->eof(); data->source->next()) {
                if (rowPrints(*child))
                    return true;
            }
        } else if (child->band->RowCount > 0) {
            return true;
        }
    }
    return false;
}

int ReportEngine::changedGroup(DataNode& node)
{
    NodeState& state = m_nodeStates[&node];
    for (size_t level = 0; level < node.groups.size(); ++level) {
        const QVariant value = m_conditions[node.groups[level]]->root->eval();
        if (Expr::compare(value, state.groupValues[level]) != 0)
            return int(level);
    }
    return -1;
}

void ReportEngine::openGroups(DataNode& node, size_t from)
{
    NodeState& state = m_nodeStates[&node];
    for (size_t level = from; level < node.groups.size(); ++level) {
        state.groupValues[level] = m_conditions[node.groups[level]]->root->eval();
        printBand(node.groups[level]);
        state.openLevels = level + 1; // open once printed: a page break meanwhile must not reprint it
    }
}

void ReportEngine::closeGroups(DataNode& node, size_t from)
{
    NodeState& state = m_nodeStates[&node];
    DataSetState* data = dataSetOf(*node.band);
    if (data)
        data->usePrevious = true;
    // Footers that close together stay together: a grand total never stands
    // alone on a page under the repeated headings, away from the last subtotal.
    double needed = 0;
    for (size_t level = from; level < state.openLevels; ++level) {
        if (const TfrxGroupFooter* footer = node.groupFooters[level])
            needed += bandHeight(footer);
    }
    if (from == 0) {
        // A chart after the totals is not one of them: when it does not fit it moves alone.
        const auto chartOnly = [](const TfrxBand* band) {
            return !band->children().empty()
                && std::all_of(band->children().begin(), band->children().end(), [](const auto& child) {
                       return dynamic_cast<const TfrxChartView*>(child.get()) != nullptr;
                   });
        };
        for (const TfrxGroupFooter* footer : node.footers)
            if (!chartOnly(footer))
                needed += bandHeight(footer);
    }
    if (needed > 0)
        keepTogether(needed);
    // A footer that moves to a new page still has its group header reprinted
    // above it (read from the row just left), so the group stays open until
    // its footer has printed.
    while (state.openLevels > from) {
        const size_t level = state.openLevels - 1;
        if (TfrxGroupFooter* footer = node.groupFooters[level])
            printBand(footer);
        state.openLevels = level;
    }
    if (data)
        data->usePrevious = false;
}

/*
 * Headers keep with the row they open on: when the data header (when
 * \a withHeader), the group headers from level \a fromGroup on and the row
 * do not fit in the space left, the page breaks before them, so column titles
 * and group titles never stand alone at the bottom of a page, neither when the
 * band starts nor when a group changes later in the data. The bands are only
 * measured here (evaluating has no side effects) with the row that opens
 * them; they print as usual afterwards. A page that holds nothing but its
 * start bands takes them anyway.
 */
void ReportEngine::keepWithFirstRow(const DataNode& node, size_t fromGroup, bool withHeader)
{
    if (m_fresh)
        return;
    double needed = node.children.empty() ? bandHeight(node.band) : rowLead(node);
    if (withHeader && node.header)
        needed += bandHeight(node.header);
    for (size_t level = fromGroup; level < node.groups.size(); ++level)
        needed += bandHeight(node.groups[level]);
    keepTogether(needed);
}

/*
 * A row whose details have rows keeps the heading and the first line of the
 * first of them on its page: a master row never ends a page while its lines
 * start on the next one without their heading. Measured only, as above.
 */
double ReportEngine::rowLead(const DataNode& node)
{
    double needed = bandHeight(node.band);
    for (const DataNode* child : node.children) {
        // A detail stands on its first row once its master has moved (it
        // re-reads then); it is not moved here, so its own details stay read once.
        DataSetState* data = dataSetOf(*child->band);
        if (!data || !data->source || data->source->eof())
            continue;
        if (child->header)
            needed += bandHeight(child->header);
        for (const TfrxGroupHeader* group : child->groups)
            needed += bandHeight(group);
        return needed + bandHeight(child->band);
    }
    return needed;
}

double ReportEngine::bandHeight(const TfrxBand* band)
{
    return m_evaluator.evaluate(*m_compiled.value(band), m_design->printableWidth()).height;
}

void ReportEngine::keepTogether(double needed)
{
    if (m_fresh || m_y + needed <= m_bottom + placeTolerance)
        return;
    endPage();
    startPage();
}

// ---- pages ----------------------------------------------------------------------

void ReportEngine::printBand(const TfrxBand* band)
{
    const CompiledBand& compiled = *m_compiled.value(band);
    BandInstance instance = m_evaluator.evaluate(compiled, m_design->printableWidth());
    place(instance);
    for (Expr::AggregateSlot* slot : compiled.resetAfterPrint)
        slot->reset();
    for (ChartFeed* feed : m_chartFeedsResetAfterPrint.value(band))
        feed->series.reset();
}

/*
 * A band that does not fit in the space left moves whole to the next page:
 * the page footer closes this page, and the next one starts with the page
 * header and the reprinted headers. A band taller than an empty page prints
 * what fits, its texts cut after their last whole line, and goes on at the
 * top of the next page with the rest of them (and the objects below the cut);
 * only what cannot be split (an object without text lines, or whose first
 * line alone is taller than the page) is cut at the bottom of the page's
 * body. The bands that start a page never go on to another one.
 */
void ReportEngine::place(BandInstance& instance)
{
    constexpr double tolerance = placeTolerance;
    if (m_y + instance.height > m_bottom + tolerance && !m_fresh) {
        endPage();
        startPage();
    }
    if (!m_startingPage && m_y + instance.height > m_bottom + tolerance && m_bottom - m_y > tolerance) {
        BandInstance rest = splitBelow(instance, m_bottom - m_y);
        if (!rest.objects.empty()) {
            place(instance);
            endPage();
            startPage();
            // Iterative, not recursive: a text may run over thousands of pages.
            while (true) {
                BandInstance next;
                if (m_y + rest.height > m_bottom + tolerance && m_bottom - m_y > tolerance)
                    next = splitBelow(rest, m_bottom - m_y);
                place(rest);
                if (next.objects.empty())
                    return;
                endPage();
                startPage();
                rest = std::move(next);
            }
        }
    }
    PreparedPage& page = m_pages.page(m_pageIndex);
    const double left = m_design->LeftMargin * fr1mm;
    const size_t base = page.objects.size();
    const double limit = m_bottom - m_y;
    const size_t lateBase = page.late.size();
    // Streaming, the texts finished at the end go apart from the page (see PageSink).
    const auto isLate = [&](size_t index) {
        return m_sink
            && std::any_of(instance.deferred.begin(), instance.deferred.end(),
                [index](const DeferredText& deferred) { return deferred.object == index; });
    };
    for (size_t i = 0; i < instance.objects.size(); ++i) {
        PreparedObject& object = instance.objects[i];
        if (object.rect.bottom() > limit + tolerance) { // cut to the page's body
            object.rect.setHeight(std::max(0.0, limit - object.rect.top()));
            if (object.rect.height() <= 0)
                object.text.clear();
        }
        object.rect.translate(left, m_y);
        (isLate(i) ? page.late : page.objects).push_back(std::move(object));
    }
    for (DeferredText& deferred : instance.deferred) {
        deferred.page = m_pageIndex;
        if (m_sink) // its place among the late objects
            deferred.object = lateBase
                + size_t(std::count_if(instance.deferred.begin(), instance.deferred.end(),
                    [&deferred](const DeferredText& other) { return other.object < deferred.object; }));
        else
            deferred.object += base;
        m_deferred.push_back(std::move(deferred));
    }
    m_y += std::min(instance.height, std::max(0.0, limit));
    m_fresh = m_startingPage;
}

BandInstance ReportEngine::splitBelow(BandInstance& instance, double limit)
{
    constexpr double tolerance = placeTolerance;
    BandInstance rest;
    for (PreparedObject& object : instance.objects) {
        if (object.rect.bottom() <= limit + tolerance)
            continue;
        if (object.rect.top() >= limit - tolerance) { // wholly below the cut: moves up to the next page
            PreparedObject moved = object;
            moved.rect.translate(0, -limit);
            rest.height = std::max(rest.height, moved.rect.bottom());
            rest.objects.push_back(std::move(moved));
            object.rect.setHeight(0);
            object.text.clear();
            object.runs.clear();
            continue;
        }
        if (object.text.isEmpty())
            continue; // a frame or a fill: cut where the page ends
        const PreparedStyle& style = m_pages.style(object.style);
        QTextLayout layout;
        const QPointF offset = m_measurer.layout(layout, object.text, object.runs, style, object.rect.size());
        const double room = limit - object.rect.top();
        int fitting = 0;
        while (fitting < layout.lineCount()) {
            const QTextLine line = layout.lineAt(fitting);
            if (offset.y() + line.y() + line.height() + textGapY > room + tolerance)
                break;
            ++fitting;
        }
        if (fitting == 0 || fitting == layout.lineCount())
            continue; // nothing or everything fits: nothing to carry over
        const QTextLine last = layout.lineAt(fitting - 1);
        const int cut = last.textStart() + last.textLength();
        // The line break between the parts belongs to neither.
        const QString text = object.text;
        const int headEnd = cut > 0 && text.at(cut - 1) == u'\n' ? cut - 1 : cut;
        const int tailBegin = cut < text.size() && text.at(cut) == u'\n' ? cut + 1 : cut;
        PreparedObject tail = object;
        object.text = text.left(headEnd);
        tail.text = text.mid(tailBegin);
        QList<TextRun> headRuns, tailRuns;
        for (const TextRun& run : std::as_const(object.runs)) {
            const int end = run.start + run.length;
            if (std::min(end, headEnd) > run.start)
                headRuns.append({ run.start, std::min(end, headEnd) - run.start, run.style, run.color });
            const int begin = std::max(run.start, tailBegin);
            if (end > begin)
                tailRuns.append({ begin - tailBegin, end - begin, run.style, run.color });
        }
        object.runs = headRuns;
        tail.runs = tailRuns;
        object.rect.setHeight(room);
        tail.rect.moveTop(0);
        const auto placed = m_measurer.place(object.text, object.runs, style, object.rect.size());
        object.singleLine = placed.singleLine;
        object.textPos = placed.textPos;
        const auto needed = m_measurer.place(tail.text, tail.runs, style, tail.rect.size());
        tail.rect.setHeight(std::max(needed.textHeight + 2 * textGapY, 0.0));
        const auto again = m_measurer.place(tail.text, tail.runs, style, tail.rect.size());
        tail.singleLine = again.singleLine;
        tail.textPos = again.textPos;
        rest.height = std::max(rest.height, tail.rect.bottom());
        rest.objects.push_back(std::move(tail));
    }
    if (rest.objects.empty())
        return rest;
    // Text that moved on: what stays on this page ends at the cut.
    instance.height = std::min(instance.height, limit);
    return rest;
}

// A new page: page header, the report title on the first page, then the
// headers of the bands in progress that reprint on a new page.
void ReportEngine::startPage()
{
    handOver(m_pageIndex);
    m_pageIndex = m_pages.count();
    const QSizeF paper = m_design->paperSize();
    m_pages.addPage(paper);
    m_state.page = m_pageIndex + 1;
    m_y = m_design->TopMargin * fr1mm;
    m_bottom = paper.height() - m_design->BottomMargin * fr1mm
        - (m_tree.pageFooter ? m_tree.pageFooter->Height : 0);
    m_fresh = true;
    m_startingPage = true; // the bands that start a page never move to another one
    if (m_tree.pageHeader)
        printBand(m_tree.pageHeader);
    const bool title = m_firstPageOfDesign && m_tree.title;
    if (title)
        printBand(m_tree.title);
    m_firstPageOfDesign = false;
    reprintHeaders();
    m_startingPage = false;
    m_fresh = !title; // a band that does not fit below the title moves to a page without it
    reportProgress();
}

void ReportEngine::reprintHeaders()
{
    for (DataNode* node : m_active) {
        const NodeState& state = m_nodeStates[node];
        if (state.headerPrinted && node->header && node->header->ReprintOnNewPage)
            printBand(node->header);
        for (size_t level = 0; level < state.openLevels; ++level)
            if (node->groups[level]->ReprintOnNewPage)
                printBand(node->groups[level]);
    }
}

// The page footer sits at the bottom of the page's body, whatever is above it.
void ReportEngine::endPage()
{
    if (!m_tree.pageFooter)
        return;
    BandInstance instance
        = m_evaluator.evaluate(*m_compiled.value(m_tree.pageFooter), m_design->printableWidth());
    const double saved = m_bottom;
    m_y = m_design->paperSize().height() - m_design->BottomMargin * fr1mm - instance.height;
    m_bottom = m_y + instance.height;
    m_fresh = true;
    m_startingPage = true;
    place(instance);
    m_startingPage = false;
    m_bottom = saved;
}

void ReportEngine::reportProgress()
{
    if (m_progress && !m_progress(ReportProgress { m_pages.count(), m_rows, &m_pages }))
        throw Cancelled();
    if (m_review && m_review())
        throw LayoutAmended();
}

// A complete page goes to the sink, if any, and only its size and late objects stay.
void ReportEngine::handOver(int pageIndex)
{
    if (!m_sink || pageIndex < 0)
        return;
    m_sink->pageDone(pageIndex);
    m_pages.release(pageIndex);
}

// Page numbers are known once every page exists: texts that print Page# or
// TotalPages# are finished in this pass over the prepared pages; the data is
// not run a second time.
void ReportEngine::resolvePageNumbers()
{
    m_state.totalPages = m_pages.count();
    for (const DeferredText& deferred : m_deferred) {
        m_state.page = deferred.page + 1;
        PreparedPage& page = m_pages.page(deferred.page);
        PreparedObjects& objects = m_sink ? page.late : page.objects;
        PreparedObject object = objects.at(deferred.object);
        m_evaluator.finish(deferred, object);
        objects.replace(deferred.object, object);
    }
    m_pages.squeeze();
}

} // namespace Qelvo
