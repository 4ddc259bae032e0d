#include "wizard/connection/ConnectionSettings.h"

#include "core/Errors.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

namespace Qelvo {

namespace {

/** The file as ordered sections of ordered key=value lines (QSettings would sort the keys). */
struct IniFile
{
    struct Section
    {
        QString name;
        QList<QPair<QString, QString>> keys;
    };
    QList<Section> sections;

    static IniFile read()
    {
        IniFile ini;
        QFile file(ConnectionSettings::fileName());
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return ini;
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            if (line.startsWith(u'[') && line.endsWith(u']')) {
                ini.sections.append({ line.mid(1, line.size() - 2), {} });
            } else if (!ini.sections.isEmpty() && line.contains(u'=') && !line.startsWith(u';')) {
                const qsizetype eq = line.indexOf(u'=');
                ini.sections.last().keys.append({ line.left(eq).trimmed(), line.mid(eq + 1) });
            }
        }
        return ini;
    }

    Section* find(const QString& name)
    {
        for (Section& s : sections) {
            if (s.name.compare(name, Qt::CaseInsensitive) == 0)
                return &s;
        }
        return nullptr;
    }
};

QString value(const IniFile::Section* s, const char* key)
{
    if (!s)
        return {};
    for (const auto& kv : s->keys) {
        if (kv.first.compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
            return kv.second;
    }
    return {};
}

} // namespace

QString ConnectionSettings::fileName()
{
    return QStringLiteral("qelvoreport_demo.ini");
}

QStringList ConnectionSettings::sections()
{
    QStringList names;
    for (const auto& s : IniFile::read().sections)
        names << s.name;
    return names;
}

ConnectionSettings ConnectionSettings::load(const QString& section)
{
    IniFile ini = IniFile::read();
    const IniFile::Section* s = ini.find(section);
    ConnectionSettings settings;
    settings.hostName = value(s, "HostName");
    settings.port = value(s, "Port");
    settings.userName = value(s, "UserName");
    settings.database = value(s, "Database");
    settings.dll = value(s, "Dll");
    settings.legacyPassword = value(s, "PassWord");
    return settings;
}

void ConnectionSettings::save(const QString& section) const
{
    IniFile ini = IniFile::read();
    IniFile::Section* s = ini.find(section);
    if (!s) {
        ini.sections.append({ section, {} });
        s = &ini.sections.last();
    }
    s->keys = { { QStringLiteral("HostName"), hostName }, { QStringLiteral("Port"), port },
                { QStringLiteral("UserName"), userName }, { QStringLiteral("Database"), database },
                { QStringLiteral("Dll"), dll } };
    QString text;
    for (const auto& sec : std::as_const(ini.sections)) {
        text += u'[' + sec.name + QStringLiteral("]\r\n");
        for (const auto& kv : sec.keys)
            text += kv.first + u'=' + kv.second + QStringLiteral("\r\n");
        text += QStringLiteral("\r\n");
    }
    QFile file(fileName());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0)
        throw FileError(QStringLiteral("Não foi possível gravar \"%1\": %2").arg(fileName(), file.errorString()));
}

} // namespace Qelvo
