#pragma once

#include <QRect>

namespace Qelvo::Ui {

/**
 * Where a window of \a size goes so that it leaves \a keep (a part of another
 * window, in screen coordinates) in sight: whole to the right of it, else
 * below, to the left or above, within \a screen; when no side takes it whole,
 * on the roomiest side, shrunk to that side.
 */
QRect placeBeside(const QRect& keep, const QSize& size, const QRect& screen);

} // namespace Qelvo::Ui
