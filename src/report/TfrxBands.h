#pragma once

#include "report/TfrxComponent.h"

#include <memory>
#include <span>

namespace Qelvo {

class TfrxBand;
class TfrxDBDataset;

/** What a band does during preparation; the engine switches on it. */
enum class BandKind {
    ReportTitle,
    PageHeader,
    Header,
    GroupHeader,
    MasterData,
    DetailData,
    SubdetailData,
    GroupFooter,
    PageFooter,
    ReportSummary,
};

/** One band class: the name files give it and how to make one. */
struct BandClass
{
    BandKind kind;
    const char* className; ///< its element name in files, e.g. "TfrxMasterData"
    std::unique_ptr<TfrxBand> (*create)();
};

/** Every band class, in BandKind's order: the file reader and the designer make bands from it. */
std::span<const BandClass> bandClasses();
const BandClass& bandClass(BandKind kind);

/**
 * A horizontal strip of a page. Its width is the page's printable width; Top
 * only orders bands on the design page. Objects inside it are created with
 * addObject<TfrxMemoView>() and take the band's Font when their ParentFont is
 * set (the default).
 */
class TfrxBand : public TfrxComponent
{
public:
    virtual BandKind kind() const = 0;
    /** bandClass(kind()).className. */
    const char* className() const final;

    template <typename T> T* addObject() { return addChild<T>(); }

    void properties(PropertyVisitor& visitor) override;
    bool acceptsChild(const TfrxComponent& child) const override;

    /** When set, the band grows to the text of its stretching objects (see TfrxStretchMode). */
    bool Stretched = false;
    TfrxFont Font;
    TfrxFrame Frame;
    QColor Color = clNone;

protected:
    /** The class name without "Tfrx": MasterData1, MasterData2 ... */
    QString namePrefix() const final;
};

class TfrxReportTitle final : public TfrxBand
{
public:
    BandKind kind() const override { return BandKind::ReportTitle; }
};

class TfrxPageHeader final : public TfrxBand
{
public:
    BandKind kind() const override { return BandKind::PageHeader; }
};

class TfrxPageFooter final : public TfrxBand
{
public:
    BandKind kind() const override { return BandKind::PageFooter; }
};

class TfrxReportSummary final : public TfrxBand
{
public:
    BandKind kind() const override { return BandKind::ReportSummary; }
};

/** Column titles of the data band below it; printed when that band starts. */
class TfrxHeader final : public TfrxBand
{
public:
    BandKind kind() const override { return BandKind::Header; }
    void properties(PropertyVisitor& visitor) override;

    bool ReprintOnNewPage = false;
};

/**
 * Starts a group of the data band below it each time the value of Condition
 * changes. Condition is an expression such as <ds."cliente">; the literal
 * "true" makes all rows one group.
 */
class TfrxGroupHeader final : public TfrxBand
{
public:
    BandKind kind() const override { return BandKind::GroupHeader; }
    void properties(PropertyVisitor& visitor) override;

    QString Condition;
    bool ReprintOnNewPage = false;
};

/** Closes a group; usually carries SUM(...) totals. */
class TfrxGroupFooter final : public TfrxBand
{
public:
    BandKind kind() const override { return BandKind::GroupFooter; }
    void properties(PropertyVisitor& visitor) override;

    /**
     * The data band whose groups this footer closes. Empty: the band its
     * aggregates name, else the nearest data band above it. Set when a
     * footer's totals also take rows of a detail band: a master's subtotal
     * that includes its invoices still closes the master's group.
     */
    QString DataBand;
};

/**
 * A band printed once per row of its data set. DataSet points to a data set
 * registered in the report (not owned); a report loaded from a file only
 * knows the data set's user name, kept in DataSetName, and finds the data set
 * by that name when it is prepared.
 */
class TfrxDataBand : public TfrxBand
{
public:
    void properties(PropertyVisitor& visitor) override;

    /** Sets DataSet and DataSetName together. */
    void setDataSet(TfrxDBDataset* dataSet);

    TfrxDBDataset* DataSet = nullptr;
    QString DataSetName;
    /** When false, a row whose detail bands have no rows is left out. */
    bool PrintIfDetailEmpty = false;
    /**
     * Without a data set, the band prints this many times (with its header,
     * groups and footers): a fixed block such as a "no rows" line. Ignored
     * when the band has a data set.
     */
    int RowCount = 0;
    /** The most RowCount a file may ask for: more is a damaged file, not a report. */
    static constexpr int maxRowCount = 100000;
};

class TfrxMasterData final : public TfrxDataBand
{
public:
    BandKind kind() const override { return BandKind::MasterData; }
};

class TfrxDetailData final : public TfrxDataBand
{
public:
    BandKind kind() const override { return BandKind::DetailData; }
};

class TfrxSubdetailData final : public TfrxDataBand
{
public:
    BandKind kind() const override { return BandKind::SubdetailData; }
};

} // namespace Qelvo
