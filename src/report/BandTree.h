#pragma once

#include "report/TfrxBands.h"

#include <memory>
#include <vector>

namespace Qelvo {

class TfrxReportPage;

/**
 * A data band with the bands that belong to it, as preparation walks them.
 * groups[i] is closed by groupFooters[i] (nullptr when it has none).
 */
struct DataNode
{
    TfrxDataBand* band = nullptr;
    DataNode* parent = nullptr;
    TfrxHeader* header = nullptr;
    std::vector<TfrxGroupHeader*> groups; // outermost first
    std::vector<TfrxGroupFooter*> groupFooters; // same size as groups
    std::vector<TfrxGroupFooter*> footers; // footers left over: printed once after all rows
    std::vector<DataNode*> children; // detail bands, printed for each row, in order

    bool hasFooters() const;
};

/**
 * How the bands of one design page relate, derived from their kinds and
 * their order of Top:
 *  - group headers and a header attach to the next data band below them;
 *  - a master data band starts a new top-level band; a detail data band
 *    belongs to the nearest master above it, a subdetail to the nearest detail;
 *  - a group footer belongs to the data band its DataBand names, else to
 *    the one its aggregates name (SUM(..., BandName)), else to the nearest
 *    open data band above it; the
 *    footers of a data band close its groups innermost first.
 */
struct BandTree
{
    TfrxReportTitle* title = nullptr;
    TfrxPageHeader* pageHeader = nullptr;
    TfrxPageFooter* pageFooter = nullptr;
    TfrxReportSummary* summary = nullptr;
    std::vector<DataNode*> roots;
    std::vector<std::unique_ptr<DataNode>> nodes;

    static BandTree build(const TfrxReportPage& page);
};

} // namespace Qelvo
