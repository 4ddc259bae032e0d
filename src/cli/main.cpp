// qelvo-report: the wizard's headless commands (no display needed).
#include "cli/Console.h"
#include "core/Errors.h"
#include "core/Interrupts.h"
#include "core/Language.h"
#include "core/SafeFile.h"
#include "db/Connection.h"
#include "export/ReportExport.h"
#include "layout/CatalogueKind.h"
#include "report/TfrxPDFExport.h"
#include "report/TfrxReport.h"
#include "wizard/catalogue/CatalogueSchema.h"
#include "wizard/catalogue/CatalogueTransfer.h"
#include "wizard/catalogue/CatalogueTree.h"
#include "wizard/catalogue/DemoDatabase.h"
#include "wizard/connection/ConnectionSettings.h"
#include "wizard/connection/TdmUniDAC.h"
#include "wizard/filters/FilterSets.h"
#include "wizard/run/CatalogueReportRun.h"
#include "wizard/run/QelvoFastReport.h"
#include "wizard/state/QelvoComponents.h"
#include "wizard/state/WizardState.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLocale>
#include <QScopeGuard>
#include <QTextStream>

#include <cstdio>

using namespace Qelvo;

namespace {

// Every message of the tool is translated in the "Qelvo::Cli" context, the same context kUsage is
// marked in, so one catalogue serves both.
struct CliTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::Cli)
};

/** The exit codes the README promises to scripts. */
enum ExitCode { Ok = 0, BadUsage = 1, DatabaseFailure = 2, FileFailure = 3, OtherFailure = 4 };

// The stream is created on first use and shared by every command, so output from different
// functions keeps its order; callers end their lines with Qt::endl or Qt::flush because the stream
// buffers.
QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

// A separate shared stream for standard error, used for notices, progress and error lines so
// standard output can carry a file or plain listings alone.
QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

// This file is the database that connect falls back to when no --database, section value or caller
// default is given.
const QString kDefaultDemoFile = QStringLiteral("qelvo_demo.db");
const QString kProviders = QStringLiteral("MySQL, MariaDB, Firebird, Interbase, PostgreSQL, SQLite");

// Translated where it is printed: the language is chosen after static initialisation.
const char* const kUsage = QT_TRANSLATE_NOOP("Qelvo::Cli",
    "uso: qelvo-report <comando> [opções]\n"
    "comandos:\n"
    "  create-schema   cria as tabelas do catálogo na conexão\n"
    "  demo            cria o banco de demonstração (SQLite: qelvo_demo.db)\n"
    "  list            mostra a árvore do catálogo de relatórios\n"
    "  run             executa um relatório do catálogo e grava o PDF (ou os dados em XLSX ou CSV)\n"
    "  filter-sets     lista os filtros salvos de um relatório\n"
    "  export-catalogue  grava o catálogo (ou um relatório) num arquivo JSON\n"
    "  import-catalogue  acrescenta ao catálogo um arquivo gravado por export-catalogue\n"
    "opção de todos os comandos:\n"
    "  --lang pt_BR|en  idioma das mensagens (padrão pt_BR; também a variável QELVO_LANG)\n"
    "qelvo-report --version mostra a versão do programa e a do Qt.\n"
    "Use qelvo-report <comando> --help para as opções de cada comando.\n"
    "Códigos de saída: 0 concluído, 1 uso ou valor inválido, 2 erro do banco de dados,\n"
    "3 erro de arquivo, 4 outro erro.\n");

QString usage()
{
    return QCoreApplication::translate("Qelvo::Cli", kUsage);
}

/** One command's options, parsed; --help prints them and ends the command. */
class Options
{
public:
    // Every command gets -h/--help; parse looks for it by the long name "help".
    Options(const QString& command, const QString& description)
        : m_command(command)
    {
        m_parser.setApplicationDescription(description);
        m_parser.addOption(
            { { QStringLiteral("h"), QStringLiteral("help") }, CliTexts::tr("Mostra esta ajuda.") });
    }

    /** A positional argument the command takes (by default a command takes none). */
    void addPositional(const QString& name, const QString& description)
    {
        // The count limits how many positionals parse accepts, and each name is appended to the
        // help's usage line, e.g. " <arquivo>".
        m_parser.addPositionalArgument(name, description);
        ++m_positionalCount;
        m_positionalNames += QStringLiteral(" <%1>").arg(name);
    }

    // An empty valueName makes the option a flag; with a valueName it takes a value, and
    // defaultValue is what value() returns when the option is not given.
    void add(const QString& name, const QString& description, const QString& valueName = {},
        const QString& defaultValue = {})
    {
        m_parser.addOption({ name, description, valueName, defaultValue });
    }

    /** False when --help was given (the help is printed on standard output). */
    bool parse(const QStringList& args)
    {
        // Unknown options or a missing value become a ConversionError, which main turns into exit
        // code 1 with one line on standard error.
        if (!m_parser.parse(args))
            throw ConversionError(
                CliTexts::tr("%1 Use qelvo-report %2 --help.").arg(m_parser.errorText(), m_command));
        if (m_parser.isSet(QStringLiteral("help"))) {
            // Qt's first line names the program only; ours names the command too.
            out() << CliTexts::tr("uso: qelvo-report %1 [opções]%2").arg(m_command, m_positionalNames) << '\n'
                  << m_parser.helpText().section(u'\n', 1) << Qt::flush;
            return false;
        }
        // Only the first surplus positional is named: with a count of 0, "list foo bar" reports
        // "foo".
        if (m_parser.positionalArguments().size() > m_positionalCount)
            throw ConversionError(CliTexts::tr("Argumento inesperado: \"%1\". Use qelvo-report %2 --help.")
                                      .arg(m_parser.positionalArguments().at(m_positionalCount), m_command));
        return true;
    }

