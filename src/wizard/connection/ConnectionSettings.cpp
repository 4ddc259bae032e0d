#include "wizard/connection/ConnectionSettings.h"

#include "core/Errors.h"
#include "core/SafeFile.h"

#include <QCoreApplication>
#include <QFile>

#include <iterator>

namespace Qelvo {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::ConnectionSettings)
};

const QLatin1String kKeys[] = { QLatin1String("HostName"), QLatin1String("Port"), QLatin1String("UserName"),
    QLatin1String("Database"), QLatin1String("Dll") };
const QLatin1String kLegacyPasswordKey("PassWord");

/**
 * The settings file as its lines, so that a save changes only the keys it
 * writes: other sections, other keys, comments, blank lines, the byte-order
 * mark and the line ends stay as the user left them. (QSettings would sort
 * the keys and drop the comments.)
 */
struct IniFile
{
    QStringList lines;
    QString eol = QStringLiteral("\r\n");
    bool bom = false;
    bool finalEol = true;

    struct Line
    {
        enum Kind { Other, Section, Key } kind = Other;
        QString name;
        QString value;
    };

    static Line parse(const QString& raw)
    {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']'))
            return { Line::Section, line.mid(1, line.size() - 2), {} };
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0 && !line.startsWith(u';') && !line.startsWith(u'#'))
            return { Line::Key, line.left(eq).trimmed(), line.mid(eq + 1) };
        return {};
    }

    static IniFile read()
    {
        IniFile ini;
        QFile file(ConnectionSettings::fileName());
        if (!file.exists())
            return ini;
        // A file that is there but cannot be read is no empty file: taken as
        // one, its servers would vanish from the list and a save would drop them.
        const auto unreadable = [&file] {
            return FileError(Texts::tr("O arquivo de configurações \"%1\" existe mas não pôde ser lido: %2")
                                 .arg(ConnectionSettings::fileName(), file.errorString()));
        };
        if (!file.open(QIODevice::ReadOnly))
            throw unreadable();
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw unreadable();
        QString text = QString::fromUtf8(bytes);
        ini.bom = text.startsWith(QChar(0xFEFF));
        if (ini.bom)
            text.remove(0, 1);
        if (!text.contains(QLatin1String("\r\n")) && text.contains(u'\n'))
            ini.eol = QStringLiteral("\n");
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        ini.finalEol = text.isEmpty() || text.endsWith(u'\n');
        if (text.endsWith(u'\n'))
            text.chop(1);
        if (!text.isEmpty())
            ini.lines = text.split(u'\n');
        return ini;
    }

    QByteArray bytes() const
    {
        QString text = lines.join(eol);
        if (finalEol && !lines.isEmpty())
            text += eol;
        return (bom ? QString(QChar(0xFEFF)) : QString()).append(text).toUtf8();
    }

    /** Index of the header of the first section named \a name (any letter case), or -1. */
    qsizetype findSection(const QString& name) const
    {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const Line line = parse(lines.at(i));
            if (line.kind == Line::Section && line.name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    /** One past the last line of the section whose header is at \a header. */
    qsizetype sectionEnd(qsizetype header) const
    {
        qsizetype i = header + 1;
        while (i < lines.size() && parse(lines.at(i)).kind != Line::Section)
            ++i;
        return i;
    }

    QString value(const QString& section, QLatin1String key) const
    {
        const qsizetype header = findSection(section);
        if (header < 0)
            return {};
        for (qsizetype i = header + 1, end = sectionEnd(header); i < end; ++i) {
            const Line line = parse(lines.at(i));
            if (line.kind == Line::Key && line.name.compare(key, Qt::CaseInsensitive) == 0)
                return line.value;
        }
        return {};
    }
};

} // namespace

QString ConnectionSettings::fileName()
{
    return QStringLiteral("qelvoreport_demo.ini");
}

QStringList ConnectionSettings::sections()
{
    QStringList names;
    for (const QString& raw : IniFile::read().lines) {
        const IniFile::Line line = IniFile::parse(raw);
        if (line.kind == IniFile::Line::Section)
            names << line.name;
    }
    return names;
}

ConnectionSettings ConnectionSettings::load(const QString& section)
{
    const IniFile ini = IniFile::read();
    ConnectionSettings settings;
    settings.hostName = ini.value(section, kKeys[0]);
    settings.port = ini.value(section, kKeys[1]);
    settings.userName = ini.value(section, kKeys[2]);
    settings.database = ini.value(section, kKeys[3]);
    settings.dll = ini.value(section, kKeys[4]);
    settings.legacyPassword = ini.value(section, kLegacyPasswordKey);
    return settings;
}

void ConnectionSettings::save(const QString& section) const
{
    IniFile ini = IniFile::read();
    const QString values[] = { hostName, port, userName, database, dll };
    qsizetype header = ini.findSection(section);
    if (header < 0) {
        if (!ini.lines.isEmpty() && !ini.lines.constLast().trimmed().isEmpty())
            ini.lines << QString();
        header = ini.lines.size();
        ini.lines << u'[' + section + u']';
    }
    // Each key keeps its line (and its spelling); a password left by an old
    // version goes; keys the section lacks follow its last key.
    bool written[std::size(kKeys)] = {};
    qsizetype insertAt = header + 1;
    for (qsizetype i = header + 1; i < ini.sectionEnd(header); ++i) {
        const IniFile::Line line = IniFile::parse(ini.lines.at(i));
        if (line.kind != IniFile::Line::Key)
            continue;
        if (line.name.compare(kLegacyPasswordKey, Qt::CaseInsensitive) == 0) {
            ini.lines.removeAt(i--);
            continue;
        }
        for (size_t k = 0; k < std::size(kKeys); ++k) {
            if (!written[k] && line.name.compare(kKeys[k], Qt::CaseInsensitive) == 0) {
                ini.lines[i] = line.name + u'=' + values[k];
                written[k] = true;
            }
        }
        insertAt = i + 1;
    }
    for (size_t k = 0; k < std::size(kKeys); ++k) {
        if (!written[k])
            ini.lines.insert(insertAt++, QString(kKeys[k]) + u'=' + values[k]);
    }
    writeFileSafely(fileName(), ini.bytes());
}

} // namespace Qelvo
