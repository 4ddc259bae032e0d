/*
 * Builds catalogue nodes that keep their catalogue row inside the tree item. fieldsOf reads that
 * row back from any item, and checks the item type before it casts.
 */
#include "ui/tree/TMyTreeNode.h"

#include "ui/tree/CatalogueIcons.h"

namespace Qelvo {

TMyTreeNode::TMyTreeNode(const TMyTreeNodeFields& fields, int imageIndex)
    : QTreeWidgetItem(Type)
    , TMyTreeNodeFields(fields)
{
    setText(0, fields.Caption);
    setImageIndex(imageIndex);
}

void TMyTreeNode::setImageIndex(int index)
{
    m_imageIndex = index;
    setIcon(0, Ui::catalogueIcon(index));
}

const TMyTreeNodeFields& TMyTreeNode::fieldsOf(const QTreeWidgetItem* item)
{
    // One shared empty set of fields, so callers always get a reference back, even for a null or
    // foreign item.
    static const TMyTreeNodeFields none;
    if (!item || item->type() != Type)
        return none;
    return *static_cast<const TMyTreeNode*>(item);
}

} // namespace Qelvo
