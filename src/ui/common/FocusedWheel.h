#pragma once

class QWidget;

namespace Qelvo::Ui {

/**
 * Lets \a widget (a list inside a scrolling page) take the mouse wheel only
 * while it has the focus: a wheel turned over it on the way down the page
 * scrolls the page instead of changing its choice. It takes the focus on a
 * click or Tab, not on the wheel.
 */
void takeWheelOnlyWhenFocused(QWidget* widget);

} // namespace Qelvo::Ui
