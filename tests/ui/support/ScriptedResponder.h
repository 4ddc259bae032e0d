#pragma once

#include "wizard/state/DialogSeam.h"

#include <QList>
#include <QStringList>
#include <QTest>

#include <memory>

namespace Qelvo::Test {

/**
 * The dialog responder of the window tests: records every box with its icon,
 * caption and text, answers questions and input boxes from scripts. A
 * question nobody scripted fails the test (it would have blocked a user).
 */
class ScriptedResponder final : public DialogResponder
{
public:
    struct Box
    {
        Icon icon;
        QString caption;
        QString text;
        bool defaultNo = false;
    };
    QList<Box> boxes;
    QList<bool> answers;
    QStringList inputs; ///< one per input box; an exhausted list cancels
    QList<Choice> choices; ///< one per Yes/No/Cancel question

    void message(Icon icon, const QString& caption, const QString& text) override
    {
        boxes.append({ icon, caption, text });
    }
    bool question(const QString& caption, const QString& text, bool defaultNo) override
    {
        boxes.append({ Icon::Question, caption, text, defaultNo });
        if (answers.isEmpty()) {
            QTest::qFail(qPrintable(QStringLiteral("unscripted question: ") + text), __FILE__, __LINE__);
            return false;
        }
        return answers.takeFirst();
    }
    Choice questionWithCancel(const QString& caption, const QString& text) override
    {
        boxes.append({ Icon::Question, caption, text });
        if (choices.isEmpty()) {
            QTest::qFail(qPrintable(QStringLiteral("unscripted question: ") + text), __FILE__, __LINE__);
            return Choice::Cancel;
        }
        return choices.takeFirst();
    }
    bool input(const QString& caption, const QString&, QString& value) override
    {
        boxes.append({ Icon::None, caption, value });
        if (inputs.isEmpty())
            return false;
        value = inputs.takeFirst();
        return true;
    }

    QStringList texts() const
    {
        QStringList result;
        for (const Box& box : boxes)
            result << box.text;
        return result;
    }
};

/** Installs a ScriptedResponder for the lifetime of the object and puts the previous one back. */
class ScopedScript
{
public:
    ScopedScript()
        : m_script(std::make_shared<ScriptedResponder>())
        , m_previous(setDialogResponder(m_script))
    {
    }
    ~ScopedScript() { setDialogResponder(m_previous); }
    ScopedScript(const ScopedScript&) = delete;
    ScopedScript& operator=(const ScopedScript&) = delete;

    ScriptedResponder& operator*() const { return *m_script; }
    ScriptedResponder* operator->() const { return m_script.get(); }

private:
    std::shared_ptr<ScriptedResponder> m_script;
    std::shared_ptr<DialogResponder> m_previous;
};

} // namespace Qelvo::Test
