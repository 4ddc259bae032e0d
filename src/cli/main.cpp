// qelvo-report: the wizard's headless commands (no display needed).
#include "core/Errors.h"
#include "db/Connection.h"
#include "wizard/CatalogueSchema.h"
#include "wizard/ConnectionSettings.h"
#include "wizard/DemoDatabase.h"
#include "wizard/TdmUniDAC.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

using namespace Qelvo;

namespace {

enum ExitCode { Ok = 0, Usage = 1, DatabaseFailure = 2, FileFailure = 3, OtherFailure = 4 };

QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

const QString kDefaultDemoFile = QStringLiteral("qelvo_demo.db");

void addConnectionOptions(QCommandLineParser& p)
{
    p.addOptions({
        { "section", "Connection settings from this section of qelvoreport_demo.ini.", "name" },
        { "provider", "Server family: MySQL, MariaDB, Firebird, Interbase, PostgreSQL, SQLite.", "name" },
        { "host", "Server host.", "host" },
        { "port", "Server port (0: the family's default).", "port" },
        { "database", "Database name, or database file path.", "database" },
        { "user", "User name.", "user" },
    });
}

/**
 * Connection from the options (or a settings section). The password never
 * comes from the command line, where other users could read it in the process
 * list: it is taken from the environment variable QELVO_PASSWORD.
 */
void connect(const QCommandLineParser& p, TdmUniDAC& dm, const QString& defaultDatabase = {})
{
    QString provider = p.value("provider"), host = p.value("host"), port = p.value("port");
    QString database = p.value("database"), user = p.value("user");
    if (p.isSet("section")) {
        const ConnectionSettings s = ConnectionSettings::load(p.value("section"));
        if (provider.isEmpty())
            provider = p.value("section");
        host = host.isEmpty() ? s.hostName : host;
        port = port.isEmpty() ? s.port : port;
        database = database.isEmpty() ? s.database : database;
        user = user.isEmpty() ? s.userName : user;
    }
    if (provider.isEmpty())
        provider = QStringLiteral("SQLite");
    if (database.isEmpty())
        database = defaultDatabase.isEmpty() ? kDefaultDemoFile : defaultDatabase;
    if (port.isEmpty())
        port = QStringLiteral("0");
    dm.Connect(provider, host, database, port, user, qEnvironmentVariable("QELVO_PASSWORD"), QString());
}

int createSchema(QCommandLineParser& p, const QStringList& args)
{
    addConnectionOptions(p);
    p.process(args);
    TdmUniDAC dm;
    connect(p, dm);
    createCatalogueTables(dm.Connection);
    out() << "Tabelas do catálogo criadas: " << catalogueTableNames().join(QStringLiteral(", ")) << Qt::endl;
    return Ok;
}

int demo(QCommandLineParser& p, const QStringList& args)
{
    addConnectionOptions(p);
    p.addOption({ "size", "Amount of data: small (default) or large.", "size", "small" });
    p.process(args);
    TdmUniDAC dm;
    const bool sqliteFile = p.value("provider").isEmpty() && !p.isSet("section");
    if (sqliteFile)
        dm.Connection.setCreateIfMissing(true);
    connect(p, dm);
    const DemoSize size = p.value("size") == QLatin1String("large") ? DemoSize::large() : DemoSize::small();
    buildDemoDatabase(dm.Connection, size);
    out() << "Banco de demonstração criado em " << dm.Connection.database() << Qt::endl;
    return Ok;
}

void usage()
{
    err() << "uso: qelvo-report <comando> [opções]\n"
             "comandos:\n"
             "  create-schema   cria as tabelas do catálogo na conexão\n"
             "  demo            cria o banco de demonstração (SQLite: " << kDefaultDemoFile << ")\n"
             "Use qelvo-report <comando> --help para as opções.\n";
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qelvo-report"));
    QStringList args = QCoreApplication::arguments();
    if (args.size() < 2 || args.at(1).startsWith(u'-')) {
        usage();
        return Usage;
    }
    const QString command = args.takeAt(1);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Qelvo Report Wizard: ") + command);
    parser.addHelpOption();
    try {
        if (command == QLatin1String("create-schema"))
            return createSchema(parser, args);
        if (command == QLatin1String("demo"))
            return demo(parser, args);
        usage();
        return Usage;
    } catch (const ConversionError& e) {
        err() << "erro: " << e.message() << Qt::endl;
        return Usage;
    } catch (const DatabaseError& e) {
        err() << "erro: " << e.message() << Qt::endl;
        return DatabaseFailure;
    } catch (const FileError& e) {
        err() << "erro: " << e.message() << Qt::endl;
        return FileFailure;
    } catch (const Error& e) {
        err() << "erro: " << e.message() << Qt::endl;
        return OtherFailure;
    }
}
