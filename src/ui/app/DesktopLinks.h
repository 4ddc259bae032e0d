#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

namespace Qelvo::Ui {

/**
 * Address of the help page opened by the main window's "Ajuda" button: the
 * setting HelpUrl of the program's own settings (QSettings, organisation
 * "Qelvo", application "qelvo-report-demo") when set, otherwise the user
 * guide (an HTML page, opened in the browser) shipped with the program:
 * installed under share/doc, or the source tree's when run from the build
 * folder. An empty URL when neither exists.
 */
QUrl helpPageUrl();

/** Opens \a url with the desktop's handler; raises an Error naming it when that fails. */
void openWithDesktop(const QUrl& url);

/**
 * Makes "open after export" of the PDF export open the file with the desktop's
 * viewer; without one, a message says where the file is (no error: the run goes on).
 */
void installPdfOpener();

/** Asks for a file to open (filter in Qt's form, e.g. "Todos Arquivos (*)"); empty when cancelled. */
QString pickFileToOpen(QWidget* parent, const QString& filter);

/** Replaces the file-open dialog (tests); returns the previous one. An empty function restores the real one.
 */
using OpenFileDialog = std::function<QString(QWidget* parent, const QString& filter)>;
OpenFileDialog setOpenFileDialog(OpenFileDialog dialog);

} // namespace Qelvo::Ui
