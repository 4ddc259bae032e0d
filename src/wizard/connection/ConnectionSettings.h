#pragma once

#include <QString>
#include <QStringList>

namespace Qelvo {

/**
 * One section of the settings file qelvoreport_demo.ini (working directory):
 * the connection settings of one server family, keys "HostName", "Port",
 * "UserName", "Database", "Dll". Passwords are never written here; an old
 * file's "PassWord" is still read (legacyPassword) and dropped at the next save.
 * A file that exists but cannot be read, or is larger than kMaxFileSize,
 * raises FileError in every operation (a save would otherwise drop its other
 * sections). Spaces around "=" are no part of a key or a value.
 */
struct ConnectionSettings
{
    QString hostName;
    QString port;
    QString userName;
    QString database;
    QString dll;
    QString legacyPassword;

    /** Larger files are refused: no settings file comes near it, and reading one whole must stay cheap. */
    static constexpr qsizetype kMaxFileSize = 16 * 1024 * 1024;

    static QString fileName();
    /** Section names in file order; empty without a file. */
    static QStringList sections();
    /** A missing key or section reads as empty text. */
    static ConnectionSettings load(const QString& section);
    /**
     * Writes the keys into \a section (created at the end when missing); every
     * other line of the file stays as it was. The file is replaced only when
     * the whole new text reached the disk; otherwise FileError is raised and
     * the old file is untouched.
     */
    void save(const QString& section) const;
};

} // namespace Qelvo
