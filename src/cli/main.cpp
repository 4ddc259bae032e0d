// qelvo-report: the wizard's headless commands (no display needed).
#include "core/Errors.h"
#include "db/Connection.h"
#include "wizard/catalogue/CatalogueSchema.h"
#include "wizard/connection/ConnectionSettings.h"
#include "wizard/catalogue/DemoDatabase.h"
#include "report/TfrxReport.h"
#include "wizard/catalogue/CatalogueTree.h"
#include "wizard/connection/TdmUniDAC.h"
#include "wizard/state/WizardState.h"
#include "wizard/run/CatalogueReportRun.h"
#include "wizard/run/QelvoFastReport.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QTextStream>

#include <unistd.h>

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
        { "password-stdin", "Read the password from the first line of standard input "
                            "(otherwise from the environment variable QELVO_PASSWORD)." },
    });
}

/**
 * Connection from the options (or a settings section). The password never
 * comes from the command line, where other users could read it in the process
 * list: it is read from standard input (--password-stdin) or taken from the
 * environment variable QELVO_PASSWORD.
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
    QString password = qEnvironmentVariable("QELVO_PASSWORD");
    if (p.isSet("password-stdin")) {
        QTextStream in(stdin);
        password = in.readLine();
    }
    dm.Connect(provider, host, database, port, user, password, QString());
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
    if (sqliteFile) {
        // The program's settings file gets a section that opens this database.
        ConnectionSettings settings = ConnectionSettings::load(QStringLiteral("SQLite"));
        settings.port = QStringLiteral("0");
        settings.database = dm.Connection.database();
        settings.save(QStringLiteral("SQLite"));
    }
    out() << "Banco de demonstração criado em " << dm.Connection.database() << Qt::endl;
    return Ok;
}

/** Hands the open connection to the wizard, as the main window does. */
void useConnection(TdmUniDAC& dm)
{
    wizardState().useConnection(&dm.Connection);
    QDir().mkpath(QStringLiteral("temp"));
}

void printNode(const CatalogueNode& node, int depth)
{
    out() << QString(depth * 2, u' ') << (depth == 0 ? catalogueRootCaption() : node.fields.Caption);
    if (depth > 0)
        out() << "  [" << node.fields.ID << ' ' << node.fields.Tipo << ']';
    out() << '\n';
    for (const CatalogueNode& child : node.children)
        printNode(child, depth + 1);
}

int list(QCommandLineParser& p, const QStringList& args)
{
    addConnectionOptions(p);
    p.process(args);
    TdmUniDAC dm;
    connect(p, dm);
    useConnection(dm);
    printNode(readCatalogueTree(), 0);
    out().flush();
    return Ok;
}

/** "campo|operador|valor[|valor2]" */
FieldFilter parseFilter(const QString& text)
{
    const QStringList parts = text.split(u'|');
    if (parts.size() < 3 || parts.size() > 4)
        throw ConversionError(
            QStringLiteral("Filtro inválido: \"%1\". Use \"campo|operador|valor\" ou \"campo|Entre|valor1|valor2\".").arg(text));
    return { parts.at(0).trimmed(), parts.at(1).trimmed(), parts.at(2), parts.value(3) };
}

int run(QCommandLineParser& p, const QStringList& args)
{
    addConnectionOptions(p);
    p.addOptions({
        { "report", "The report: its name in the catalogue or its id.", "name|id" },
        { "filter", "A filter \"campo|operador|valor[|valor2]\"; the operator in the system's words "
                    "(\"Igual A\", \"Contém\", \"Entre\"...) or =, <>, >, <, >=, <=, starts, contains, ends, between. "
                    "Repeat for more.", "filter" },
        { "template", "Report template (default Modelo1.fr3; the built-in one when missing).", "file", "Modelo1.fr3" },
        { "out", "Copy the PDF to this file as well (it is always written to relatorio.pdf).", "file" },
    });
    p.process(args);
    if (!p.isSet("report"))
        throw ConversionError(QStringLiteral("Informe o relatório com --report."));
    QList<FieldFilter> filters;
    for (const QString& f : p.values("filter"))
        filters << parseFilter(f);
    QElapsedTimer timer;
    timer.start();
    TdmUniDAC dm;
    connect(p, dm);
    useConnection(dm);
    const CatalogueReport target = findCatalogueReport(p.value("report"));
    TfrxReport report;
    if (isatty(STDERR_FILENO)) {
        // Long runs show where they are; a script reading stderr gets no noise.
        report.setProgressHandler([](const ReportProgress& progress) {
            err() << "\rPreparando: página " << progress.page << ", " << progress.rows << " linhas" << Qt::flush;
            return true;
        });
    }
    const int pages = runCatalogueReportToPdf(report, target, filters, p.value("template"));
    if (isatty(STDERR_FILENO))
        err() << '\r' << QString(60, u' ') << '\r' << Qt::flush;
    QString written = TQelvoFastReport::pdfFile();
    if (p.isSet("out") && QFileInfo(p.value("out")).absoluteFilePath() != QFileInfo(written).absoluteFilePath()) {
        QFile::remove(p.value("out"));
        if (!QFile::copy(written, p.value("out")))
            throw FileError(QStringLiteral("Não foi possível gravar \"%1\".").arg(p.value("out")));
        written = p.value("out");
    }
    out() << written << ": " << pages << " página(s) em " << timer.elapsed() << " ms" << Qt::endl;
    return Ok;
}

void usage()
{
    err() << "uso: qelvo-report <comando> [opções]\n"
             "comandos:\n"
             "  create-schema   cria as tabelas do catálogo na conexão\n"
             "  demo            cria o banco de demonstração (SQLite: " << kDefaultDemoFile << ")\n"
             "  list            mostra a árvore do catálogo de relatórios\n"
             "  run             executa um relatório do catálogo e grava o PDF\n"
             "Use qelvo-report <comando> --help para as opções.\n";
}

} // namespace

int main(int argc, char* argv[])
{
    // Reports need fonts and a PDF writer, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // Qt wants a private runtime folder; a shell without a login session has none.
        const QByteArray dir = QDir::tempPath().toLocal8Bit() + "/qelvo-runtime-" + QByteArray::number(getuid());
        QDir().mkpath(QString::fromLocal8Bit(dir));
        QFile::setPermissions(QString::fromLocal8Bit(dir), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", dir);
    }
    QGuiApplication app(argc, argv);
    // Texts and dates follow the user's locale; a shell that names none gets
    // the system's own Brazilian Portuguese.
    if (QLocale::system().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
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
        if (command == QLatin1String("list"))
            return list(parser, args);
        if (command == QLatin1String("run"))
            return run(parser, args);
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
