#include "core/SafeFile.h"

#include "core/Errors.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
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
    if (path == standardOutputName()) {
        auto out = std::make_unique<WholeWrites<QFile>>();
        std::fflush(stdout);
        opened = out->open(stdout, QIODevice::WriteOnly, QFileDevice::DontCloseHandle);
        m_file = std::move(out);
        m_inPlace = true;
    } else if (isSpecialFile(path)) {
        m_file = std::make_unique<WholeWrites<QFile>>(path);
        opened = m_file->open(QIODevice::WriteOnly);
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

} // namespace Qelvo
