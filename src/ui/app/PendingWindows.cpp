#include "ui/app/PendingWindows.h"

#include "core/Errors.h"
#include "wizard/state/WindowHooks.h"

#include <QCoreApplication>

namespace Qelvo::Ui {

namespace {
struct PendingWindowsTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::Ui::PendingWindows)
};

[[noreturn]] void missing(const QString& notice)
{
    throw Error(notice);
}

template <typename F, typename Missing> void fill(F& hook, Missing notice)
{
    if (!hook)
        hook = notice;
}
} // namespace

void installPendingWindowNotices()
{
    WindowHooks& hooks = windowHooks();
    // Whole sentences, so each reads naturally in every language.
    fill(hooks.showConfigRelatorios, [] {
        missing(PendingWindowsTexts::tr(
            "A janela \"Configurar Relatórios\" ainda não faz parte desta versão do programa."));
    });
    fill(hooks.showRepoSQL, [](auto) {
        missing(PendingWindowsTexts::tr(
            "A janela do repositório SQL ainda não faz parte desta versão do programa."));
    });
    fill(hooks.showConfigFields, [] {
        missing(PendingWindowsTexts::tr(
            "A janela de configuração dos campos ainda não faz parte desta versão do programa."));
    });
    fill(hooks.showConfigFiltros, [] {
        missing(PendingWindowsTexts::tr("A janela de filtros ainda não faz parte desta versão do programa."));
    });
    fill(hooks.showReport, [](TfrxReport&) {
        missing(PendingWindowsTexts::tr(
            "A pré-visualização do relatório ainda não faz parte desta versão do programa."));
    });
    // designReport stays empty when missing (a program built without the
    // designer): a report run then skips it; "Design Report" says so itself.
}

} // namespace Qelvo::Ui
