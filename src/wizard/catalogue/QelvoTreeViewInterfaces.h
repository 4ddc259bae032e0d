#pragma once

#include <QString>

#include <memory>

class QTreeWidget;
class QTreeWidgetItem;

namespace Qelvo {

/**
 * Builds the catalogue tree into a tree widget and reads the catalogue data a
 * node carries. The getters need no tree widget: they read the node given.
 * Declared here so the headless facade can hand these controllers out; the
 * window layer implements them.
 */
class IMontaTreeView
{
public:
    virtual ~IMontaTreeView() = default;
    IMontaTreeView() = default;
    IMontaTreeView(const IMontaTreeView&) = delete;
    IMontaTreeView& operator=(const IMontaTreeView&) = delete;

    virtual IMontaTreeView& SetTreeView(QTreeWidget* ATreeView) = 0;
    /** 0 for no node and for any node whose text is the root's. */
    virtual qint32 GetId(QTreeWidgetItem* ANode) = 0;
    virtual qint32 GetIdPai(QTreeWidgetItem* ANode) = 0;
    virtual qint32 GetIdRepoSQL(QTreeWidgetItem* ANode) = 0;
    virtual QString GetTipo(QTreeWidgetItem* ANode) = 0;
    virtual QString GetCaption(QTreeWidgetItem* ANode) = 0;
    /** Rebuilds the whole tree from the catalogue; on a query error the tree stays as it was. */
    virtual IMontaTreeView& Execute() = 0;
};

/** Finds the report of the selected node and lists its data sources. */
class IQelvoTreeView
{
public:
    virtual ~IQelvoTreeView() = default;
    IQelvoTreeView() = default;
    IQelvoTreeView(const IQelvoTreeView&) = delete;
    IQelvoTreeView& operator=(const IQelvoTreeView&) = delete;

    virtual IQelvoTreeView& SetTreeView(QTreeWidget* ATreeView) = 0;
    /**
     * Ids below the selected node's report, depth first ("12,15,20,13").
     * Records the selected node's caption in SelectedReportTitle and selects
     * the report node. Without a selection tells the user and returns "".
     */
    virtual QString GetChildListID() = 0;
    virtual std::shared_ptr<IMontaTreeView> MontaTreeView() = 0;
};

} // namespace Qelvo
