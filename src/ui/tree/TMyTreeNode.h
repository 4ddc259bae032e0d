#pragma once

#include "wizard/state/WizardState.h"

#include <QTreeWidgetItem>

namespace Qelvo {

/**
 * A node of the catalogue tree: a tree widget item that carries the catalogue
 * row it stands for (ID, ID_Pai, ID_RepoSQL, Caption, Tipo) and a picture by
 * image index. The root is one too, with every field at its initial value.
 */
class TMyTreeNode : public QTreeWidgetItem, public TMyTreeNodeFields
{
public:
    /** Item type that tells a catalogue node from any other item. */
    static constexpr int Type = QTreeWidgetItem::UserType + 1;

    explicit TMyTreeNode(const TMyTreeNodeFields& fields = {}, int imageIndex = 0);

    int imageIndex() const { return m_imageIndex; }
    void setImageIndex(int index);

    /** The node's catalogue fields, or empty fields for an item that is no TMyTreeNode (or none). */
    static const TMyTreeNodeFields& fieldsOf(const QTreeWidgetItem* item);

private:
    int m_imageIndex = 0;
};

} // namespace Qelvo
