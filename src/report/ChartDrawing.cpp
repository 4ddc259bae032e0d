/*
 * Turns a chart view and its series into prepared objects appended to `objects`. It builds the
 * label and title styles from the chart font and wraps the label font metrics and the display
 * format into a `ChartText`. It reduces the series with `chartEntries` and adds one page notice
 * naming every category whose value is not finite. Then it maps each `ChartMark` from `planChart`,
 * in plan order, to an object whose style index comes from `pages` and whose rect is moved from
 * chart coordinates to `origin`.
 */
#include "report/ChartDrawing.h"

#include "report/ChartLayout.h"
#include "report/DisplayFormat.h"
#include "report/PreparedPages.h"
#include "report/TextMeasurer.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace Qelvo {

namespace {
struct ChartDrawingTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::BandEvaluator)
};
} // namespace

void drawChart(const TfrxChartView& chart, const ChartSeries& series, const QPointF& origin,
    PreparedPages& pages, TextMeasurer& measurer, std::vector<PreparedObject>& objects)
{
    PreparedStyle label;
    label.font = pages.fontIndex(chart.Font);
    label.vAlign = vaCenter;
    label.wordWrap = false;
    TfrxFont bold = chart.Font;
    bold.Style |= fsBold;
    bold.Size += 1;
    // The title style is the label style with a bold font one point larger, centred; each mark's
    // own `hAlign` later overrides both.
    PreparedStyle title = label;
    title.font = pages.fontIndex(bold);
    title.hAlign = haCenter;
    const QFontMetricsF& metrics = measurer.metrics(label.font);
    ChartText text;
    // These lambdas capture `metrics` and `chart` by reference, so `text` is only valid during
    // this call. `width` counts a `textGapX` on each side, and `elided` takes the same two gaps
    // off, so an elided label plus its gaps fits the box: a 60-wide box cuts the text to `60 -
    // 2*textGapX`.
    text.width = [&](const QString& t) { return metrics.horizontalAdvance(t) + 2 * textGapX; };
    text.elided = [&](const QString& t, double width) {
        return metrics.elidedText(t, Qt::ElideRight, std::max(0.0, width - 2 * textGapX));
    };
    text.format = [&](double v) { return formatValue(v, chart.DisplayFormat); };
    text.lineHeight = metrics.height() + 2 * textGapY;

    // The entries are what the plan draws, so the notice below lists the names as drawn, with `∞`,
    // `-∞` or `NaN` after each.
    const ChartSeries entries = chartEntries(series, chart.Kind, int(chart.MaxCategories));
    // A sum that overflowed (two rows of 1e308) or a NaN of the data draws no
    // bar; the reader is told beside the paper which categories have none.
    QStringList offScale;
    for (size_t i = 0; i < entries.values().size(); ++i) {
        const double value = entries.values()[i];
        if (!std::isfinite(value))
            offScale << QStringLiteral("\"%1\" (%2)")
                            .arg(entries.categories().at(qsizetype(i)).trimmed(), nonFiniteText(value));
    }
    // One notice per chart, naming the chart by its title or, when that is empty, by its object
    // name.
    if (!offScale.isEmpty())
        pages.addNotice(ChartDrawingTexts::tr(
            "Gráfico \"%1\": o total de %2 não é um número finito (valores grandes demais ou inválidos nos "
            "dados) e fica sem barra, fora da escala.")
                            .arg(chart.Title.isEmpty() ? chart.name() : chart.Title, offScale.join(u", ")));
    // A line is stored as a diagonal frame of its rect; `rising` picks the
    // bottom-left-to-top-right diagonal over the other one.
    const auto lineStyle = [&](const QColor& color, double width, bool rising) {
        PreparedStyle style;
        style.font = label.font;
        style.frame.Typ = rising ? ftDiagonalUp : ftDiagonalDown;
        style.frame.Color = color;
        style.frame.Width = width;
        return pages.styleIndex(style);
    };
    const auto fillStyle = [&](const QColor& color) {
        PreparedStyle style;
        style.font = label.font;
        style.fill = color;
        return pages.styleIndex(style);
    };
    for (const ChartMark& mark :
        planChart(chart.Kind, chart.Title, entries, QSizeF(chart.Width, chart.Height), text)) {
        PreparedObject object;
        object.name = chart.name();
        // Plan coordinates start at the chart's top-left corner at 0,0; the translation places
        // them on the page at `origin`.
        object.rect = mark.rect.translated(origin);
        switch (mark.kind) {
        case ChartMark::Bar:
            object.style = fillStyle(chart.BarColor);
            break;
        case ChartMark::NegativeBar:
            object.style = fillStyle(chart.NegativeColor);
            break;
        case ChartMark::Line:
            object.style = lineStyle(chart.BarColor, 2, mark.rising);
            break;
        case ChartMark::Axis:
            object.style = lineStyle(QColor(0, 0, 0), 1, mark.rising);
            break;
        case ChartMark::Grid: {
            // A thin fill, not a line: fills are drawn in order, so the bars after it cover it,
            // where lines are drawn over every fill of the page.
            constexpr double thickness = 0.5;
            object.style = fillStyle(QColor(210, 210, 210));
            // A grid mark has zero width (vertical) or zero height (horizontal); it becomes a
            // 0.5-thick strip centred on that line, e.g. a vertical line at x=100 becomes a rect
            // from 99.75 to 100.25.
            object.rect = mark.rect.width() == 0
                ? QRectF(
                    object.rect.left() - thickness / 2, object.rect.top(), thickness, object.rect.height())
                : QRectF(
                    object.rect.left(), object.rect.top() - thickness / 2, object.rect.width(), thickness);
            break;
        }
        case ChartMark::Text:
        case ChartMark::Title: {
            PreparedStyle style = mark.kind == ChartMark::Title ? title : label;
            style.hAlign = mark.hAlign;
            object.style = pages.styleIndex(style);
            object.text = mark.text;
            // `place` lays the text into the box with the chosen style and yields whether it fits
            // on one line and where it starts.
            const auto placement
                = measurer.place(object.text, {}, pages.style(object.style), object.rect.size());
            object.singleLine = placement.singleLine;
            object.textPos = placement.textPos;
            break;
        }
        }
        objects.push_back(std::move(object));
    }
}

} // namespace Qelvo
