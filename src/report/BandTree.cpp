/*
 * Builds the band hierarchy of one design page by walking its bands from top to bottom. Page-level
 * bands are stored directly. Headers and group headers wait as pending until the next data band
 * takes them. Data bands find their parent along the open path of data bands, and group footers
 * are matched to an owner and recorded in page order. A final pass hands each owner's footers to
 * its groups from the innermost outward, and any footers beyond the number of groups become plain
 * footers.
 */
#include "report/BandTree.h"

#include "report/ExpressionParser.h"
#include "report/TfrxMemoView.h"
#include "report/TfrxReportPage.h"

#include <algorithm>

namespace Qelvo {

bool DataNode::hasFooters() const
{
    // Returns true when there is a leftover footer or any group has a footer; groupFooters holds
    // nullptr for groups without one.
    return !footers.empty()
        || std::any_of(groupFooters.begin(), groupFooters.end(), [](auto* f) { return f != nullptr; });
}

// The band names a footer's aggregates refer to, as the parser reads them.
static QStringList aggregateBands(const TfrxBand& band)
{
    // Collects the band names named by the aggregates in every memo's expressions, in order of
    // children and text. Duplicates are kept.
    QStringList names;
    for (const auto& child : band.children()) {
        const auto* memo = dynamic_cast<const TfrxMemoView*>(child.get());
        if (!memo)
            continue;
        for (const Expr::TextPart& part : Expr::splitText(memo->Text, memo->AllowExpressions))
            if (part.isExpression)
                names << Expr::aggregateBandNames(part.text);
    }
    return names;
}

BandTree BandTree::build(const TfrxReportPage& page)
{
    BandTree tree;
    std::vector<TfrxBand*> bands = page.bands();
    // stable_sort keeps the page's own order for bands with equal Top.
    std::stable_sort(
        bands.begin(), bands.end(), [](const TfrxBand* a, const TfrxBand* b) { return a->Top < b->Top; });

    TfrxHeader* pendingHeader = nullptr;
    std::vector<TfrxGroupHeader*> pendingGroups;
    std::vector<DataNode*> open; // path from a top-level band to the last data band
    std::vector<std::pair<DataNode*, TfrxGroupFooter*>> footerOwners;

    // The open path is searched from the deepest band upward, so the nearest enclosing data band
    // of that kind wins.
    const auto nearest = [&](BandKind kind) -> DataNode* {
        for (auto it = open.rbegin(); it != open.rend(); ++it)
            if ((*it)->band->kind() == kind)
                return *it;
        return nullptr;
    };
    // Names are compared without regard to case, and the first node created with that name is
    // returned.
    const auto findNode = [&](const QString& name) -> DataNode* {
        for (const auto& node : tree.nodes)
            if (node->band->name().compare(name, Qt::CaseInsensitive) == 0)
                return node.get();
        return nullptr;
    };

    for (TfrxBand* band : bands) {
        // A later title, page header, page footer or summary replaces an earlier one. A second
        // Header before a data band also replaces the first.
        switch (band->kind()) {
        case BandKind::ReportTitle:
            tree.title = static_cast<TfrxReportTitle*>(band);
            break;
        case BandKind::PageHeader:
            tree.pageHeader = static_cast<TfrxPageHeader*>(band);
            break;
        case BandKind::PageFooter:
            tree.pageFooter = static_cast<TfrxPageFooter*>(band);
            break;
        case BandKind::ReportSummary:
            tree.summary = static_cast<TfrxReportSummary*>(band);
            break;
        case BandKind::Header:
            pendingHeader = static_cast<TfrxHeader*>(band);
            break;
        case BandKind::GroupHeader:
            pendingGroups.push_back(static_cast<TfrxGroupHeader*>(band));
            break;
        case BandKind::MasterData:
        case BandKind::DetailData:
        case BandKind::SubdetailData: {
            auto node = std::make_unique<DataNode>();
            node->band = static_cast<TfrxDataBand*>(band);
            // The pending header and groups are taken and reset, so each attaches only to the
            // first data band below it.
            node->header = std::exchange(pendingHeader, nullptr);
            node->groups = std::exchange(pendingGroups, {});
            node->groupFooters.assign(node->groups.size(), nullptr);
            // A detail band looks for a master and a subdetail looks for a detail. A master's own
            // kind is never used, because masters always start a root.
            const BandKind parentKind = band->kind() == BandKind::DetailData ? BandKind::MasterData
                : band->kind() == BandKind::SubdetailData                    ? BandKind::DetailData
                                                                             : band->kind();
            // A detail band with no master above it becomes a root as well.
            DataNode* parent = band->kind() == BandKind::MasterData ? nullptr : nearest(parentKind);
            node->parent = parent;
            if (parent) {
                parent->children.push_back(node.get());
                // The open path is cut back to the parent, so later bands cannot attach under an
                // earlier sibling's descendants.
                open.erase(std::find(open.begin(), open.end(), parent) + 1, open.end());
            } else {
                tree.roots.push_back(node.get());
                // A new root closes the whole previous path.
                open.clear();
            }
            open.push_back(node.get());
            tree.nodes.push_back(std::move(node));
            break;
        }
        case BandKind::GroupFooter: {
            auto* footer = static_cast<TfrxGroupFooter*>(band);
            // The owner is looked up in order: the DataBand property first, then the first
            // aggregate band name that matches a node, then the deepest open data band.
            DataNode* owner = footer->DataBand.isEmpty() ? nullptr : findNode(footer->DataBand);
            if (!owner)
                for (const QString& name : aggregateBands(*footer))
                    if ((owner = findNode(name)))
                        break;
            if (!owner && !open.empty())
                owner = open.back();
            // A footer with no owner, such as one above every data band, is dropped.
            if (!owner)
                break;
            // Bands deeper than the owner are closed, so data bands below this footer cannot
            // attach to them.
            if (const auto it = std::find(open.begin(), open.end(), owner); it != open.end())
                open.erase(it + 1, open.end());
            footerOwners.emplace_back(owner, footer);
            break;
        }
        }
    }

    // Pair footers with groups, innermost group first; the rest print after all rows.
    for (const auto& node : tree.nodes) {
        // Footers are assigned from the innermost group outward. With groups A and B and footers
        // f1, f2 and f3 in page order, B gets f1, A gets f2, and f3 becomes a plain footer.
        int next = int(node->groups.size()) - 1;
        for (const auto& [owner, footer] : footerOwners) {
            if (owner != node.get())
                continue;
            if (next >= 0)
                node->groupFooters[size_t(next--)] = footer;
            else
                node->footers.push_back(footer);
        }
    }
    return tree;
}

} // namespace Qelvo
