#pragma once

#include "report/PropertyVisitor.h"
#include "report/TfrxMemoView.h"

namespace Qelvo {

/** The most bars a chart draws unless told otherwise; the smallest categories beyond go into "Outros". */
inline constexpr int kChartMaxCategories = 12;

/** How a chart draws its values. */
enum TfrxChartKind {
    ckHorizontalBars, ///< one bar per category, categories down the left: long names read best
    ckVerticalBars,
    ckLine, ///< points joined in category order: for dates
};

/**
 * A chart of one value per category, summed over the rows of a data band:
 * for every row printed by DataBand, Category gives the row's category and
 * Value its amount. It is drawn where its band prints, from the rows printed
 * since that band last printed (a group footer's chart covers its group).
 * It draws itself from rectangles, lines and texts, so every way a report is
 * shown draws it the same.
 */
class TfrxChartView final : public TfrxView
{
public:
    const char* className() const override { return "TfrxChartView"; }
    void properties(PropertyVisitor& visitor) override;

    TfrxChartKind Kind = ckHorizontalBars;
    QString DataBand; ///< the data band whose rows the chart sums
    QString Category; ///< expression: the row's category
    QString Value; ///< expression: the row's amount
    QString Title;
    QColor BarColor = QColor(31, 119, 180);
    QColor NegativeColor = QColor(192, 57, 43);
    /** The most bars; the smallest categories beyond them are summed as one ("Outros"). */
    double MaxCategories = kChartMaxCategories;
    TfrxFont Font;
    /** How values print on the axis and the bars: the report's number format. */
    TfrxDisplayFormat DisplayFormat;

protected:
    QString namePrefix() const override { return QStringLiteral("Chart"); }
    void attached() override;
};

namespace EnumNames {
extern const EnumName chartKind[3];
} // namespace EnumNames

} // namespace Qelvo
