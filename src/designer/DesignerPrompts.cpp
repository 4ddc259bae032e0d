/*
 * Provides the single process-wide DesignerPrompts, created on first use as the Qt dialog version,
 * which setDesignerPrompts can replace while handing back the previous one. Every dialog is
 * parented on the widget given to setDesignerPromptsParent. That widget is held in a QPointer, so
 * once it is destroyed the dialogs open without a parent.
 */
#include "designer/DesignerPrompts.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>

namespace Qelvo {

namespace {

QPointer<QWidget> promptParent;
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::DesignerPrompts)
};

// Translated when shown, never at start-up: the language is installed after static texts are made.
QString caption()
{
    return Texts::tr("Designer de relatórios");
}

class DialogPrompts final : public DesignerPrompts
{
public:
    void error(const QString& text) override { QMessageBox::critical(promptParent, caption(), text); }
    Answer question(const QString& text, bool withCancel) override
    {
        auto buttons = QMessageBox::Yes | QMessageBox::No;
        if (withCancel)
            buttons |= QMessageBox::Cancel;
        switch (QMessageBox::question(promptParent, caption(), text, buttons)) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        // Cancel and any other button the box reports become Answer::Cancel.
        default:
            return Answer::Cancel;
        }
    }
    QString fileName(bool save, const QString& current) override
    {
        const QString filter = Texts::tr("Relatórios (*.fr3)");
        QString name = save ? QFileDialog::getSaveFileName(promptParent, caption(), current, filter)
                            : QFileDialog::getOpenFileName(promptParent, caption(), current, filter);
        // The template extension is "fr3": a name typed without it gets it.
        if (save && !name.isEmpty() && QFileInfo(name).suffix().isEmpty())
            name += QStringLiteral(".fr3");
        return name;
    }
};

std::shared_ptr<DesignerPrompts>& current()
{
    // A function-local static, so the dialog prompts are only created on the first call.
    static std::shared_ptr<DesignerPrompts> prompts = std::make_shared<DialogPrompts>();
    return prompts;
}

} // namespace

DesignerPrompts& designerPrompts()
{
    return *current();
}

std::shared_ptr<DesignerPrompts> setDesignerPrompts(std::shared_ptr<DesignerPrompts> prompts)
{
    // std::exchange stores the new prompts and returns the old ones.
    return std::exchange(current(), std::move(prompts));
}

void setDesignerPromptsParent(QWidget* parent)
{
    promptParent = parent;
}

} // namespace Qelvo
