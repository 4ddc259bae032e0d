#include "ui/common/WindowLook.h"

#include <QApplication>
#include <QDialog>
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
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - QPoint(width / 2, height / 2));
}

QWidget* wizardWindowOwner()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

} // namespace Qelvo::Ui
