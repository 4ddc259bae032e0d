#pragma once

#include "report/ReportTypes.h"
#include "report/TfrxChartView.h"

#include <QHash>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace Qelvo {

/** The sums a chart draws: one per category, in the order the categories first came. */
class ChartSeries
{
public:
    void add(const QString& category, double value);
    void reset();
    const QStringList& categories() const { return m_categories; }
    const std::vector<double>& values() const { return m_values; }

private:
    QStringList m_categories;
    std::vector<double> m_values;
    QHash<QString, qsizetype> m_index;
};

/**
 * What a chart draws, in the chart's own coordinates (report units, the
 * chart's top-left corner at 0,0): bars, lines and texts.
 */
struct ChartMark
{
    enum Kind { Bar, NegativeBar, Line, Axis, Grid, Text, Title };
    Kind kind = Bar;
    /**
     * Bar: the bar. Line, Axis, Grid: the segment from one corner to the
     * opposite one (a grid line is drawn under the bars, the others over
     * them). Text: its box.
     */
    QRectF rect;
    bool rising = false; ///< Line: from the bottom-left to the top-right corner
    QString text;
    TfrxHAlign hAlign = haLeft;
};

/** How the plan measures and writes texts: the engine's font metrics and display format. */
struct ChartText
{
    std::function<double(const QString&)> width; ///< the width of a label's text
    std::function<QString(const QString&, double)> elided; ///< a label cut to a width, with an ellipsis
    std::function<QString(double)> format; ///< a value as the report writes numbers
    double lineHeight = 14; ///< one line of the label font
};

/**
 * The categories a chart shows: at most \a maxCategories. Bars go from the
 * largest value down; when there are more categories than that, the smallest
 * are summed as one more, chartOthersName(), told apart from a category of the
 * data named "Outros". Values that are no finite number (∞, -∞, NaN) come last,
 * each as it is: they are never summed into another. A line keeps every
 * category in the order they came (dates), as a line has no room problem a bar
 * has. Empty categories (NULL, '' or blanks alone) are one, chartEmptyName().
 */
ChartSeries chartEntries(const ChartSeries& series, TfrxChartKind kind, int maxCategories);

/** The category that sums the smallest ones beyond a chart's room: "Outros (demais)". */
QString chartOthersName();
/** A category whose value is empty (NULL or blanks): "(vazio)". */
QString chartEmptyName();

/**
 * The axis of values from \a low to \a high (zero always in it): a round step
 * (1, 2, 2.5 or 5 times a power of ten) and the ends on multiples of it.
 */
struct ChartAxis
{
    double min = 0;
    double max = 1;
    double step = 1;
};
ChartAxis chartAxis(double low, double high, int ticks = 5);

/** Lays a chart of \a entries out in \a size. An empty series draws its title and no axis. */
std::vector<ChartMark> planChart(TfrxChartKind kind, const QString& title, const ChartSeries& entries,
    const QSizeF& size, const ChartText& text);

} // namespace Qelvo
