/*
 * Routes the wizard's boxes through one process-wide responder, which starts as a stderr writer
 * that answers every question No and every input as cancelled. Tests and the window layer swap it
 * with setDialogResponder.
 */
#include "wizard/state/DialogSeam.h"

#include <QCoreApplication>
#include <QTextStream>

namespace Qelvo {

namespace {
struct DialogSeamTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::Wizard)
};

/** Default for headless use: boxes become lines on stderr; questions answer No. */
class StderrResponder final : public DialogResponder
{
public:
    void message(Icon icon, const QString& caption, const QString& text) override
    {
        QTextStream err(stderr);
        // The caption is dropped here; only errors get the translated prefix, so a script can find
        // failures by it.
        err << (icon == Icon::Error ? DialogSeamTexts::tr("erro: ") : QString()) << text << Qt::endl;
    }
    bool question(const QString&, const QString& text, bool) override
    {
        QTextStream err(stderr);
        err << text << DialogSeamTexts::tr(" -> Não") << Qt::endl;
        return false;
    }
    bool input(const QString&, const QString&, QString&) override { return false; }
};

// The function-local static builds the default on first use, whatever the order in which static
// objects start up.
std::shared_ptr<DialogResponder>& current()
{
    static std::shared_ptr<DialogResponder> responder = std::make_shared<StderrResponder>();
    return responder;
}
} // namespace

QString applicationTitle()
{
    return QStringLiteral("Qelvo Report Wizard Demo");
}

DialogResponder& dialogResponder()
{
    return *current();
}

std::shared_ptr<DialogResponder> setDialogResponder(std::shared_ptr<DialogResponder> responder)
{
    auto previous = current();
    // A null argument installs a new stderr responder, so dialogResponder() always has an object
    // to dereference.
    current() = responder ? std::move(responder) : std::make_shared<StderrResponder>();
    return previous;
}

} // namespace Qelvo
