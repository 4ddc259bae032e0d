#pragma once

class QLabel;

namespace Qelvo::Ui {

/**
 * Connects the headless wizard to its windows: fills the window hooks
 * (catalogue tree controller, logo, and the windows as they are added). The
 * program calls it once after creating its QApplication.
 */
void installWizardUi();

/**
 * Shows the logo file qelvorptwzrd.png of the working directory in \a image;
 * when the file is missing or unreadable, a built-in picture, so a window
 * never fails to open for want of its logo.
 */
void loadLogo(QLabel* image);

} // namespace Qelvo::Ui
