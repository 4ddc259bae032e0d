#include "wizard/connection/ConnectionSettings.h"

#include "core/Errors.h"
#include "core/SafeFile.h"
#include "core/Windows1252.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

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

/** What a line of the settings file says, from its text. */
struct IniLine
{
    enum Kind { Other, Section, Key } kind = Other;
    QString name;
    QString value;

    static IniLine parse(const QString& raw)
    {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']'))
            return { Section, line.mid(1, line.size() - 2), {} };
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0 && !line.startsWith(u';') && !line.startsWith(u'#'))
            return { Key, line.left(eq).trimmed(), line.mid(eq + 1).trimmed() };
        return {};
    }
};

/**
 * The settings file as its bytes, walked line by line, so that a save changes
 * only the keys it writes: other sections, other keys, comments, blank lines,
 * the byte-order mark, the spacing around "=" and each line's own end ("\r\n",
 * "\n" or an old Mac's "\r") stay byte for byte as the user left them.
 * (QSettings would sort the keys and drop the comments.) The file is read in
 * its own encoding: UTF-16 when it starts with that byte-order mark, UTF-8 when
 * valid, otherwise Windows-1252 (older Windows programs), and written back in
 * it. Nothing but the bytes is kept whole: reading and saving take time and
 * memory in step with the file's size.
 */
class IniFile
{
public:
    enum class Encoding { Utf8, Windows1252, Utf16LE, Utf16BE };

    /** One line: its text is bytes [begin, end), its line end [end, next). */
    struct Line
    {
        qsizetype begin = 0;
        qsizetype end = 0;
        qsizetype next = 0;
    };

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
        const auto tooLarge = [] {
            return FileError(ConnectionSettingsTexts::tr(
                "O arquivo de configurações \"%1\" passa de %2 MB, mais do que um arquivo de "
                "configurações pode ter; ele não foi lido nem alterado.")
                                 .arg(ConnectionSettings::fileName(),
                                     QString::number(ConnectionSettings::kMaxFileSize / (1024 * 1024))));
        };
        if (!file.open(QIODevice::ReadOnly))
            throw unreadable();
        if (file.size() > ConnectionSettings::kMaxFileSize)
            throw tooLarge();
        // Read no more than the limit allows, whatever size the file claims.
        QByteArray bytes = file.read(ConnectionSettings::kMaxFileSize + 1);
        if (file.error() != QFileDevice::NoError)
            throw unreadable();
        if (bytes.size() > ConnectionSettings::kMaxFileSize)
            throw tooLarge();
        ini.setBytes(std::move(bytes));
        return ini;
    }

    bool atEnd(qsizetype at) const { return at >= m_bytes.size(); }

    Line lineAt(qsizetype from) const
    {
        Line line { from, m_bytes.size(), m_bytes.size() };
        for (qsizetype i = from; i + m_unit <= m_bytes.size(); i += m_unit) {
            const char16_t c = unitAt(i);
            if (c == u'\n' || c == u'\r') {
                line.end = i;
                const bool crlf
                    = c == u'\r' && i + 2 * m_unit <= m_bytes.size() && unitAt(i + m_unit) == u'\n';
                line.next = i + (crlf ? 2 : 1) * m_unit;
                break;
            }
        }
        return line;
    }

    QString text(const Line& line) const
    {
        const QByteArrayView bytes = content(line);
        switch (m_encoding) {
        case Encoding::Utf8:
            return QString::fromUtf8(bytes);
        case Encoding::Windows1252:
            return Windows1252::decode(bytes);
        case Encoding::Utf16LE:
            return QStringDecoder(QStringConverter::Utf16LE).decode(bytes);
        case Encoding::Utf16BE:
            return QStringDecoder(QStringConverter::Utf16BE).decode(bytes);
        }
        return {};
    }

    QByteArrayView content(const Line& line) const
    {
        return QByteArrayView(m_bytes).sliced(line.begin, line.end - line.begin);
    }
    QByteArrayView lineEnd(const Line& line) const
    {
        return QByteArrayView(m_bytes).sliced(line.end, line.next - line.end);
    }
    /** The end for a line added after \a line: its own, or the file's first on an unterminated last line. */
    QByteArrayView endAfter(const Line& line) const
    {
        return line.next > line.end ? lineEnd(line) : QByteArrayView(m_newLine);
    }

    /** The bytes of a key line up to its value: indentation, name, "=" and the blanks after it. */
    QByteArrayView keyPrefix(const Line& line) const
    {
        qsizetype i = line.begin;
        while (i + m_unit <= line.end && unitAt(i) != u'=')
            i += m_unit;
        for (i += m_unit; i + m_unit <= line.end && (unitAt(i) == u' ' || unitAt(i) == u'\t');)
            i += m_unit;
        return QByteArrayView(m_bytes).sliced(line.begin, std::min(i, line.end) - line.begin);
    }

    QByteArray encode(const QString& text) const
    {
        switch (m_encoding) {
        case Encoding::Utf8:
            return text.toUtf8();
        case Encoding::Utf16LE:
            return QStringEncoder(QStringConverter::Utf16LE).encode(text);
        case Encoding::Utf16BE:
            return QStringEncoder(QStringConverter::Utf16BE).encode(text);
        case Encoding::Windows1252:
            break;
        }
        if (const std::optional<QByteArray> bytes = Windows1252::encode(text))
            return *bytes;
        throw FileError(ConnectionSettingsTexts::tr(
            "O arquivo de configurações \"%1\" está em Windows-1252 e não pode guardar "
            "o texto \"%2\". Use somente letras desse alfabeto ou converta o arquivo para "
            "UTF-8.")
                            .arg(ConnectionSettings::fileName(), text));
    }

    const QByteArray& byteOrderMark() const { return m_bom; }
    /** The file's first line end, for lines added where no neighbour gives one. */
    const QByteArray& newLine() const { return m_newLine; }
    /** Whether the file's last line has no line end. */
    bool unterminated() const { return !m_bytes.isEmpty() && m_lastLineUnterminated; }

