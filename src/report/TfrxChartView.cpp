/*
 * Lists a chart's stored properties after those of its view base, and starts its Font as a copy of
 * its band's Font when it is placed in a band.
 */
#include "report/TfrxChartView.h"

#include "report/PropertyVisitor.h"
#include "report/TfrxBands.h"

namespace Qelvo {

namespace EnumNames {
// Pairs each chart kind with the name written in files; the visitor maps between them.
const EnumName chartKind[3] = { { ckHorizontalBars, "ckHorizontalBars" },
    { ckVerticalBars, "ckVerticalBars" }, { ckLine, "ckLine" } };
} // namespace EnumNames

void TfrxChartView::properties(PropertyVisitor& visitor)
{
    TfrxView::properties(visitor);
    visitor.enumeration("Kind", Kind, ckHorizontalBars, EnumNames::chartKind);
    visitor.text("DataBand", DataBand, QString());
    visitor.text("Category", Category, QString());
    visitor.text("Value", Value, QString());
    visitor.text("Title", Title, QString());
    // These defaults equal the member initializers in the header.
    visitor.color("BarColor", BarColor, QColor(31, 119, 180));
    visitor.color("NegativeColor", NegativeColor, QColor(192, 57, 43));
    visitor.number("MaxCategories", MaxCategories, kChartMaxCategories);
    const auto* band = dynamic_cast<const TfrxBand*>(parent());
    // The default font is the parent band's, the same font attached() copies in.
    visitor.font(Font, band ? band->Font : TfrxFont());
    visitor.displayFormat(DisplayFormat, TfrxDisplayFormat());
}

void TfrxChartView::attached()
{
    // Unlike a memo there is no ParentFont flag: the band's font is always copied; with a non-band
    // parent the font keeps its default.
    if (auto* band = dynamic_cast<const TfrxBand*>(parent()))
        Font = band->Font;
}

} // namespace Qelvo
