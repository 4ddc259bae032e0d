#pragma once

#include "report/TfrxComponent.h"

namespace Qelvo {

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

    template <typename T> T* addObject() { return addChild<T>(); }

    void properties(PropertyVisitor& visitor) override;
    bool acceptsChild(const TfrxComponent& child) const override;

    /** When set, the band grows to the text of its stretching objects (see TfrxStretchMode). */
    bool Stretched = false;
    TfrxFont Font;
    TfrxFrame Frame;
    QColor Color = clNone;
};

class TfrxReportTitle final : public TfrxBand
{
public:
    const char* className() const override { return "TfrxReportTitle"; }
    BandKind kind() const override { return BandKind::ReportTitle; }

protected:
    QString namePrefix() const override { return QStringLiteral("ReportTitle"); }
};

class TfrxPageHeader final : public TfrxBand
{
public:
    const char* className() const override { return "TfrxPageHeader"; }
    BandKind kind() const override { return BandKind::PageHeader; }

protected:
    QString namePrefix() const override { return QStringLiteral("PageHeader"); }
};

class TfrxPageFooter final : public TfrxBand
{
public:
    const char* className() const override { return "TfrxPageFooter"; }
    BandKind kind() const override { return BandKind::PageFooter; }

protected:
    QString namePrefix() const override { return QStringLiteral("PageFooter"); }
};

class TfrxReportSummary final : public TfrxBand
{
public:
    const char* className() const override { return "TfrxReportSummary"; }
    BandKind kind() const override { return BandKind::ReportSummary; }

protected:
    QString namePrefix() const override { return QStringLiteral("ReportSummary"); }
};

/** Column titles of the data band below it; printed when that band starts. */
class TfrxHeader final : public TfrxBand
{
public:
    const char* className() const override { return "TfrxHeader"; }
    BandKind kind() const override { return BandKind::Header; }
    void properties(PropertyVisitor& visitor) override;

    bool ReprintOnNewPage = false;

protected:
    QString namePrefix() const override { return QStringLiteral("Header"); }
};

/**
 * Starts a group of the data band below it each time the value of Condition
 * changes. Condition is an expression such as <ds."cliente">; the literal
 * "true" makes all rows one group.
 */
class TfrxGroupHeader final : public TfrxBand
{
public:
    const char* className() const override { return "TfrxGroupHeader"; }
    BandKind kind() const override { return BandKind::GroupHeader; }
    void properties(PropertyVisitor& visitor) override;

    QString Condition;
    bool ReprintOnNewPage = false;

protected:
    QString namePrefix() const override { return QStringLiteral("GroupHeader"); }
};

/** Closes a group; usually carries SUM(...) totals. */
class TfrxGroupFooter final : public TfrxBand
{
public:
    const char* className() const override { return "TfrxGroupFooter"; }
    BandKind kind() const override { return BandKind::GroupFooter; }

protected:
    QString namePrefix() const override { return QStringLiteral("GroupFooter"); }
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
    const char* className() const override { return "TfrxMasterData"; }
    BandKind kind() const override { return BandKind::MasterData; }

protected:
    QString namePrefix() const override { return QStringLiteral("MasterData"); }
};

class TfrxDetailData final : public TfrxDataBand
{
public:
    const char* className() const override { return "TfrxDetailData"; }
    BandKind kind() const override { return BandKind::DetailData; }

protected:
    QString namePrefix() const override { return QStringLiteral("DetailData"); }
};

class TfrxSubdetailData final : public TfrxDataBand
{
public:
    const char* className() const override { return "TfrxSubdetailData"; }
    BandKind kind() const override { return BandKind::SubdetailData; }

protected:
    QString namePrefix() const override { return QStringLiteral("SubdetailData"); }
};

} // namespace Qelvo
