#pragma once

#include <QString>

#include <memory>

class QWidget;

namespace Qelvo {

/**
 * The designer's questions, error boxes and file dialogs. The default shows
 * real dialogs; tests install a scripted one. The program may install one
 * that goes through its own message boxes.
 */
class DesignerPrompts
{
public:
    enum class Answer { Yes, No, Cancel };
    virtual ~DesignerPrompts() = default;
    virtual void error(const QString& text) = 0;
    /** Yes/No, with Cancel when `withCancel`. */
    virtual Answer question(const QString& text, bool withCancel) = 0;
    /** A file to open or save; empty when cancelled. */
    virtual QString fileName(bool save, const QString& current) = 0;
};

/** The prompts in force, and the window they belong to. */
DesignerPrompts& designerPrompts();
/** Installs prompts; returns the previous ones (tests restore them). */
std::shared_ptr<DesignerPrompts> setDesignerPrompts(std::shared_ptr<DesignerPrompts> prompts);
void setDesignerPromptsParent(QWidget* parent);

} // namespace Qelvo
