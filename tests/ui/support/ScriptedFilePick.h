#pragma once

#include "ui/app/DesktopLinks.h"

#include <QString>

#include <memory>

namespace Qelvo::Test {

/**
 * Answers the windows' "open a file" dialog with answer (empty: cancelled)
 * and records the filter it was asked with, for as long as it lives; the
 * prompts before it come back when it goes.
 */
class ScriptedFilePick
{
public:
    explicit ScriptedFilePick(const QString& answer)
        : m_prompts(std::make_shared<Prompts>())
    {
        m_prompts->answer = answer;
        m_previous = Ui::setFilePrompts(m_prompts);
    }
    ~ScriptedFilePick() { Ui::setFilePrompts(m_previous); }
    ScriptedFilePick(const ScriptedFilePick&) = delete;
    ScriptedFilePick& operator=(const ScriptedFilePick&) = delete;

    void setAnswer(const QString& answer) { m_prompts->answer = answer; }
    QString askedFilter() const { return m_prompts->filter; }

private:
    struct Prompts final : Ui::FilePrompts
    {
        QString answer;
        QString filter;
        QString fileToOpen(QWidget*, const QString& f) override
        {
            filter = f;
            return answer;
        }
    };
    std::shared_ptr<Prompts> m_prompts;
    std::shared_ptr<Ui::FilePrompts> m_previous;
};

} // namespace Qelvo::Test
