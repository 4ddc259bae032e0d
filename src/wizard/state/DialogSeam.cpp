#include "wizard/state/DialogSeam.h"

#include <QTextStream>

namespace Qelvo {

namespace {
/** Default for headless use: boxes become lines on stderr; questions answer No. */
class StderrResponder final : public DialogResponder
{
public:
    void message(Icon icon, const QString& caption, const QString& text) override
    {
        QTextStream err(stderr);
        err << (icon == Icon::Error ? "erro: " : "") << text << Qt::endl;
    }
    bool question(const QString&, const QString& text, bool) override
    {
        QTextStream err(stderr);
        err << text << " -> Não" << Qt::endl;
        return false;
    }
    bool input(const QString&, const QString&, QString&) override { return false; }
};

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
    current() = responder ? std::move(responder) : std::make_shared<StderrResponder>();
    return previous;
}

} // namespace Qelvo
