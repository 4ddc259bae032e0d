#include "report/TfrxReportPage.h"

#include "report/PropertyVisitor.h"

#include <utility>

namespace Qelvo {

static const EnumName orientationNames[2] = { { poPortrait, "poPortrait" }, { poLandscape, "poLandscape" } };

void TfrxReportPage::properties(PropertyVisitor& visitor)
{
    // A page has no position of its own: only paper and margins are stored.
    visitor.number("PaperWidth", PaperWidth, 210);
    visitor.number("PaperHeight", PaperHeight, 297);
    visitor.enumeration("Orientation", Orientation, poPortrait, orientationNames);
    visitor.number("LeftMargin", LeftMargin, 10);
    visitor.number("RightMargin", RightMargin, 10);
    visitor.number("TopMargin", TopMargin, 10);
    visitor.number("BottomMargin", BottomMargin, 10);
}

bool TfrxReportPage::acceptsChild(const TfrxComponent& child) const
{
    return dynamic_cast<const TfrxBand*>(&child) != nullptr;
}

std::vector<TfrxBand*> TfrxReportPage::bands() const
{
    std::vector<TfrxBand*> result;
    result.reserve(children().size());
    for (const auto& child : children())
        result.push_back(static_cast<TfrxBand*>(child.get()));
    return result;
}

QSizeF TfrxReportPage::paperSize() const
{
    // Landscape turns the paper so that it is wider than tall; portrait takes it as given.
    double w = PaperWidth, h = PaperHeight;
    if (Orientation == poLandscape && w < h)
        std::swap(w, h);
    return { w * fr1mm, h * fr1mm };
}

double TfrxReportPage::printableWidth() const
{
    return paperSize().width() - (LeftMargin + RightMargin) * fr1mm;
}

} // namespace Qelvo