private:
    void setBytes(QByteArray bytes)
    {
        if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
            m_encoding = bytes.startsWith("\xFF\xFE") ? Encoding::Utf16LE : Encoding::Utf16BE;
            m_unit = 2;
            m_bom = bytes.left(2);
        } else {
            if (bytes.startsWith("\xEF\xBB\xBF"))
                m_bom = bytes.left(3);
            m_encoding
                = isUtf8(QByteArrayView(bytes).sliced(m_bom.size())) ? Encoding::Utf8 : Encoding::Windows1252;
        }
        m_bytes = std::move(bytes);
        m_bytes.remove(0, m_bom.size());
        m_newLine = encode(QStringLiteral("\r\n"));
        if (!atEnd(0)) {
            const Line first = lineAt(0);
            if (first.next > first.end)
                m_newLine = lineEnd(first).toByteArray();
            m_lastLineUnterminated = !endsWithLineEnd();
        }
    }

    bool endsWithLineEnd() const
    {
        if (m_bytes.size() % m_unit != 0)
            return false;
        const char16_t last = unitAt(m_bytes.size() - m_unit);
        return last == u'\n' || last == u'\r';
    }

    static bool isUtf8(QByteArrayView bytes)
    {
        // Stateless, so that a sequence cut short at the end counts as invalid.
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString text = utf8.decode(bytes);
        return !utf8.hasError();
    }

    char16_t unitAt(qsizetype i) const
    {
        const auto byte = [this](qsizetype at) { return char16_t(uchar(m_bytes.at(at))); };
        switch (m_encoding) {
        case Encoding::Utf16LE:
            return char16_t(byte(i) | byte(i + 1) << 8);
        case Encoding::Utf16BE:
            return char16_t(byte(i) << 8 | byte(i + 1));
        default:
            return byte(i);
        }
    }

    QByteArray m_bom;
    QByteArray m_bytes; ///< without the byte-order mark
    QByteArray m_newLine = "\r\n"; ///< a new file's lines end as Windows ends them
    Encoding m_encoding = Encoding::Utf8;
    qsizetype m_unit = 1; ///< bytes per code unit
    bool m_lastLineUnterminated = false;
};

/**
 * Writes lines one after another. A line's end goes out only when the next
 * line comes, so that the file's last line stays without one when it had none:
 * a line added after an unterminated last line takes its place as the last, and
 * a last line dropped leaves the one before it as the last. It keeps a view of
 * the last line's end: the bytes of every end given must outlive it.
 */
class IniWriter
{
public:
    explicit IniWriter(const IniFile& ini)
        : m_ini(ini)
        , m_out(ini.byteOrderMark())
    {
    }

    void line(QByteArrayView content, QByteArrayView end)
    {
        if (m_held)
            m_out += m_end.isEmpty() ? QByteArrayView(m_ini.newLine()) : m_end; // the old last line
        m_out += content;
        m_end = end;
        m_held = true;
    }

    QByteArray finish()
    {
        if (m_held && !m_ini.unterminated())
            m_out += m_end;
        return std::move(m_out);
    }

private:
    const IniFile& m_ini;
    QByteArray m_out;
    QByteArrayView m_end;
    bool m_held = false;
};

/** Walks the lines of \a ini, calling \a visit(line, parsed) for each. */
template <typename Visit> void forEachLine(const IniFile& ini, Visit visit)
{
    for (qsizetype at = 0; !ini.atEnd(at);) {
        const IniFile::Line line = ini.lineAt(at);
        visit(line, IniLine::parse(ini.text(line)));
        at = line.next;
    }
}

