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

namespace Qelvo {

namespace {
struct Texts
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
    if (QDir().mkpath(tempDir()))
        return;
    const QString where = QDir::currentPath();
    if (QFileInfo(tempDir()).exists())
        throw FileError(
            Texts::tr("Não foi possível usar a pasta \"%1\" em \"%2\": já existe um arquivo com esse nome.")
                .arg(tempDir(), where));
    throw FileError(Texts::tr("Não foi possível criar a pasta \"%1\" no diretório de trabalho \"%2\": ele é "
                              "somente leitura ou não permite gravação.")
                        .arg(tempDir(), where));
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
    writeFileSafely(path, text.toUtf8(), SafeFile::Access::OwnerOnly);
    pruneTempFiles(keptTempFiles(), path);
}

QString notADataSourceText()
{
    return Texts::tr("Selecione um item que seja Master, Detail ou Subdetail.");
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