    bool isSet(const char* name) const { return m_parser.isSet(QLatin1String(name)); }
    QString value(const char* name) const { return m_parser.value(QLatin1String(name)); }
    QStringList values(const char* name) const { return m_parser.values(QLatin1String(name)); }
    QStringList positionalArguments() const { return m_parser.positionalArguments(); }

private:
    QString m_command;
    QCommandLineParser m_parser;
    qsizetype m_positionalCount = 0;
    QString m_positionalNames;
};

// Every command that connects shares these options, so a script can reuse one connection argument
// list across commands.
void addConnectionOptions(Options& o)
{
    o.add(QStringLiteral("section"), CliTexts::tr("Lê a conexão desta seção de qelvoreport_demo.ini."),
        CliTexts::tr("nome"));
    o.add(QStringLiteral("provider"), CliTexts::tr("Família do servidor: %1.").arg(kProviders),
        CliTexts::tr("nome"));
    o.add(QStringLiteral("host"), CliTexts::tr("Endereço do servidor."), CliTexts::tr("host"));
    o.add(QStringLiteral("port"), CliTexts::tr("Porta do servidor (0: a porta padrão da família)."),
        CliTexts::tr("porta"));
    o.add(QStringLiteral("database"), CliTexts::tr("Nome do banco, ou caminho do arquivo do banco."),
        CliTexts::tr("banco"));
    o.add(QStringLiteral("user"), CliTexts::tr("Nome do usuário."), CliTexts::tr("usuário"));
    o.add(QStringLiteral("password-stdin"),
        CliTexts::tr(
            "Lê a senha da primeira linha da entrada padrão (sem esta opção, da variável de ambiente "
            "QELVO_PASSWORD). A senha nunca vem da linha de comando."));
    o.add(QStringLiteral("verbose"),
        CliTexts::tr("Mostra na saída de erros os avisos do servidor (NOTICE e WARNING do PostgreSQL), que "
                     "sem esta opção ficam de fora."));
}

/** The time limit of a statement, in whole seconds (0: none); PostgreSQL counts it in int milliseconds. */
int parseStatementTimeout(const QString& text)
{
    // This is the largest whole number of seconds whose milliseconds still fit in an int: 2147483
    // × 1000 = 2147483000, below 2147483647.
    constexpr int kLongestSeconds = 2147483;
    bool ok = false;
    // Surrounding blanks are trimmed, so " 30 " is accepted; "1.5", "-1" and "abc" fail toInt or
    // the range check.
    const int seconds = text.trimmed().toInt(&ok);
    if (!ok || seconds < 0 || seconds > kLongestSeconds)
        throw ConversionError(
            CliTexts::tr("Tempo limite inválido: \"%1\". Use um número inteiro de segundos, "
                         "de 0 (sem limite) a %2.")
                .arg(text, QString::number(kLongestSeconds)));
    return seconds;
}

/**
 * Connection from the options (or a settings section). The password never
 * comes from the command line, where other users could read it in the process
 * list: it is read from standard input (--password-stdin) or taken from the
 * environment variable QELVO_PASSWORD.
 */
void connect(const Options& o, TdmUniDAC& dm, const QString& defaultDatabase = {})
{
    // Values given on the command line win; a section only fills the ones left empty.
    QString provider = o.value("provider"), host = o.value("host"), port = o.value("port");
    QString database = o.value("database"), user = o.value("user");
    if (o.isSet("section")) {
        const QStringList sections = ConnectionSettings::sections();
        // The name is checked case-insensitively before loading, so a mistyped section gets an
        // error that lists the sections that exist.
        if (!sections.contains(o.value("section"), Qt::CaseInsensitive))
            throw ConversionError(
                CliTexts::tr("A seção \"%1\" não existe em %2 (seções: %3).")
                    .arg(o.value("section"), ConnectionSettings::fileName(),
                        sections.isEmpty() ? CliTexts::tr("nenhuma") : sections.join(QStringLiteral(", "))));
        const ConnectionSettings s = ConnectionSettings::load(o.value("section"));
        // The section name also serves as the provider when --provider is absent, e.g. --section
        // PostgreSQL.
        if (provider.isEmpty())
            provider = o.value("section");
        host = host.isEmpty() ? s.hostName : host;
        port = port.isEmpty() ? s.port : port;
        database = database.isEmpty() ? s.database : database;
        user = user.isEmpty() ? s.userName : user;
    }
    // With neither --provider nor --section the connection is SQLite, and the database then falls
    // back to defaultDatabase or qelvo_demo.db.
    if (provider.isEmpty())
        provider = QStringLiteral("SQLite");
    // A family name the tool does not know is a mistyped value, not a database failure.
    if (Connection::driverForProvider(provider).isEmpty())
        throw ConversionError(
            CliTexts::tr("Provedor desconhecido: \"%1\". Use um destes: %2.").arg(provider, kProviders));
    if (database.isEmpty())
        database = defaultDatabase.isEmpty() ? kDefaultDemoFile : defaultDatabase;
    // "0" is passed on as the port, which the help describes as the family's default port.
    if (port.isEmpty())
        port = QStringLiteral("0");
    // QELVO_PASSWORD is the default; --password-stdin replaces it with the first line of standard
    // input, even when that line is empty.
    QString password = qEnvironmentVariable("QELVO_PASSWORD");
    if (o.isSet("password-stdin")) {
        QTextStream in(stdin);
        password = in.readLine();
    }
    // Server notices never come between the program's own lines, unless asked for.
    if (o.isSet("verbose"))
        dm.Connection.setServerNoticeHandler(
            [](const QString& notice) { err() << CliTexts::tr("servidor: %1").arg(notice) << Qt::endl; });
    dm.Connect(provider, host, database, port, user, password, QString());
    // The notices gathered while connecting are printed as warnings after Connect returns, whether
    // or not --verbose was given.
    for (const QString& notice : dm.Connection.sessionNotices())
        err() << CliTexts::tr("aviso: %1").arg(notice) << Qt::endl;
}

