/*
 * Small console helpers for the command-line tool. One tests whether a C stream is a terminal. The
 * other, on Unix systems other than macOS, creates a private XDG_RUNTIME_DIR with owner-only
 * permissions when the environment has none, so it runs before the application object starts.
 */
#include "cli/Console.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QtGlobal>

#include <stdio.h>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace Qelvo::Cli {

bool isTerminal(std::FILE* stream)
{
#ifdef Q_OS_WIN
    return _isatty(_fileno(stream)) != 0;
#else
    return isatty(fileno(stream)) != 0;
#endif
}

void ensureRuntimeDir()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    // The user id in the folder name keeps users who share a temp folder apart, for example
    // /tmp/qelvo-runtime-1000 for uid 1000.
    const QString dir = QDir::tempPath() + QStringLiteral("/qelvo-runtime-") + QString::number(getuid());
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir));
#endif
}

} // namespace Qelvo::Cli
