#include "core/SafeFile.h"

#include "core/Errors.h"

namespace Qelvo {

namespace {

/** Why a file operation failed, in the user's words, with the system's own text after it. */
QString reasonOf(const QFileDevice& file)
{
    QString why;
    switch (file.error()) {
    case QFileDevice::ResourceError:
        why = SafeFile::tr("falta espaço no disco");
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

} // namespace

SafeFile::SafeFile(const QString& path)
    : m_path(path)
    , m_file(path)
{
    if (!m_file.open(QIODevice::WriteOnly)) {
        m_done = true;
        throw FileError(tr("Não foi possível criar o arquivo \"%1\": %2").arg(m_path, reasonOf(m_file)));
    }
}

SafeFile::~SafeFile()
{
    if (!m_done)
        m_file.cancelWriting();
}

void SafeFile::fail()
{
    const QString reason = reasonOf(m_file);
    m_done = true;
    m_file.cancelWriting();
    throw FileError(tr("Não foi possível gravar o arquivo \"%1\": %2").arg(m_path, reason));
}

void SafeFile::write(const QByteArray& bytes)
{
    if (m_file.write(bytes) != bytes.size())
        fail();
}

void SafeFile::commit()
{
    // A streaming writer may have ignored a failed write; the device remembers it.
    if (m_file.error() != QFileDevice::NoError)
        fail();
    if (!m_file.flush())
        fail();
    m_done = true;
    if (!m_file.commit())
        throw FileError(tr("Não foi possível gravar o arquivo \"%1\": %2").arg(m_path, reasonOf(m_file)));
}

void writeFileSafely(const QString& path, const QByteArray& bytes)
{
    SafeFile file(path);
    file.write(bytes);
    file.commit();
}

} // namespace Qelvo
