#include "wizard/connection/ConnectionSettings.h"

#include "core/Errors.h"
#include "core/SafeFile.h"
#include "core/Windows1252.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>

#include <iterator>

namespace Qelvo {

namespace {

struct ConnectionSettingsTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::Connection)
};

const QLatin1String kKeys[] = { QLatin1String("HostName"), QLatin1String("Port"), QLatin1String("UserName"),
    QLatin1String("Database"), QLatin1String("Dll") };
const QLatin1String kLegacyPasswordKey("PassWord");

/**
 * The settings file as its lines, so that a save changes only the keys it
 * writes: other sections, other keys, comments, blank lines, the byte-order
 * mark and each line's own end stay byte for byte as the user left them.
 * (QSettings would sort the keys and drop the comments.) A file that is not
 * valid UTF-8 was written by an older Windows program: it is read, and
 * written back, in Windows-1252.
 */
struct IniFile
{
    struct Line
    {
        enum Kind { Other, Section, Key } kind = Other;
        QString name;
        QString value;
    };

    struct Raw
    {
        QString text;
        QByteArray bytes; ///< as in the file, without the line end
        QByteArray end; ///< "\r\n", "\n", or empty on an unterminated last line
    };

    QByteArray bom;
    bool windows1252 = false;
    QByteArray eol = "\r\n"; ///< the file's first line end: new lines without a neighbour's
    QList<Raw> lines;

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
            return FileError(ConnectionSettingsTexts::tr(
                "O arquivo de configurações \"%1\" existe mas não pôde ser lido: %2")
                                 .arg(ConnectionSettings::fileName(), file.errorString()));
        };
        if (!file.open(QIODevice::ReadOnly))
            throw unreadable();
        QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw unreadable();
        if (bytes.startsWith("\xEF\xBB\xBF")) {
            ini.bom = bytes.left(3);
            bytes.remove(0, 3);
        }
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        const QString probe = utf8.decode(bytes);
        ini.windows1252 = utf8.hasError();
        for (qsizetype from = 0; from < bytes.size();) {
            qsizetype to = bytes.indexOf('\n', from);
            Raw line;
            if (to < 0) {
                line.bytes = bytes.mid(from);
                from = bytes.size();
            } else {
                const bool crlf = to > from && bytes.at(to - 1) == '\r';
                line.bytes = bytes.mid(from, to - from - (crlf ? 1 : 0));
                line.end = crlf ? QByteArray("\r\n") : QByteArray("\n");
                from = to + 1;
            }
            line.text = ini.windows1252 ? Windows1252::decode(line.bytes) : QString::fromUtf8(line.bytes);
            ini.lines << line;
        }
        if (!ini.lines.isEmpty() && !ini.lines.constFirst().end.isEmpty())
            ini.eol = ini.lines.constFirst().end;
        return ini;
    }

    QByteArray encode(const QString& text) const
    {
        if (!windows1252)
            return text.toUtf8();
        if (const std::optional<QByteArray> bytes = Windows1252::encode(text))
            return *bytes;
        throw FileError(ConnectionSettingsTexts::tr(
            "O arquivo de configurações \"%1\" está em Windows-1252 e não pode guardar "
            "o texto \"%2\". Use somente letras desse alfabeto ou converta o arquivo para "
            "UTF-8.")
                            .arg(ConnectionSettings::fileName(), text));
    }

    void setText(qsizetype i, const QString& text)
    {
        lines[i].bytes = encode(text);
        lines[i].text = text;
    }

    /**
     * Adds a line before \a i, ended as the line above it is; at the end of an
     * unterminated file the new line is the unterminated one.
     */
    void insert(qsizetype i, const QString& text)
    {
        Raw line { text, encode(text), i > 0 && !lines.at(i - 1).end.isEmpty() ? lines.at(i - 1).end : eol };
        if (i == lines.size() && i > 0 && lines.constLast().end.isEmpty())
            std::swap(line.end, lines.last().end);
        lines.insert(i, line);
    }

    void remove(qsizetype i)
    {
        if (i == lines.size() - 1 && i > 0 && lines.at(i).end.isEmpty())
            lines[i - 1].end.clear();
        lines.removeAt(i);
    }

    QByteArray bytes() const
    {
        QByteArray out = bom;
        for (const Raw& line : lines)
            out += line.bytes + line.end;
        return out;
    }

    /** Index of the header of the first section named \a name (any letter case), or -1. */
    qsizetype findSection(const QString& name) const
    {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const Line line = parse(lines.at(i).text);
            if (line.kind == Line::Section && line.name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    /** One past the last line of the section whose header is at \a header. */
    qsizetype sectionEnd(qsizetype header) const
    {
        qsizetype i = header + 1;
        while (i < lines.size() && parse(lines.at(i).text).kind != Line::Section)
            ++i;
        return i;
    }

    QString value(const QString& section, QLatin1String key) const
    {
        const qsizetype header = findSection(section);
        if (header < 0)
            return {};
        for (qsizetype i = header + 1, end = sectionEnd(header); i < end; ++i) {
            const Line line = parse(lines.at(i).text);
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
    for (const IniFile::Raw& raw : IniFile::read().lines) {
        const IniFile::Line line = IniFile::parse(raw.text);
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
        if (!ini.lines.isEmpty() && !ini.lines.constLast().text.trimmed().isEmpty())
            ini.insert(ini.lines.size(), QString());
        header = ini.lines.size();
        ini.insert(header, u'[' + section + u']');
    }
    // Each key keeps its line (and its spelling); a password left by an old
    // version goes; keys the section lacks follow its last key.
    bool written[std::size(kKeys)] = {};
    qsizetype insertAt = header + 1;
    for (qsizetype i = header + 1; i < ini.sectionEnd(header); ++i) {
        const IniFile::Line line = IniFile::parse(ini.lines.at(i).text);
        if (line.kind != IniFile::Line::Key)
            continue;
        if (line.name.compare(kLegacyPasswordKey, Qt::CaseInsensitive) == 0) {
            ini.remove(i--);
            continue;
        }
        for (size_t k = 0; k < std::size(kKeys); ++k) {
            if (!written[k] && line.name.compare(kKeys[k], Qt::CaseInsensitive) == 0) {
                ini.setText(i, line.name + u'=' + values[k]);
                written[k] = true;
            }
        }
        insertAt = i + 1;
    }
    for (size_t k = 0; k < std::size(kKeys); ++k) {
        if (!written[k])
            ini.insert(insertAt++, QString(kKeys[k]) + u'=' + values[k]);
    }
    writeFileSafely(fileName(), ini.bytes());
}

} // namespace Qelvo
