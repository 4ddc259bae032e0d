// Reading a run's data for spreadsheets. The rows follow the printed report's
// reading order, and details stand as indented rows under their master row
// rather than on a sheet of their own: each detail stays next to the sale (or
// whatever the master is) it belongs to, as on paper, and the report's group
// and total rows keep their places. A separate sheet would have to repeat the
// master's columns on every detail row to be readable at all.
#include "export/SheetReader.h"

#include "db/DataSet.h"
#include "layout/BandPlacer.h"
#include "report/ChartLayout.h"
#include "report/DisplayFormat.h"
#include "wizard/run/DataSourceWalk.h"
#include "wizard/run/QelvoFastReport.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QSet>

#include <algorithm>

#include <cmath>

namespace Qelvo {

namespace {

struct SheetReaderTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::SheetExport)
};

/** A data source of the run with its open query and those of its children. */
struct OpenSource
{
    LayoutSource layout;
    std::unique_ptr<DataSet> query;
    std::vector<OpenSource> children;
    size_t rowsIndex = 0; ///< its entry in ReportSheets::dataSources
    /** The totalled fields of the data sources below, in the order their sums come up (as on paper). */
    QList<LayoutField> rolled;
};

std::vector<OpenSource> openSources(const RunInputs& run, qint32 parentId, DataSet* master,
    std::vector<DataSourceRows>& counts, const QSet<qint32>& hiding)
{
    std::vector<OpenSource> result;
    forEachDataSource(run, parentId, [&](const DataSourceStep& step) {
        OpenSource source;
        source.layout = step.source;
        source.layout.hidesRowsWithoutDetails = hiding.contains(step.idReport);
        source.query = createDataQuery(step, master);
        openDataQuery(source.query.get(), step);
        source.rowsIndex = counts.size();
        counts.push_back({ step.source.relatorio, step.source.tipo });
        source.children = openSources(run, step.idReport, source.query.get(), counts, hiding);
        for (const OpenSource& child : source.children) {
            for (const LayoutField& field : child.layout.fields)
                if (field.isTotalled())
                    source.rolled << field;
            source.rolled << child.rolled;
        }
        result.push_back(std::move(source));
    });
    return result;
}

bool anyRowPrints(OpenSource& source);

/**
 * Whether the current row of \a source prints: as in the report, a row of a
 * data source above a filtered detail is left out when none of its detail
 * rows is left.
 */
bool rowPrints(OpenSource& source)
{
    if (!source.layout.hidesRowsWithoutDetails || source.children.empty())
        return true;
    return std::any_of(source.children.begin(), source.children.end(),
        [](OpenSource& child) { return anyRowPrints(child); });
}

bool anyRowPrints(OpenSource& source)
{
    DataSet* query = source.query.get();
    for (query->first(); !query->eof(); query->next())
        if (rowPrints(source))
            return true;
    return false;
}

/** Totalled fields of the data sources below, as the layout's chart test takes them. */
QList<RolledTotal> rolledFields(const QList<LayoutField>& fields)
{
    QList<RolledTotal> result;
    for (const LayoutField& field : fields)
        result.append({ field, {}, {} });
    return result;
}

/** Adds \a more into \a sums, place by place. */
void addInto(QList<double>& sums, const QList<double>& more)
{
    for (qsizetype i = 0; i < sums.size() && i < more.size(); ++i)
        sums[i] += more.at(i);
}

SheetCell textCell(const QString& text)
{
    return { text, CellFormat::Text };
}

/** A value of the current row as its field type shows it; what does not convert stays text. */
SheetCell cellOf(DataSet* query, int index, const QString& fieldType)
{
    const CellFormat format = cellFormatOf(fieldType);
    if (index < 0)
        return { QVariant(), format };
    const QVariant value = query->value(index);
    if (value.isNull())
        return { QVariant(), format };
    switch (format) {
    case CellFormat::Date: {
        QDate date;
        if (value.typeId() == QMetaType::QDate)
            date = value.toDate();
        else if (value.typeId() == QMetaType::QDateTime)
            date = value.toDateTime().date();
        else // SQLite keeps dates as ISO text
            date = QDate::fromString(value.toString().left(10), Qt::ISODate);
        if (date.isValid())
            return { date, format };
        break;
    }
    case CellFormat::Integer:
    case CellFormat::Decimal: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (ok)
            return { number, format };
        break;
    }
    case CellFormat::Text:
        break;
    }
    return textCell(query->displayText(index));
}

