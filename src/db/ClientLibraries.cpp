#include "db/ClientLibraries_p.h"

#include <QLibrary>

namespace Qelvo::Internal {

namespace {
/** The library by the name and major version its driver loads: the same copy, whatever the system's path. */
QLibrary& libraryOf(ClientLibrary library)
{
#ifdef Q_OS_WIN
    static QLibrary postgresql(QStringLiteral("libpq"));
    static QLibrary firebird(QStringLiteral("fbclient"));
#else
    static QLibrary postgresql(QStringLiteral("pq"), 5);
    static QLibrary firebird(QStringLiteral("fbclient"), 2);
#endif
    return library == ClientLibrary::PostgreSQL ? postgresql : firebird;
}
} // namespace

QFunctionPointer clientFunction(ClientLibrary library, const char* name)
{
    return libraryOf(library).resolve(name);
}

} // namespace Qelvo::Internal
