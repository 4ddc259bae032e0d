#pragma once

#include <QString>

namespace Qelvo::Ui {

/**
 * Opens each window of the program in a scripted state and saves one PNG per
 * window into \a directory, named after the window's class (TViewPrincipal.png,
 * TViewPrincipal-hover.png, Mensagem.png ...). Works in a scratch folder, with
 * no database and without touching the keyring, so it runs anywhere (also
 * without a display, on the offscreen platform). Returns the exit code.
 */
int runScreenshotTour(const QString& directory);

} // namespace Qelvo::Ui
