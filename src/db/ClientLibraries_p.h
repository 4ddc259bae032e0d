#pragma once

#include <QtGlobal>

namespace Qelvo::Internal {

/** The client libraries of the families whose own calls the session needs beyond Qt's drivers. */
enum class ClientLibrary { PostgreSQL, Firebird };

/**
 * The function \a name of a family's client library, or null when it cannot
 * be found. It is taken from the copy the Qt driver has already loaded (the
 * library is asked for only while that driver's session is open), so the
 * program never links these libraries itself: a machine without one of them
 * still starts and uses the other families.
 */
QFunctionPointer clientFunction(ClientLibrary library, const char* name);

} // namespace Qelvo::Internal
