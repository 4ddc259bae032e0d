/*
 * Keeps one table of band classes, each with its file element name and a factory, and checks at
 * compile time that entry i has kind i, so bandClass() reads the table directly by kind.
 * className() and namePrefix() of every band come from that table. Each properties() override
 * visits the base class first and then its own stored fields with their defaults. Data bands also
 * copy the linked data set's name into DataSetName before visiting and bring RowCount back into
 * range after.
 */
#include "report/TfrxBands.h"

#include "report/PropertyVisitor.h"
#include "report/TfrxDBDataset.h"
#include "report/TfrxMemoView.h"

#include <algorithm>
#include <cmath>

namespace Qelvo {

namespace {

// Gives every table entry a plain function pointer that makes one band of type T.
template <typename T> std::unique_ptr<TfrxBand> make()
{
    return std::make_unique<T>();
}

// Entries must stay in BandKind's order: moving one, or adding a kind without its entry in the
// same place, fails the static_assert below.
constexpr BandClass classes[] = {
    { BandKind::ReportTitle, "TfrxReportTitle", make<TfrxReportTitle> },
    { BandKind::PageHeader, "TfrxPageHeader", make<TfrxPageHeader> },
    { BandKind::Header, "TfrxHeader", make<TfrxHeader> },
    { BandKind::GroupHeader, "TfrxGroupHeader", make<TfrxGroupHeader> },
    { BandKind::MasterData, "TfrxMasterData", make<TfrxMasterData> },
    { BandKind::DetailData, "TfrxDetailData", make<TfrxDetailData> },
    { BandKind::SubdetailData, "TfrxSubdetailData", make<TfrxSubdetailData> },
    { BandKind::GroupFooter, "TfrxGroupFooter", make<TfrxGroupFooter> },
    { BandKind::PageFooter, "TfrxPageFooter", make<TfrxPageFooter> },
    { BandKind::ReportSummary, "TfrxReportSummary", make<TfrxReportSummary> },
};

constexpr bool inKindOrder()
{
    for (size_t i = 0; i < std::size(classes); ++i)
        if (size_t(classes[i].kind) != i)
            return false;
    return true;
}
static_assert(inKindOrder(), "bandClass() indexes the table by kind");

} // namespace

std::span<const BandClass> bandClasses()
{
    return classes;
}

const BandClass& bandClass(BandKind kind)
{
    // No range check: kind must be one of BandKind's enumerators.
    return classes[size_t(kind)];
}

const char* TfrxBand::className() const
{
    return bandClass(kind()).className;
}

QString TfrxBand::namePrefix() const
{
    // Drops the four-character class prefix: "TfrxMasterData" gives "MasterData", from which names
    // such as MasterData1 are built.
    return QLatin1String(className()).mid(4);
}

void TfrxBand::properties(PropertyVisitor& visitor)
{
    // Visiting the base first keeps Left, Top, Width and Height ahead of the band's own fields.
    TfrxComponent::properties(visitor);
    visitor.boolean("Stretched", Stretched, false);
    visitor.font(Font, TfrxFont());
    visitor.frame(Frame, TfrxFrame());
    visitor.color("Color", Color, clNone);
}

bool TfrxBand::acceptsChild(const TfrxComponent& child) const
{
    // Only views go inside a band, so a band never holds another band or a page.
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

void TfrxGroupFooter::properties(PropertyVisitor& visitor)
{
    TfrxBand::properties(visitor);
    visitor.text("DataBand", DataBand, QString());
}

void TfrxDataBand::properties(PropertyVisitor& visitor)
{
    TfrxBand::properties(visitor);
    // A linked data set's UserName replaces the stored name, so the live name is the one visited;
    // with no DataSet the stored name stays and may be replaced by the visitor.
    if (DataSet)
        DataSetName = DataSet->UserName;
    visitor.text("DataSet", DataSetName, QString());
    visitor.boolean("PrintIfDetailEmpty", PrintIfDetailEmpty, false);
    // The visitor works on a double: 2.7 becomes 2, -5 becomes 0, 1e9 becomes maxRowCount
    // (100000), and NaN or infinity becomes 0.
    double rows = RowCount;
    visitor.number("RowCount", rows, 0);
    RowCount = std::isfinite(rows) ? int(std::clamp(rows, 0.0, double(maxRowCount))) : 0;
}

void TfrxDataBand::setDataSet(TfrxDBDataset* dataSet)
{
    DataSet = dataSet;
    // A null data set also empties the name, so the two fields never disagree.
    DataSetName = dataSet ? dataSet->UserName : QString();
}

} // namespace Qelvo
