#include "ui/tree/CatalogueIcons.h"

#include <QApplication>
#include <QList>
#include <QStyle>

namespace Qelvo::Ui {

const QIcon& catalogueIcon(int imageIndex)
{
    // Built once: a large catalogue asks for an icon per node.
    static const QList<QIcon> icons = [] {
        QStyle* style = QApplication::style();
        return QList<QIcon> {
            style->standardIcon(QStyle::SP_DirHomeIcon), // root
            style->standardIcon(QStyle::SP_DirIcon), // modulo
            style->standardIcon(QStyle::SP_DirOpenIcon), // submodulo
            style->standardIcon(QStyle::SP_FileIcon), // relatorio
            style->standardIcon(QStyle::SP_FileDialogDetailedView), // 1-master
            style->standardIcon(QStyle::SP_FileDialogListView), // 2-detail
            style->standardIcon(QStyle::SP_FileDialogContentsView), // 3-subdetail
        };
    }();
    return icons.at(imageIndex >= 0 && imageIndex < icons.size() ? imageIndex : 0);
}

} // namespace Qelvo::Ui
