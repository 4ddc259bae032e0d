#pragma once

#include <QIcon>

namespace Qelvo::Ui {

/**
 * The catalogue tree's pictures by image index (0 root and unknown kinds,
 * 1 module ... 6 subdetail: CatalogueKindRow::imageIndex). Made once from the
 * style's standard icons; needs a QApplication.
 */
const QIcon& catalogueIcon(int imageIndex);

} // namespace Qelvo::Ui
