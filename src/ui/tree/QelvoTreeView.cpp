#include "ui/tree/QelvoTreeView.h"

#include "ui/tree/MontaTreeView.h"
#include "ui/tree/TMyTreeNode.h"
#include "wizard/catalogue/CatalogueTree.h"
#include "wizard/state/QelvoComponents.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/WizardState.h"

#include <QCoreApplication>

namespace Qelvo {

namespace {
struct QelvoTreeViewTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::TQelvoTreeView)
};

/** The catalogue tree algorithms' view of tree widget items. */
struct TreeItemAccess
{
    const TMyTreeNodeFields& fields(QTreeWidgetItem* item) const { return TMyTreeNode::fieldsOf(item); }
    QTreeWidgetItem* parent(QTreeWidgetItem* item) const { return item->parent(); }
    int childCount(QTreeWidgetItem* item) const { return item->childCount(); }
    QTreeWidgetItem* child(QTreeWidgetItem* item, int index) const { return item->child(index); }
};
} // namespace

std::shared_ptr<IQelvoTreeView> TQelvoTreeView::New()
{
    return std::make_shared<TQelvoTreeView>();
}

IQelvoTreeView& TQelvoTreeView::SetTreeView(QTreeWidget* ATreeView)
{
    FTreeView = ATreeView;
    return *this;
}

void TQelvoTreeView::findReportNode()
{
    FNode = nullptr;
    QTreeWidgetItem* selected = FTreeView ? FTreeView->currentItem() : nullptr;
    if (!selected) {
        ReportWizard().QelvoComponents()->Mensagem(QelvoTreeViewTexts::tr("Selecione um relatório."));
        return;
    }
    // The title is the node the user picked, before climbing: for a data
    // source it is the data source's name.
    wizardState().SelectedReportTitle = TMyTreeNode::fieldsOf(selected).Caption;
    FNode = climbToReport(selected, TreeItemAccess());
    // Selecting it fires the window's change handler when the selection
    // really moves, so the wizard state follows the report node.
    FTreeView->setCurrentItem(FNode);
}

QString TQelvoTreeView::GetChildListID()
{
    findReportNode();
    if (!FNode)
        return {};
    FChildListID = childIdList(FNode, TreeItemAccess());
    return FChildListID;
}

std::shared_ptr<IMontaTreeView> TQelvoTreeView::MontaTreeView()
{
    return TMontaTreeView::New();
}

} // namespace Qelvo
