/*
 * Turns the wizard's DialogResponder calls into modal Qt dialogs. message, question and
 * questionWithCancel each build their box through makeMessageBox, run it with exec() and then read
 * clickedButton(). input uses a QInputDialog instead. Each box is destroyed when its unique_ptr
 * leaves scope, which happens only after the answer has been read.
 */
#include "ui/app/MessageBoxResponder.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace Qelvo::Ui {

namespace {
struct MessageBoxResponderTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::Ui::MessageBoxResponder)
};

// A value not listed in the switch, like None, falls through to NoIcon.
QMessageBox::Icon boxIcon(DialogResponder::Icon icon)
{
    switch (icon) {
    case DialogResponder::Icon::Information:
        return QMessageBox::Information;
    case DialogResponder::Icon::Error:
        return QMessageBox::Critical;
    case DialogResponder::Icon::Question:
        return QMessageBox::Question;
    case DialogResponder::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

std::unique_ptr<QMessageBox> makeMessageBox(DialogResponder::Icon icon, const QString& caption,
    const QString& text, bool question, bool defaultNo, QWidget* parent)
{
    // The box is parented to the given widget or else the active window. If no window is active,
    // the box opens as a top-level window.
    auto box = std::make_unique<QMessageBox>(parent ? parent : QApplication::activeWindow());
    box->setWindowTitle(caption);
    box->setText(text);
    box->setIcon(boxIcon(icon));
    box->setTextFormat(Qt::PlainText); // texts carry user data (names, SQL), never markup
    if (question) {
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->button(QMessageBox::Yes)->setText(MessageBoxResponderTexts::tr("Sim"));
        box->button(QMessageBox::No)->setText(MessageBoxResponderTexts::tr("Não"));
        box->setDefaultButton(defaultNo ? QMessageBox::No : QMessageBox::Yes);
        // Escape or closing the box counts as No, so question() then returns false.
        box->setEscapeButton(QMessageBox::No);
    } else {
        box->setStandardButtons(QMessageBox::Ok);
        box->setDefaultButton(QMessageBox::Ok);
    }
    return box;
}

void MessageBoxResponder::message(Icon icon, const QString& caption, const QString& text)
{
    makeMessageBox(icon, caption, text)->exec();
}

bool MessageBoxResponder::question(const QString& caption, const QString& text, bool defaultNo)
{
    const auto box = makeMessageBox(Icon::Question, caption, text, true, defaultNo);
    box->exec();
    // The result rests on the button clicked, not on exec()'s return code. Only Yes gives true,
    // whether it is clicked or chosen with Enter when Yes is the default.
    return box->clickedButton() == box->button(QMessageBox::Yes);
}

DialogResponder::Choice MessageBoxResponder::questionWithCancel(const QString& caption, const QString& text)
{
    const auto box = makeMessageBox(Icon::Question, caption, text, true, false);
    // Setting the standard buttons again renews them, so the Portuguese texts that makeMessageBox
    // gave Yes and No must be set once more below.
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box->button(QMessageBox::Yes)->setText(MessageBoxResponderTexts::tr("Sim"));
    box->button(QMessageBox::No)->setText(MessageBoxResponderTexts::tr("Não"));
    box->button(QMessageBox::Cancel)->setText(MessageBoxResponderTexts::tr("Cancelar"));
    box->setDefaultButton(QMessageBox::Yes);
    // Escape or closing the box reports Cancel as clicked, which the final return maps to
    // Choice::Cancel.
    box->setEscapeButton(QMessageBox::Cancel);
    box->exec();
    if (box->clickedButton() == box->button(QMessageBox::Yes))
        return Choice::Yes;
    if (box->clickedButton() == box->button(QMessageBox::No))
        return Choice::No;
    return Choice::Cancel;
}

bool MessageBoxResponder::input(const QString& caption, const QString& prompt, QString& value)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(value);
    dialog.setOkButtonText(MessageBoxResponderTexts::tr("OK"));
    dialog.setCancelButtonText(MessageBoxResponderTexts::tr("Cancelar"));
    // On cancel, value is left as the caller passed it.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.textValue();
    return true;
}

} // namespace Qelvo::Ui
