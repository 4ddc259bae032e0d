/*
 * Declares the TMontaTreeView implementation of IMontaTreeView, made through New as a shared
 * pointer. SetTreeView and Execute return the interface itself, so the calls can be chained in one
 * expression.
 */
#pragma once

#include "wizard/catalogue/QelvoTreeViewInterfaces.h"

#include <QPointer>
#include <QTreeWidget>

namespace Qelvo {

/** Builds the catalogue into a tree widget of TMyTreeNode items. */
class TMontaTreeView final : public IMontaTreeView
{
public:
    static std::shared_ptr<IMontaTreeView> New();

    IMontaTreeView& SetTreeView(QTreeWidget* ATreeView) override;
    qint32 GetId(QTreeWidgetItem* ANode) override;
    qint32 GetIdPai(QTreeWidgetItem* ANode) override;
    qint32 GetIdRepoSQL(QTreeWidgetItem* ANode) override;
    QString GetTipo(QTreeWidgetItem* ANode) override;
    QString GetCaption(QTreeWidgetItem* ANode) override;
    IMontaTreeView& Execute() override;

private:
    // A QPointer, so it reads as null once the tree widget is destroyed instead of dangling.
    QPointer<QTreeWidget> FTreeView;
};

} // namespace Qelvo
