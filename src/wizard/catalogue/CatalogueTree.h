#pragma once

#include "layout/CatalogueKind.h"
#include "wizard/state/WizardState.h"

#include <QString>
#include <QStringList>

#include <QHash>

#include <vector>

namespace Qelvo {

class DataSet;

/** Node text of the catalogue tree's root, in the interface language. */
QString catalogueRootCaption();

/** One node of the catalogue as read from qelvo_reports, without any widget. */
struct CatalogueNode
{
    TMyTreeNodeFields fields;
    int imageIndex = 0;
    std::vector<CatalogueNode> children; ///< in relatorio order

    CatalogueNode() = default;
    CatalogueNode(CatalogueNode&&) noexcept = default;
    CatalogueNode& operator=(CatalogueNode&&) noexcept = default;
    /** Frees the subtree without recursion: a catalogue may be tens of thousands of levels deep. */
    ~CatalogueNode();
};

/**
 * Builds the catalogue from an open query over qelvo_reports and returns its
 * root. Rows are grouped by id_report_pai in one pass, so building takes time
 * linear in the rows; each node's children keep the order of the query. A
 * row whose parent is NULL or not reachable from the root does not appear,
 * and each row is visited once: a malformed catalogue (a row that is its own
 * parent) cannot make the walk loop. DatabaseError when a column is missing.
 */
CatalogueNode catalogueTreeOf(const DataSet& rows);

/**
 * The whole catalogue through the gateway, siblings in relatorio order
 * ("SELECT * FROM qelvo_reports ORDER BY relatorio"). Query errors propagate.
 */
CatalogueNode readCatalogueTree();

/** \a from and every node below it, depth first, each before its own children. */
std::vector<const CatalogueNode*> preorder(const CatalogueNode& from);

/**
 * The report named \a nameOrId below \a root: a "relatorio" node whose
 * caption is that text (ignoring case) or whose id it is. ConversionError when
 * there is none, or more than one (naming their ids).
 */
const CatalogueNode& findReportNode(const CatalogueNode& root, const QString& nameOrId);

/** The report ("relatorio" row) that catalogue row \a id is or lies under; 0 when none. */
qint32 reportIdOfNode(qint32 id);

/** Node access for the templates below over a headless tree (parents found once, up front). */
class CatalogueNodeAccess
{
public:
    explicit CatalogueNodeAccess(const CatalogueNode& root);
    const TMyTreeNodeFields& fields(const CatalogueNode* node) const { return node->fields; }
    const CatalogueNode* parent(const CatalogueNode* node) const { return m_parents.value(node); }
    int childCount(const CatalogueNode* node) const { return int(node->children.size()); }
    const CatalogueNode* child(const CatalogueNode* node, int index) const
    {
        return &node->children[size_t(index)];
    }
    /** The node of catalogue row \a id, or nullptr. */
    const CatalogueNode* find(qint32 id) const;

private:
    QHash<const CatalogueNode*, const CatalogueNode*> m_parents;
    QHash<qint32, const CatalogueNode*> m_byId;
};

/**
 * The report a selected node belongs to, and the ids below it. Written once
 * for any node type (the headless CatalogueNode here, the tree widget's items
 * in the window layer) through a small access type with:
 *   const TMyTreeNodeFields& fields(Node), Node parent(Node),
 *   int childCount(Node), Node child(Node, int).
 */
template <typename Node, typename Access> Node climbToReport(Node node, const Access& access)
{
    while (catalogueKindOf(access.fields(node).Tipo) != CatalogueKind::Relatorio) {
        Node parent = access.parent(node);
        if (!parent)
            break;
        node = parent;
    }
    return node;
}

/** Ids of every node below \a node, depth first, each before its own children, joined by ",". */
template <typename Node, typename Access> QString childIdList(Node node, const Access& access)
{
    QStringList ids;
    std::vector<std::pair<Node, int>> stack { { node, 0 } };
    while (!stack.empty()) {
        auto& [current, next] = stack.back();
        if (next >= access.childCount(current)) {
            stack.pop_back();
            continue;
        }
        Node child = access.child(current, next++);
        ids << QString::number(access.fields(child).ID);
        stack.emplace_back(child, 0);
    }
    return ids.join(u',');
}

} // namespace Qelvo
