#include "preview/PreviewFind.h"

#include "report/BandTree.h"
#include "report/PreparedPages.h"
#include "report/TfrxReport.h"

#include <QHash>

namespace Qelvo {

std::vector<FindHit> findText(
    const PreparedPages& pages, int pageCount, const QString& text, Qt::CaseSensitivity sensitivity)
{
    std::vector<FindHit> hits;
    if (text.isEmpty())
        return hits;
    pageCount = std::min(pageCount, pages.count());
    for (int p = 0; p < pageCount; ++p) {
        const auto& objects = pages.page(p).objects;
        for (size_t o = 0; o < objects.size(); ++o)
            if (objects.hasText(o) && objects.text(o).contains(text, sensitivity))
                hits.push_back(FindHit { p, int(o) });
    }
    return hits;
}

namespace {

struct GroupBand
{
    const TfrxBand* band = nullptr;
    int level = 0;
};

// Design object name (lower case) -> the group header it sits in and that group's depth.
void collectGroups(const DataNode& node, int depth, QHash<QString, GroupBand>& names)
{
    for (size_t i = 0; i < node.groups.size(); ++i)
        for (const auto& child : node.groups[i]->children())
            names.insert(child->name().toLower(), GroupBand { node.groups[i], depth + int(i) });
    for (const DataNode* child : node.children)
        collectGroups(*child, depth + int(node.groups.size()), names);
}

} // namespace

std::vector<OutlineEntry> buildOutline(const TfrxReport& report, const PreparedPages& pages)
{
    QHash<QString, GroupBand> names;
    for (const TfrxReportPage* page : report.pages()) {
        const BandTree tree = BandTree::build(*page);
        for (const DataNode* root : tree.roots)
            collectGroups(*root, 0, names);
    }
    std::vector<OutlineEntry> entries;
    if (names.isEmpty())
        return entries;
    // The last entry of each level, to recognise a header reprinted on a new page.
    std::vector<int> open; // index into entries, -1: none
    for (int p = 0; p < pages.count(); ++p) {
        const TfrxBand* band = nullptr;
        double bandTop = 0;
        OutlineEntry entry;
        const auto close = [&] {
            if (!band)
                return;
            band = nullptr;
            const size_t level = size_t(entry.level);
            if (level < open.size() && open[level] >= 0 && entries[size_t(open[level])].text == entry.text)
                return; // the same group, its header printed again at the top of a page
            entries.push_back(entry);
            open.resize(level + 1, -1);
            open[level] = int(entries.size() - 1);
        };
        for (const PreparedObject& object : pages.page(p).objects) {
            const auto it = names.constFind(object.name.toLower());
            if (it == names.constEnd()) {
                close();
                continue;
            }
            // Objects of one printed band come one after another and share the band's top.
            if (band != it->band || object.rect.top() < bandTop - 0.5) {
                close();
                band = it->band;
                bandTop = object.rect.top();
                entry = OutlineEntry { {}, p, object.rect.top(), it->level };
            }
            bandTop = std::min(bandTop, object.rect.top());
            entry.y = std::min(entry.y, object.rect.top());
            const QString text = object.text.simplified();
            if (!text.isEmpty())
                entry.text += (entry.text.isEmpty() ? QString() : QStringLiteral(" ")) + text;
        }
        close();
    }
    return entries;
}

} // namespace Qelvo