/** Hands the open connection to the wizard, as the main window does, after checking the catalogue is there.
 */
void useConnection(TdmUniDAC& dm)
{
    // Every name in catalogueTableNames must exist. Missing ones are all listed in a
    // DatabaseError, which ends the command with code 2.
    const QStringList existing = existingCatalogueTables(dm.Connection);
    QStringList missing;
    for (const QString& table : catalogueTableNames()) {
        if (!existing.contains(table))
            missing << table;
    }
    if (!missing.isEmpty())
        throw DatabaseError(
            CliTexts::tr("O banco \"%1\" não tem as tabelas do catálogo (faltam: %2). Crie-as com "
                         "\"qelvo-report create-schema\" e as mesmas opções de conexão.")
                .arg(dm.Connection.database(), missing.join(QStringLiteral(", "))));
    ensureTempDir();
    wizardState().useConnection(&dm.Connection);
}

// Options are parsed before any connection is made, so --help and usage errors never touch a
// database.
int createSchema(const QStringList& args)
{
    Options o(
        QStringLiteral("create-schema"), CliTexts::tr("Cria as tabelas do catálogo no banco da conexão."));
    addConnectionOptions(o);
    // parse returns false only after printing help, which counts as success.
    if (!o.parse(args))
        return Ok;
    TdmUniDAC dm;
    connect(o, dm);
    createCatalogueTables(dm.Connection);
    out() << CliTexts::tr("Tabelas do catálogo criadas: %1")
                 .arg(catalogueTableNames().join(QStringLiteral(", ")))
          << Qt::endl;
    return Ok;
}

int demo(const QStringList& args)
{
    Options o(QStringLiteral("demo"),
        CliTexts::tr(
            "Cria o banco de demonstração com um catálogo pronto (sem conexão: o arquivo SQLite %1).")
            .arg(kDefaultDemoFile));
    addConnectionOptions(o);
    o.add(QStringLiteral("size"), CliTexts::tr("Quantidade de dados: small (padrão) ou large."),
        CliTexts::tr("tamanho"), QStringLiteral("small"));
    if (!o.parse(args))
        return Ok;
    const QString sizeName = o.value("size");
    // The size is checked after parsing and before connecting, so a bad value never opens or
    // creates a database file.
    if (sizeName != QLatin1String("small") && sizeName != QLatin1String("large"))
        throw ConversionError(CliTexts::tr("Tamanho inválido: \"%1\". Use small ou large.").arg(sizeName));
    TdmUniDAC dm;
    // Only with neither --provider nor --section is createIfMissing set, so only the default
    // SQLite file is created when it is absent.
    const bool sqliteFile = o.value("provider").isEmpty() && !o.isSet("section");
    if (sqliteFile)
        dm.Connection.setCreateIfMissing(true);
    connect(o, dm);
    buildDemoDatabase(
        dm.Connection, sizeName == QLatin1String("large") ? DemoSize::large() : DemoSize::small());
    // The SQLite section is loaded, given port 0 and this database path, and saved, keeping its
    // other fields; a later --section SQLite then opens this file.
    if (sqliteFile) {
        // The program's settings file gets a section that opens this database.
        ConnectionSettings settings = ConnectionSettings::load(QStringLiteral("SQLite"));
        settings.port = QStringLiteral("0");
        settings.database = dm.Connection.database();
        settings.save(QStringLiteral("SQLite"));
    }
    out() << CliTexts::tr("Banco de demonstração criado em %1").arg(dm.Connection.database()) << Qt::endl;
    return Ok;
}

/** Indentation of a tree level; very deep levels show their number instead of ever wider blanks. */
QString indentOf(int depth)
{
    // Up to depth 40 the indent is two blanks per level (depth 3 gives 6 blanks); deeper levels
    // get 80 blanks followed by "(nível 41)" and so on.
    constexpr int kWidestIndent = 40;
    if (depth <= kWidestIndent)
        return QString(depth * 2, u' ');
    return QString(kWidestIndent * 2, u' ') + CliTexts::tr("(nível %1)").arg(depth) + u' ';
}

