#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QFileDevice>
#include <QString>

#include <memory>

namespace Qelvo {

/**
 * The one way the program writes a file: the bytes go to a temporary file
 * beside the target, and the target is replaced only after every write and
 * the final flush succeeded. A failure raises FileError naming the file and
 * leaves the previous file as it was; a SafeFile destroyed without commit()
 * (an exception on the way) discards what it wrote.
 *
 * QSaveFile alone is not enough: its commit() closes the file, and an error
 * of the flush inside that close (a disk that fills up with the last buffered
 * bytes) does not stop it from replacing the target. So commit() flushes
 * first and checks that itself.
 *
 * A name that is a symbolic link is refused (FileError): a link, put in a
 * shared working folder by someone else, could aim the file at any file of
 * the user's. The program never writes through a link.
 *
 * Only a regular file (or a name not yet taken) is replaced that way. A
 * target that exists and is not a regular file (a device such as /dev/null,
 * a FIFO, a socket) is written in place: renaming a temporary file over it
 * would put a regular file where the device was. The name "-"
 * (standardOutputName()) writes to the process's standard output, so a run's
 * file can be piped.
 */
class SafeFile
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::SafeFile)

public:
    /** Who may read a file the writer creates. */
    enum class Access {
        Default, ///< as the system's file-creation mask says
        OwnerOnly ///< read and write for its owner only (texts holding what the user typed)
    };

    /** Opens the temporary file; raises FileError when it cannot be created. */
    explicit SafeFile(const QString& path, Access access = Access::Default);
    ~SafeFile();
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    /** Writes all of \a bytes; raises FileError when they cannot be written. */
    void write(const QByteArray& bytes);
    /**
     * The device for writers that stream into one (PDF, XML). They may ignore
     * failed writes: commit() still sees them.
     */
    QIODevice& device() { return *m_file; }
    /** Flushes, checks, and replaces the target; raises FileError on any failure. */
    void commit();
    /**
     * True when what was written can still be dropped (rewind()): a replacing
     * write can, one in place (a device, standard output) cannot.
     */
    bool canRewind() const { return !m_inPlace; }
    /** Drops what was written and starts the file over; raises FileError when that fails. */
    void rewind();

    const QString& path() const { return m_path; }

    /** The name that stands for standard output. */
    static QString standardOutputName() { return QStringLiteral("-"); }

    /** Why a name that is a symbolic link is not written, in the user's words. */
    static QString linkReason();

private:
    [[noreturn]] void fail();
    /** Cancels a replacing write (the target stays as it was); a write in place cannot be undone. */
    void discard();

    QString m_path;
    std::unique_ptr<QFileDevice> m_file;
    bool m_inPlace = false;
    bool m_done = false;
};

/** Writes \a bytes to \a path through SafeFile. */
void writeFileSafely(
    const QString& path, const QByteArray& bytes, SafeFile::Access access = SafeFile::Access::Default);

/**
 * Adds \a lines (whole lines, each ending in a line break) at the end of the
 * text file \a path, creating it with \a header first when it is new or
 * empty. The lines are added whole or not at all: a write that stops
 * half-way (a full disk) is undone, the file cut back to its size before it,
 * so the next lines never glue to half a line; and a file left without its
 * last line break by some other cause gets one before the new lines. Never
 * through a symbolic link, and only to a regular file. Processes appending
 * to the same file take turns. Raises FileError naming the file and why.
 */
void appendLinesSafely(const QString& path, const QByteArray& lines, const QByteArray& header = {},
    SafeFile::Access access = SafeFile::Access::Default);

} // namespace Qelvo
