#pragma once

// A small tmpfs mounted on a folder, for tests of what the program does when
// the disk is full or the folder is read-only. Mounting needs root (the test
// command runs as root); ok() is false elsewhere and the test skips.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

namespace Qelvo::Test {

class TmpfsMount
{
public:
    /** Mounts a tmpfs with \a options ("size=64k", "ro") on \a dir (created when missing). */
    TmpfsMount(const QString& dir, const QString& options)
        : m_dir(dir)
    {
        QDir().mkpath(dir);
        m_ok = QProcess::execute(QStringLiteral("mount"),
                   { QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"), options,
                       QStringLiteral("tmpfs"), dir })
            == 0;
    }
    ~TmpfsMount()
    {
        if (m_ok)
            QProcess::execute(QStringLiteral("umount"), { QStringLiteral("-l"), m_dir });
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool ok() const { return m_ok; }
    const QString& path() const { return m_dir; }

    /** Fills the file system to its last byte with the file "filler". */
    void fill() const
    {
        QFile filler(QDir(m_dir).filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray page(4096, 'x');
        while (filler.write(page) == page.size()) { }
        while (filler.write("x", 1) == 1) { }
    }

private:
    QString m_dir;
    bool m_ok = false;
};

} // namespace Qelvo::Test