/** Prints the tree depth first with a stack of its own: a catalogue may be far deeper than the call stack. */
void printCatalogue(const CatalogueNode& root)
{
    // The stack holds each node with its depth. The root is at depth 0 and prints the root caption
    // without an id or kind.
    std::vector<std::pair<const CatalogueNode*, int>> pending { { &root, 0 } };
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        out() << indentOf(depth) << (depth == 0 ? catalogueRootCaption() : node->fields.Caption);
        if (depth > 0)
            out() << "  [" << node->fields.ID << ' ' << node->fields.Tipo << ']';
        out() << '\n';
        // Children are pushed last to first, so the first child is popped next and the printed
        // order matches the tree's order.
        for (auto child = node->children.crbegin(); child != node->children.crend(); ++child)
            pending.emplace_back(&*child, depth + 1);
    }
}

int list(const QStringList& args)
{
    Options o(QStringLiteral("list"), CliTexts::tr("Mostra a árvore do catálogo de relatórios."));
    addConnectionOptions(o);
    if (!o.parse(args))
        return Ok;
    TdmUniDAC dm;
    connect(o, dm);
    useConnection(dm);
    printCatalogue(readCatalogueTree());
    // The listing ends each line with '\n' only, so the buffered stream is flushed here.
    out().flush();
    return Ok;
}

/**
 * Splits "campo|operador|valor[|valor2]" at its bars; "\|" is a bar inside a
 * part and "\\" a backslash (any other backslash is kept as it is).
 */
QStringList splitFilter(const QString& text)
{
    // The list starts with one empty part, so "" gives one empty part and "a||b" gives "a", "",
    // "b".
    QStringList parts { QString() };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A backslash escapes only | or another backslash. "a\|b" stays one part "a|b"; "a\\|b"
        // gives "a\" and "b"; "a\x" keeps its backslash.
        if (c == u'\\' && i + 1 < text.size() && (text.at(i + 1) == u'|' || text.at(i + 1) == u'\\'))
            parts.last() += text.at(++i);
        else if (c == u'|')
            parts << QString();
        else
            parts.last() += c;
    }
    return parts;
}

FieldFilter parseFilter(const QString& text)
{
    const QStringList parts = splitFilter(text);
    // Three parts give a single value and four give Entre's two. parts.value(3) returns an empty
    // value2 when there is no fourth part.
    if (parts.size() < 3 || parts.size() > 4)
        throw ConversionError(
            CliTexts::tr("Filtro inválido: \"%1\". Use \"campo|operador|valor\" ou "
                         "\"campo|Entre|valor1|valor2\"; um | dentro de um valor se escreve \\|.")
                .arg(text));
    // "Faturas:data" names a detail's field; a plain name is the master's.
    FieldFilter filter = fieldFilterNamed(parts.at(0));
    // Only the operator is trimmed; values keep their spaces as written.
    filter.op = parts.at(1).trimmed();
    filter.value1 = parts.at(2);
    filter.value2 = parts.value(3);
    return filter;
}

qint32 parseLimit(const QString& text)
{
    bool ok = false;
    // Negative numbers and non-numbers are refused; 0 passes and, as the message says, means no
    // limit.
    const qint32 limit = text.trimmed().toInt(&ok);
    if (!ok || limit < 0)
        throw ConversionError(
            CliTexts::tr("Limite inválido: \"%1\". Use um número de linhas (0: sem limite).").arg(text));
    return limit;
}

/** Tells on standard error what the PDF does not show by itself: a source cut short, a master without rows.
 */
void reportRowNotices(const std::vector<DataSourceRows>& dataSources, qint32 limit)
{
    // Each source is checked on its own, so one source can produce both notices.
    for (const DataSourceRows& source : dataSources) {
        if (source.reachedLimit(limit))
            err() << CliTexts::tr(
                "aviso: a fonte de dados \"%1\" chegou ao limite de %2 linhas; pode haver mais "
                "(use --limit com um número maior, ou 0 para todas).")
                         .arg(source.name, QString::number(limit))
                  << Qt::endl;
        // The empty-result notice applies only to master sources that were read at least once and
        // never returned a row.
        if (catalogueKindOf(source.tipo) == CatalogueKind::Master && source.reads > 0 && source.mostRows == 0)
            err() << CliTexts::tr(
                "aviso: a fonte de dados \"%1\" não retornou linhas com estes filtros; o relatório "
                "sai sem dados.")
                         .arg(source.name)
                  << Qt::endl;
    }
}

/** Where a run's closing line goes: standard error when its file went to standard output. */
QTextStream& summary(const QString& file)
{
    // With --out - the file itself goes to standard output, so the closing line moves to standard
    // error to keep that stream holding only the file.
    return file == SafeFile::standardOutputName() ? err() : out();
}

/**
 * The saved filter set \a name of \a target with \a given over it; a field it lost is a notice. A set
 * that cannot be read, or none of whose rows applies, is refused.
 */
QList<FieldFilter> withFilterSet(
    TdmUniDAC& dm, const CatalogueReport& target, const QString& name, const QList<FieldFilter>& given)
{
    // An empty result means the set could not be found, which is a usage error (exit 1) that
    // points to filter-sets.
    const std::optional<QList<FilterPage>> saved = FilterSets(dm.Connection, target.id).load(name);
    if (!saved)
        throw ConversionError(CliTexts::tr("O relatório \"%1\" não tem o filtro salvo \"%2\". Veja "
                                           "qelvo-report filter-sets --report \"%1\".")
                                  .arg(target.caption, name));
    // A set none of whose rows still filters is refused: it never runs as "no filter".
    requireApplicableRows(name, *saved, filterPagesOf(target.idList));
    QStringList missing;
    // The given filters are passed in so that a --filter on the same field replaces the saved one;
    // the fields the report no longer has come back in missing.
    const QList<FieldFilter> filters = withSavedFilters(target, *saved, given, missing);
    for (const QString& field : std::as_const(missing))
        err() << CliTexts::tr(
            "aviso: o filtro salvo \"%1\" usa o campo \"%2\", que o relatório não tem mais; "
            "o resto do filtro vale.")
                     .arg(name, field)
              << Qt::endl;
    return filters;
}

