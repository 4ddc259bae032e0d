#include "report/TfrxBands.h"

#include "report/PropertyVisitor.h"
#include "report/TfrxDBDataset.h"
#include "report/TfrxMemoView.h"

#include <algorithm>
#include <cmath>

namespace Qelvo {

void TfrxBand::properties(PropertyVisitor& visitor)
{
    TfrxComponent::properties(visitor);
    visitor.boolean("Stretched", Stretched, false);
    visitor.font(Font, TfrxFont());
    visitor.frame(Frame, TfrxFrame());
    visitor.color("Color", Color, clNone);
}

bool TfrxBand::acceptsChild(const TfrxComponent& child) const
{
    return dynamic_cast<const TfrxView*>(&child) != nullptr;
}

void TfrxHeader::properties(PropertyVisitor& visitor)
{
    TfrxBand::properties(visitor);
    visitor.boolean("ReprintOnNewPage", ReprintOnNewPage, false);
}

void TfrxGroupHeader::properties(PropertyVisitor& visitor)
{
    TfrxBand::properties(visitor);
    visitor.text("Condition", Condition, QString());
    visitor.boolean("ReprintOnNewPage", ReprintOnNewPage, false);
}

void TfrxDataBand::properties(PropertyVisitor& visitor)
{
    TfrxBand::properties(visitor);
    if (DataSet)
        DataSetName = DataSet->UserName;
    visitor.text("DataSet", DataSetName, QString());
    visitor.boolean("PrintIfDetailEmpty", PrintIfDetailEmpty, false);
    double rows = RowCount;
    visitor.number("RowCount", rows, 0);
    RowCount = std::isfinite(rows) ? int(std::clamp(rows, 0.0, double(maxRowCount))) : 0;
}

void TfrxDataBand::setDataSet(TfrxDBDataset* dataSet)
{
    DataSet = dataSet;
    DataSetName = dataSet ? dataSet->UserName : QString();
}

} // namespace Qelvo
