#include "report/ChartLayout.h"

#include "report/DisplayFormat.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace Qelvo {

void ChartSeries::add(const QString& category, double value)
{
    const auto found = m_index.constFind(category);
    if (found != m_index.cend()) {
        m_values[size_t(*found)] += value;
        return;
    }
    m_index.insert(category, m_categories.size());
    m_categories << category;
    m_values.push_back(value);
}

void ChartSeries::reset()
{
    m_categories.clear();
    m_values.clear();
    m_index.clear();
}

namespace {

struct ChartTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::Chart)
};

/**
 * Adds a category under a name of its own: a category of the data may carry
 * the name a computed one shows, and the two must never be summed together.
 */
void addApart(ChartSeries& entries, const QString& name, double value)
{
    QString unique = name;
    while (entries.categories().contains(unique))
        unique += u' ';
    entries.add(unique, value);
}

/** A category as the chart names it: an empty one reads "(vazio)". */
QString shownName(const QString& category)
{
    return category.trimmed().isEmpty() ? chartEmptyName() : category;
}

} // namespace

QString chartOthersName()
{
    return ChartTexts::tr("Outros (demais)");
}

QString chartEmptyName()
{
    return ChartTexts::tr("(vazio)");
}

ChartSeries chartEntries(const ChartSeries& given, TfrxChartKind kind, int maxCategories)
{
    // NULL, '' and blanks all read as no value: one category, "(vazio)".
    ChartSeries series;
    for (qsizetype i = 0; i < given.categories().size(); ++i) {
        const QString& category = given.categories().at(i);
        series.add(category.trimmed().isEmpty() ? QString() : category, given.values()[size_t(i)]);
    }
    const std::vector<double>& values = series.values();
    ChartSeries entries;
    if (kind == ckLine) {
        for (size_t i = 0; i < values.size(); ++i)
            addApart(entries, shownName(series.categories().at(qsizetype(i))), values[i]);
        return entries;
    }
    // A value that is no number has no place in an order of sizes (and NaN
    // would break the sort): only finite values are ordered and summed.
    std::vector<size_t> order;
    std::vector<size_t> nonFinite;
    for (size_t i = 0; i < values.size(); ++i)
        (std::isfinite(values[i]) ? order : nonFinite).push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return values[a] > values[b]; });
    const size_t shown = order.size() + nonFinite.size();
    size_t kept = order.size();
    if (maxCategories >= 2 && shown > size_t(maxCategories))
        kept = size_t(std::max<qsizetype>(0, qsizetype(maxCategories) - 1 - qsizetype(nonFinite.size())));
    for (size_t i = 0; i < kept; ++i)
        addApart(entries, shownName(series.categories().at(qsizetype(order[i]))), values[order[i]]);
    if (kept < order.size()) {
        double rest = 0;
        for (size_t i = kept; i < order.size(); ++i)
            rest += values[order[i]];
        addApart(entries, chartOthersName(), rest);
    }
    for (const size_t i : nonFinite)
        addApart(entries, shownName(series.categories().at(qsizetype(i))), values[i]);
    return entries;
}

ChartAxis chartAxis(double low, double high, int ticks)
{
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
    if (!(high > low)) // all zero (or nothing): one step up from zero
        high = low + 1;
    const double rough = (high - low) / std::max(ticks, 1);
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    const double r = rough / magnitude;
    const double unit = r <= 1 ? 1 : r <= 2 ? 2 : r <= 2.5 ? 2.5 : r <= 5 ? 5 : 10;
    ChartAxis axis;
    axis.step = unit * magnitude;
    // A small tolerance: 3 * 0.1 is not quite 0.3, and the end must not move a step for it.
    axis.min = std::floor(low / axis.step + 1e-9) * axis.step;
    axis.max = std::ceil(high / axis.step - 1e-9) * axis.step;
    return axis;
}

