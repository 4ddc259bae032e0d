#pragma once

namespace Qelvo::Ui {

/**
 * Fills every window hook that no window has claimed (WindowHooks.h) with one
 * that raises a clear error saying the window is not part of this build, so a
 * button whose window is missing tells the user so instead of failing
 * obscurely. Call it after every installer of real windows: it never replaces
 * a hook that is already set. The designer hook is left empty: a report run
 * skips a missing designer.
 */
void installPendingWindowNotices();

} // namespace Qelvo::Ui
