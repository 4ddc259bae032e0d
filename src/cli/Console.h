#pragma once

#include <cstdio>

namespace Qelvo::Cli {

/** True when \a stream is a terminal (progress is shown there; a script reading the stream gets none). */
bool isTerminal(std::FILE* stream);

/**
 * Gives Qt the private runtime folder it wants on Linux and other X11-style
 * systems when the shell has none (no login session); elsewhere nothing to do.
 */
void ensureRuntimeDir();

} // namespace Qelvo::Cli
