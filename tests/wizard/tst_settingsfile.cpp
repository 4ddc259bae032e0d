// The settings file in the forms people leave it in: spaces around "=", old
// Mac line ends, UTF-16 from Windows editors; a file too large to be one is
// refused, and saving a section takes time in step with the file's size.
#include "core/Errors.h"
#include "wizard/connection/ConnectionSettings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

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

QByteArray utf16(QStringConverter::Encoding encoding, const QString& text)
{
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

/** Keeps the working directory (where the settings file lives) at a folder of its own. */
class InDir
{
public:
    explicit InDir(const QString& dir)
        : m_previous(QDir::currentPath())
    {
        QDir().mkpath(dir);
        QDir::setCurrent(dir);
    }
    ~InDir() { QDir::setCurrent(m_previous); }

private:
    QString m_previous;
};

ConnectionSettings sample(const QString& database)
{
    ConnectionSettings s;
    s.hostName = QStringLiteral("127.0.0.1");
    s.port = QStringLiteral("3050");
    s.userName = QStringLiteral("sysdba");
    s.database = database;
    return s;
}

} // namespace

class tst_SettingsFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    // Each form reads as the same settings and a save writes the section back in
    // the file's own form: encoding, byte-order mark, line ends, spacing.
    void forms_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QStringList>("sections");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QByteArray>("after");

        QTest::newRow("spaces around =")
            << QByteArray("[Firebird]\r\n  Database =  C:\\dados.fdb\r\nPort\t= 3051\r\nHostName =\r\n")
            << QStringList { QStringLiteral("Firebird") } << QStringLiteral("C:\\dados.fdb")
            << QStringLiteral("3051")
            << QByteArray("[Firebird]\r\n  Database =  novo.fdb\r\nPort\t= 3050\r\nHostName =127.0.0.1\r\n"
                          "UserName=sysdba\r\nDll=\r\n");

        QTest::newRow("CR line ends")
            << QByteArray("; antigo\r[SQLite]\rDatabase=x.db\r\r[Firebird]\rPort=3051\rDatabase=a.fdb\r")
            << QStringList { QStringLiteral("SQLite"), QStringLiteral("Firebird") } << QStringLiteral("a.fdb")
            << QStringLiteral("3051")
            << QByteArray("; antigo\r[SQLite]\rDatabase=x.db\r\r[Firebird]\rPort=3050\rDatabase=novo.fdb\r"
                          "HostName=127.0.0.1\rUserName=sysdba\rDll=\r");

        const QString text = QStringLiteral(u"; configurações\r\n[SQLite]\r\nDatabase=x.db\r\n\r\n"
                                            u"[Firebird]\r\nDatabase=C:\\Relatórios\\a.fdb\r\nPort=3051");
        const QString saved = QStringLiteral(u"; configurações\r\n[SQLite]\r\nDatabase=x.db\r\n\r\n"
                                             u"[Firebird]\r\nDatabase=novo.fdb\r\nPort=3050\r\n"
                                             u"HostName=127.0.0.1\r\nUserName=sysdba\r\nDll=");
        const QStringList both { QStringLiteral("SQLite"), QStringLiteral("Firebird") };
        QTest::newRow("UTF-16 little-endian")
            << utf16(QStringConverter::Utf16LE, text) << both << QStringLiteral(u"C:\\Relatórios\\a.fdb")
            << QStringLiteral("3051") << utf16(QStringConverter::Utf16LE, saved);
        QTest::newRow("UTF-16 big-endian")
            << utf16(QStringConverter::Utf16BE, text) << both << QStringLiteral(u"C:\\Relatórios\\a.fdb")
            << QStringLiteral("3051") << utf16(QStringConverter::Utf16BE, saved);
    }
    void forms()
    {
        QFETCH(QByteArray, before);
        QFETCH(QStringList, sections);
        QFETCH(QString, database);
        QFETCH(QString, port);
        QFETCH(QByteArray, after);
        const InDir inDir(m_dir.filePath(QString::fromLatin1(QTest::currentDataTag())));
        writeAll(ConnectionSettings::fileName(), before);

        QCOMPARE(ConnectionSettings::sections(), sections);
        const QString section = sections.constLast();
        QCOMPARE(ConnectionSettings::load(section).database, database);
        QCOMPARE(ConnectionSettings::load(section).port, port);

        sample(QStringLiteral("novo.fdb")).save(section);
        QCOMPARE(readAll(ConnectionSettings::fileName()), after);
        QCOMPARE(ConnectionSettings::sections(), sections);
        QCOMPARE(ConnectionSettings::load(section).database, QStringLiteral("novo.fdb"));
        QCOMPARE(ConnectionSettings::load(section).hostName, QStringLiteral("127.0.0.1"));
    }

    // Without a file, a save makes one with the section alone, in UTF-8 with
    // Windows line ends, and it reads back.
    void newFile()
    {
        const InDir inDir(m_dir.filePath(QStringLiteral("new")));
        QFile::remove(ConnectionSettings::fileName());
        QCOMPARE(ConnectionSettings::sections(), QStringList());
        sample(QStringLiteral(u"Relatórios.fdb")).save(QStringLiteral("Firebird"));
        QCOMPARE(readAll(ConnectionSettings::fileName()),
            QByteArray("[Firebird]\r\nHostName=127.0.0.1\r\nPort=3050\r\nUserName=sysdba\r\n"
                       "Database=Relat\xc3\xb3rios.fdb\r\nDll=\r\n"));
        QCOMPARE(ConnectionSettings::sections(), QStringList { QStringLiteral("Firebird") });
    }

    // A file far larger than any settings file is refused by every operation with
    // a message naming it, and a save leaves it as it was; one at the limit reads.
    void tooLargeIsRefused()
    {
        const InDir inDir(m_dir.filePath(QStringLiteral("large")));
        QByteArray bytes = "[SQLite]\nDatabase=x.db\n";
        bytes += QByteArray(ConnectionSettings::kMaxFileSize - bytes.size() - 1, ' ') + '\n';
        writeAll(ConnectionSettings::fileName(), bytes);
        QCOMPARE(ConnectionSettings::sections(), QStringList { QStringLiteral("SQLite") });
        QCOMPARE(ConnectionSettings::load(QStringLiteral("SQLite")).database, QStringLiteral("x.db"));

        bytes.insert(0, ';');
        writeAll(ConnectionSettings::fileName(), bytes);
        const auto refuses = [](const auto& operation) {
            try {
                operation();
            } catch (const FileError& e) {
                return e.message().contains(ConnectionSettings::fileName()) && e.message().contains(u"MB");
            }
            return false;
        };
        QVERIFY(refuses([] { ConnectionSettings::sections(); }));
        QVERIFY(refuses([] { ConnectionSettings::load(QStringLiteral("SQLite")); }));
        QVERIFY(refuses([] { sample(QStringLiteral("y.db")).save(QStringLiteral("SQLite")); }));
        QCOMPARE(readAll(ConnectionSettings::fileName()), bytes);
    }

    // A section of twenty thousand lines, among as many others, and a pile of
    // old passwords: the save is a matter of a moment (it took minutes when each
    // line looked for the section's end again).
    void saveIsLinear()
    {
        const InDir inDir(m_dir.filePath(QStringLiteral("linear")));
        QByteArray bytes = "[PostgreSQL]\r\nHostName=db\r\n";
        for (int i = 0; i < 10000; ++i)
            bytes += "; linha " + QByteArray::number(i) + "\r\nPassWord=velha\r\n";
        for (int i = 0; i < 20000; ++i)
            bytes += "[Outro" + QByteArray::number(i) + "]\r\nPort=1\r\n";
        writeAll(ConnectionSettings::fileName(), bytes);

        QElapsedTimer timer;
        timer.start();
        sample(QStringLiteral("qelvo")).save(QStringLiteral("PostgreSQL"));
        const qint64 elapsed = timer.elapsed();
        QVERIFY2(elapsed < 1500, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));

        const QByteArray saved = readAll(ConnectionSettings::fileName());
        QVERIFY(!saved.contains("PassWord"));
        QCOMPARE(saved.count("; linha "), 10000);
        QCOMPARE(ConnectionSettings::load(QStringLiteral("PostgreSQL")).database, QStringLiteral("qelvo"));
        QCOMPARE(ConnectionSettings::load(QStringLiteral("Outro19999")).port, QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(tst_SettingsFile)
#include "tst_settingsfile.moc"
