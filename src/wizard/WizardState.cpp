/*
 * Holds the process-wide wizard state, made on first use, and a 1-based last-occurrence search.
 */
#include "wizard/WizardState.h"

namespace Qelvo {

WizardState& wizardState()
{
    static WizardState state;
    return state;
}

int LastPos(const QString& sub, const QString& text)
{
    if (sub.isEmpty())
        return 0;
    const qsizetype i = text.lastIndexOf(sub);
    // Example: "b" in "abcb" is found at index 3, so 4 is returned.
    return i < 0 ? 0 : int(i) + 1;
}

} // namespace Qelvo
