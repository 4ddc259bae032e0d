#include "wizard/state/QelvoComponents.h"

#include "core/Errors.h"
#include "core/SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTime>

#include <algorithm>
#include <filesystem>
#include <vector>

#ifdef Q_OS_UNIX
#include <qplatformdefs.h>
#include <sys/stat.h>
#endif

namespace Qelvo {

namespace {
struct QelvoComponentsTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::Wizard)
};
} // namespace

QString tempDir()
{
    return QStringLiteral("temp");
}

void ensureTempDir()
{
    const QString where = QDir::currentPath();
    QFileInfo info(tempDir());
    if (!info.exists() && !info.isSymbolicLink()) {
        // Private from the start: its texts hold the user's filter values.
        QDir().mkdir(tempDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        info.refresh();
    }
    // A link would put every file of the folder wherever it points.
    if (info.isSymbolicLink())
        throw FileError(
            QelvoComponentsTexts::tr("Não foi possível usar a pasta \"%1\" em \"%2\": ela é um link "
                                     "simbólico, e o programa não grava através de links. Remova o "
                                     "link; a pasta é criada de novo.")
                .arg(tempDir(), where));
    if (info.exists() && !info.isDir())
        throw FileError(QelvoComponentsTexts::tr(
            "Não foi possível usar a pasta \"%1\" em \"%2\": já existe um arquivo com esse nome.")
                            .arg(tempDir(), where));
    if (!info.exists())
        throw FileError(QelvoComponentsTexts::tr(
            "Não foi possível criar a pasta \"%1\" no diretório de trabalho \"%2\": ele é "
            "somente leitura ou não permite gravação.")
                            .arg(tempDir(), where));
#ifdef Q_OS_UNIX
    // A folder made by an older version, or by hand, that others may read or
    // write is narrowed to its owner.
    const QByteArray name = QFile::encodeName(tempDir());
    QT_STATBUF mode;
    if (QT_LSTAT(name.constData(), &mode) == 0 && (mode.st_mode & (S_IRWXG | S_IRWXO)) != 0
        && ::chmod(name.constData(), S_IRWXU) != 0) {
        const QString why = qt_error_string(errno);
        throw FileError(
            QelvoComponentsTexts::tr("Não foi possível restringir a pasta \"%1\" em \"%2\" ao seu "
                                     "dono (outros usuários têm acesso a ela): %3")
                .arg(tempDir(), where, why));
    }
#endif
}

int keptTempFiles()
{
    const QSettings settings(QStringLiteral("Qelvo"), QCoreApplication::applicationName());
    bool ok = false;
    const int kept = settings.value(QStringLiteral("TempFilesKept")).toInt(&ok);
    return ok && kept > 0 ? kept : kDefaultKeptTempFiles;
}

void pruneTempFiles(int kept, const QString& justWritten)
{
    // Counting names needs no file's details; dates are read only when there
    // are too many files (std::filesystem's times need no time zone either).
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path folder = QDir(tempDir()).filesystemAbsolutePath();
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() == ".sql")
            files.push_back(it->path());
    }
    if (qsizetype(files.size()) <= kept)
        return;
    const fs::path written = QFileInfo(justWritten).filesystemAbsoluteFilePath();
    std::vector<std::pair<fs::file_time_type, fs::path>> dated;
    dated.reserve(files.size());
    for (const fs::path& file : files) {
        // The file just written is the newest, whatever the clock's step says.
        const auto time = file == written ? fs::file_time_type::max() : fs::last_write_time(file, error);
        dated.emplace_back(error ? fs::file_time_type::max() : time, file);
    }
    std::sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = size_t(kept); i < dated.size(); ++i) {
        // Another process may have removed it already: nothing to say.
        fs::remove(dated[i].second, error);
    }
}

void writeTextFile(const QString& path, const QString& text)
{
    // The folder the program made at start is checked (never a link, private
    // to its owner); one that is gone stays gone, and the write says so.
    const QFileInfo folder(tempDir());
    if (folder.exists() || folder.isSymbolicLink())
        ensureTempDir();
    writeFileSafely(path, text.toUtf8(), SafeFile::Access::OwnerOnly);
    pruneTempFiles(keptTempFiles(), path);
}

QString notADataSourceText()
{
    return QelvoComponentsTexts::tr("Selecione um item que seja Master, Detail ou Subdetail.");
}

QString sqlLogName()
{
    // The time of day orders the logs for a reader; the process id and a
    // count keep apart the texts of one millisecond and of runs sharing the folder.
    static quint64 count = 0;
    return QStringLiteral("%1-%2-%3.sql")
        .arg(QTime::currentTime().toString(QStringLiteral("HHmmsszzz")),
            QString::number(QCoreApplication::applicationPid()), QString::number(++count));
}

} // namespace Qelvo
