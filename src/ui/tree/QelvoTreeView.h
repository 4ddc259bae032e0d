#pragma once

#include "wizard/catalogue/QelvoTreeViewInterfaces.h"

#include <QPointer>
#include <QTreeWidget>

namespace Qelvo {

/** Finds the report of the selected catalogue node and lists its data sources. */
class TQelvoTreeView final : public IQelvoTreeView
{
public:
    static std::shared_ptr<IQelvoTreeView> New();

    IQelvoTreeView& SetTreeView(QTreeWidget* ATreeView) override;
    QString GetChildListID() override;
    std::shared_ptr<IMontaTreeView> MontaTreeView() override;

private:
    /** Climbs from the selected node to its report, selects it, keeps it in FNode. */
    void findReportNode();

    QPointer<QTreeWidget> FTreeView;
    QTreeWidgetItem* FNode = nullptr;
    QString FChildListID;
};

} // namespace Qelvo
