#pragma once

#include <QString>
#include <QUrl>

#include <memory>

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

/**
 * The windows' file dialogs, each over the window that asks (\a parent). The
 * default shows the real dialog; tests install a scripted one.
 */
class FilePrompts
{
public:
    virtual ~FilePrompts() = default;
    /** A file to open (filter in Qt's form, e.g. "Todos Arquivos (*)"); empty when cancelled. */
    virtual QString fileToOpen(QWidget* parent, const QString& filter) = 0;
};

FilePrompts& filePrompts();
/** Installs prompts; returns the previous ones (tests restore them). */
std::shared_ptr<FilePrompts> setFilePrompts(std::shared_ptr<FilePrompts> prompts);

} // namespace Qelvo::Ui
