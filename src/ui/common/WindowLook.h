#pragma once

#include <QFont>
#include <QString>

class QDialog;
class QWidget;

namespace Qelvo::Ui {

/** A font by its Windows name at a pixel size (9 point on a 96 dpi screen is 12 pixels); fontconfig
 * substitutes. */
QFont pixelFont(const QString& family, int pixels, bool bold = false);

/**
 * The wizard windows' common frame: fixed client size, dialog border
 * without resizing, white background, the given font, centred on the screen.
 */
void setUpWizardWindow(QDialog& window, int width, int height, const QFont& font);

class TFrameButton;

/** Gives a button frame another size than its standard 200 x 45; the outline fills it, the caption sits
 * beside the icon. */
void resizeFrameButton(TFrameButton* button, int width, int height);

/** The window a wizard window opened now belongs over: the active modal window, else the active window. */
QWidget* wizardWindowOwner();

} // namespace Qelvo::Ui
