#include "core/SafeFile.h"

#include "core/Errors.h"

namespace Qelvo {

SafeFile::SafeFile(const QString& path)
    : m_path(path)
    , m_file(path)
{
    if (!m_file.open(QIODevice::WriteOnly)) {
        m_done = true;
        throw FileError(
            QStringLiteral("Não foi possível criar o arquivo \"%1\": %2").arg(m_path, m_file.errorString()));
    }
}

SafeFile::~SafeFile()
{
    if (!m_done)
        m_file.cancelWriting();
}

void SafeFile::fail(const QString& reason)
{
    m_done = true;
    m_file.cancelWriting();
    throw FileError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(m_path, reason));
}

void SafeFile::write(const QByteArray& bytes)
{
    if (m_file.write(bytes) != bytes.size())
        fail(m_file.errorString());
}

void SafeFile::commit()
{
    // A streaming writer may have ignored a failed write; the device remembers it.
    if (m_file.error() != QFileDevice::NoError)
        fail(m_file.errorString());
    if (!m_file.flush())
        fail(m_file.errorString());
    m_done = true;
    if (!m_file.commit())
        throw FileError(
            QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(m_path, m_file.errorString()));
}

void writeFileSafely(const QString& path, const QByteArray& bytes)
{
    SafeFile file(path);
    file.write(bytes);
    file.commit();
}

} // namespace Qelvo
