#include "ui/app/PendingWindows.h"

#include "core/Errors.h"
#include "wizard/state/WindowHooks.h"

namespace Qelvo::Ui {

namespace {
[[noreturn]] void missing(const char* window)
{
    throw Error(
        QStringLiteral("%1 ainda não faz parte desta versão do programa.").arg(QString::fromUtf8(window)));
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
    fill(hooks.showConfigRelatorios, [] { missing("A janela \"Configurar Relatórios\""); });
    fill(hooks.showRepoSQL, [](auto) { missing("A janela do repositório SQL"); });
    fill(hooks.showConfigFields, [] { missing("A janela de configuração dos campos"); });
    fill(hooks.showConfigFiltros, [] { missing("A janela de filtros"); });
    fill(hooks.showReport, [](TfrxReport&) { missing("A pré-visualização do relatório"); });
    // designReport stays empty when missing (a program built without the
    // designer): a report run then skips it; "Design Report" says so itself.
}

} // namespace Qelvo::Ui