int run(const QStringList& args)
{
    Options o(QStringLiteral("run"),
        CliTexts::tr("Executa um relatório do catálogo e grava o PDF, ou os seus dados numa planilha."));
    addConnectionOptions(o);
    o.add(QStringLiteral("report"), CliTexts::tr("O relatório: seu nome no catálogo ou seu id."),
        CliTexts::tr("nome|id"));
    o.add(QStringLiteral("filter"),
        CliTexts::tr(
            "Um filtro \"campo|operador|valor\", ou \"campo|Entre|valor1|valor2\". O campo pelo nome ou "
            "pelo título; um campo de um detail ou subdetail leva na frente o nome da fonte de dados e "
            "dois-pontos (\"Faturas:data|Entre|01/01/2023|31/12/2023\"), sem o que o campo é do master. O "
            "operador nas palavras do sistema (\"Igual A\", \"Diferente de\", \"Maior "
            "que\", \"Menor que\", \"Maior ou igual a\", \"Menor ou igual a\", \"Inicia com\", "
            "\"Contém\", \"Termina com\", \"Entre\") ou =, <>, >, <, >=, <=, starts, contains, ends, "
            "between. Datas como dd/mm/aaaa ou relativas ao dia da execução: hoje, ontem, início do mês, "
            "fim do mês, mês anterior, início do ano, hoje-30. Um | dentro de um valor se escreve \\|, e "
            "uma \\ logo antes de um | se escreve \\\\. Repita a opção para outros campos (um filtro por "
            "campo)."),
        CliTexts::tr("filtro"));
    o.add(QStringLiteral("filter-set"),
        CliTexts::tr("Aplica um filtro salvo do relatório (veja filter-sets); um --filter no mesmo campo "
                     "vale no lugar do salvo."),
        CliTexts::tr("nome"));
    o.add(QStringLiteral("limit"),
        CliTexts::tr("Máximo de linhas que cada fonte de dados lê (padrão 100, como nas janelas; 0: sem "
                     "limite). Um aviso diz quando uma fonte chegou ao limite."),
        QStringLiteral("N"), QString::number(kDefaultRowLimit));
    o.add(QStringLiteral("template"),
        CliTexts::tr(
            "Modelo do relatório (padrão Modelo1.fr3; o modelo embutido quando o arquivo não existe)."),
        CliTexts::tr("arquivo"), QStringLiteral("Modelo1.fr3"));
    o.add(QStringLiteral("company"),
        CliTexts::tr(
            "Nome da empresa no cabeçalho do relatório (padrão: a configuração Empresa, ou \"NOME DA "
            "EMPRESA\")."),
        CliTexts::tr("nome"));
    o.add(QStringLiteral("chart"),
        CliTexts::tr("Desenha o gráfico dos totais depois do total geral de cada fonte master (o primeiro "
                     "campo totalizado por valor do primeiro campo agrupado), qualquer que seja a opção "
                     "\"Gráfico dos totais\" do relatório."));
    o.add(QStringLiteral("no-chart"),
        CliTexts::tr("Sem o gráfico dos totais, qualquer que seja a opção do relatório."));
    o.add(QStringLiteral("show-empty-masters"),
        CliTexts::tr("Com um filtro num detail, imprime também os masters sem nenhuma linha de detail que "
                     "passe no filtro, qualquer que seja a opção \"Mostrar masters sem detalhes\" do "
                     "relatório."));
    o.add(QStringLiteral("hide-empty-masters"),
        CliTexts::tr("Com um filtro num detail, deixa de fora os masters sem nenhuma linha de detail que "
                     "passe no filtro, qualquer que seja a opção do relatório."));
    o.add(QStringLiteral("format"),
        CliTexts::tr("pdf (padrão): o relatório impresso; xlsx ou csv: os dados do relatório numa planilha "
                     "(uma folha por fonte master, com grupos, subtotais e total geral)."),
        CliTexts::tr("formato"), QStringLiteral("pdf"));
    o.add(QStringLiteral("out"),
        CliTexts::tr("O arquivo a gravar (padrão relatorio.pdf, relatorio.xlsx ou relatorio.csv); - grava na "
                     "saída padrão."),
        CliTexts::tr("arquivo"));
    o.add(QStringLiteral("csv-dialect"),
        CliTexts::tr("Com --format csv: local (padrão em português) separa os campos com ; e escreve números "
                     "com vírgula decimal e datas dd/mm/aaaa, como uma planilha em português; rfc (padrão em "
                     "inglês) segue a RFC 4180: vírgula entre os campos, ponto decimal, datas aaaa-mm-dd."),
        QStringLiteral("rfc|local"));
    o.add(QStringLiteral("statement-timeout"),
        CliTexts::tr("Tempo máximo de cada comando SQL no servidor, em segundos (0: sem limite; padrão: a "
                     "configuração StatementTimeout). O servidor interrompe o comando que passar dele, e o "
                     "programa termina com o código 2. O Firebird 3 não tem esse limite."),
        CliTexts::tr("segundos"));
    o.add(QStringLiteral("pdf-engine"),
        CliTexts::tr(
            "Quem grava o PDF: direct (padrão), o gerador próprio do relatório, ou qt, o gerador de PDF "
            "do Qt (mais lento, para comparar)."),
        CliTexts::tr("gerador"), QStringLiteral("direct"));
    if (!o.parse(args))
        return Ok;
    // --report has no default, so running without it is a usage error.
    if (!o.isSet("report"))
        throw ConversionError(CliTexts::tr("Informe o relatório com --report."));
    TfrxPDFExport::Engine engine = TfrxPDFExport::Engine::Direct;
    // The name is trimmed and lowercased, so " QT " is accepted; an unknown name is refused before
    // any database work.
    if (!TfrxPDFExport::engineFromName(o.value("pdf-engine").trimmed().toLower(), engine))
        throw ConversionError(
            CliTexts::tr("Gerador de PDF inválido: \"%1\". Use direct ou qt.").arg(o.value("pdf-engine")));
    // The chosen engine becomes the process-wide default before the report is prepared and
    // exported.
    TfrxPDFExport::setDefaultEngine(engine);
    const QString format = o.value("format").trimmed().toLower();
    if (format != QLatin1String("pdf") && format != QLatin1String("xlsx") && format != QLatin1String("csv"))
        throw ConversionError(
            CliTexts::tr("Formato inválido: \"%1\". Use pdf, xlsx ou csv.").arg(o.value("format")));
    // defaultCsvDialect supplies the dialect when none is given. An explicit --csv-dialect with
    // another format is refused even when its value is valid.
    CsvDialect dialect = defaultCsvDialect();
    if (o.isSet("csv-dialect")) {
        const auto chosen = csvDialectFromText(o.value("csv-dialect"));
        if (!chosen)
            throw ConversionError(CliTexts::tr("Dialeto de CSV inválido: \"%1\". Use rfc ou local.")
                                      .arg(o.value("csv-dialect")));
        if (format != QLatin1String("csv"))
            throw ConversionError(CliTexts::tr("--csv-dialect vale só com --format csv."));
        dialect = *chosen;
    }
    if (o.isSet("chart") && o.isSet("no-chart"))
        throw ConversionError(CliTexts::tr("Use --chart ou --no-chart, não os dois."));
    // nullopt leaves the report's own chart setting in force; true or false overrides it. Giving
    // both flags is refused just above.
    std::optional<bool> totalsChart;
    if (o.isSet("chart") || o.isSet("no-chart"))
        totalsChart = o.isSet("chart");
    if (o.isSet("show-empty-masters") && o.isSet("hide-empty-masters"))
        throw ConversionError(CliTexts::tr("Use --show-empty-masters ou --hide-empty-masters, não os dois."));
    std::optional<bool> showEmptyMasters;
    if (o.isSet("show-empty-masters") || o.isSet("hide-empty-masters"))
        showEmptyMasters = o.isSet("show-empty-masters");
    // Every option value, the filters included, is validated before connecting, so usage errors
    // exit with 1 without opening the database.
    const qint32 limit = parseLimit(o.value("limit"));
    std::optional<int> statementTimeout;
    if (o.isSet("statement-timeout"))
        statementTimeout = parseStatementTimeout(o.value("statement-timeout"));
    QList<FieldFilter> filters;
    for (const QString& f : o.values("filter"))
        filters << parseFilter(f);
    // The timer runs from connecting through writing the output, and its milliseconds appear in
    // the closing line.
    QElapsedTimer timer;
    timer.start();
    TdmUniDAC dm;
    // nullopt keeps the configured StatementTimeout, as the option's help says.
    dm.StatementTimeout = statementTimeout;
    connect(o, dm);
    useConnection(dm);
    const CatalogueReport target = findCatalogueReport(o.value("report"));
    // The saved set is applied after the --filter values are parsed, so those values can take
    // precedence field by field.
    if (o.isSet("filter-set"))
        filters = withFilterSet(dm, target, o.value("filter-set"), filters);
    // Spreadsheet formats finish here without creating a TfrxReport. The default name comes from
    // the format, e.g. relatorio.csv.
    if (format != QLatin1String("pdf")) {
        const QString file
            = o.value("out").isEmpty() ? QStringLiteral("relatorio.") + format : o.value("out");
        const ReportSheets sheets = exportCatalogueReport(target, filters,
            format == QLatin1String("xlsx") ? SheetFormat::Xlsx : SheetFormat::Csv, file, limit, dialect,
            totalsChart, showEmptyMasters);
        reportRowNotices(sheets.dataSources, limit);
        for (const QString& notice : sheets.notices)
            err() << CliTexts::tr("aviso: %1").arg(notice) << Qt::endl;
        summary(file) << CliTexts::tr("%1: %2 folha(s) em %3 ms")
                             .arg(file, QString::number(sheets.sheets.size()),
                                 QString::number(timer.elapsed()))
                      << Qt::endl;
        return Ok;
    }
    TfrxReport report;
    // Progress is drawn only when standard error is a terminal.
    const bool terminal = Cli::isTerminal(stderr);
    if (terminal) {
        // Long runs show where they are; a script reading stderr gets no noise.
        report.setProgressHandler([](const ReportProgress& progress) {
            // The leading '\r' rewrites the same terminal line on each call; returning true lets
            // preparation continue.
            err() << '\r'
                  << CliTexts::tr("Preparando: página %1, %2 linhas")
                         .arg(QString::number(progress.page), QString::number(progress.rows))
                  << Qt::flush;
            return true;
        });
    }
    // The PDF goes straight to its file: runs sharing a folder never read each other's output.
    const QString file = o.value("out").isEmpty() ? TQelvoFastReport::pdfFile() : o.value("out");
    const CatalogueRunResult result = runCatalogueReportToPdf(report, target, filters, o.value("template"),
        limit, file, o.value("company"), totalsChart, showEmptyMasters);
    // Sixty blanks between carriage returns erase the progress line, so the notices that follow
    // start on a clean line.
    if (terminal)
        err() << '\r' << QString(60, u' ') << '\r' << Qt::flush;
    reportRowNotices(result.dataSources, limit);
    // What the preview's bar would say (a chart of totals that could not be drawn).
    for (const QString& notice : result.notices)
        err() << CliTexts::tr("aviso: %1").arg(notice) << Qt::endl;
    summary(file) << CliTexts::tr("%1: %2 página(s) em %3 ms")
                         .arg(file, QString::number(result.pages), QString::number(timer.elapsed()))
                  << Qt::endl;
    return Ok;
}

