#include "designer/DesignerPrompts.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace Qelvo {

namespace {

struct DesignerPromptsTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::DesignerPrompts)
};

// Translated when shown, never at start-up: the language is installed after static texts are made.
QString caption()
{
    return DesignerPromptsTexts::tr("Designer de relatórios");
}

class DialogPrompts final : public DesignerPrompts
{
public:
    void error(QWidget* parent, const QString& text) override
    {
        QMessageBox::critical(parent, caption(), text);
    }
    Answer question(QWidget* parent, const QString& text, bool withCancel) override
    {
        auto buttons = QMessageBox::Yes | QMessageBox::No;
        if (withCancel)
            buttons |= QMessageBox::Cancel;
        switch (QMessageBox::question(parent, caption(), text, buttons)) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return Answer::Cancel;
        }
    }
    QString fileName(QWidget* parent, bool save, const QString& current) override
    {
        const QString filter = DesignerPromptsTexts::tr("Relatórios (*.fr3)");
        QString name = save ? QFileDialog::getSaveFileName(parent, caption(), current, filter)
                            : QFileDialog::getOpenFileName(parent, caption(), current, filter);
        // The template extension is "fr3": a name typed without it gets it.
        if (save && !name.isEmpty() && QFileInfo(name).suffix().isEmpty())
            name += QStringLiteral(".fr3");
        return name;
    }
};

std::shared_ptr<DesignerPrompts>& current()
{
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
    return std::exchange(current(), std::move(prompts));
}

} // namespace Qelvo
