#pragma once

#include "report/PreparedPages.h"

#include <QPointF>

#include <vector>

namespace Qelvo {

class ChartSeries;
class TextMeasurer;
class TfrxChartView;

/**
 * Appends what \a chart draws for \a series to \a objects: bars as fills,
 * axis and line as lines, labels as texts, the chart's top-left corner at
 * \a origin. Prepared pages and the designer draw a chart alike through it.
 */
void drawChart(const TfrxChartView& chart, const ChartSeries& series, const QPointF& origin,
    PreparedPages& pages, TextMeasurer& measurer, std::vector<PreparedObject>& objects);

} // namespace Qelvo