// Only the set names, one per line, go to standard output, so a script can read them directly.
int filterSetsCommand(const QStringList& args)
{
    Options o(QStringLiteral("filter-sets"),
        CliTexts::tr("Lista os filtros salvos de um relatório, um por linha."));
    addConnectionOptions(o);
    o.add(QStringLiteral("report"), CliTexts::tr("O relatório, pelo nome ou pelo id."),
        CliTexts::tr("nome|id"));
    if (!o.parse(args))
        return Ok;
    if (o.value("report").isEmpty())
        throw ConversionError(CliTexts::tr("Falta --report."));
    TdmUniDAC dm;
    connect(o, dm);
    useConnection(dm);
    const CatalogueReport target = findCatalogueReport(o.value("report"));
    for (const QString& name : FilterSets(dm.Connection, target.id).names())
        out() << name << '\n';
    out().flush();
    return Ok;
}

int exportCatalogueCommand(const QStringList& args)
{
    Options o(QStringLiteral("export-catalogue"),
        CliTexts::tr(
            "Grava o catálogo (árvore de relatórios, repositório de SQL e campos) num arquivo JSON."));
    addConnectionOptions(o);
    o.add(QStringLiteral("out"), CliTexts::tr("O arquivo JSON a gravar."), CliTexts::tr("arquivo"));
    o.add(QStringLiteral("report"),
        CliTexts::tr("Grava só este relatório (nome ou id), com suas fontes de dados e as entradas do "
                     "repositório que elas usam."),
        CliTexts::tr("nome|id"));
    if (!o.parse(args))
        return Ok;
    const QString file = o.value("out");
    // export-catalogue has no default file, so --out is required.
    if (file.isEmpty())
        throw ConversionError(CliTexts::tr("Informe o arquivo a gravar com --out."));
    TdmUniDAC dm;
    connect(o, dm);
    useConnection(dm);
    const CatalogueExport result = exportCatalogueToFile(dm.Connection, file, o.value("report"));
    for (const QString& notice : result.notices)
        err() << CliTexts::tr("aviso: %1").arg(notice) << Qt::endl;
    const CatalogueDocument& doc = result.document;
    out() << CliTexts::tr("%1: %2 nó(s) do catálogo, %3 entrada(s) do repositório, %4 campo(s)")
                 .arg(file, QString::number(doc.nodes.size()), QString::number(doc.entries.size()),
                     QString::number(doc.fields.size()))
          << Qt::endl;
    return Ok;
}

