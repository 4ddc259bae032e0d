#include "wizard/state/WindowHooks.h"

#include "core/Errors.h"

namespace Qelvo {

WindowHooks& windowHooks()
{
    static WindowHooks hooks;
    return hooks;
}

void noWindowLayer(const char* what)
{
    throw Error(QStringLiteral("%1 precisa da interface gráfica, que não está disponível neste programa.")
                    .arg(QString::fromUtf8(what)));
}

} // namespace Qelvo
