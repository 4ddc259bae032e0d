#pragma once

#include <QString>

#include <memory>

namespace Qelvo {

/**
 * Where the wizard's message boxes and input box go. The program installs one
 * that shows real dialogs; the command-line tool one that writes to stderr;
 * tests a scripted responder that records what was shown and answers.
 */
class DialogResponder
{
public:
    enum class Icon { None, Information, Error, Question };
    virtual ~DialogResponder() = default;
    /** A box with an OK button; caption is the application title unless given. */
    virtual void message(Icon icon, const QString& caption, const QString& text) = 0;
    /** Yes/No question; returns true for Yes. \a defaultNo makes No the default button. */
    virtual bool question(const QString& caption, const QString& text, bool defaultNo) = 0;
    /** Input box; returns false when cancelled. */
    virtual bool input(const QString& caption, const QString& prompt, QString& value) = 0;

    enum class Choice { Yes, No, Cancel };
    /**
     * Yes/No/Cancel question ("Sim", "Não", "Cancelar"), Yes the default;
     * closing the box is Cancel. Responders without a Cancel answer it as a
     * Yes/No question.
     */
    virtual Choice questionWithCancel(const QString& caption, const QString& text)
    {
        return question(caption, text, false) ? Choice::Yes : Choice::No;
    }
};

/** The application title, caption of every box. */
QString applicationTitle();

DialogResponder& dialogResponder();
/** Installs a responder; returns the previous one (tests restore it). */
std::shared_ptr<DialogResponder> setDialogResponder(std::shared_ptr<DialogResponder> responder);

} // namespace Qelvo
