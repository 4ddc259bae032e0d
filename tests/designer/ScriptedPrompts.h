#pragma once

#include "designer/DesignerPrompts.h"

#include <QStringList>

#include <deque>

namespace Qelvo::Testing {

/** Answers the designer's questions from a script and records what it was told. */
class ScriptedPrompts final : public DesignerPrompts
{
public:
    QStringList errors;
    QStringList questions;
    std::deque<Answer> answers; // empty: "No"
    QString nextFileName;
    QStringList proposedNames; // what each file question started from

    void error(const QString& text) override { errors << text; }
    Answer question(const QString& text, bool) override
    {
        questions << text;
        if (answers.empty())
            return Answer::No;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    QString fileName(bool, const QString& current) override
    {
        proposedNames << current;
        return std::exchange(nextFileName, QString());
    }
};

} // namespace Qelvo::Testing
