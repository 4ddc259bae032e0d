// Every file the program writes replaces the old one only when all of it
// reached the disk; the settings file keeps what the program does not own.
#include "core/Errors.h"
#include "core/SafeFile.h"
#include "report/PreparedPages.h"
#include "report/TfrxPDFExport.h"
#include "report/TfrxReport.h"
#include "support/TmpfsMount.h"
#include "wizard/connection/ConnectionSettings.h"
#include "wizard/facade/TQelvoComponents.h"
#include "wizard/run/RunHistory.h"
#include "wizard/state/QelvoComponents.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <qplatformdefs.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qelvo;

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

/** Runs \a write in \a dir as the working directory (the settings file lives there). */
template <typename F> void inDir(const QString& dir, F write)
{
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir);
    try {
        write();
    } catch (...) {
        QDir::setCurrent(previous);
        throw;
    }
    QDir::setCurrent(previous);
}

} // namespace

class tst_FileWrites : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void fullDisk_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("room"); // KB left free on the disk
        // Small texts stay in the device's buffer until the final flush: the
        // case a plain QSaveFile::commit() reports as success.
        QTest::newRow("a few bytes fail at the flush") << "helper small"
                                                       << "dados.txt" << 0;
        QTest::newRow("a large write fails at once") << "helper large"
                                                     << "dados.txt" << 0;
        // The system takes part of a write and then says nothing but the count:
        // the reason is still the full disk (CSV, XLSX, Qt's PDF writer).
        QTest::newRow("a large write with room for part of it") << "helper large"
                                                                << "dados.txt" << 8;
        QTest::newRow("small writes with room for part of them") << "streamed"
                                                                 << "dados.txt" << 8;
        QTest::newRow("PDF export") << "pdf"
                                    << "relatorio.pdf" << 0;
        QTest::newRow("generated layout") << "layout"
                                          << "teste.fr3" << 0;
        QTest::newRow("settings file") << "settings"
                                       << "qelvoreport_demo.ini" << 0;
        QTest::newRow("SQL log") << "sql log"
                                 << "limit.sql" << 0;
    }
    void fullDisk()
    {
        QFETCH(QString, writer);
        QFETCH(QString, file);
        QFETCH(int, room);
        Test::TmpfsMount disk(m_dir.filePath(QStringLiteral("cheio")), QStringLiteral("size=64k"));
        if (!disk.ok())
            QSKIP("mounting a small tmpfs needs root");
        const QString path = QDir(disk.path()).filePath(file);
        const QByteArray old = "[SQLite]\r\nDatabase=antigo.db\r\n";
        writeAll(path, old);
        const QString roomFile = QDir(disk.path()).filePath(QStringLiteral("room"));
        writeAll(roomFile, QByteArray(room * 1024, 'r'));
        disk.fill();
        QVERIFY(QFile::remove(roomFile));

        try {
            if (writer == QLatin1String("helper small"))
                writeFileSafely(path, QByteArray(3000, 'a'));
            else if (writer == QLatin1String("helper large"))
                writeFileSafely(path, QByteArray(1 << 20, 'a'));
            else if (writer == QLatin1String("streamed")) {
                SafeFile safe(path);
                // As a streaming writer does: many small writes, their counts never looked at.
                for (int i = 0; i < 10000; ++i)
                    safe.device().write(QByteArray(100, 's'));
                safe.commit();
            } else if (writer == QLatin1String("pdf")) {
                TfrxPDFExport pdf;
                pdf.FileName = path;
                pdf.exportPages(PreparedPages());
            } else if (writer == QLatin1String("layout")) {
                TfrxReport report;
                report.LoadBuiltInTemplate();
                report.SaveToFile(path);
            } else if (writer == QLatin1String("settings")) {
                inDir(disk.path(), [] {
                    ConnectionSettings s;
                    s.database = QStringLiteral("novo.db");
                    s.save(QStringLiteral("SQLite"));
                });
            } else {
                writeTextFile(path, QStringLiteral("SELECT 1"));
            }
            QFAIL("a write on a full disk must raise");
        } catch (const FileError& e) {
            QVERIFY2(e.message().contains(file), qPrintable(e.message()));
            QVERIFY2(e.message().contains(QStringLiteral("falta espaço em disco")), qPrintable(e.message()));
        }
        QCOMPARE(readAll(path), old);
        // Nothing half-written is left beside it.
        QStringList expected { QStringLiteral("filler"), file };
        expected.sort();
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    }

    void replacesWhenAllIsWritten()
    {
        const QString path = m_dir.filePath(QStringLiteral("inteiro.txt"));
        writeAll(path, "antigo");
        writeFileSafely(path, "novo");
        QCOMPARE(readAll(path), QByteArray("novo"));
        // A write abandoned by an error on the way leaves the old file.
        try {
            SafeFile file(path);
            file.write("metade");
            throw FileError(QStringLiteral("interrompido"));
        } catch (const FileError&) {
        }
        QCOMPARE(readAll(path), QByteArray("novo"));
        QCOMPARE(QDir(m_dir.path()).entryList({ QStringLiteral("inteiro*") }, QDir::Files | QDir::Hidden),
            QStringList { QStringLiteral("inteiro.txt") });
    }

    // A target that is not a regular file is written in place: a FIFO stays a
    // FIFO and its reader gets the bytes (a rename would put a regular file there).
    void specialFileWrittenInPlace()
    {
        const QString path = m_dir.filePath(QStringLiteral("canal"));
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        const int reader = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
        writeFileSafely(path, "pelo canal");
        char buffer[64] = {};
        const ssize_t got = ::read(reader, buffer, sizeof buffer);
        ::close(reader);
        QCOMPARE(QByteArray(buffer, int(std::max<ssize_t>(got, 0))), QByteArray("pelo canal"));
        QT_STATBUF info;
        QVERIFY(QT_LSTAT(QFile::encodeName(path).constData(), &info) == 0);
        QVERIFY(S_ISFIFO(info.st_mode));
        QCOMPARE(QDir(m_dir.path())
                     .entryList({ QStringLiteral("canal*") }, QDir::System | QDir::Files | QDir::Hidden),
            QStringList { QStringLiteral("canal") });
    }

    // Texts under temp/ hold filter values: only their owner reads them, and
    // temp/ keeps the newest ones only.
    void tempFilesPrivateAndPruned()
    {
        const QString dir = m_dir.filePath(QStringLiteral("poda"));
        QDir().mkpath(dir);
        inDir(dir, [] {
            ensureTempDir();
            const QDir temp(tempDir());
            writeTextFile(temp.filePath(QStringLiteral("antigo.sql")), QStringLiteral("SELECT 0"));
            {
                QFile old(temp.filePath(QStringLiteral("antigo.sql")));
                QVERIFY(old.open(QIODevice::ReadWrite));
                QVERIFY(old.setFileTime(
                    QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
            }
            writeFileSafely(temp.filePath(QStringLiteral("notas.txt")), "not SQL: stays");
            for (int i = 0; i < kDefaultKeptTempFiles + 20; ++i)
                TQelvoComponents::New()->SaveSQL(QStringLiteral("SELECT %1").arg(i));
            const QStringList sql = temp.entryList({ QStringLiteral("*.sql") }, QDir::Files);
            QCOMPARE(sql.size(), kDefaultKeptTempFiles);
            QVERIFY(!sql.contains(QStringLiteral("antigo.sql")));
            QVERIFY(temp.exists(QStringLiteral("notas.txt")));
            for (const QString& name : sql)
                QCOMPARE(QFileInfo(temp.filePath(name)).permissions(),
                    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
            // The newest text is among those kept.
            bool newest = false;
            for (const QString& name : sql) {
                QFile f(temp.filePath(name));
                newest = newest
                    || (f.open(QIODevice::ReadOnly)
                        && f.readAll()
                            == QByteArray("SELECT ") + QByteArray::number(kDefaultKeptTempFiles + 19));
            }
            QVERIFY(newest);
        });
    }

    // The program never writes through a symbolic link: a link at the name of
    // a file it writes is refused naming the file, and neither the link nor
    // what it points to changes (a link to nothing creates nothing).
    void linksNeverWrittenThrough_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("dangling");
        QTest::newRow("PDF") << "pdf"
                             << "relatorio.pdf" << false;
        QTest::newRow("PDF, link to nothing") << "pdf"
                                              << "relatorio.pdf" << true;
        QTest::newRow("generated layout") << "layout"
                                          << "teste.fr3" << false;
        QTest::newRow("any file") << "helper"
                                  << "dados.csv" << false;
        QTest::newRow("settings file") << "settings" << ConnectionSettings::fileName() << false;
        QTest::newRow("SQL log") << "sql log"
                                 << "temp/limit.sql" << false;
        QTest::newRow("run history") << "history"
                                     << "temp/historico.csv" << false;
        QTest::newRow("run history, link to nothing") << "history"
                                                      << "temp/historico.csv" << true;
    }
    void linksNeverWrittenThrough()
    {
        QFETCH(QString, writer);
        QFETCH(QString, file);
        QFETCH(bool, dangling);
        QTemporaryDir work;
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(QStringLiteral("do-usuario.txt"));
        if (!dangling)
            writeAll(target, "do usuário");
        inDir(work.path(), [&] {
            ensureTempDir();
            QVERIFY(QFile::link(target, file));
            try {
                if (writer == QLatin1String("pdf")) {
                    TfrxPDFExport pdf;
                    pdf.FileName = file;
                    pdf.exportPages(PreparedPages());
                } else if (writer == QLatin1String("layout")) {
                    TfrxReport report;
                    report.LoadBuiltInTemplate();
                    report.SaveToFile(file);
                } else if (writer == QLatin1String("helper")) {
                    writeFileSafely(file, "novo");
                } else if (writer == QLatin1String("settings")) {
                    ConnectionSettings settings;
                    settings.database = QStringLiteral("novo.db");
                    settings.save(QStringLiteral("SQLite"));
                } else if (writer == QLatin1String("sql log")) {
                    writeTextFile(file, QStringLiteral("SELECT 1"));
                } else {
                    RunRecord run;
                    run.when = QDateTime::currentDateTime();
                    run.reportId = 3;
                    run.report = QStringLiteral("Vendas; rm -rf ~");
                    appendRunRecord(run);
                }
                QFAIL("a write through a link must be refused");
            } catch (const FileError& e) {
                QVERIFY2(e.message().contains(file) && e.message().contains(QStringLiteral("link simbólico")),
                    qPrintable(e.message()));
            }
            QCOMPARE(QFileInfo(file).symLinkTarget(), target);
        });
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden),
            dangling ? QStringList() : QStringList { QStringLiteral("do-usuario.txt") });
        if (!dangling)
            QCOMPARE(readAll(target), QByteArray("do usuário"));
    }

    // temp/ is its owner's alone: made so, narrowed when an older version
    // left it open to others, and refused when it is a link to elsewhere.
    void tempFolderPrivate_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("made by the program") << "none";
        QTest::newRow("left open to others") << "open";
        QTest::newRow("a link to another folder") << "link";
    }
    void tempFolderPrivate()
    {
        QFETCH(QString, before);
        QTemporaryDir work;
        QTemporaryDir elsewhere;
        inDir(work.path(), [&] {
            const QString temp = tempDir();
            if (before == QLatin1String("open")) {
                QVERIFY(QDir().mkdir(temp));
                QVERIFY(QFile::setPermissions(temp,
                    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                        | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
            } else if (before == QLatin1String("link")) {
                QVERIFY(QFile::link(elsewhere.path(), temp));
            }
            RunRecord run;
            run.when = QDateTime::currentDateTime();
            run.reportId = 3;
            if (before == QLatin1String("link")) {
                try {
                    ensureTempDir();
                    QFAIL("temp/ as a link must be refused");
                } catch (const FileError& e) {
                    QVERIFY2(e.message().contains(QStringLiteral("link simbólico")), qPrintable(e.message()));
                }
                QVERIFY_THROWS_EXCEPTION(
                    FileError, TQelvoComponents::New()->SaveSQL(QStringLiteral("SELECT 1")));
                QVERIFY_THROWS_EXCEPTION(FileError, appendRunRecord(run));
                QVERIFY(QFileInfo(temp).isSymbolicLink());
                return;
            }
            // Made at start as the program makes it; any file written there
            // checks it again: an SQL log, the history.
            if (before == QLatin1String("none"))
                ensureTempDir();
            TQelvoComponents::New()->SaveSQL(QStringLiteral("SELECT 1"));
            appendRunRecord(run);
            QT_STATBUF info;
            QVERIFY(QT_LSTAT(QFile::encodeName(temp).constData(), &info) == 0);
            QVERIFY(S_ISDIR(info.st_mode));
            QCOMPARE(info.st_mode & 07777, mode_t(S_IRWXU));
        });
        QVERIFY(QDir(elsewhere.path()).isEmpty());
    }

    // A line the disk has no room for is not left half-written (the next
    // run's line would glue to it and be lost): the history stays as it was,
    // the failure says why, and the next lines read back. A line left without
    // its end by some other cause does not swallow the next one either.
    void runHistoryFullDisk()
    {
        Test::TmpfsMount disk(m_dir.filePath(QStringLiteral("historico-cheio")), QStringLiteral("size=64k"));
        if (!disk.ok())
            QSKIP("mounting a small tmpfs needs root");
        inDir(disk.path(), [&disk] {
            const auto record = [](int pages, const QString& report) {
                RunRecord r;
                r.when = QDateTime(QDate(2026, 12, 1), QTime(8, pages));
                r.reportId = 7;
                r.report = report;
                r.pages = pages;
                return r;
            };
            const auto pagesOfRuns = [] {
                QList<int> pages;
                for (const RunRecord& r : recentRuns(7, QString(), 10))
                    pages << r.pages;
                return pages;
            };
            appendRunRecord(record(1, QStringLiteral("Vendas")));
            const QByteArray before = readAll(runHistoryFile());
            disk.fill();
            try {
                // Longer than the room left in the file's last page.
                appendRunRecord(record(2, QString(20000, u'x')));
                QFAIL("a line that does not fit must raise");
            } catch (const FileError& e) {
                QVERIFY2(e.message().contains(runHistoryFile())
                        && e.message().contains(QStringLiteral("falta espaço em disco"))
                        && e.message().contains(QStringLiteral("ficou como estava")),
                    qPrintable(e.message()));
            }
            QCOMPARE(readAll(runHistoryFile()), before);
            QVERIFY(QFile::remove(QStringLiteral("filler")));
            appendRunRecord(record(3, QStringLiteral("Vendas")));
            QCOMPARE(pagesOfRuns(), (QList<int> { 3, 1 }));
            {
                QFile file(runHistoryFile());
                QVERIFY(file.open(QIODevice::Append));
                file.write("01/12/2026 09:00:00;7;Cortada ao me");
            }
            appendRunRecord(record(4, QStringLiteral("Vendas")));
            QCOMPARE(pagesOfRuns(), (QList<int> { 4, 3, 1 }));
        });
    }

    // The run history reads back what it wrote, whatever the texts hold, and
    // finds a report's last runs at the end of a long file among others',
    // other databases' reports of the same id left out.
    void runHistoryReadsItsOwnLines()
    {
        const QString dir = m_dir.filePath(QStringLiteral("historico"));
        QDir().mkpath(dir);
        inDir(dir, [] {
            const QString here = QStringLiteral("SQLite /srv/dados/vendas.db");
            const QDateTime start(QDate(2026, 12, 1), QTime(8, 0));
            const auto record = [&](qint32 reportId, int run) {
                RunRecord r;
                r.when = start.addSecs(run * 60);
                r.reportId = reportId;
                r.database = here;
                r.report = QStringLiteral("Vendas; \"mês\"\nnovo");
                r.filters = QStringLiteral(
                    "NOME igual a 'a;b' - DATA entre '01/11/2026' & '30/11/2026' (mês anterior)");
                r.rows = QStringLiteral("Vendas: %1; Itens: até 7 por registro do master").arg(run);
                r.pages = run;
                r.seconds = 1.25;
                r.output = run % 2 ? QStringLiteral("/tmp/a b;c.pdf") : QString();
                r.complete = run % 3 != 0;
                r.cut = run % 3 == 1;
                FilterPage page;
                page.idReport = 4;
                page.useFilterOf = QStringLiteral("-");
                page.rows << FilterRow { {}, {}, QStringLiteral("nome"), QStringLiteral("Igual A"),
                    QStringLiteral("a;b \"c\""), {}, {} };
                r.filterRows << page;
                return r;
            };
            QVERIFY(recentRuns(7, here).isEmpty()); // no history yet
            // Over a megabyte of another report's runs first: only the file's end is read.
            for (int run = 1; run <= 4000; ++run)
                appendRunRecord(record(8, run));
            QVERIFY(QFileInfo(runHistoryFile()).size() > (1 << 20));
            appendRunRecord(record(7, 1));
            {
                QFile file(runHistoryFile());
                QVERIFY(file.open(QIODevice::Append));
                file.write("13/12/2026 quebrada;7;sem o resto\r\n;7;\r\n"); // damaged lines are skipped
                // A line from before the history named the database: taken as this one's.
                file.write("13/12/2026 09:00:00;7;Antiga;;Vendas: 1;1;0,50;;concluído;\r\n");
            }
            for (int run = 2; run <= 8; ++run)
                appendRunRecord(record(run % 2 ? 7 : 8, run));
            // The newest run of a report 7 is another database's: another report.
            RunRecord elsewhere = record(7, 9);
            elsewhere.database = QStringLiteral("PostgreSQL db.local:5432/vendas");
            appendRunRecord(elsewhere);
            QCOMPARE(QFileInfo(runHistoryFile()).permissions() & (QFile::ReadOther | QFile::ReadGroup),
                QFile::Permissions());

            const QList<RunRecord> runs = recentRuns(7, here, 3);
            QCOMPARE(runs.size(), 3);
            QList<int> order;
            for (const RunRecord& r : runs)
                order << r.pages;
            QCOMPARE(order, (QList<int> { 7, 5, 3 })); // newest first
            const RunRecord expected = record(7, 3);
            const RunRecord& got = runs.last();
            QCOMPARE(got.when, expected.when);
            QCOMPARE(got.reportId, 7);
            QCOMPARE(got.database, here);
            QCOMPARE(got.report, QStringLiteral("Vendas; \"mês\" novo")); // one line per run
            QCOMPARE(got.filters, expected.filters);
            QCOMPARE(got.rows, expected.rows);
            QCOMPARE(got.seconds, 1.25);
            QCOMPARE(got.output, expected.output);
            QCOMPARE(got.complete, false);
            QCOMPARE(got.cut, false);
            QCOMPARE(runs.first().cut, true); // run 7
            QCOMPARE(got.filterRows.size(), 1);
            QCOMPARE(got.filterRows.first().rows.first().text1, QStringLiteral("a;b \"c\""));
            const QList<RunRecord> all = recentRuns(7, here, 10);
            QCOMPARE(all.size(), 5); // 7, 5, 3, the old line, and 1 from before the damaged lines
            QCOMPARE(all.at(3).report, QStringLiteral("Antiga"));
            QVERIFY(all.at(3).database.isEmpty());
            QCOMPARE(recentRuns(7, elsewhere.database, 10).size(), 2); // its own, and the old line
            QCOMPARE(recentRuns(70, here).size(), 0);

            // The file opens in a spreadsheet: a header, and the separator a Portuguese one splits at.
            QFile file(runHistoryFile());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(file.readLine().startsWith("\xEF\xBB\xBF"
                                               "data_hora;id_relatorio;relatorio;filtros;"));
        });
    }

    // A save changes the keys of its own section and nothing else.
    void settingsKeepOtherLines_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QByteArray>("after");
        const QByteArray file = "; configurações do demo\n"
                                "[PostgreSQL]\n"
                                "HostName=db.local\n"
                                "Timeout=30\n"
                                "\n"
                                "[mariadb]\n"
                                "# porta de teste\n"
                                "Port=3308\n"
                                "PassWord=segredo\n"
                                "Extra=sim\n"
                                "\n"
                                "[SQLite]\n"
                                "Database=x.db\n";
        QTest::newRow("existing section, LF ends") << file << "MariaDB"
                                                   << "qelvo"
                                                   << QByteArray("; configurações do demo\n"
                                                                 "[PostgreSQL]\n"
                                                                 "HostName=db.local\n"
                                                                 "Timeout=30\n"
                                                                 "\n"
                                                                 "[mariadb]\n"
                                                                 "# porta de teste\n"
                                                                 "Port=3307\n"
                                                                 "Extra=sim\n"
                                                                 "HostName=127.0.0.1\n"
                                                                 "UserName=root\n"
                                                                 "Database=qelvo\n"
                                                                 "Dll=\n"
                                                                 "\n"
                                                                 "[SQLite]\n"
                                                                 "Database=x.db\n");
        QTest::newRow("new section, CR LF ends")
            << QByteArray("[SQLite]\r\nDatabase=x.db ; o banco\r\n") << "Firebird"
            << "qelvo"
            << QByteArray("[SQLite]\r\nDatabase=x.db ; o "
                          "banco\r\n\r\n[Firebird]\r\nHostName=127.0.0.1\r\nPort=3307\r\n"
                          "UserName=root\r\nDatabase=qelvo\r\nDll=\r\n");
        // Files carried over from older Windows programs are in Windows-1252: the
        // other sections keep their bytes and the saved one is written the same way.
        // Each line keeps its own end; new lines end as the line above them.
        const QByteArray ansi = "; configura\xe7\xf5"
                                "es antigas\r\n"
                                "[Firebird]\r\n"
                                "Database=C:\\Relat\xf3rios\\dados.fdb\r\n"
                                "\r\n"
                                "[SQLite]\n"
                                "Database=x.db\n"
                                "; fim";
        QTest::newRow("Windows-1252, mixed ends, no final end")
            << ansi << "SQLite" << QStringLiteral(u"C:\\Relatórios\\novo.db")
            << QByteArray("; configura\xe7\xf5"
                          "es antigas\r\n"
                          "[Firebird]\r\n"
                          "Database=C:\\Relat\xf3rios\\dados.fdb\r\n"
                          "\r\n"
                          "[SQLite]\n"
                          "Database=C:\\Relat\xf3rios\\novo.db\n"
                          "HostName=127.0.0.1\n"
                          "Port=3307\n"
                          "UserName=root\n"
                          "Dll=\n"
                          "; fim");
        QTest::newRow("Windows-1252, new section")
            << ansi.left(ansi.indexOf("[SQLite]")) << "MySQL" << QStringLiteral(u"çã€")
            << ansi.left(ansi.indexOf("[SQLite]"))
                + QByteArray("[MySQL]\r\nHostName=127.0.0.1\r\nPort=3307\r\nUserName=root\r\n"
                             "Database=\xe7\xe3\x80\r\nDll=\r\n");
        QTest::newRow("UTF-8 with byte-order mark stays UTF-8")
            << QByteArray("\xEF\xBB\xBF[Firebird]\nDatabase=C:\\Relat\xc3\xb3rios\n") << "Firebird"
            << QStringLiteral(u"Relatórios ✓")
            << QByteArray(
                   "\xEF\xBB\xBF[Firebird]\nDatabase=Relat\xc3\xb3rios \xe2\x9c\x93\nHostName=127.0.0.1\n"
                   "Port=3307\nUserName=root\nDll=\n");
    }
    void settingsKeepOtherLines()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, database);
        QFETCH(QByteArray, after);
        const QString dir = m_dir.filePath(QStringLiteral("ini"));
        QDir().mkpath(dir);
        writeAll(QDir(dir).filePath(ConnectionSettings::fileName()), before);
        inDir(dir, [&section, &database] {
            ConnectionSettings s;
            s.hostName = QStringLiteral("127.0.0.1");
            s.port = QStringLiteral("3307");
            s.userName = QStringLiteral("root");
            s.database = database;
            s.save(section);
        });
        QCOMPARE(readAll(QDir(dir).filePath(ConnectionSettings::fileName())), after);
        inDir(dir, [&section, &database] {
            QCOMPARE(ConnectionSettings::load(section).port, QStringLiteral("3307"));
            QCOMPARE(ConnectionSettings::load(section).database, database);
            QVERIFY(ConnectionSettings::load(section).legacyPassword.isEmpty());
        });
    }

    // An older program's file reads as its text; a value its code page cannot hold
    // is refused with the old file untouched, never written as "?".
    void settingsInWindows1252()
    {
        const QString dir = m_dir.filePath(QStringLiteral("ansi"));
        QDir().mkpath(dir);
        const QString path = QDir(dir).filePath(ConnectionSettings::fileName());
        const QByteArray before = "[Firebird]\r\nDatabase=C:\\Relat\xf3rios\\dados.fdb\r\nPort=3050\r\n";
        writeAll(path, before);
        inDir(dir, [] {
            QCOMPARE(ConnectionSettings::load(QStringLiteral("Firebird")).database,
                QStringLiteral(u"C:\\Relatórios\\dados.fdb"));
            ConnectionSettings s = ConnectionSettings::load(QStringLiteral("Firebird"));
            s.database = QStringLiteral(u"C:\\Relatórios\\日本.fdb");
            QVERIFY_THROWS_EXCEPTION(FileError, s.save(QStringLiteral("Firebird")));
        });
        QCOMPARE(readAll(path), before);
    }
};

QTEST_MAIN(tst_FileWrites)
#include "tst_filewrites.moc"
