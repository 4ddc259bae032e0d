#pragma once

#include "report/TfrxBands.h"

#include <QSizeF>

namespace Qelvo {

enum TfrxPrinterOrientation { poPortrait, poLandscape };

/**
 * A design page: paper and margins in millimetres, and the bands printed on
 * it. Bands are created with addBand<TfrxMasterData>() and the like.
 */
class TfrxReportPage final : public TfrxComponent
{
public:
    const char* className() const override { return "TfrxReportPage"; }
    void properties(PropertyVisitor& visitor) override;
    bool acceptsChild(const TfrxComponent& child) const override;

    template <typename T> T* addBand() { return addChild<T>(); }

    /** The bands in creation order (the engine orders them by Top). */
    std::vector<TfrxBand*> bands() const;

    /** Paper size in report units, with the orientation applied. */
    QSizeF paperSize() const;
    /** Width between the left and right margins, in report units: the width of every band. */
    double printableWidth() const;

    double PaperWidth = 210; // mm, A4
    double PaperHeight = 297;
    TfrxPrinterOrientation Orientation = poPortrait;
    double LeftMargin = 10; // mm
    double RightMargin = 10;
    double TopMargin = 10;
    double BottomMargin = 10;

protected:
    QString namePrefix() const override { return QStringLiteral("Page"); }
};

} // namespace Qelvo
