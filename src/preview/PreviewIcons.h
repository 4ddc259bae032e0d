#pragma once

#include <QIcon>

namespace Qelvo {

/** The preview toolbar's actions that carry a picture. */
enum class PreviewIcon {
    Print,
    Pdf,
    Data,
    PageSetup,
    Find,
    Copy,
    Outline,
    ZoomOut,
    ZoomIn,
    Designer,
};

/**
 * The icon of a preview action: the desktop theme's when it has one (so the
 * preview looks like the user's other programs), otherwise a simple drawing
 * of our own, so that no action is a bare word where there is no theme.
 */
QIcon previewIcon(PreviewIcon which);

} // namespace Qelvo