namespace {

constexpr double kPad = 4;
constexpr double kBarShare = 0.7; // of a category's slot; the rest is space between bars
constexpr double kMinNameRoom = 80; // a category name under the axis gets at least this, or is left out

ChartMark text(const QRectF& rect, const QString& value, TfrxHAlign align)
{
    ChartMark mark;
    mark.kind = ChartMark::Text;
    mark.rect = rect;
    mark.text = value;
    mark.hAlign = align;
    return mark;
}

ChartMark segment(ChartMark::Kind kind, const QPointF& a, const QPointF& b)
{
    ChartMark mark;
    mark.kind = kind;
    mark.rect = QRectF(a, b).normalized();
    // Left to right, going up on the page: the line runs from the bottom-left corner.
    mark.rising = (a.x() < b.x()) != (a.y() < b.y()) && a.y() != b.y() && a.x() != b.x();
    return mark;
}

double widest(const QStringList& texts, const ChartText& measure)
{
    double widest = 0;
    for (const QString& t : texts)
        widest = std::max(widest, measure.width(t));
    return widest;
}

/** The smallest and largest finite values (both 0 without any): what else there is stays off the scale. */
std::pair<double, double> finiteRange(const std::vector<double>& values)
{
    double low = 0;
    double high = 0;
    bool any = false;
    for (const double v : values) {
        if (!std::isfinite(v))
            continue;
        low = any ? std::min(low, v) : v;
        high = any ? std::max(high, v) : v;
        any = true;
    }
    return { low, high };
}

/** A value as its label reads: a number as the report writes it, or "∞", "-∞", "NaN". */
QString valueText(double value, const ChartText& measure)
{
    return std::isfinite(value) ? measure.format(value) : nonFiniteText(value);
}

QStringList tickTexts(const ChartAxis& axis, const ChartText& measure, std::vector<double>& ticks)
{
    QStringList texts;
    const int count = int(std::lround((axis.max - axis.min) / axis.step));
    for (int i = 0; i <= count; ++i) {
        ticks.push_back(axis.min + i * axis.step);
        texts << measure.format(ticks.back());
    }
    return texts;
}

void planHorizontal(
    std::vector<ChartMark>& marks, const ChartSeries& entries, const QRectF& area, const ChartText& measure)
{
    const std::vector<double>& values = entries.values();
    const auto [low, high] = finiteRange(values);
    const ChartAxis axis = chartAxis(low, high);
    std::vector<double> ticks;
    const QStringList tickLabels = tickTexts(axis, measure, ticks);
    QStringList valueLabels;
    for (double v : values)
        valueLabels << valueText(v, measure);

    const double labelWidth = std::min(widest(entries.categories(), measure) + kPad, area.width() * 0.35);
    const double valueRoom = std::min(widest(valueLabels, measure) + kPad, area.width() * 0.2);
    const double left = area.left() + labelWidth + (low < 0 ? valueRoom : 0);
    // Labels of values off the scale stand right of the zero line, as a positive value's do.
    const bool offScale
        = std::any_of(values.begin(), values.end(), [](double v) { return !std::isfinite(v); });
    const double right
        = area.right() - std::max(high > 0 || offScale ? valueRoom : 0, widest(tickLabels, measure) / 2);
    const double top = area.top();
    const double bottom = area.bottom() - measure.lineHeight - kPad;
    if (right <= left || bottom <= top)
        return;
    const auto x = [&](double v) { return left + (v - axis.min) / (axis.max - axis.min) * (right - left); };

    for (size_t t = 0; t < ticks.size(); ++t) {
        marks.push_back(segment(ChartMark::Grid, QPointF(x(ticks[t]), top), QPointF(x(ticks[t]), bottom)));
        const double width = measure.width(tickLabels[qsizetype(t)]) + kPad;
        marks.push_back(text(QRectF(x(ticks[t]) - width / 2, bottom + kPad / 2, width, measure.lineHeight),
            tickLabels[qsizetype(t)], haCenter));
    }
    const double slot = (bottom - top) / double(values.size());
    const bool labelled = slot >= measure.lineHeight * 0.9;
    for (size_t i = 0; i < values.size(); ++i) {
        const double slotTop = top + double(i) * slot;
        const double barTop = slotTop + slot * (1 - kBarShare) / 2;
        const double zero = x(0);
        // A value that is no number has no bar: its name and "∞" or "NaN" by the zero line say it.
        const bool finite = std::isfinite(values[i]);
        const double end = finite ? x(values[i]) : zero;
        if (finite) {
            ChartMark bar;
            bar.kind = values[i] < 0 ? ChartMark::NegativeBar : ChartMark::Bar;
            bar.rect = QRectF(std::min(zero, end), barTop, std::abs(end - zero), slot * kBarShare);
            marks.push_back(bar);
        }
        if (!labelled)
            continue;
        const QString& category = entries.categories().at(qsizetype(i));
        marks.push_back(text(QRectF(area.left(), slotTop, labelWidth - kPad, slot),
            measure.elided(category, labelWidth - kPad), haRight));
        if (finite && values[i] < 0)
            marks.push_back(text(QRectF(end - valueRoom, slotTop, valueRoom - kPad / 2, slot),
                valueLabels[qsizetype(i)], haRight));
        else
            marks.push_back(
                text(QRectF(end + kPad / 2, slotTop, valueRoom, slot), valueLabels[qsizetype(i)], haLeft));
    }
    marks.push_back(segment(ChartMark::Axis, QPointF(x(0), top), QPointF(x(0), bottom)));
}

void planVertical(std::vector<ChartMark>& marks, TfrxChartKind kind, const ChartSeries& entries,
    const QRectF& area, const ChartText& measure)
{
    const std::vector<double>& values = entries.values();
    const auto [low, high] = finiteRange(values);
    const ChartAxis axis = chartAxis(low, high);
    std::vector<double> ticks;
    const QStringList tickLabels = tickTexts(axis, measure, ticks);

    const double left = area.left() + std::min(widest(tickLabels, measure) + kPad, area.width() * 0.3);
    const double right = area.right() - kPad;
    const double top = area.top() + measure.lineHeight; // room for the labels over the bars
    const double bottom = area.bottom() - measure.lineHeight - kPad;
    if (right <= left || bottom <= top)
        return;
    const auto y = [&](double v) { return bottom - (v - axis.min) / (axis.max - axis.min) * (bottom - top); };

    for (size_t t = 0; t < ticks.size(); ++t) {
        marks.push_back(segment(ChartMark::Grid, QPointF(left, y(ticks[t])), QPointF(right, y(ticks[t]))));
        marks.push_back(text(QRectF(area.left(), y(ticks[t]) - measure.lineHeight / 2,
                                 left - area.left() - kPad, measure.lineHeight),
            tickLabels[qsizetype(t)], haRight));
    }
    const size_t n = values.size();
    const double slot = (right - left) / double(n);
    // Category names below the axis: as many as fit side by side, evenly spaced,
    // each given room for its whole name or at least for a readable start of it.
    const double nameWidth = std::max(widest(entries.categories(), measure) + kPad, measure.lineHeight);
    const double nameRoom = std::min(nameWidth, std::max(kMinNameRoom, slot));
    const size_t every = std::max<size_t>(1, size_t(std::ceil(nameRoom / slot - 1e-9)));
    // A line's points carry no labels: the line would cross them; the axis gives the values.
    const bool valueLabels = kind != ckLine;
    std::optional<QPointF> previous;
    for (size_t i = 0; i < n; ++i) {
        const double slotLeft = left + double(i) * slot;
        const double v = values[i];
        if (!std::isfinite(v)) {
            // No bar and no point (a line breaks there): "∞" or "NaN" over the zero line says why.
            const QString label = nonFiniteText(v);
            if (slot >= measure.width(label) * 0.8)
                marks.push_back(text(
                    QRectF(slotLeft, y(0) - measure.lineHeight, slot, measure.lineHeight), label, haCenter));
            previous.reset();
        } else if (kind == ckLine) {
            const QPointF point(slotLeft + slot / 2, y(v));
            if (previous)
                marks.push_back(segment(ChartMark::Line, *previous, point));
            previous = point;
            if (n <= 60) {
                ChartMark dot;
                dot.kind = ChartMark::Bar;
                dot.rect = QRectF(point - QPointF(2, 2), QSizeF(4, 4));
                marks.push_back(dot);
            }
        } else {
            ChartMark bar;
            bar.kind = v < 0 ? ChartMark::NegativeBar : ChartMark::Bar;
            const double barLeft = slotLeft + slot * (1 - kBarShare) / 2;
            bar.rect = QRectF(barLeft, std::min(y(0), y(v)), slot * kBarShare, std::abs(y(v) - y(0)));
            marks.push_back(bar);
        }
        if (valueLabels && std::isfinite(v) && slot >= measure.width(measure.format(v)) * 0.8) {
            const double labelTop = v < 0 && kind != ckLine ? y(v) : y(v) - measure.lineHeight;
            marks.push_back(
                text(QRectF(slotLeft, labelTop, slot, measure.lineHeight), measure.format(v), haCenter));
        }
        if (i % every == 0) {
            const double room = slot * double(every);
            const double nameLeft = slotLeft + slot / 2 - room / 2;
            marks.push_back(text(QRectF(nameLeft, bottom + kPad / 2, room, measure.lineHeight),
                measure.elided(entries.categories().at(qsizetype(i)), room - kPad), haCenter));
        }
    }
    marks.push_back(segment(ChartMark::Axis, QPointF(left, y(0)), QPointF(right, y(0))));
}

} // namespace

std::vector<ChartMark> planChart(TfrxChartKind kind, const QString& title, const ChartSeries& entries,
    const QSizeF& size, const ChartText& measure)
{
    std::vector<ChartMark> marks;
    double top = 0;
    if (!title.isEmpty()) {
        ChartMark heading = text(QRectF(0, 0, size.width(), measure.lineHeight * 1.4), title, haCenter);
        heading.kind = ChartMark::Title;
        marks.push_back(heading);
        top = heading.rect.bottom() + kPad;
    }
    if (entries.values().empty())
        return marks;
    const QRectF area(kPad, top, size.width() - 2 * kPad, size.height() - top - kPad);
    if (kind == ckHorizontalBars)
        planHorizontal(marks, entries, area, measure);
    else
        planVertical(marks, kind, entries, area, measure);
    return marks;
}

} // namespace Qelvo