/** A value as the report prints it (group headers): 1.235, 1.234,56, 25/12/2024. */
QString printedText(const SheetCell& cell)
{
    static const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    if (cell.value.typeId() == QMetaType::QDate)
        return cell.value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (cell.value.typeId() == QMetaType::Double && !std::isfinite(cell.value.toDouble()))
        return nonFiniteText(cell.value.toDouble());
    if (cell.value.typeId() == QMetaType::Double)
        return brazil.toString(cell.value.toDouble(), 'f', cell.format == CellFormat::Integer ? 0 : 2);
    return cell.value.toString();
}

/**
 * A sum without the noise of adding decimal values in binary (39395.51999999999
 * for 39395.52): millionths keep every decimal a money or quantity column holds.
 */
double roundedSum(double sum)
{
    return std::round(sum * 1e6) / 1e6;
}

/** Fills one sheet from a master and, recursively, its details. */
class SheetFiller
{
public:
    SheetFiller(Sheet& sheet, std::vector<DataSourceRows>& counts, bool totalsChart)
        : m_sheet(sheet)
        , m_counts(counts)
        , m_totalsChart(totalsChart)
    {
    }

    /**
     * Writes \a source's rows at \a level (its details under each row) and
     * returns what its rows add to the totals above it: its totalled fields'
     * sums, then those of the data sources below it (OpenSource::rolled).
     */
    QList<double> fill(OpenSource& source, int level)
    {
        QList<const LayoutField*> columns;
        QList<const LayoutField*> groups;
        QList<const LayoutField*> totalled;
        for (const LayoutField& field : std::as_const(source.layout.fields)) {
            if (field.isColumn())
                columns << &field;
            else if (field.isGroup())
                groups << &field;
            if (field.isTotalled())
                totalled << &field;
        }
        DataSet* query = source.query.get();
        DataSourceRows& counted = m_counts[source.rowsIndex];
        ++counted.reads;
        counted.mostRows = std::max(counted.mostRows, query->recordCount());

        SheetRow titles { SheetRowKind::ColumnTitles, level, {} };
        QList<int> columnIndex;
        bool anyTotal = !source.rolled.isEmpty();
        for (int c = 0; c < columns.size(); ++c) {
            const LayoutField* column = columns.at(c);
            const double cm = column->widthCm.value_or(0) > 0 ? *column->widthCm : 5.0;
            widen(level + c, characterWidthOf(cm));
            titles.cells << textCell(column->title);
            columnIndex << query->fieldIndex(column->name);
            anyTotal = anyTotal || column->isTotalled();
        }
        // A source without shown columns has no titles and no value rows (its
        // groups, totals and details still come).
        if (!columns.isEmpty())
            m_sheet.rows << titles;

        QList<int> groupIndex;
        for (const LayoutField* group : std::as_const(groups))
            groupIndex << query->fieldIndex(group->name);
        QList<int> totalledIndex;
        for (const LayoutField* field : std::as_const(totalled))
            totalledIndex << query->fieldIndex(field->name);
        // The chart of totals: the master's first total per value of its
        // outermost group; without a total of its own, its first detail total.
        const bool charted = m_totalsChart && level == 0
            && BandPlacer::canChartTotals(source.layout.fields, rolledFields(source.rolled));
        qsizetype chartedColumn = -1;
        for (qsizetype c = 0; charted && c < columns.size() && chartedColumn < 0; ++c)
            if (columns.at(c)->isTotalled())
                chartedColumn = c;
        const bool chartsRolled = charted && chartedColumn < 0 && !source.rolled.isEmpty();
        ChartSeries chartSums;
        QStringList openGroups; // the value of each open group, outermost first
        QStringList groupLabels; // the same, as printed
        QList<QList<double>> groupSums(groups.size(), QList<double>(columns.size(), 0.0));
        QList<double> grandSums(columns.size(), 0.0);
        const QList<double> noRolled(source.rolled.size(), 0.0);
        QList<QList<double>> groupRolled(groups.size(), noRolled);
        QList<double> grandRolled = noRolled;
        QList<double> upward(totalled.size(), 0.0);

        const auto closeGroups = [&](qsizetype from) {
            for (qsizetype g = openGroups.size() - 1; g >= from; --g) {
                if (g == 0 && chartedColumn >= 0)
                    chartSums.add(groupLabels.at(0), roundedSum(groupSums.at(0).at(chartedColumn)));
                if (g == 0 && chartsRolled)
                    chartSums.add(groupLabels.at(0), roundedSum(groupRolled.at(0).at(0)));
                if (anyTotal)
                    m_sheet.rows << totalsRow(SheetRowKind::Subtotal, level, columns, groupSums.at(g),
                        SheetReaderTexts::tr("Total %1: %2").arg(groups.at(g)->title, groupLabels.at(g)),
                        source.rolled, groupRolled.at(g));
                openGroups.removeLast();
                groupLabels.removeLast();
            }
        };

        for (query->first(); !query->eof(); query->next()) {
            // A row left out on paper is left out here: no group, no sum.
            if (!rowPrints(source))
                continue;
            // A group changes with its raw value, as the report's group condition does.
            QStringList keys;
            for (int g = 0; g < groups.size(); ++g)
                keys << (groupIndex.at(g) < 0 ? QString() : query->value(groupIndex.at(g)).toString());
            qsizetype changed = 0;
            while (changed < openGroups.size() && openGroups.at(changed) == keys.at(changed))
                ++changed;
            closeGroups(changed);
            for (qsizetype g = changed; g < groups.size(); ++g) {
                openGroups << keys.at(g);
                groupLabels << printedText(cellOf(query, groupIndex.at(g), groups.at(g)->type));
                groupSums[g].fill(0.0);
                groupRolled[g] = noRolled;
                m_sheet.rows << SheetRow { SheetRowKind::Group, level,
                    { textCell(QStringLiteral("%1: %2").arg(groups.at(g)->title, groupLabels.last())) } };
            }

            SheetRow row { SheetRowKind::Data, level, {} };
            for (int c = 0; c < columns.size(); ++c) {
                const SheetCell cell = cellOf(query, columnIndex.at(c), columns.at(c)->type);
                row.cells << cell;
                if (columns.at(c)->isTotalled() && cell.value.typeId() == QMetaType::Double) {
                    for (QList<double>& sums : groupSums)
                        sums[c] += cell.value.toDouble();
                    grandSums[c] += cell.value.toDouble();
                }
            }
            for (int t = 0; t < totalled.size(); ++t) {
                const SheetCell cell = cellOf(query, totalledIndex.at(t), totalled.at(t)->type);
                if (cell.value.typeId() == QMetaType::Double)
                    upward[t] += cell.value.toDouble();
            }
            if (!columns.isEmpty())
                m_sheet.rows << row;
            QList<double> rowRolled;
            for (OpenSource& child : source.children) {
                if (child.query->recordCount() > 0 && anyRowPrints(child))
                    rowRolled << fill(child, level + 1);
                else
                    rowRolled << QList<double>(rolledWidth(child), 0.0);
            }
            for (QList<double>& sums : groupRolled)
                addInto(sums, rowRolled);
            addInto(grandRolled, rowRolled);
        }
        closeGroups(0);
        if (anyTotal && source.layout.isMaster())
            m_sheet.rows << totalsRow(SheetRowKind::GrandTotal, level, columns, grandSums,
                SheetReaderTexts::tr("Total geral"), source.rolled, grandRolled);
        else if (anyTotal)
            // A detail's totals close each of its master's rows, as on paper.
            m_sheet.rows << totalsRow(SheetRowKind::Subtotal, level, columns, grandSums,
                SheetReaderTexts::tr("Total %1:").arg(source.layout.relatorio), source.rolled, grandRolled);
        if (chartedColumn >= 0 && !chartSums.values().empty())
            addChartRows(*groups.first(), *columns.at(chartedColumn), chartSums);
        else if (chartsRolled && !chartSums.values().empty())
            addChartRows(*groups.first(), source.rolled.first(), chartSums);
        return upward + grandRolled;
    }

private:
    /**
     * The chart's data under the grand total, one row per category as the
     * printed chart shows them (largest first, the rest as "Outros (demais)",
     * an empty one as "(vazio)"), and the chart drawn from them. Bars leave
     * out the totals that are no finite number, which come last.
     */
    void addChartRows(const LayoutField& group, const LayoutField& total, const ChartSeries& sums)
    {
        const bool dates = fieldDisplayOf(group.type) == FieldDisplay::Date;
        const ChartSeries shown = chartEntries(sums, dates ? ckLine : ckHorizontalBars, kChartMaxCategories);
        SheetChart chart;
        chart.kind = dates ? SheetChart::Line : SheetChart::HorizontalBars;
        chart.title = BandPlacer::chartTitle(total.title, group.title);
        m_sheet.rows << SheetRow { SheetRowKind::Data, 0, {} };
        m_sheet.rows << SheetRow { SheetRowKind::Filter, 0,
            { textCell(SheetReaderTexts::tr("Gráfico dos totais: %1").arg(chart.title)) } };
        m_sheet.rows << SheetRow { SheetRowKind::ColumnTitles, 0,
            { textCell(group.title), textCell(total.title) } };
        chart.firstRow = int(m_sheet.rows.size());
        const CellFormat format = cellFormatOf(total.type);
        for (qsizetype i = 0; i < shown.categories().size(); ++i)
            m_sheet.rows << SheetRow { SheetRowKind::Data, 0,
                { textCell(shown.categories().at(i)), SheetCell { shown.values()[size_t(i)], format } } };
        chart.lastRow = int(m_sheet.rows.size()) - 1;
        if (!dates) {
            for (auto v = shown.values().rbegin(); v != shown.values().rend() && !std::isfinite(*v); ++v)
                --chart.lastRow;
        }
        if (chart.lastRow >= chart.firstRow)
            m_sheet.chart = chart;
    }

