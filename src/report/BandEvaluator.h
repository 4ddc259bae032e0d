#pragma once

#include "report/Expression.h"
#include "report/PreparedPages.h"
#include "report/TextMeasurer.h"

#include <memory>
#include <vector>

namespace Qelvo {

class ChartSeries;
class TfrxBand;
class TfrxChartView;
class TfrxMemoView;

/** A text object with its text split and its [expressions] parsed, once per preparation. */
struct CompiledMemo
{
    struct Part
    {
        QString literal;
        Expr::Compiled expression; // root is null for literal text
    };
    const TfrxMemoView* memo = nullptr;
    std::vector<Part> parts;
    int style = 0;
    bool pageDependent = false; // holds Page# or TotalPages#: finished once the pages are counted
};

/** A chart of a band, with the sums it draws (fed by the engine as its data band prints). */
struct CompiledChart
{
    const TfrxChartView* chart = nullptr;
    const ChartSeries* series = nullptr;
};

struct CompiledBand
{
    const TfrxBand* band = nullptr;
    int frameStyle = -1; // style of the band's own frame and fill; -1 when it draws none
    std::vector<CompiledMemo> memos;
    std::vector<CompiledChart> charts;
    /** Aggregates of this band that start again after it prints (those of group footers). */
    std::vector<Expr::AggregateSlot*> resetAfterPrint;
};

/** A page-dependent text: the texts of its other parts are kept, the page parts evaluated later. */
struct DeferredText
{
    int page = 0;
    size_t object = 0;
    const CompiledMemo* memo = nullptr;
    QStringList partTexts; // empty entries where the part depends on the page
};

/** One evaluation of a band: its height and objects relative to the band's top-left corner. */
struct BandInstance
{
    double height = 0;
    std::vector<PreparedObject> objects;
    std::vector<DeferredText> deferred; // object indexes are into `objects`
};

/**
 * Compiles bands and evaluates them for the current rows. Stretching: in a
 * Stretched band every object whose StretchMode is not smDontStretch is
 * measured; the band grows to the lowest bottom any of them needs, then
 * smMaxHeight objects reach down to the band's bottom and smActualHeight
 * objects keep the height of their text (never less than designed).
 */
class BandEvaluator
{
public:
    BandEvaluator(PreparedPages& pages, TextMeasurer& measurer);

    std::unique_ptr<CompiledBand> compile(const TfrxBand& band, Expr::Scope& scope);
    BandInstance evaluate(const CompiledBand& band, double width);
    /** Evaluates the page parts of a deferred text and lays out the object again. */
    void finish(const DeferredText& deferred, PreparedObject& object);

private:
    /** Draws a chart's marks as objects of the band. */
    void addChart(const CompiledChart& chart, BandInstance& instance);
    QString partText(const CompiledMemo::Part& part, const TfrxMemoView& memo) const;
    /** A piece of an object's text: its own text, or the value of an expression (data). */
    struct TextPiece
    {
        QString text;
        bool data = false;
    };
    void setText(PreparedObject& object, const QList<TextPiece>& pieces, const CompiledMemo& memo);

    PreparedPages& m_pages;
    TextMeasurer& m_measurer;
};

} // namespace Qelvo
