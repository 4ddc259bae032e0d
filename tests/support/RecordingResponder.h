#pragma once

#include "wizard/state/DialogSeam.h"

#include <QStringList>

#include <memory>

namespace Qelvo::Test {

/** Records every box the wizard shows ("caption|text"); questions get a fixed answer, input boxes are
 * cancelled. */
class RecordingResponder final : public DialogResponder
{
public:
    QStringList shown;
    bool answer = true;

    void message(Icon, const QString& caption, const QString& text) override
    {
        shown << caption + u'|' + text;
    }
    bool question(const QString& caption, const QString& text, bool) override
    {
        shown << caption + u'|' + text;
        return answer;
    }
    bool input(const QString&, const QString&, QString&) override { return false; }
};

/** Installs a RecordingResponder for the lifetime of the object and puts the previous one back. */
class ScopedRecorder
{
public:
    ScopedRecorder()
        : m_recorder(std::make_shared<RecordingResponder>())
        , m_previous(setDialogResponder(m_recorder))
    {
    }
    ~ScopedRecorder() { setDialogResponder(m_previous); }
    ScopedRecorder(const ScopedRecorder&) = delete;
    ScopedRecorder& operator=(const ScopedRecorder&) = delete;

    RecordingResponder& operator*() const { return *m_recorder; }
    RecordingResponder* operator->() const { return m_recorder.get(); }

private:
    std::shared_ptr<RecordingResponder> m_recorder;
    std::shared_ptr<DialogResponder> m_previous;
};

} // namespace Qelvo::Test