    void widen(int column, double width)
    {
        while (m_sheet.columnWidths.size() <= column)
            m_sheet.columnWidths << 0.0;
        m_sheet.columnWidths[column] = std::max(m_sheet.columnWidths.at(column), width);
    }

    /** How many sums a data source sends up: its totalled fields and those below it. */
    static qsizetype rolledWidth(const OpenSource& source)
    {
        return std::count_if(source.layout.fields.cbegin(), source.layout.fields.cend(),
                   [](const LayoutField& f) { return f.isTotalled(); })
            + source.rolled.size();
    }

    /**
     * Sums under their columns; the label in the first column when that one
     * holds no sum; then each total of a data source below, its title and its
     * sum, after the columns.
     */
    static SheetRow totalsRow(SheetRowKind kind, int level, const QList<const LayoutField*>& columns,
        const QList<double>& sums, const QString& label, const QList<LayoutField>& rolled,
        const QList<double>& rolledSums)
    {
        SheetRow row = totalsRow(kind, level, columns, sums, label);
        for (qsizetype i = 0; i < rolled.size(); ++i) {
            const CellFormat format = cellFormatOf(rolled.at(i).type);
            row.cells << textCell(rolled.at(i).title);
            row.cells << SheetCell { roundedSum(rolledSums.value(i)),
                format == CellFormat::Text || format == CellFormat::Date ? CellFormat::Decimal : format };
        }
        return row;
    }

