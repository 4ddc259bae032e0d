#pragma once

#include <QString>

#include <memory>

class QWidget;

namespace Qelvo {

/**
 * The designer's questions, error boxes and file dialogs, each over the
 * window that asks (\a parent). The default shows real dialogs; tests
 * install a scripted one. The program may install one that goes through its
 * own message boxes.
 */
class DesignerPrompts
{
public:
    enum class Answer { Yes, No, Cancel };
    virtual ~DesignerPrompts() = default;
    virtual void error(QWidget* parent, const QString& text) = 0;
    /** Yes/No, with Cancel when `withCancel`. */
    virtual Answer question(QWidget* parent, const QString& text, bool withCancel) = 0;
    /** A file to open or save; empty when cancelled. */
    virtual QString fileName(QWidget* parent, bool save, const QString& current) = 0;
};

/** The prompts in force. */
DesignerPrompts& designerPrompts();
/** Installs prompts; returns the previous ones (tests restore them). */
std::shared_ptr<DesignerPrompts> setDesignerPrompts(std::shared_ptr<DesignerPrompts> prompts);

} // namespace Qelvo
