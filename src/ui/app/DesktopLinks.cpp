/*
 * Provides the desktop links of the windows: it locates the help page, opens URLs and exported
 * PDFs with the desktop's handlers, and holds the replaceable file-dialog prompts. Failures to
 * open raise Error, except for the PDF opener, which reports the saved path in a message instead.
 * The prompts live in one function-local shared pointer that tests swap through setFilePrompts().
 */
#include "ui/app/DesktopLinks.h"

#include "core/Errors.h"
#include "wizard/state/QelvoComponents.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/WindowHooks.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

namespace Qelvo::Ui {

namespace {
struct DesktopLinksTexts
{
    // Gives tr() the translation context "Qelvo::Ui::DesktopLinks" for this file's messages.
    Q_DECLARE_TR_FUNCTIONS(Qelvo::Ui::DesktopLinks)
};

class DialogFilePrompts final : public FilePrompts
{
public:
    QString fileToOpen(QWidget* parent, const QString& filter) override
    {
        return QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
    }
};

std::shared_ptr<FilePrompts>& currentFilePrompts()
{
    // Created on first use; holds the real dialogs until it is replaced.
    static std::shared_ptr<FilePrompts> prompts = std::make_shared<DialogFilePrompts>();
    return prompts;
}
} // namespace

QUrl helpPageUrl()
{
    const QSettings settings(QStringLiteral("Qelvo"), QStringLiteral("qelvo-report-demo"));
    const QString configured = settings.value(QStringLiteral("HelpUrl")).toString().trimmed();
    // A relative setting resolves against the working directory as a local file.
    if (!configured.isEmpty())
        return QUrl::fromUserInput(configured, QDir::currentPath(), QUrl::AssumeLocalFile);

    const QDir appDir(QCoreApplication::applicationDirPath());
    const QStringList candidates {
        appDir.filePath(QStringLiteral("../share/doc/qelvo-report-wizard/guide/index.html")),
        QStringLiteral(QELVO_SOURCE_GUIDE),
    };
    // The installed guide is checked before the source-tree copy; the first path that exists wins,
    // as its canonical path.
    for (const QString& candidate : candidates) {
        if (QFileInfo::exists(candidate))
            return QUrl::fromLocalFile(QFileInfo(candidate).canonicalFilePath());
    }
    return {};
}

void openWithDesktop(const QUrl& url)
{
    // An empty URL is what helpPageUrl() returns when no guide was found, so the message names the
    // guide.
    if (url.isEmpty())
        throw Error(DesktopLinksTexts::tr("A página de ajuda não foi encontrada (guide/index.html)."));
    if (!QDesktopServices::openUrl(url))
        throw Error(DesktopLinksTexts::tr("Não foi possível abrir \"%1\".").arg(url.toDisplayString()));
}

void installPdfOpener()
{
    windowHooks().openFile = [](const QString& path) {
        const QString absolute = QFileInfo(path).absoluteFilePath();
        // The file is written: a desktop without a PDF viewer is no failure of the
        // run, which goes on (to the designer); the user only needs to know where it is.
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(absolute)))
            ReportWizard().QelvoComponents()->Mensagem(DesktopLinksTexts::tr(
                "O PDF foi gravado em \"%1\". Nenhum programa para abri-lo foi encontrado.")
                                                           .arg(QDir::toNativeSeparators(absolute)));
    };
}

FilePrompts& filePrompts()
{
    return *currentFilePrompts();
}

std::shared_ptr<FilePrompts> setFilePrompts(std::shared_ptr<FilePrompts> prompts)
{
    // Returns the previous prompts so a caller can restore them later.
    return std::exchange(currentFilePrompts(), std::move(prompts));
}

} // namespace Qelvo::Ui
