#include "ui/app/ErrorHandling.h"

#include "core/Errors.h"
#include "wizard/facade/TQelvoComponents.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <exception>

namespace Qelvo::Ui {

namespace {
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::Ui::ErrorHandling)
};

void showError(const QString& message)
{
    try {
        TQelvoComponents::New()->MostraErro(message);
    } catch (...) {
        qWarning("%s", qUtf8Printable(message));
    }
}
} // namespace

void showCurrentError() noexcept
{
    try {
        throw;
    } catch (const SilentAbort&) {
        // Already reported by the check that raised it.
    } catch (const DatabaseError& e) {
        // The statement that failed belongs with the database's reason: the
        // user sees which SQL to fix.
        showError(e.sql().isEmpty() ? e.message() : e.message() + QStringLiteral("\n\n") + e.sql().trimmed());
    } catch (const Error& e) {
        showError(e.message());
    } catch (const std::exception& e) {
        showError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        showError(Texts::tr("Erro inesperado."));
    }
}

void runGuarded(const std::function<void()>& action) noexcept
{
    try {
        action();
    } catch (...) {
        showCurrentError();
    }
}

} // namespace Qelvo::Ui
