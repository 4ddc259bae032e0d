#pragma once

#include <functional>

namespace Qelvo {
class Connection;
}

namespace Qelvo::Internal {

/**
 * Runs \a work, a statement on \a connection with the reading of its rows:
 * inside the statement's time limit, and as the calling thread's
 * ResponsiveWaitScope says (a window's "Cancelar" then cancels it on the
 * server). A statement SQLite's time limit stopped raises DatabaseError saying so.
 */
void runStatement(Connection& connection, const std::function<void()>& work);

} // namespace Qelvo::Internal
