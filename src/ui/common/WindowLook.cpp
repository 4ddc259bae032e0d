/*
 * Shared helpers for the wizard windows' look: fonts by pixel size, the fixed white dialog frame,
 * the resizing of a button frame and the owner a new window should have.
 */
#include "ui/common/WindowLook.h"

#include "ui/frames/TFrameButton.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QScreen>

namespace Qelvo::Ui {

QFont pixelFont(const QString& family, int pixels, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void setUpWizardWindow(QDialog& window, int width, int height, const QFont& font)
{
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window.setFixedSize(width, height);
    window.setSizeGripEnabled(false);
    window.setAutoFillBackground(true);
    QPalette white = window.palette();
    white.setColor(QPalette::Window, Qt::white);
    window.setPalette(white);
    window.setFont(font);
    // Centred on the primary screen's usable area; for example, an 871 x 574 window sits 435 left
    // and 287 up from that area's centre. Without a primary screen the position is left as it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - QPoint(width / 2, height / 2));
}

void resizeFrameButton(TFrameButton* button, int width, int height)
{
    button->setFixedSize(width, height);
    button->Shape1->setGeometry(0, 0, width, height);
    // A narrow frame centres its caption beside the icon, not under it.
    const int icon = 36;
    // The caption starts after the 36-pixel icon and keeps 2 pixels free at the right, so a
    // 150-wide frame gets a 112-wide label.
    button->Label1->setGeometry(icon, 0, width - icon - 2, height);
}

QWidget* wizardWindowOwner()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

} // namespace Qelvo::Ui
