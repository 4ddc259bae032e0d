/*
 * Holds the one hook table that the window layer fills, and raises the Error for a hook it never
 * filled.
 */
#include "wizard/state/WindowHooks.h"

#include "core/Errors.h"

#include <QCoreApplication>

namespace Qelvo {

WindowHooks& windowHooks()
{
    static WindowHooks hooks;
    return hooks;
}

void noWindowLayer(const char* what)
{
    // The hook's name is translated in the same context it was marked in, so it reads in the
    // user's language.
    throw Error(QCoreApplication::translate(
        "Qelvo::WindowHooks", "%1 precisa da interface gráfica, que não está disponível neste programa.")
                    .arg(QCoreApplication::translate("Qelvo::WindowHooks", what)));
}

} // namespace Qelvo
