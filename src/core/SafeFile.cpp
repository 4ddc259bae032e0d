#include "core/SafeFile.h"

#include "core/Errors.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <qplatformdefs.h>

#include <cerrno>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Qelvo {

namespace {

/**
 * A buffer flushed only in part is a WriteError without the system's reason
 * (Qt says "Unknown error"); flushing the rest fails again, this time with
 * the reason (a full disk: ResourceError).
 */
void settleReason(QFileDevice& file)
{
    if (file.error() == QFileDevice::WriteError)
        file.flush();
}

/** Why a file operation failed, in the user's words, with the system's own text after it. */
QString reasonOf(const QFileDevice& file)
{
    QString why;
    switch (file.error()) {
    case QFileDevice::ResourceError:
        why = SafeFile::tr("falta espaço em disco");
        break;
    case QFileDevice::OpenError:
        why = SafeFile::tr("a pasta não existe ou não permite gravação");
        break;
    case QFileDevice::PermissionsError:
        why = SafeFile::tr("sem permissão de gravação");
        break;
    case QFileDevice::RenameError:
        why = SafeFile::tr("o arquivo anterior não pôde ser substituído");
        break;
    default:
        why = SafeFile::tr("erro de gravação");
        break;
    }
    const QString system = file.errorString();
    return system.isEmpty() ? why : QStringLiteral("%1 (%2)").arg(why, system);
}

/**
 * A file device whose writes are whole or fail. The system reports a disk
 * that fills up in the middle of a write only as a short count, which Qt's
 * file device passes on without an error, and writers such as QPdfWriter and
 * QXmlStreamWriter never look at the count: writing the rest makes the system
 * say why (a full disk: ResourceError), and the device keeps that error for
 * commit() to report.
 */
template <typename Device> class WholeWrites final : public Device
{
public:
    using Device::Device;

protected:
    qint64 writeData(const char* data, qint64 len) override
    {
        for (qint64 done = 0; done < len;) {
            const qint64 written = Device::writeData(data + done, len - done);
            if (written <= 0) {
                settleReason(*this);
                return -1;
            }
            done += written;
        }
        return len;
    }
};

/** Why a system call failed (\a error: its errno), in the user's words, the system's own text after it. */
QString systemReason(int error)
{
    QString why;
    switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        why = SafeFile::tr("falta espaço em disco");
        break;
    case EACCES:
    case EPERM:
    case EROFS:
        why = SafeFile::tr("sem permissão de gravação");
        break;
    case ENOENT:
        why = SafeFile::tr("a pasta não existe ou não permite gravação");
        break;
    case ELOOP: // what O_NOFOLLOW says of a link
        return SafeFile::linkReason();
    default:
        why = SafeFile::tr("erro de gravação");
        break;
    }
    return QStringLiteral("%1 (%2)").arg(why, qt_error_string(error));
}

/** True for a name that is a symbolic link, whether or not what it points to exists. */
bool isSymbolicLink(const QString& path)
{
    return QFileInfo(path).isSymbolicLink();
}

/** True for a target that exists and is not a regular file nor a folder: a device, a FIFO, a socket. */
bool isSpecialFile(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isFile() && !info.isDir();
}

} // namespace

SafeFile::SafeFile(const QString& path, Access access)
    : m_path(path)
{
    bool opened = false;
    if (path != standardOutputName() && isSymbolicLink(path)) {
        // A link would have the file written wherever it points (QSaveFile
        // follows it): a link put in a shared folder could aim the output at
        // any file of the user's.
        m_done = true;
        throw FileError(tr("Não foi possível gravar o arquivo \"%1\": %2").arg(m_path, linkReason()));
    }
    if (path == standardOutputName()) {
        auto out = std::make_unique<WholeWrites<QFile>>();
        std::fflush(stdout);
        opened = out->open(stdout, QIODevice::WriteOnly, QFileDevice::DontCloseHandle);
        m_file = std::move(out);
        m_inPlace = true;
    } else if (isSpecialFile(path)) {
        auto device = std::make_unique<WholeWrites<QFile>>(path);
#ifdef Q_OS_UNIX
        // Not through a link put in its place since the check above.
        const int fd = QT_OPEN(QFile::encodeName(path).constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            const QString why = systemReason(errno);
            m_done = true;
            throw FileError(tr("Não foi possível criar o arquivo \"%1\": %2").arg(m_path, why));
        }
        opened = device->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
        if (!opened)
            QT_CLOSE(fd);
#else
        opened = device->open(QIODevice::WriteOnly);
#endif
        m_file = std::move(device);
        m_inPlace = true;
    } else {
        m_file = std::make_unique<WholeWrites<QSaveFile>>(path);
        opened = m_file->open(QIODevice::WriteOnly);
#ifdef Q_OS_UNIX
        // Narrowed on the open temporary file, before a byte is written and before it takes the name.
        if (opened && access == Access::OwnerOnly)
            opened = ::fchmod(m_file->handle(), S_IRUSR | S_IWUSR) == 0;
#else
        Q_UNUSED(access)
#endif
    }
    if (!opened) {
        m_done = true;
        throw FileError(tr("Não foi possível criar o arquivo \"%1\": %2").arg(m_path, reasonOf(*m_file)));
    }
}