    /** Sums under their columns; the label in the first column when that one holds no sum. */
    static SheetRow totalsRow(SheetRowKind kind, int level, const QList<const LayoutField*>& columns,
        const QList<double>& sums, const QString& label)
    {
        SheetRow row { kind, level, {} };
        for (int c = 0; c < columns.size(); ++c) {
            const CellFormat format = cellFormatOf(columns.at(c)->type);
            // Dates are not summed: a sum of dates means nothing in a spreadsheet.
            if (columns.at(c)->isTotalled() && format != CellFormat::Date)
                row.cells << SheetCell { roundedSum(sums.at(c)),
                    format == CellFormat::Text ? CellFormat::Decimal : format };
            else
                row.cells << SheetCell { c == 0 ? QVariant(label) : QVariant(), CellFormat::Text };
        }
        if (columns.isEmpty())
            row.cells << textCell(label);
        return row;
    }

    Sheet& m_sheet;
    std::vector<DataSourceRows>& m_counts;
    const bool m_totalsChart;
};

/**
 * A number that is not finite (a sum past the largest double, a NaN or an
 * infinity of the data) has no form in a workbook, whose readers refuse the
 * whole file for it: each becomes the text "∞", "-∞" or "NaN". Returns a
 * notice per column of the sheet that had any, naming its first row.
 */
