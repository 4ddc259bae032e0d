#include "ui/tree/MontaTreeView.h"

#include "core/Errors.h"
#include "ui/tree/TMyTreeNode.h"
#include "wizard/catalogue/CatalogueTree.h"

#include <QCoreApplication>

#include <vector>

namespace Qelvo {

namespace {
struct MontaTreeViewTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::TMontaTreeView)
};
} // namespace

std::shared_ptr<IMontaTreeView> TMontaTreeView::New()
{
    return std::make_shared<TMontaTreeView>();
}

IMontaTreeView& TMontaTreeView::SetTreeView(QTreeWidget* ATreeView)
{
    // Every item this builder creates is a TMyTreeNode; there is no other
    // node-creation path to hook on a QTreeWidget.
    FTreeView = ATreeView;
    return *this;
}

qint32 TMontaTreeView::GetId(QTreeWidgetItem* ANode)
{
    if (!ANode || ANode->text(0) == catalogueRootCaption())
        return 0;
    return TMyTreeNode::fieldsOf(ANode).ID;
}

qint32 TMontaTreeView::GetIdPai(QTreeWidgetItem* ANode)
{
    return TMyTreeNode::fieldsOf(ANode).ID_Pai;
}

qint32 TMontaTreeView::GetIdRepoSQL(QTreeWidgetItem* ANode)
{
    return TMyTreeNode::fieldsOf(ANode).ID_RepoSQL;
}

QString TMontaTreeView::GetTipo(QTreeWidgetItem* ANode)
{
    return TMyTreeNode::fieldsOf(ANode).Tipo;
}

QString TMontaTreeView::GetCaption(QTreeWidgetItem* ANode)
{
    return TMyTreeNode::fieldsOf(ANode).Caption;
}

IMontaTreeView& TMontaTreeView::Execute()
{
    if (!FTreeView)
        throw Error(MontaTreeViewTexts::tr("A árvore de relatórios não foi informada."));
    // Read first: a failing query leaves the tree as it was.
    const CatalogueNode catalogue = readCatalogueTree();

    // The items are made while detached from the widget, which then takes
    // them in one call per parent: far cheaper than growing a shown tree.
    auto* root = new TMyTreeNode();
    root->setText(0, catalogueRootCaption());
    std::vector<std::pair<const CatalogueNode*, TMyTreeNode*>> pending { { &catalogue, root } };
    while (!pending.empty()) {
        const auto [node, item] = pending.back();
        pending.pop_back();
        QList<QTreeWidgetItem*> children;
        children.reserve(qsizetype(node->children.size()));
        for (const CatalogueNode& child : node->children) {
            auto* childItem = new TMyTreeNode(child.fields, child.imageIndex);
            children << childItem;
            pending.emplace_back(&child, childItem);
        }
        item->addChildren(children);
    }

    FTreeView->setUpdatesEnabled(false);
    FTreeView->clear();
    FTreeView->addTopLevelItem(root);
    FTreeView->expandAll();
    FTreeView->setUpdatesEnabled(true);
    return *this;
}

} // namespace Qelvo
