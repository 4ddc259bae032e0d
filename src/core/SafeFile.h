#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QSaveFile>
#include <QString>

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
 */
class SafeFile
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::SafeFile)

public:
    /** Opens the temporary file; raises FileError when it cannot be created. */
    explicit SafeFile(const QString& path);
    ~SafeFile();
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    /** Writes all of \a bytes; raises FileError when they cannot be written. */
    void write(const QByteArray& bytes);
    /**
     * The device for writers that stream into one (PDF, XML). They may ignore
     * failed writes: commit() still sees them.
     */
    QIODevice& device() { return m_file; }
    /** Flushes, checks, and replaces the target; raises FileError on any failure. */
    void commit();

    const QString& path() const { return m_path; }

private:
    [[noreturn]] void fail();

    QString m_path;
    QSaveFile m_file;
    bool m_done = false;
};

/** Writes \a bytes to \a path through SafeFile. */
void writeFileSafely(const QString& path, const QByteArray& bytes);

} // namespace Qelvo