QStringList nonFiniteAsText(Sheet& sheet)
{
    QStringList titles; // in the order they came
    QHash<QString, std::pair<int, qsizetype>> found; // title -> count, first row
    for (qsizetype r = 0; r < sheet.rows.size(); ++r) {
        for (qsizetype c = 0; c < sheet.rows.at(r).cells.size(); ++c) {
            SheetCell& cell = sheet.rows[r].cells[c];
            if (cell.value.typeId() != QMetaType::Double || std::isfinite(cell.value.toDouble()))
                continue;
            cell = textCell(nonFiniteText(cell.value.toDouble()));
            const QString title = columnTitleAbove(sheet, r, c);
            if (!found.contains(title)) {
                titles << title;
                found.insert(title, { 0, r });
            }
            ++found[title].first;
        }
    }
    QStringList notices;
    for (const QString& title : std::as_const(titles))
        notices << SheetReaderTexts::tr(
            "o campo \"%1\" da folha \"%2\" tem %3 valor(es) que não são números "
            "finitos (∞, -∞ ou NaN), o primeiro na linha %4: a planilha os guarda "
            "como texto.")
                       .arg(title, sheet.name, QString::number(found.value(title).first),
                           QString::number(found.value(title).second + 1));
    return notices;
}

} // namespace

ReportSheets readReportSheets(const RunInputs& run)
{
    ReportSheets result;
    const bool totalsChart = run.wantsTotalsChart();
    const QSet<qint32> hiding = sourcesAboveFilteredDetails(run);
    std::vector<OpenSource> masters = openSources(run, run.reportRow(), nullptr, result.dataSources, hiding);
    for (OpenSource& master : masters) {
        Sheet sheet;
        sheet.name = master.layout.relatorio;
        sheet.rows << SheetRow { SheetRowKind::Title, 0, { textCell(run.title) } };
        // One line per data source that has filters, as on paper.
        if (!master.layout.description.isEmpty())
            for (const QString& line : master.layout.description.split(u'\n'))
                sheet.rows << SheetRow { SheetRowKind::Filter, 0,
                    { textCell(SheetReaderTexts::tr("Filtro dos Dados: %1").arg(line)) } };
        SheetFiller(sheet, result.dataSources, totalsChart).fill(master, 0);
        if (totalsChart && !sheet.chart
            && !BandPlacer::canChartTotals(master.layout.fields, rolledFields(master.rolled)))
            result.notices << TQelvoFastReport::noChartNotice(master.layout.relatorio);
        result.notices << nonFiniteAsText(sheet);
        result.sheets << sheet;
    }
    return result;
}

} // namespace Qelvo