int importCatalogueCommand(const QStringList& args)
{
    Options o(QStringLiteral("import-catalogue"),
        CliTexts::tr("Acrescenta ao catálogo da conexão um arquivo gravado por export-catalogue, numa só "
                     "transação e com ids novos (importar duas vezes faz duas cópias)."));
    // The positional is declared before the connection options.
    o.addPositional(CliTexts::tr("arquivo"), CliTexts::tr("O arquivo JSON a importar."));
    addConnectionOptions(o);
    o.add(QStringLiteral("under"),
        CliTexts::tr("Id do nó do catálogo sob o qual entram os nós do topo do arquivo (padrão 0: a raiz). "
                     "Um relatório gravado com --report entra sob um sub-módulo (submodulo)."),
        QStringLiteral("id"), QStringLiteral("0"));
    if (!o.parse(args))
        return Ok;
    if (o.positionalArguments().isEmpty())
        throw ConversionError(
            CliTexts::tr("Informe o arquivo a importar: qelvo-report import-catalogue <arquivo>."));
    const QString file = o.positionalArguments().constFirst();
    bool ok = false;
    // --under must be a non-negative integer; its default "0" puts the imported top nodes at the
    // root.
    const qint32 under = o.value("under").trimmed().toInt(&ok);
    if (!ok || under < 0)
        throw ConversionError(CliTexts::tr("Id inválido em --under: \"%1\". Use o id de um nó do catálogo "
                                           "(0: a raiz).")
                                  .arg(o.value("under")));
    TdmUniDAC dm;
    connect(o, dm);
    useConnection(dm);
    const CatalogueImport result = importCatalogueFile(dm.Connection, file, under);
    for (const QString& notice : result.notices)
        err() << CliTexts::tr("aviso: %1").arg(notice) << Qt::endl;
    QStringList roots;
    // The new top-level ids are joined with commas, or replaced by "nenhum" when the import
    // created none.
    for (const qint32 id : result.roots)
        roots << QString::number(id);
    out() << CliTexts::tr(
        "%1: %2 nó(s) do catálogo, %3 entrada(s) do repositório, %4 campo(s), %5 filtro(s) salvo(s) "
        "importados; ids novos no topo: %6")
                 .arg(file, QString::number(result.nodes), QString::number(result.entries),
                     QString::number(result.fields), QString::number(result.filterSets),
                     roots.isEmpty() ? CliTexts::tr("nenhum") : roots.join(QStringLiteral(", ")))
          << Qt::endl;
    return Ok;
}