SafeFile::~SafeFile()
{
    if (!m_done)
        discard();
}

void SafeFile::discard()
{
    if (!m_inPlace)
        static_cast<QSaveFile&>(*m_file).cancelWriting();
}

void SafeFile::fail()
{
    settleReason(*m_file);
    const QString reason = reasonOf(*m_file);
    m_done = true;
    discard();
    throw FileError(tr("Não foi possível gravar o arquivo \"%1\": %2").arg(m_path, reason));
}

void SafeFile::rewind()
{
    if (m_inPlace || !m_file->seek(0) || !m_file->resize(0))
        fail();
}

void SafeFile::write(const QByteArray& bytes)
{
    if (m_file->write(bytes) != bytes.size())
        fail();
}

void SafeFile::commit()
{
    // A streaming writer may have ignored a failed write; the device remembers it.
    if (m_file->error() != QFileDevice::NoError)
        fail();
    if (!m_file->flush())
        fail();
    m_done = true;
    if (m_inPlace) {
        m_file->close();
        if (m_file->error() != QFileDevice::NoError)
            throw FileError(
                tr("Não foi possível gravar o arquivo \"%1\": %2").arg(m_path, reasonOf(*m_file)));
        return;
    }
    if (!static_cast<QSaveFile&>(*m_file).commit())
        throw FileError(tr("Não foi possível gravar o arquivo \"%1\": %2").arg(m_path, reasonOf(*m_file)));
}

void writeFileSafely(const QString& path, const QByteArray& bytes, SafeFile::Access access)
{
    SafeFile file(path, access);
    file.write(bytes);
    file.commit();
}

QString SafeFile::linkReason()
{
    return tr("é um link simbólico, e o programa não grava através de links");
}

#ifdef Q_OS_UNIX
namespace {

/** Closes a file descriptor when it goes out of scope. */
struct DescriptorCloser
{
    int fd;
    ~DescriptorCloser() { QT_CLOSE(fd); }
};

} // namespace
#endif

void appendLinesSafely(
    const QString& path, const QByteArray& lines, const QByteArray& header, SafeFile::Access access)
{
    const auto fail = [&path](const QString& why) {
        throw FileError(SafeFile::tr("Não foi possível gravar o arquivo \"%1\": %2").arg(path, why));
    };
#ifdef Q_OS_UNIX
    const mode_t mode = access == SafeFile::Access::OwnerOnly
        ? S_IRUSR | S_IWUSR
        : S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
    // O_NOFOLLOW: never through a link. O_NONBLOCK: a FIFO put in its place
    // never waits for a reader (on a regular file it changes nothing). Read
    // as well: the file's last byte tells whether its last line has its end.
    const int fd = QT_OPEN(QFile::encodeName(path).constData(),
        O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0)
        fail(systemReason(errno));
    const DescriptorCloser closer { fd };
    QT_STATBUF info;
    if (QT_FSTAT(fd, &info) != 0 || !S_ISREG(info.st_mode))
        fail(SafeFile::tr("não é um arquivo comum"));
    // Processes appending to the same file take turns: the size read under
    // the lock is where these lines begin, and where a failed write goes back to.
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) { }
    if (QT_FSTAT(fd, &info) != 0)
        fail(systemReason(errno));
    const QT_OFF_T before = info.st_size;
    QByteArray bytes;
    char last = '\n';
    if (before == 0)
        bytes = header;
    else if (::pread(fd, &last, 1, before - 1) == 1 && last != '\n')
        bytes = lines.endsWith("\r\n") ? "\r\n" : "\n"; // a line left without its end would swallow the next
    bytes += lines;
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written = QT_WRITE(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A short write (a full disk) would leave half a line for the next one to be glued to.
            const QString why = systemReason(written < 0 ? errno : EIO);
            if (QT_FTRUNCATE(fd, before) != 0)
                fail(why);
            fail(SafeFile::tr("%1; o arquivo ficou como estava").arg(why));
        }
        done += written;
    }
#else
    if (isSymbolicLink(path))
        fail(SafeFile::linkReason());
    QFile file(path);
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner;
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append,
            access == SafeFile::Access::OwnerOnly ? owner : owner | QFile::ReadOther | QFile::ReadGroup))
        fail(reasonOf(file));
    const qint64 before = file.size();
    QByteArray bytes = before == 0 ? header : QByteArray();
    if (before > 0 && file.seek(before - 1) && !file.read(1).startsWith('\n'))
        bytes = lines.endsWith("\r\n") ? "\r\n" : "\n"; // a line left without its end would swallow the next
    bytes += lines;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        settleReason(file);
        const QString why = reasonOf(file);
        if (!file.resize(before))
            fail(why);
        fail(SafeFile::tr("%1; o arquivo ficou como estava").arg(why));
    }
#endif
}

} // namespace Qelvo