bool sameName(const QString& a, QLatin1String b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

QString ConnectionSettings::fileName()
{
    return QStringLiteral("qelvoreport_demo.ini");
}

QStringList ConnectionSettings::sections()
{
    QStringList names;
    forEachLine(IniFile::read(), [&names](const IniFile::Line&, const IniLine& line) {
        if (line.kind == IniLine::Section)
            names << line.name;
    });
    return names;
}

ConnectionSettings ConnectionSettings::load(const QString& section)
{
    // The first section of that name (any letter case), the first line of each key.
    QString values[std::size(kKeys) + 1];
    bool found[std::size(kKeys) + 1] = {};
    enum { Before, Inside, After } where = Before;
    forEachLine(IniFile::read(), [&](const IniFile::Line&, const IniLine& line) {
        if (line.kind == IniLine::Section) {
            if (where == Before && line.name.compare(section, Qt::CaseInsensitive) == 0)
                where = Inside;
            else if (where == Inside)
                where = After;
            return;
        }
        if (where != Inside || line.kind != IniLine::Key)
            return;
        for (size_t k = 0; k <= std::size(kKeys); ++k) {
            if (!found[k] && sameName(line.name, k < std::size(kKeys) ? kKeys[k] : kLegacyPasswordKey)) {
                values[k] = line.value;
                found[k] = true;
            }
        }
    });
    ConnectionSettings settings;
    settings.hostName = values[0];
    settings.port = values[1];
    settings.userName = values[2];
    settings.database = values[3];
    settings.dll = values[4];
    settings.legacyPassword = values[5];
    return settings;
}

void ConnectionSettings::save(const QString& section) const
{
    const IniFile ini = IniFile::read();
    const QString values[] = { hostName, port, userName, database, dll };

    // First walk: where the section is, which keys it has, and its last key
    // line, after which the missing keys go (after the header when it has none).
    qsizetype header = -1;
    qsizetype anchor = -1;
    qsizetype lastLine = -1;
    bool lastLineBlank = true;
    bool present[std::size(kKeys)] = {};
    bool inside = false;
    forEachLine(ini, [&](const IniFile::Line& at, const IniLine& line) {
        lastLine = at.begin;
        lastLineBlank = ini.text(at).trimmed().isEmpty();
        if (line.kind == IniLine::Section) {
            inside = header < 0 && line.name.compare(section, Qt::CaseInsensitive) == 0;
            if (inside)
                header = anchor = at.begin;
            return;
        }
        if (!inside || line.kind != IniLine::Key || sameName(line.name, kLegacyPasswordKey))
            return;
        for (size_t k = 0; k < std::size(kKeys); ++k)
            present[k] = present[k] || sameName(line.name, kKeys[k]);
        anchor = at.begin;
    });

    // Second walk: every line as it is, but the section's keys with their new
    // values, no old password, and the missing keys after the anchor, each
    // ended as the anchor is.
    // The end of lines added after the file's last line. The writer holds a
    // view of each line's end until the next line comes (the last one until
    // finish()), so this lives as long as the writer does.
    const QByteArray endAtFileEnd
        = lastLine >= 0 ? ini.endAfter(ini.lineAt(lastLine)).toByteArray() : ini.newLine();
    IniWriter out(ini);
    const auto addMissing = [&](QByteArrayView end) {
        for (size_t k = 0; k < std::size(kKeys); ++k) {
            if (!present[k])
                out.line(ini.encode(QString(kKeys[k]) + u'=' + values[k]), end);
        }
    };
    bool written[std::size(kKeys)] = {};
    inside = false;
    forEachLine(ini, [&](const IniFile::Line& at, const IniLine& line) {
        if (line.kind == IniLine::Section)
            inside = at.begin == header;
        bool kept = true;
        if (inside && line.kind == IniLine::Key) {
            if (sameName(line.name, kLegacyPasswordKey)) {
                kept = false;
            } else {
                for (size_t k = 0; k < std::size(kKeys); ++k) {
                    if (!written[k] && sameName(line.name, kKeys[k])) {
                        out.line(ini.keyPrefix(at).toByteArray() + ini.encode(values[k]), ini.lineEnd(at));
                        written[k] = true;
                        kept = false;
                        break;
                    }
                }
            }
        }
        if (kept)
            out.line(ini.content(at), ini.lineEnd(at));
        if (at.begin == anchor)
            addMissing(ini.endAfter(at));
    });
    if (header < 0) {
        if (!lastLineBlank)
            out.line({}, endAtFileEnd);
        out.line(ini.encode(u'[' + section + u']'), endAtFileEnd);
        addMissing(endAtFileEnd);
    }
    writeFileSafely(fileName(), out.finish());
}

} // namespace Qelvo
