#pragma once

#include "wizard/state/DialogSeam.h"

#include <memory>

class QMessageBox;
class QWidget;

namespace Qelvo::Ui {

/** The wizard's boxes as real modal dialogs, with Portuguese button texts. */
class MessageBoxResponder final : public DialogResponder
{
public:
    void message(Icon icon, const QString& caption, const QString& text) override;
    bool question(const QString& caption, const QString& text, bool defaultNo) override;
    bool input(const QString& caption, const QString& prompt, QString& value) override;
    Choice questionWithCancel(const QString& caption, const QString& text) override;
};

/**
 * The box the responder shows for a message (OK) or, with \a question, a
 * Yes/No question with No as the default when \a defaultNo. Also used by the
 * screenshot tour, so the pictures show the real boxes.
 */
std::unique_ptr<QMessageBox> makeMessageBox(DialogResponder::Icon icon, const QString& caption,
    const QString& text, bool question = false, bool defaultNo = false, QWidget* parent = nullptr);

} // namespace Qelvo::Ui