/** One line a script can use: the message without the line breaks a driver's text may hold. */
int fail(const Error& e, int code)
{
    // After Ctrl-C the failure is the cancel's own doing: the program ends by the signal, without it.
    Interrupts::holdIfInterrupted();
    // "\r\n" is replaced first so it becomes one space rather than two, and simplified() then
    // collapses any remaining runs of blanks.
    QString message = e.message();
    message.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\n', u' ');
    err() << CliTexts::tr("erro: %1").arg(message.simplified()) << Qt::endl;
    return code;
}

} // namespace

int main(int argc, char* argv[])
{
    // Before any thread starts: Ctrl-C and SIGTERM reach only the watch, which
    // cancels the statement on the server and removes temporary files first.
    Interrupts::watch();
    // A command that ends just as Ctrl-C arrives still ends by the signal, once the watch is done.
    const auto endByTheSignal = qScopeGuard([] { Interrupts::holdIfInterrupted(); });
    // Errors are one line on standard error, as scripts read them; Qt's own
    // warnings (a driver's, a font's) are no part of that.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // Reports need fonts and a PDF writer, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // This runs before QGuiApplication is constructed so Qt finds the runtime folder when it
    // starts.
    Cli::ensureRuntimeDir();
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qelvo-report"));
    QStringList args = QCoreApplication::arguments();
    // The interface's language is the user's choice, never the system's: the
    // texts are Portuguese unless --lang, QELVO_LANG or the setting ask for English.
    try {
        // A warning from the language choice is printed but the command goes on; only a
        // ConversionError stops it, with code 1.
        const LanguageChoice choice = installChosenLanguage(args, QStringLiteral("qelvo-report"));
        if (!choice.warning().isEmpty())
            err() << CliTexts::tr("aviso: %1").arg(choice.warning()) << Qt::endl;
    } catch (const ConversionError& e) {
        return fail(e, BadUsage);
    }
    // Dates and numbers follow the user's locale whatever the language; a
    // shell that names none gets the system's own Brazilian Portuguese.
    if (QLocale::system().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Help and version are recognised only as the first argument; "run --help" reaches the
    // command's own parser instead.
    if (args.size() >= 2
        && (args.at(1) == QLatin1String("--help") || args.at(1) == QLatin1String("-h")
            || args.at(1) == QLatin1String("help"))) {
        out() << usage() << Qt::flush;
        return Ok;
    }
    if (args.size() >= 2 && args.at(1) == QLatin1String("--version")) {
        out() << QStringLiteral("qelvo-report %1 (Qt %2)\n")
                     .arg(QStringLiteral(QELVO_VERSION), QString::fromLatin1(qVersion()))
              << Qt::flush;
        return Ok;
    }
    // With no command, or an option in its place, usage goes to standard error and the exit code
    // is 1.
    if (args.size() < 2 || args.at(1).startsWith(u'-')) {
        err() << usage() << Qt::flush;
        return BadUsage;
    }
    // The command is removed so each command's parser sees the program name followed only by its
    // options.
    const QString command = args.takeAt(1);
    try {
        if (command == QLatin1String("create-schema"))
            return createSchema(args);
        if (command == QLatin1String("demo"))
            return demo(args);
        if (command == QLatin1String("list"))
            return list(args);
        if (command == QLatin1String("run"))
            return run(args);
        if (command == QLatin1String("filter-sets"))
            return filterSetsCommand(args);
        if (command == QLatin1String("export-catalogue"))
            return exportCatalogueCommand(args);
        if (command == QLatin1String("import-catalogue"))
            return importCatalogueCommand(args);
        err() << CliTexts::tr("erro: comando desconhecido: \"%1\".").arg(command) << '\n'
              << usage() << Qt::flush;
        return BadUsage;
    } catch (const ConversionError& e) {
        return fail(e, BadUsage);
    } catch (const DatabaseError& e) {
        return fail(e, DatabaseFailure);
    } catch (const FileError& e) {
        return fail(e, FileFailure);
    } catch (const Error& e) {
        return fail(e, OtherFailure);
    } catch (const std::exception& e) {
        // Other exceptions follow fail's order: hold for an interrupt first, then print one error
        // line, decoding what() as local 8-bit text.
        Interrupts::holdIfInterrupted();
        err() << CliTexts::tr("erro: %1").arg(QString::fromLocal8Bit(e.what())) << Qt::endl;
        return OtherFailure;
    }
}
