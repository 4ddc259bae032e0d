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
#include "wizard/run/DataSourceWalk.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QLocale>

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
};

std::vector<OpenSource> openSources(
    const RunInputs& run, qint32 parentId, DataSet* master, std::vector<DataSourceRows>& counts)
{
    std::vector<OpenSource> result;
    forEachDataSource(run, parentId, [&](const DataSourceStep& step) {
        OpenSource source;
        source.layout = step.source;
        source.query = createDataQuery(step, master);
        openDataQuery(source.query.get(), step);
        source.rowsIndex = counts.size();
        counts.push_back({ step.source.relatorio, step.source.tipo });
        source.children = openSources(run, step.idReport, source.query.get(), counts);
        result.push_back(std::move(source));
    });
    return result;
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

    void fill(OpenSource& source, int level)
    {
        QList<const LayoutField*> columns;
        QList<const LayoutField*> groups;
        for (const LayoutField& field : std::as_const(source.layout.fields)) {
            if (field.isColumn())
                columns << &field;
            else if (field.isGroup())
                groups << &field;
        }
        DataSet* query = source.query.get();
        DataSourceRows& counted = m_counts[source.rowsIndex];
        ++counted.reads;
        counted.mostRows = std::max(counted.mostRows, query->recordCount());

        SheetRow titles { SheetRowKind::ColumnTitles, level, {} };
        QList<int> columnIndex;
        bool anyTotal = false;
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
        // The chart of totals: the master's first total per value of its outermost group.
        const bool charted = m_totalsChart && level == 0 && BandPlacer::canChartTotals(source.layout.fields);
        qsizetype chartedColumn = -1;
        for (qsizetype c = 0; charted && c < columns.size() && chartedColumn < 0; ++c)
            if (columns.at(c)->isTotalled())
                chartedColumn = c;
        ChartSeries chartSums;
        QStringList openGroups; // the value of each open group, outermost first
        QStringList groupLabels; // the same, as printed
        QList<QList<double>> groupSums(groups.size(), QList<double>(columns.size(), 0.0));
        QList<double> grandSums(columns.size(), 0.0);

        const auto closeGroups = [&](qsizetype from) {
            for (qsizetype g = openGroups.size() - 1; g >= from; --g) {
                if (g == 0 && chartedColumn >= 0)
                    chartSums.add(groupLabels.at(0), roundedSum(groupSums.at(0).at(chartedColumn)));
                if (anyTotal)
                    m_sheet.rows << totalsRow(SheetRowKind::Subtotal, level, columns, groupSums.at(g),
                        SheetReaderTexts::tr("Total %1: %2").arg(groups.at(g)->title, groupLabels.at(g)));
                openGroups.removeLast();
                groupLabels.removeLast();
            }
        };

        for (query->first(); !query->eof(); query->next()) {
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
            if (!columns.isEmpty())
                m_sheet.rows << row;
            for (OpenSource& child : source.children) {
                if (child.query->recordCount() > 0)
                    fill(child, level + 1);
            }
        }
        closeGroups(0);
        if (anyTotal && source.layout.isMaster())
            m_sheet.rows << totalsRow(
                SheetRowKind::GrandTotal, level, columns, grandSums, SheetReaderTexts::tr("Total geral"));
        if (chartedColumn >= 0 && !chartSums.values().empty())
            addChartRows(*groups.first(), *columns.at(chartedColumn), chartSums);
    }

private:
    /**
     * The chart's data under the grand total, one row per category as the
     * printed chart shows them (largest first, the rest as "Outros"), and the
     * chart drawn from them.
     */
    void addChartRows(const LayoutField& group, const LayoutField& total, const ChartSeries& sums)
    {
        const bool dates = fieldDisplayOf(group.type) == FieldDisplay::Date;
        const ChartSeries shown = chartEntries(
            sums, dates ? ckLine : ckHorizontalBars, kChartMaxCategories, SheetReaderTexts::tr("Outros"));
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
        m_sheet.chart = chart;
    }

    void widen(int column, double width)
    {
        while (m_sheet.columnWidths.size() <= column)
            m_sheet.columnWidths << 0.0;
        m_sheet.columnWidths[column] = std::max(m_sheet.columnWidths.at(column), width);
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

} // namespace

ReportSheets readReportSheets(const RunInputs& run)
{
    ReportSheets result;
    const bool totalsChart = run.wantsTotalsChart();
    std::vector<OpenSource> masters = openSources(run, run.reportRow(), nullptr, result.dataSources);
    for (OpenSource& master : masters) {
        Sheet sheet;
        sheet.name = master.layout.relatorio;
        sheet.rows << SheetRow { SheetRowKind::Title, 0, { textCell(run.title) } };
        if (!master.layout.description.isEmpty())
            sheet.rows << SheetRow { SheetRowKind::Filter, 0,
                { textCell(SheetReaderTexts::tr("Filtro dos Dados: %1").arg(master.layout.description)) } };
        SheetFiller(sheet, result.dataSources, totalsChart).fill(master, 0);
        result.sheets << sheet;
    }
    return result;
}

} // namespace Qelvo
