// qelvo-report as a script uses it: commands, exit codes and one-line errors.
#include "support/PdfText.h"
#include "support/TmpfsMount.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

// Drives the command-line tool as a child process inside one private temporary folder, and checks
// its exit codes, its output and error text, and the files it writes. QTest runs the slots in
// declaration order and they share m_dir, so the databases initTestCase prepares are there for
// every test. Changes a test makes to qelvo_demo.db, such as the filter set that filterSets
// inserts, reach any later copy of it.
class tst_Cli : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // The exit code and both streams, decoded as UTF-8 so that the Portuguese messages compare as
    // text.
    struct Result
    {
        int code;
        QString out;
        QString err;
    };

    /** \a environment: "NAME=value" entries for this run; "NAME=" removes the variable. */
    Result run(const QStringList& args, const QByteArray& input = {}, const QString& workingDir = {},
        const QStringList& environment = {})
    {
        QProcess p;
        // Relative names such as qelvo_demo.db or temp/Clientes.sql resolve in m_dir unless a test
        // gives its own folder.
        p.setWorkingDirectory(workingDir.isEmpty() ? m_dir.path() : workingDir);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Removed so that a password in the developer's environment never reaches the tool.
        env.remove(QStringLiteral("QELVO_PASSWORD"));
        // The interface language comes from these; a developer's own choice must not reach the tests.
        env.remove(QStringLiteral("QELVO_LANG"));
        // Points the tool's settings (language, kept temp files) into the test folder, so the
        // user's own configuration cannot change a result; the language tests override it through
        // environment.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        for (const QString& entry : environment) {
            // section(u'=', 1) keeps everything after the first '=', so a value that holds '='
            // stays whole, and an entry such as "LC_ALL=" gives an empty value, which removes the
            // variable.
            const QString name = entry.section(u'=', 0, 0);
            const QString value = entry.section(u'=', 1);
            if (value.isEmpty())
                env.remove(name);
            else
                env.insert(name, value);
        }
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(QELVO_CLI_PATH), args);
        // The input is written and the channel is then closed, so a tool that reads standard input
        // sees end of file instead of waiting.
        p.write(input);
        p.closeWriteChannel();
        // 300000 ms is five minutes, the longest any single run here is given.
        p.waitForFinished(300000);
        return { p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError()) };
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // demo writes qelvo_demo.db and qelvoreport_demo.ini into the working folder. Every later
        // fixture database is a copy of that file, so this has to come first.
        const Result demo = run({ QStringLiteral("demo") });
        QCOMPARE(demo.code, 0);
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("qelvo_demo.db"))));
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("qelvoreport_demo.ini"))));
        // A database without the catalogue tables.
        QVERIFY(QFile(m_dir.filePath(QStringLiteral("vazio.db"))).open(QIODevice::WriteOnly));
        // A catalogue whose detail query cannot open.
        QVERIFY(QFile::copy(
            m_dir.filePath(QStringLiteral("qelvo_demo.db")), m_dir.filePath(QStringLiteral("quebrado.db"))));
        {
            // The detail's repository entry (id_reposql 2) becomes a SELECT from a table that does
            // not exist, so opening that data source fails; exitCodes expects exit 2 for it.
            QSqlDatabase db
                = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("quebrado"));
            db.setDatabaseName(m_dir.filePath(QStringLiteral("quebrado.db")));
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("UPDATE qelvo_reposql SET comando = 'SELECT x.y FROM nada_aqui x"
                                          "\r\n-- ORDER BY' WHERE id_reposql = 2")));
        }
        // Called after the block ends, once the QSqlDatabase and query objects are destroyed; Qt
        // warns about a connection still in use otherwise.
        QSqlDatabase::removeDatabase(QStringLiteral("quebrado"));
        // A catalogue whose master's SQL has no line for the filter to take.
        QVERIFY(QFile::copy(
            m_dir.filePath(QStringLiteral("qelvo_demo.db")), m_dir.filePath(QStringLiteral("semwhere.db"))));
        {
            QSqlDatabase db
                = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("semwhere"));
            db.setDatabaseName(m_dir.filePath(QStringLiteral("semwhere.db")));
            QVERIFY(db.open());
            QSqlQuery q(db);
            // Removing the "-- WHERE" marker from the master's command (id_reposql 1) leaves a
            // master filter no line to go on; exitCodes expects a usage error, exit 1.
            QVERIFY(
                q.exec(QStringLiteral("UPDATE qelvo_reposql SET comando = REPLACE(comando, '-- WHERE', '') "
                                      "WHERE id_reposql = 1")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("semwhere"));
        // A catalogue whose detail was made and never given a command.
        QVERIFY(QFile::copy(
            m_dir.filePath(QStringLiteral("qelvo_demo.db")), m_dir.filePath(QStringLiteral("semsql.db"))));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("semsql"));
            db.setDatabaseName(m_dir.filePath(QStringLiteral("semsql.db")));
            QVERIFY(db.open());
            QSqlQuery q(db);
            // The "Itens" detail loses its repository link, so a run refuses it as a data source
            // with no SQL command yet.
            QVERIFY(q.exec(
                QStringLiteral("UPDATE qelvo_reports SET id_reposql = NULL WHERE relatorio = 'Itens'")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("semsql"));
        // A catalogue whose detail query fails for the last sale only: mid-run, after it opened.
        QVERIFY(QFile::copy(
            m_dir.filePath(QStringLiteral("qelvo_demo.db")), m_dir.filePath(QStringLiteral("meio.db"))));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("meio"));
            db.setDatabaseName(m_dir.filePath(QStringLiteral("meio.db")));
            QVERIFY(db.open());
            QSqlQuery q(db);
            // For the highest id_venda only, the detail's extra condition takes abs() of the
            // smallest 64-bit integer, which SQLite refuses as an integer overflow. The query
            // therefore opens and serves the earlier sales, then fails part-way. Writing
            // -9223372036854775807 - 1 reaches that value through integer arithmetic, because the
            // literal 9223372036854775808 would be read as a real number.
            QVERIFY(q.exec(QStringLiteral(
                "UPDATE qelvo_reposql SET comando = replace(comando, 'WHERE i.id_venda = :id_venda', "
                "'WHERE i.id_venda = :id_venda' || char(13, 10) || '  AND abs(CASE WHEN i.id_venda = (SELECT "
                "MAX(id_venda) FROM vendas) THEN -9223372036854775807 - 1 ELSE 0 END) >= 0') WHERE "
                "id_reposql = 2")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("meio"));
        // A catalogue whose detail has no line for a filter to take.
        QVERIFY(QFile::copy(m_dir.filePath(QStringLiteral("qelvo_demo.db")),
            m_dir.filePath(QStringLiteral("itenssemwhere.db"))));
        {
            QSqlDatabase db
                = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("itenssemwhere"));
            db.setDatabaseName(m_dir.filePath(QStringLiteral("itenssemwhere.db")));
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(
                q.exec(QStringLiteral("UPDATE qelvo_reposql SET comando = REPLACE(comando, '-- WHERE', '') "
                                      "WHERE id_reposql = 2")));
            // Exactly one row changed, which proves that the detail's command held the marker
            // being removed.
            QCOMPARE(q.numRowsAffected(), 1);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("itenssemwhere"));
        // A catalogue whose saved sets of "Vendas por Cliente" cannot filter: damaged text, rows that
        // filter nothing, fields the report lost; and a good one, "Mensal".
        QVERIFY(QFile::copy(
            m_dir.filePath(QStringLiteral("qelvo_demo.db")), m_dir.filePath(QStringLiteral("filtros.db"))));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("filtros"));
            db.setDatabaseName(m_dir.filePath(QStringLiteral("filtros.db")));
            QVERIFY(db.open());
            // Wraps rows into a one-page set aimed at data source 4, the shape every saved set
            // below uses.
            const auto page = [](const char* rows) {
                return QStringLiteral(R"({"pages":[{"id_report":4,"use":"-","rows":[%1]}]})")
                    .arg(QString::fromUtf8(rows));
            };
            // One set for each way a saved set can fail to read or apply, each matched by a row of
            // exitCodes_data: cut-off JSON, no text, plain text, values as a bare string, values
            // as numbers, a row with no operator, and a field the report no longer has. "Mensal"
            // is the one that works.
            const QList<std::pair<const char*, QString>> sets { { "Cortado", R"({"pages":[{"id_report":4)" },
                { "Vazio", QString() }, { "Texto", QStringLiteral("mensal") },
                { "Valor solto", page(R"({"field":"id_venda","op":"Igual A","values":"3"})") },
                { "Número", page(R"({"field":"id_venda","op":"Igual A","values":[3]})") },
                { "Sem operador", page(R"({"field":"id_venda","op":"","values":["3",""]})") },
                { "Sumiu", page(R"({"field":"sumiu","op":"Igual A","values":["3",""]})") },
                { "Mensal", page(R"({"field":"id_venda","op":"Igual A","values":["3",""]})") } };
            for (const auto& [name, text] : sets) {
                QSqlQuery q(db);
                q.prepare(QStringLiteral(
                    "INSERT INTO qelvo_filter_sets (id_report, nome, filtros) VALUES (3, :nome, :filtros)"));
                q.bindValue(QStringLiteral(":nome"), QString::fromUtf8(name));
                q.bindValue(QStringLiteral(":filtros"), text);
                QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("filtros"));
        // A copy whose report options a test changes.
        QVERIFY(QFile::copy(
            m_dir.filePath(QStringLiteral("qelvo_demo.db")), m_dir.filePath(QStringLiteral("detalhe.db"))));
        // A settings file that is there but cannot be read (a folder by that name: root reads any file).
        QDir().mkpath(m_dir.filePath(QStringLiteral("ilegivel/qelvoreport_demo.ini")));
        // A catalogue file, and one that is not JSON.
        QCOMPARE(run({ "export-catalogue", "--out", "catalogo.json" }).code, 0);
        QFile bad(m_dir.filePath(QStringLiteral("ruim.json")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        // The file is flushed and closed when bad goes out of scope at the end of initTestCase.
        bad.write("{ \"format\": ");
    }

    void listAndRun()
    {
        const Result list
            = run({ QStringLiteral("list"), QStringLiteral("--section"), QStringLiteral("SQLite") });
        QCOMPARE(list.code, 0);
        QVERIFY(list.out.contains(QStringLiteral("Vendas por Cliente  [3 relatorio]")));

        // A --filter value has the form field|operator|value; "Igual A" is one of the operator
        // keys.
        const Result report = run({ QStringLiteral("run"), QStringLiteral("--report"),
            QStringLiteral("Lista de Clientes"), QStringLiteral("--filter"), QStringLiteral("uf|Igual A|SP"),
            QStringLiteral("--out"), QStringLiteral("clientes.pdf") });
        QCOMPARE(report.code, 0);
        QVERIFY2(report.out.startsWith(QStringLiteral("clientes.pdf: 1 página(s)")), qPrintable(report.out));
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("clientes.pdf"))));
        // Besides the PDF, a run leaves the template teste.fr3 and the master's composed SQL in
        // temp/, named after the data source (Clientes).
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("teste.fr3"))));
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("temp/Clientes.sql"))));
        // With no --company, the header shows the placeholder company text.
        QVERIFY(Qelvo::Test::pdfText(m_dir.filePath(QStringLiteral("clientes.pdf")))
                    .contains(QStringLiteral("NOME DA EMPRESA")));

        // The header's company, named on the command line.
        const Result company = run({ QStringLiteral("run"), QStringLiteral("--report"),
            QStringLiteral("Lista de Clientes"), QStringLiteral("--company"), QStringLiteral("ACME Ltda"),
            QStringLiteral("--out"), QStringLiteral("acme.pdf") });
        QCOMPARE(company.code, 0);
        const QString text = Qelvo::Test::pdfText(m_dir.filePath(QStringLiteral("acme.pdf")));
        // The company text given on the command line replaces the placeholder rather than joining
        // it.
        QVERIFY2(
            text.contains(QStringLiteral("ACME Ltda")) && !text.contains(QStringLiteral("NOME DA EMPRESA")),
            qPrintable(text.left(300)));
    }

    // A filter set saved in the catalogue: listed, applied (a field the report
    // lost is a notice, the rest applies), overridden field by field by
    // --filter; an unknown name is refused.
    void filterSets()
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sets"));
            db.setDatabaseName(m_dir.filePath(QStringLiteral("qelvo_demo.db")));
            QVERIFY(db.open());
            QSqlQuery q(db);
            // The join picks the child of "Lista de Clientes", so the page's id_report is the
            // master's own id. A second row names a field, "sumiu", that the report does not have.
            QVERIFY(q.exec(QStringLiteral(
                "INSERT INTO qelvo_filter_sets (id_report, nome, filtros) SELECT r.id_report, 'Paulistas', "
                "'{\"pages\":[{\"id_report\":' || m.id_report || ',\"use\":\"-\",\"rows\":["
                "{\"field\":\"uf\",\"op\":\"Igual A\",\"values\":[\"SP\",\"\"]},"
                "{\"field\":\"sumiu\",\"op\":\"Igual A\",\"values\":[\"x\",\"\"]}]}]}' "
                "FROM qelvo_reports r JOIN qelvo_reports m ON m.id_report_pai = r.id_report "
                "WHERE r.relatorio = 'Lista de Clientes'")));
            // One row inserted means the report has exactly one master to aim the set at.
            QCOMPARE(q.numRowsAffected(), 1);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("sets"));
        const Result list = run({ "filter-sets", "--report", "Lista de Clientes" });
        QCOMPARE(list.code, 0);
        // Only the set's name, one per line, so a script can read the list line by line.
        QCOMPARE(list.out, QStringLiteral("Paulistas\n"));

        const Result saved
            = run({ "run", "--report", "Lista de Clientes", "--filter-set", "Paulistas", "--out", "sp.pdf" });
        QCOMPARE(saved.code, 0);
        // The lost field is only a notice naming it; the run still exits 0, and the remaining uf
        // row filters the PDF.
        QVERIFY2(saved.err.contains(QStringLiteral("\"sumiu\"")), qPrintable(saved.err));
        QVERIFY(
            Qelvo::Test::pdfText(m_dir.filePath(QStringLiteral("sp.pdf"))).contains(QStringLiteral("'SP'")));

        // A --filter on a field the set already filters replaces that row, so RJ takes the place
        // of SP instead of being added to it.
        const Result overridden = run({ "run", "--report", "Lista de Clientes", "--filter-set", "Paulistas",
            "--filter", "uf|Igual A|RJ", "--out", "rj.pdf" });
        QCOMPARE(overridden.code, 0);
        const QString text = Qelvo::Test::pdfText(m_dir.filePath(QStringLiteral("rj.pdf")));
        QVERIFY2(text.contains(QStringLiteral("'RJ'")) && !text.contains(QStringLiteral("'SP'")),
            qPrintable(text));

        const Result unknown = run({ "run", "--report", "Lista de Clientes", "--filter-set", "Outro" });
        // An unknown set name is a usage error, exit 1, and the message quotes the name asked for.
        QCOMPARE(unknown.code, 1);
        QVERIFY2(unknown.err.contains(QStringLiteral("\"Outro\"")), qPrintable(unknown.err));
    }

    // "--out -" pipes the file: its bytes on standard output, the closing line on standard error.
    void outputToStandardOutput_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("starts");
        QTest::addColumn<QByteArray>("ends");
        // A PDF starts with "%PDF-" and ends with its end-of-file marker; the check on the last
        // bytes shows that the whole file came through the pipe.
        QTest::newRow("pdf") << "pdf" << QByteArray("%PDF-") << QByteArray("%%EOF\n");
        // The CSV starts with the UTF-8 byte-order mark and ends each line with CRLF.
        QTest::newRow("csv") << "csv" << QByteArray("\xEF\xBB\xBF") << QByteArray("\r\n");
        // XLSX is a ZIP archive, so it starts with the ZIP local header signature; an empty end
        // pattern puts no check on its last bytes.
        QTest::newRow("xlsx") << "xlsx" << QByteArray("PK\x03\x04") << QByteArray();
    }
    void outputToStandardOutput()
    {
        QFETCH(QString, format);
        QFETCH(QByteArray, starts);
        QFETCH(QByteArray, ends);
        // Both names are removed first, so the checks at the end prove this run wrote neither
        // file.
        QFile::remove(m_dir.filePath(QStringLiteral("relatorio.pdf")));
        QFile::remove(m_dir.filePath(QStringLiteral("-")));
        QProcess p;
        p.setWorkingDirectory(m_dir.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QELVO_LANG"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(QELVO_CLI_PATH),
            { "run", "--report", "Lista de Clientes", "--filter", "uf|=|SP", "--format", format, "--out",
                "-" });
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), 0);
        const QByteArray bytes = p.readAllStandardOutput();
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(bytes.startsWith(starts), bytes.left(40).constData());
        QVERIFY2(bytes.endsWith(ends), bytes.right(40).constData());
        // The closing line goes to standard error and names the output "-", so the bytes on
        // standard output stay pure file content.
        QVERIFY2(err.startsWith(QStringLiteral("-: ")), qPrintable(err));
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("-"))));
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("relatorio.pdf"))));
    }

    // A FIFO as --out gets the PDF and stays a FIFO.
    void outputToFifo()
    {
        const QString fifo = m_dir.filePath(QStringLiteral("saida.fifo"));
        // mkfifo makes a named pipe; a nonzero exit means the system has no such command or the
        // folder refused it.
        QVERIFY(QProcess::execute(QStringLiteral("mkfifo"), { fifo }) == 0);
        QProcess reader;
        // The reader has to be waiting first: opening a FIFO for writing blocks until someone
        // opens it for reading.
        reader.start(QStringLiteral("cat"), { fifo });
        QVERIFY(reader.waitForStarted());
        const Result r = run({ "run", "--report", "Lista de Clientes", "--out", fifo });
        // cat ends only when the tool closes its end of the FIFO, so this also waits for the write
        // to finish.
        QVERIFY(reader.waitForFinished(60000));
        QCOMPARE(r.code, 0);
        QVERIFY(reader.readAllStandardOutput().startsWith("%PDF-"));
        // Still not a regular file: the tool wrote into the FIFO instead of replacing it with a
        // new file.
        QVERIFY(!QFileInfo(fifo).isFile());
        QFile::remove(fifo);
    }

    // Runs started at once in one folder each write only their own file,
    // with their own rows, and keep their SQL logs apart.
    void concurrentRuns()
    {
        // Nine cities, so nine runs at once, each with a different filter on the one shared
        // database copy.
        const QStringList cities { "São Paulo", "Campinas", "Rio de Janeiro", "Belo Horizonte", "Curitiba",
            "Porto Alegre", "Salvador", "Recife", "Florianópolis" };
        const QString dir = m_dir.filePath(QStringLiteral("juntos"));
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        // The folder gets its own copy of the database, and all runs share it and the folder's
        // temp/.
        QVERIFY(QFile::copy(
            m_dir.filePath(QStringLiteral("qelvo_demo.db")), dir + QStringLiteral("/qelvo_demo.db")));
        std::vector<std::unique_ptr<QProcess>> runs;
        QStringList pids;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QELVO_LANG"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        for (qsizetype i = 0; i < cities.size(); ++i) {
            auto& p = runs.emplace_back(std::make_unique<QProcess>());
            p->setWorkingDirectory(dir);
            p->setProcessEnvironment(env);
            // Each run filters on its own city and names its own output, cidade<i>.pdf.
            p->start(QStringLiteral(QELVO_CLI_PATH),
                { "run", "--report", "Lista de Clientes", "--filter", "cidade|=|" + cities.at(i), "--out",
                    QStringLiteral("cidade%1.pdf").arg(i) });
            QVERIFY(p->waitForStarted());
            // The process id is taken right after start; the log names below must carry it.
            pids << QString::number(p->processId());
        }
        for (auto& p : runs) {
            QVERIFY(p->waitForFinished(300000));
            QCOMPARE(p->exitCode(), 0);
        }
        for (qsizetype i = 0; i < cities.size(); ++i) {
            const QString text = Qelvo::Test::pdfText(QStringLiteral("%1/cidade%2.pdf").arg(dir).arg(i));
            for (qsizetype j = 0; j < cities.size(); ++j)
                QVERIFY2(text.contains(cities.at(j)) == (i == j), qPrintable(cities.at(i) + u'\n' + text));
        }
        // Only the files asked for: nobody wrote the shared default.
        QVERIFY(!QFile::exists(dir + QStringLiteral("/relatorio.pdf")));
        // Every run logged its own texts under names of its own.
        const QStringList logs
            = QDir(dir + QStringLiteral("/temp")).entryList({ QStringLiteral("*.sql") }, QDir::Files);
        for (const QString& pid : std::as_const(pids)) {
            // Nine digits are the time of day as hhmmsszzz, then the run's process id, then its
            // count, as sqlLogName writes them.
            QVERIFY2(logs.indexOf(QRegularExpression(QStringLiteral("^\\d{9}-%1-\\d+\\.sql$").arg(pid))) >= 0,
                qPrintable(logs.join(u' ')));
        }
    }

    // Every way the tool ends, with the code the README gives scripts:
    // 0 done, 1 usage or a bad value, 2 database error, 3 file error.
    void exitCodes_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // Help is a success (exit 0), printed on standard output in Portuguese.
        QTest::newRow("help") << QStringList { "--help" } << 0 << "uso: qelvo-report <comando>";
        QTest::newRow("help as a command") << QStringList { "help" } << 0 << "create-schema";
        // The expected version text is built from the build's QELVO_TEST_VERSION, so this row
        // follows the build.
        QTest::newRow("version") << QStringList {
            "--version"
        } << 0 << QStringLiteral("qelvo-report %1 (Qt ").arg(QStringLiteral(QELVO_TEST_VERSION));
        QTest::newRow("help of a command") << QStringList { "run", "--help" } << 0 << "--limit <N>";
        QTest::newRow("list") << QStringList { "list" } << 0 << "Vendas por Cliente  [3 relatorio]";
        // No command at all is a usage error and prints the usage text.
        QTest::newRow("no command") << QStringList {} << 1 << "uso: qelvo-report";
        QTest::newRow("unknown command")
            << QStringList { "export" } << 1 << "comando desconhecido: \"export\"";
        QTest::newRow("unknown option")
            << QStringList { "list", "--bogus" } << 1 << "Opção desconhecida: 'bogus'";
        // "--port" with nothing after it is a parser error, shown in Portuguese.
        QTest::newRow("missing value")
            << QStringList { "list", "--port" } << 1 << "Falta o valor depois de '--port'";
        QTest::newRow("stray argument")
            << QStringList { "list", "demais" } << 1 << "Argumento inesperado: \"demais\"";
        QTest::newRow("port not a number")
            << QStringList { "list", "--port", "abc" } << 1 << "'abc' não é um valor inteiro válido.";
        QTest::newRow("unknown provider")
            << QStringList { "list", "--provider", "Oracle" } << 1 << "Provedor desconhecido: \"Oracle\"";
        QTest::newRow("unknown section") << QStringList { "list", "--section",
            "Oracle" } << 1 << "A seção \"Oracle\" não existe em qelvoreport_demo.ini (seções: SQLite)";
        QTest::newRow("unknown report")
            << QStringList { "run", "--report", "Nada" } << 1 << "Relatório \"Nada\" não encontrado";
        QTest::newRow("no report") << QStringList { "run" } << 1 << "Informe o relatório com --report";
        // Options that contradict each other are refused instead of one silently winning.
        QTest::newRow("chart and no chart") << QStringList { "run", "--report", "3", "--chart", "--no-chart" }
                                            << 1 << "Use --chart ou --no-chart, não os dois";
        QTest::newRow("show and hide empty masters") << QStringList {
            "run", "--report", "3", "--format", "csv", "--show-empty-masters", "--hide-empty-masters"
        } << 1 << "Use --show-empty-masters ou --hide-empty-masters, não os dois";
        // A "Name:field" prefix picks a detail by name; a name the report lacks is refused before
        // any query runs.
        QTest::newRow("unknown data source")
            << QStringList { "run", "--report", "3", "--filter", "Faturas:data|=|01/01/2024" } << 1
            << "O relatório não tem o detail \"Faturas\"";
        QTest::newRow("unknown field of a detail") << QStringList { "run", "--report", "3", "--filter",
            "Itens:nada|=|x" } << 1 << "Campo de filtro \"Itens:nada\" não existe";
        // A plain field name means the master's field, so a field that only a detail has is
        // unknown without its prefix.
        QTest::newRow("detail's field without its data source") << QStringList { "run", "--report", "3",
            "--filter", "produto|Contém|Caneta" } << 1 << "Campo de filtro \"produto\" não existe";
        QTest::newRow("detail filter with no WHERE line") << QStringList { "run", "--database",
            "itenssemwhere.db", "--report", "3", "--filter", "Itens:produto|Contém|Caneta" }
                                                          << 1 << "\"Itens\" não tem a linha \"-- WHERE\"";
        QTest::newRow("unknown operator") << QStringList { "run", "--report", "3", "--filter",
            "uf|parecido|SP" } << 1 << "Operador desconhecido";
        QTest::newRow("unknown field") << QStringList { "run", "--report", "3", "--filter", "nada|=|x" } << 1
                                       << "Campo de filtro \"nada\" não existe";
        QTest::newRow("filter syntax")
            << QStringList { "run", "--report", "3", "--filter", "uf=SP" } << 1 << "Filtro inválido";
        // uf and UF are the same field, so this is one field filtered twice; the message quotes
        // the second spelling.
        QTest::newRow("one field filtered twice") << QStringList { "run", "--report", "Lista de Clientes",
            "--filter", "uf|=|SP", "--filter", "UF|=|RJ" }
                                                  << 1 << "O campo \"UF\" tem mais de um filtro";
        // A value made only of spaces counts as blank; the message gives the field's title and, in
        // parentheses, its name.
        QTest::newRow("blank value") << QStringList { "run", "--report", "3", "--filter", "id_venda|=|  " }
                                     << 1 << "O filtro do campo \"VENDA\" (id_venda) tem um valor em branco";
        QTest::newRow("blank text value")
            << QStringList { "run", "--report", "3", "--filter", "Itens:produto|Contém| " } << 1
            << "O filtro do campo \"PRODUTO\" (produto) tem um valor em branco";
        QTest::newRow("blank second value")
            << QStringList { "run", "--report", "3", "--filter", "data_venda|Entre|mês anterior|  " } << 1
            << "(data_venda) tem um valor em branco";
        // Every saved-set row runs report 3 of filtros.db to CSV, so the set is the only thing
        // that changes.
        const auto savedSet = [](const char* name) {
            return QStringList { "run", "--database", "filtros.db", "--report", "3", "--filter-set",
                QString::fromUtf8(name), "--format", "csv", "--out", "conjunto.csv" };
        };
        QTest::newRow("saved set cut short")
            << savedSet("Cortado") << 1
            << "O filtro salvo \"Cortado\" não pode ser lido: o texto não é um "
               "JSON válido ou está incompleto";
        QTest::newRow("saved set empty")
            << savedSet("Vazio") << 1 << "O filtro salvo \"Vazio\" não pode ser lido: o texto está vazio";
        QTest::newRow("saved set not JSON") << savedSet("Texto") << 1 << "\"Texto\" não pode ser lido";
        QTest::newRow("saved set's values a text")
            << savedSet("Valor solto") << 1 << "os valores (\"values\") do campo \"id_venda\" não são";
        QTest::newRow("saved set's values numbers")
            << savedSet("Número") << 1 << "\"Número\" não pode ser lido";
        QTest::newRow("saved set without an operator")
            << savedSet("Sem operador") << 1
            << "O filtro salvo \"Sem operador\" não pode ser usado: nenhuma linha dele tem operador e valor";
        QTest::newRow("saved set whose fields are gone")
            << savedSet("Sumiu") << 1 << "não tem mais nenhum dos campos que ele filtra (sumiu)";
        // Set names match exactly, so "MENSAL" does not find "Mensal", and the same set by its own
        // name succeeds in the next row.
        QTest::newRow("saved set named exactly")
            << savedSet("MENSAL") << 1 << "não tem o filtro salvo \"MENSAL\"";
        // The good set runs, exit 0, and the summary counts the sheets written.
        QTest::newRow("saved set") << savedSet("Mensal") << 0 << "conjunto.csv: 1 folha(s)";
        QTest::newRow("negative limit")
            << QStringList { "run", "--report", "3", "--limit", "-1" } << 1 << "Limite inválido: \"-1\"";
        // Exit 2 is the database group: a missing file, absent catalogue tables, a failed
        // connection or a failing query.
        QTest::newRow("missing database file") << QStringList { "list", "--database", "nao_existe.db" } << 2
                                               << "Arquivo de banco de dados não encontrado";
        QTest::newRow("catalogue tables missing") << QStringList { "list", "--database", "vazio.db" } << 2
                                                  << "Crie-as com \"qelvo-report create-schema\"";
        QTest::newRow("schema exists")
            << QStringList { "create-schema" } << 2 << "As tabelas do catálogo já existem";
        // Port 1 on the loopback address has no server, so connecting fails; the message keeps the
        // provider's name as typed.
        QTest::newRow("provider named as typed") << QStringList { "list", "--provider", "MariaDB", "--host",
            "127.0.0.1", "--port", "1" } << 2 << "Não foi possível conectar ao banco MariaDB";
        QTest::newRow("data query fails") << QStringList { "run", "--database", "quebrado.db", "--report",
            "3" } << 2 << "A fonte de dados \"Itens\" não pôde ser aberta";
        QTest::newRow("filter with no WHERE line") << QStringList { "run", "--database", "semwhere.db",
            "--report", "3", "--filter", "cidade|=|Campinas" }
                                                   << 1 << "não tem a linha \"-- WHERE\"";
        QTest::newRow("data source without a command") << QStringList { "run", "--database", "semsql.db",
            "--report", "3" } << 1 << "A fonte de dados \"Itens\" ainda não tem comando SQL";
        // --limit 0 lets the query reach the last sale, where the meio.db condition fails after
        // rows have already been read.
        QTest::newRow("data source fails mid-run") << QStringList { "run", "--database", "meio.db",
            "--report", "3", "--limit", "0" } << 2 << "A fonte de dados \"Itens\" falhou: ";
        // "-" has no digit, so it is refused as a number for a numeric field.
        QTest::newRow("filter value without a digit") << QStringList { "run", "--report", "3", "--filter",
            "valor_total|>|-" } << 1 << "\"-\" não é um número";
        // An empty first value with a second value is refused for an operator that takes one
        // value.
        QTest::newRow("second value alone") << QStringList { "run", "--report", "3", "--filter",
            "valor_total|=||5" } << 1 << "usa um só valor";
        // Exit 3 is the file group, and the message names the path that could not be written.
        QTest::newRow("output not writable") << QStringList { "run", "--report", "3", "--out",
            "nao/existe/copia.pdf" } << 3 << "nao/existe/copia.pdf";
        QTest::newRow("export without a file")
            << QStringList { "export-catalogue" } << 1 << "Informe o arquivo a gravar com --out";
        QTest::newRow("export of an unknown report") << QStringList { "export-catalogue", "--out", "x.json",
            "--report", "Nada" } << 1 << "Relatório \"Nada\" não encontrado";
        QTest::newRow("export without the catalogue tables") << QStringList { "export-catalogue", "--out",
            "x.json", "--database", "vazio.db" } << 2 << "Crie-as com \"qelvo-report create-schema\"";
        QTest::newRow("export not writable") << QStringList { "export-catalogue", "--out",
            "nao/existe/catalogo.json" } << 3 << "nao/existe/catalogo.json";
        QTest::newRow("import without a file")
            << QStringList { "import-catalogue" } << 1 << "Informe o arquivo a importar";
        // import-catalogue takes one file; a second name is a stray argument.
        QTest::newRow("import two files") << QStringList { "import-catalogue", "catalogo.json", "ruim.json" }
                                          << 1 << "Argumento inesperado: \"ruim.json\"";
        QTest::newRow("import under no number") << QStringList { "import-catalogue", "catalogo.json",
            "--under", "abc" } << 1 << "Id inválido em --under: \"abc\"";
        // 999 is not a node of the demo database, so there is nowhere to import into.
        QTest::newRow("import under a missing node") << QStringList { "import-catalogue", "catalogo.json",
            "--under", "999" } << 1 << "O nó 999, onde a importação entraria, não existe";
        // Node 3 is a report, and a module may only sit at the root, so a module cannot go under
        // it.
        QTest::newRow("import modules under a report") << QStringList { "import-catalogue", "catalogo.json",
            "--under", "3" } << 1 << "um módulo fica na raiz do catálogo";
        QTest::newRow("import without the catalogue tables") << QStringList { "import-catalogue",
            "catalogo.json", "--database", "vazio.db" } << 2 << "Crie-as com \"qelvo-report create-schema\"";
        QTest::newRow("import of no JSON") << QStringList { "import-catalogue", "ruim.json" } << 3
                                           << "O arquivo \"ruim.json\" não pode ser importado: não é um "
                                              "documento JSON válido";
        QTest::newRow("import of a missing file")
            << QStringList { "import-catalogue", "nada.json" } << 3 << "Não foi possível ler \"nada.json\"";
        QTest::newRow("spreadsheet") << QStringList { "run", "--report", "3", "--format", "xlsx", "--out",
            "vendas.xlsx" } << 0 << "vendas.xlsx: 1 folha(s)";
        // The format name is matched in any case, and with no --out a CSV goes to relatorio.csv.
        QTest::newRow("csv to its default file")
            << QStringList { "run", "--report", "3", "--format", "CSV" } << 0 << "relatorio.csv: 1 folha(s)";
        QTest::newRow("unknown format")
            << QStringList { "run", "--report", "3", "--format", "ods" } << 1 << "Formato inválido: \"ods\"";
        QTest::newRow("unknown csv dialect") << QStringList { "run", "--report", "3", "--format", "csv",
            "--csv-dialect", "excel" } << 1 << "Dialeto de CSV inválido: \"excel\"";
        // --csv-dialect only means something for CSV, so giving it with the default PDF format is
        // refused.
        QTest::newRow("csv dialect of a pdf")
            << QStringList { "run", "--report", "3", "--csv-dialect", "rfc" } << 1 << "--csv-dialect vale só";
        QTest::newRow("spreadsheet not writable") << QStringList { "run", "--report", "3", "--format", "xlsx",
            "--out", "nao/existe/v.xlsx" } << 3 << "nao/existe/v.xlsx";
        QTest::newRow("spreadsheet of a failing query") << QStringList { "run", "--database", "quebrado.db",
            "--report", "3", "--format", "csv" } << 2 << "A fonte de dados \"Itens\" não pôde ser aberta";
    }
    void exitCodes()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, message);
        const Result r = run(args);
        QCOMPARE(r.code, code);
        // A success is checked on standard output and a failure on standard error, where the tool
        // prints its messages.
        const QString& shown = code == 0 ? r.out : r.err;
        QVERIFY2(shown.contains(message), qPrintable(r.out + r.err));
        // These words come from Qt's command-line parser; finding one would mean some parser text
        // escaped translation.
        for (const char* english : { "Usage:", "Options:", "Unknown", "Missing value", "Displays" })
            QVERIFY2(!(r.out + r.err).contains(QLatin1String(english)), qPrintable(r.out + r.err));
        // Usage outputs print many lines, so the one-line rule below applies only to the other
        // failures.
        if (code != 0 && !message.startsWith(QLatin1String("uso"))
            && !message.startsWith(QLatin1String("comando"))) {
            // One error line a script can use (notices may come before it).
            QCOMPARE(r.err.count(QLatin1String("erro: ")), 1);
            // From "erro: " to the end, after trimming, there is no line break, so the error is
            // the last line and a single line.
            QVERIFY2(!r.err.mid(r.err.indexOf(QLatin1String("erro: "))).trimmed().contains(u'\n'),
                qPrintable(r.err));
            // Nothing else: no driver's or library's own lines.
            for (const QString& line : r.err.split(u'\n', Qt::SkipEmptyParts))
                QVERIFY2(
                    line.startsWith(QLatin1String("erro: ")) || line.startsWith(QLatin1String("aviso: ")),
                    qPrintable(r.err));
        }
    }

    // A settings file that cannot be read is said as such, not taken as an empty one.
    void unreadableSettings()
    {
        const QString dir = m_dir.filePath(QStringLiteral("ilegivel"));
        const Result r = run(
            { "list", "--section", "SQLite", "--database", m_dir.filePath(QStringLiteral("qelvo_demo.db")) },
            {}, dir);
        QCOMPARE(r.code, 3);
        QVERIFY2(r.err.startsWith(
                     QStringLiteral("erro: O arquivo de configurações \"qelvoreport_demo.ini\" existe "
                                    "mas não pôde ser lido")),
            qPrintable(r.err));
    }

    // A full disk is said in the user's words, on one line.
    void fullDisk()
    {
        const QString dir = m_dir.filePath(QStringLiteral("cheio"));
        // A 256 KB tmpfs gives a disk that can really be filled; the object holds the mount for
        // this test only.
        Qelvo::Test::TmpfsMount disk(dir, QStringLiteral("size=256k"));
        if (!disk.ok())
            QSKIP("mounting a small tmpfs needs root");
        // temp/ is made before the disk is filled, so the failure comes from writing a file rather
        // than from creating the folder.
        QDir().mkpath(dir + QStringLiteral("/temp"));
        disk.fill();
        const Result r
            = run({ "run", "--report", "3", "--database", m_dir.filePath(QStringLiteral("qelvo_demo.db")) },
                {}, dir);
        QCOMPARE(r.code, 3);
        QVERIFY2(r.err.contains(QStringLiteral("falta espaço em disco")), qPrintable(r.err));
        // A single newline means the whole report is one line: the error itself.
        QCOMPARE(r.err.count(u'\n'), 1);
    }

    // A symbolic link in the working folder is never written through: an output
    // at a link is refused (exit 3), a link at the history only costs the run's
    // line (a notice, the run stands), temp/ as a link is refused before the run.
    void linksRefused_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("PDF")
            << QStringList {} << "relatorio.pdf" << 3
            << "erro: Não foi possível gravar o arquivo \"relatorio.pdf\": é um link simbólico";
        QTest::newRow("CSV") << QStringList { "--format", "csv", "--out", "dados.csv" } << "dados.csv" << 3
                             << "erro: Não foi possível gravar o arquivo \"dados.csv\": é um link simbólico";
        QTest::newRow("XLSX")
            << QStringList { "--format", "xlsx", "--out", "dados.xlsx" } << "dados.xlsx" << 3
            << "erro: Não foi possível gravar o arquivo \"dados.xlsx\": é um link simbólico";
        // A link at the run history costs only that line: a notice, and the run still exits 0.
        QTest::newRow("run history")
            << QStringList {} << "temp/historico.csv" << 0
            << "aviso: Não foi possível gravar o arquivo \"temp/historico.csv\": é um link simbólico";
        // temp/ as a link is refused by ensureTempDir, before anything is written through it.
        QTest::newRow("temp folder") << QStringList {} << "temp" << 3
                                     << "erro: Não foi possível usar a pasta \"temp\"";
    }
    void linksRefused()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, link);
        QFETCH(int, code);
        QFETCH(QString, message);
        QTemporaryDir work;
        QTemporaryDir elsewhere;
        // For the temp row the link points at an empty folder elsewhere; for the others it points
        // at a file the user owns.
        const QString target = link == QLatin1String("temp")
            ? elsewhere.path()
            : elsewhere.filePath(QStringLiteral("do-usuario"));
        if (link != QLatin1String("temp")) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("do usuário");
            // A private temp/ is made first, so the folder check passes and the link under test is
            // the only thing refused.
            QVERIFY(
                QDir(work.path())
                    .mkdir(QStringLiteral("temp"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        // The link is made at the path the tool is about to write: the output file, the history,
        // or temp/ itself.
        QVERIFY(QFile::link(target, QDir(work.path()).filePath(link)));
        const Result r = run(QStringList { "run", "--report", "3", "--database",
                                 m_dir.filePath(QStringLiteral("qelvo_demo.db")) }
                + args,
            {}, work.path());
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY2(r.err.contains(QStringLiteral("link simbólico")), qPrintable(r.err));
        // Neither replaced nor removed: the link is still there after the run.
        QVERIFY(QFileInfo(QDir(work.path()).filePath(link)).isSymbolicLink());
        if (link == QLatin1String("temp")) {
            // Nothing was written through the temp link into the folder it points at.
            QVERIFY(QDir(elsewhere.path()).isEmpty());
        } else {
            QFile file(target);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The user's file keeps its bytes, so the output did not follow the link.
            QCOMPARE(file.readAll(), QByteArray("do usuário"));
        }
        // The run stands when only its line is lost.
        if (code == 0)
            QVERIFY(QFileInfo(QDir(work.path()).filePath(QStringLiteral("relatorio.pdf"))).size() > 0);
    }

    // A disk that fills up part-way through the output is said as a full disk by every writer.
    void fullDiskPartWay_data()
    {
        QTest::addColumn<QStringList>("format");
        QTest::addColumn<QString>("file");
        QTest::newRow("csv") << QStringList { "--format", "csv" } << "vendas.csv";
        QTest::newRow("xlsx") << QStringList { "--format", "xlsx" } << "vendas.xlsx";
        // The same full disk with the second PDF writer, chosen by --pdf-engine qt, so each
        // writer's error is checked.
        QTest::newRow("pdf, Qt's writer") << QStringList { "--pdf-engine", "qt" } << "vendas.pdf";
        QTest::newRow("pdf") << QStringList {} << "vendas.pdf";
    }
    void fullDiskPartWay()
    {
        QFETCH(QStringList, format);
        QFETCH(QString, file);
        const QString dir = m_dir.filePath(QStringLiteral("quase-cheio"));
        Qelvo::Test::TmpfsMount disk(dir, QStringLiteral("size=256k"));
        if (!disk.ok())
            QSKIP("mounting a small tmpfs needs root");
        // 8 KB left: every output of all the demo's sales is larger.
        const QString room = QDir(dir).filePath(QStringLiteral("room"));
        {
            // An 8192-byte file holds room that fill() cannot take; removing it afterwards leaves
            // exactly that space free.
            QFile f(room);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(QByteArray(8192, 'r')), 8192);
        }
        disk.fill();
        QVERIFY(QFile::remove(room));
        const QString out = QDir(dir).filePath(file);
        // --limit 0 prints every sale, so each output is larger than the 8 KB left and runs out
        // part-way.
        const Result r = run(QStringList { "run", "--report", "3", "--limit", "0", "--database",
                                 m_dir.filePath(QStringLiteral("qelvo_demo.db")), "--out", out }
            + format);
        QCOMPARE(r.code, 3);
        QVERIFY2(r.err.contains(QStringLiteral("falta espaço em disco")), qPrintable(r.err));
        QCOMPARE(r.err.count(u'\n'), 1);
        // A write that failed part-way leaves no partial file at the output path.
        QVERIFY(!QFile::exists(out));
    }

    // The language is asked for (--lang, QELVO_LANG, the setting "Language"), never taken from the
    // system's; English keeps the exit codes, and a text without English would show up as Portuguese.
    void language_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("absent");
        // --lang en in front of the command; rows with their own args test the other ways of
        // asking for English.
        const QStringList en { QStringLiteral("--lang"), QStringLiteral("en") };
        const QStringList none;
        QTest::newRow("usage") << en + QStringList { "--help" } << none << 0
                               << "usage: qelvo-report <command> [options]\ncommands:"
                               << "uso";
        QTest::newRow("usage mentions the option")
            << QStringList { "--help" } << none << 0 << "  --lang pt_BR|en  idioma das mensagens"
            << "usage";
        // The "--lang=en" form also works, and with no command the English usage comes with exit
        // 1.
        QTest::newRow("usage after a bad call")
            << QStringList { "--lang=en" } << none << 1 << "usage: qelvo-report <command>"
            << "comandos";
        QTest::newRow("help of a command") << en + QStringList { "import-catalogue", "--help" } << none << 0
                                           << "usage: qelvo-report import-catalogue [options] <file>\n"
                                              "Adds a file written by export-catalogue"
                                           << "arquivo";
        // QELVO_LANG alone translates even the messages of Qt's parser.
        QTest::newRow("Qt's parser") << QStringList { "list", "--bogus" } << QStringList { "QELVO_LANG=en" }
                                     << 1 << "error: Unknown option 'bogus'. Use qelvo-report list --help.\n"
                                     << "erro:";
        QTest::newRow("the tool's own error")
            << en + QStringList { "run", "--report", "3", "--limit", "x" } << none << 1
            << "error: Invalid limit: \"x\". Use a number of rows"
            << "Limite";
        QTest::newRow("unknown command")
            << en + QStringList { "export" } << none << 1 << "error: unknown command: \"export\".\nusage:"
            << "erro:";
        QTest::newRow("database error") << en + QStringList { "list", "--database", "nao_existe.db" } << none
                                        << 2 << "error: Database file not found: \"nao_existe.db\"."
                                        << "erro:";
        QTest::newRow("file error")
            << en + QStringList { "run", "--report", "3", "--out", "nao/existe/copia.pdf" } << none << 3
            << "error: Could not create the file \"nao/existe/copia.pdf\": the folder "
               "does not exist or is not writable"
            << "erro:";
        QTest::newRow("notice and summary")
            << en + QStringList { "run", "--report", "Vendas por Cliente", "--limit", "3" } << none << 0
            << "warning: the data source \"Vendas\" reached the limit of 3 rows"
            << "aviso";
        QTest::newRow("summary") << en + QStringList { "export-catalogue", "--out", "en.json" } << none << 0
                                 << "en.json: catalogue nodes: 7, repository entries: 3, fields: 15"
                                 << "nó(s)";
        // XDG_CONFIG_HOME points at the folder where language() writes a settings file with
        // Language=en, so the setting alone chooses English.
        QTest::newRow("setting") << QStringList { "list", "--bogus" }
                                 << QStringList { "XDG_CONFIG_HOME=%1/english" } << 1
                                 << "error: Unknown option 'bogus'"
                                 << "erro:";
        // The system locale says English, with LC_ALL removed so that LANG decides, yet the output
        // stays Portuguese.
        QTest::newRow("system language not asked")
            << QStringList { "list", "--bogus" } << QStringList { "LC_ALL=", "LANG=en_US.UTF-8" } << 1
            << "erro: Opção desconhecida"
            << "Unknown";
        // --lang on the command line wins over QELVO_LANG.
        QTest::newRow("command line before the environment")
            << QStringList { "--lang", "pt_BR", "list", "--bogus" } << QStringList { "QELVO_LANG=en" } << 1
            << "erro: Opção desconhecida"
            << "Unknown";
        // An unknown --lang is an error, and nothing of the command ran.
        QTest::newRow("unknown language") << QStringList { "--lang", "xx", "list" } << none << 1
                                          << "erro: Idioma desconhecido: \"xx\" (use pt_BR ou en).\n"
                                          << "Relatórios";
        QTest::newRow("language missing")
            << QStringList { "list", "--lang" } << none << 1 << "erro: Falta o idioma depois de \"--lang\""
            << "Relatórios";
        // An unknown value in the environment is only a notice; the command still runs with exit
        // 0.
        QTest::newRow("unknown language in the environment")
            << QStringList { "list" } << QStringList { "QELVO_LANG=xx" } << 0
            << "aviso: Idioma desconhecido em QELVO_LANG: \"xx\"; valor ignorado."
            << "erro:";
    }
    void language()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, environment);
        QFETCH(int, code);
        QFETCH(QString, shown);
        QFETCH(QString, absent);
        // The settings file is written for every row; only the row that points XDG_CONFIG_HOME at
        // it reads it.
        QDir(m_dir.path()).mkpath(QStringLiteral("english/Qelvo"));
        QFile setting(m_dir.filePath(QStringLiteral("english/Qelvo/qelvo-report.conf")));
        QVERIFY(setting.open(QIODevice::WriteOnly));
        setting.write("[General]\nLanguage=en\n");
        setting.close();
        // %1 becomes m_dir, so the environment can name a folder inside the test's own directory.
        for (QString& entry : environment)
            entry.replace(QLatin1String("%1"), m_dir.path());
        const Result r = run(args, {}, {}, environment);
        const QString all = r.out + r.err;
        QCOMPARE(r.code, code);
        QVERIFY2(all.contains(shown), qPrintable(all));
        QVERIFY2(!all.contains(absent), qPrintable(all));
    }

    // English changes the words, not the numbers and dates the report prints.
    void englishKeepsNumbersAndDates()
    {
        QCOMPARE(run({ "run", "--report", "3", "--out", "pt.pdf" }).code, 0);
        QCOMPARE(run({ "--lang", "en", "run", "--report", "3", "--out", "en.pdf" }).code, 0);
        const auto valuesIn = [this](const char* file) {
            // Any run of digits and separators that starts and ends with a digit: money, dates,
            // times and counts.
            static const QRegularExpression value(QStringLiteral("\\d[\\d.,/:]*\\d"));
            QStringList values;
            auto it = value.globalMatch(Qelvo::Test::pdfText(m_dir.filePath(QLatin1String(file))));
            while (it.hasNext())
                values << it.next().captured();
            return values;
        };
        const QStringList portuguese = valuesIn("pt.pdf");
        // Money as the report prints it, such as 1.234,56, with a point for thousands and a comma
        // for decimals.
        static const QRegularExpression money(QStringLiteral("^\\d{1,3}(\\.\\d{3})+,\\d\\d$"));
        static const QRegularExpression date(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$"));
        // The Portuguese PDF must hold at least one money value and one date, or the comparison
        // below would prove little.
        QVERIFY2(portuguese.indexOf(money) >= 0 && portuguese.indexOf(date) >= 0,
            qPrintable(portuguese.join(u' ')));
        // The same values in the same order in both PDFs: the language changed no number or date.
        QCOMPARE(valuesIn("en.pdf"), portuguese);
    }

    // A detail's field has its data source's name in front; a plain name is
    // the master's, as it always was. With a detail filtered, the sales
    // without an item that passes are left out, unless the report's option
    // or --show-empty-masters asks for them (in a spreadsheet too).
    void detailFilters()
    {
        // Returns the PDF's text, or empty text when the run fails, with its errors printed, so a
        // failure shows in a comparison.
        const auto pdf = [this](const QStringList& args) {
            const Result r = run(QStringList { "run", "--report", "3", "--out", "detalhe.pdf" } + args);
            if (r.code != 0)
                qWarning("%s", qPrintable(r.err));
            return r.code == 0 ? Qelvo::Test::pdfText(m_dir.filePath(QStringLiteral("detalhe.pdf")))
                               : QString();
        };
        const QStringList onDetail { "--database", "detalhe.db" };
        // A master's filter prints as it always did, on no line of its data source's own.
        const QString silva = pdf(onDetail + QStringList { "--filter", "cliente|Contém|Silva" });
        // A master's filter prints under "Filtro dos Dados" with no data-source name in front, as
        // the next check confirms.
        QVERIFY2(
            silva.contains(QStringLiteral("Filtro dos Dados\nCLIENTE contém 'Silva' -")), qPrintable(silva));
        QVERIFY(!silva.contains(QStringLiteral("Vendas: ")));

        const QString canetas = pdf(onDetail + QStringList { "--filter", "Itens:produto|Contém|Caneta" });
        // A detail's filter prints with the detail's name in front, and only the items that pass
        // remain.
        QVERIFY2(canetas.contains(QStringLiteral("Itens: PRODUTO contém 'Caneta'")), qPrintable(canetas));
        QVERIFY(canetas.contains(QStringLiteral("Caneta esferográfica")));
        QVERIFY(!canetas.contains(QStringLiteral("Lápis HB")));
        // The data source and the field as the report shows them, in any case.
        QCOMPARE(pdf(onDetail + QStringList { "--filter", "itens:PRODUTO|contains|Caneta" }), canetas);

        // Each sale prints one date in 2024, so counting dates counts the sales shown.
        static const QRegularExpression saleDate(QStringLiteral("\\d\\d/\\d\\d/2024"));
        const auto sales = [](const QString& text) { return int(text.count(saleDate)); };
        const QStringList caneta = onDetail + QStringList { "--filter", "Itens:produto|Contém|Caneta" };
        const QString shown = pdf(caneta + QStringList { "--show-empty-masters" });
        // Showing empty masters adds the sales that have no pen, so there are more sales than with
        // the filter alone.
        QVERIFY2(sales(shown) > sales(canetas), qPrintable(QString::number(sales(canetas))));
        QCOMPARE(pdf(caneta + QStringList { "--hide-empty-masters" }), canetas);
        // Counts CSV lines by CRLF; -1 marks a failed run or an unreadable file, so the
        // comparisons below fail on it.
        const auto csvLines = [this, &caneta](const char* flag) {
            const Result r = run(QStringList { "run", "--report", "3", "--format", "csv", "--out",
                                     "detalhe.csv", QLatin1String(flag) }
                + caneta);
            QFile csv(m_dir.filePath(QStringLiteral("detalhe.csv")));
            return r.code == 0 && csv.open(QIODevice::ReadOnly) ? int(csv.readAll().count("\r\n")) : -1;
        };
        QVERIFY(csvLines("--hide-empty-masters") > 0);
        QVERIFY(csvLines("--show-empty-masters") > csvLines("--hide-empty-masters"));

        // The report's option "Mostrar masters sem detalhes", and a run that says otherwise.
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("opcao"));
            db.setDatabaseName(m_dir.filePath(QStringLiteral("detalhe.db")));
            QVERIFY(db.open());
            QSqlQuery q(db);
            // This stored option, masters_sem_detalhes set to 'S', makes showing empty masters the
            // report's default in detalhe.db.
            QVERIFY(q.exec(QStringLiteral("INSERT INTO qelvo_report_options (id_report, chave, valor) "
                                          "VALUES (3, 'masters_sem_detalhes', 'S')")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("opcao"));
        // With no flag, the stored option now gives the same PDF as --show-empty-masters.
        QCOMPARE(pdf(caneta), shown);
        // A run's flag still beats the report's option.
        QCOMPARE(pdf(caneta + QStringList { "--hide-empty-masters" }), canetas);
    }

    // --csv-dialect picks how the CSV writes its fields; without it the
    // interface language does: Portuguese spreadsheets' own in Portuguese,
    // RFC 4180 in English.
    void csvDialects_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<bool>("local");
        QTest::newRow("portuguese default") << QStringList {} << ";" << true;
        // In English the default becomes RFC 4180: comma separator, ISO dates and point decimals.
        QTest::newRow("english default") << QStringList { "--lang", "en" } << "," << false;
        QTest::newRow("rfc") << QStringList { "--csv-dialect", "rfc" } << "," << false;
        // The dialect name is matched in any case, and an explicit dialect beats the language's
        // default.
        QTest::newRow("local in english")
            << QStringList { "--lang", "en", "--csv-dialect", "LOCAL" } << ";" << true;
    }
    void csvDialects()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, separator);
        QFETCH(bool, local);
        const QString file = QStringLiteral("dialeto.csv");
        const Result r = run(QStringList { "run", "--report", "3", "--format", "csv", "--out", file } + args);
        QCOMPARE(r.code, 0);
        QFile csv(m_dir.filePath(file));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QByteArray bytes = csv.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // The three-byte mark is skipped so that it does not stick to the first field.
        const QString text = QString::fromUtf8(bytes.mid(3));
        static const QRegularExpression localDate(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$"));
        static const QRegularExpression isoDate(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d$"));
        static const QRegularExpression commaDecimal(QStringLiteral("^-?\\d+,\\d+$"));
        static const QRegularExpression pointDecimal(QStringLiteral("^-?\\d+\\.\\d+$"));
        QStringList fields;
        int columnTitleFields = 0;
        // A plain split on the separator, with no quote handling; enough here because the checks
        // look only at whole date and number fields.
        for (const QString& line : text.split(QLatin1String("\r\n"), Qt::SkipEmptyParts)) {
            const QStringList lineFields = line.split(separator);
            // The widest line's field count shows that the separator really splits the rows into
            // columns.
            columnTitleFields = std::max(columnTitleFields, int(lineFields.size()));
            fields += lineFields;
        }
        // The sales' rows hold dates and money; written in one dialect only.
        QVERIFY2(columnTitleFields >= 3, qPrintable(text.left(300)));
        // Dates are in one dialect's form only, and decimals likewise in the two checks below.
        QVERIFY2(fields.indexOf(local ? localDate : isoDate) >= 0, qPrintable(text.left(600)));
        QVERIFY2(fields.indexOf(local ? isoDate : localDate) < 0, qPrintable(text.left(600)));
        QVERIFY2(fields.indexOf(local ? commaDecimal : pointDecimal) >= 0, qPrintable(text.left(600)));
        QVERIFY2(fields.indexOf(local ? pointDecimal : commaDecimal) < 0, qPrintable(text.left(600)));
    }

    // The row limit reaches each data source's SQL, and the tool says what the PDF cannot.
    void rowLimitAndNotices_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("sqlHas");
        QTest::addColumn<QString>("notice");
        // With no --limit, each data source's SQL gets LIMIT 100, and the master reaching it gives
        // a notice.
        QTest::newRow("default limit") << QStringList {} << "LIMIT 100"
                                       << "aviso: a fonte de dados \"Vendas\" chegou ao limite de 100 linhas";
        QTest::newRow("smaller limit") << QStringList { "--limit", "3" } << "LIMIT 3"
                                       << "aviso: a fonte de dados \"Vendas\" chegou ao limite de 3 linhas";
        // --limit 0 writes no LIMIT, and no notice appears.
        QTest::newRow("no limit") << QStringList { "--limit", "0" } << ""
                                  << "";
        // A master filter that matches nothing gives the "no rows" notice, with exit 0.
        QTest::newRow("master without rows") << QStringList { "--filter", "cliente|=|ninguém" } << "LIMIT 100"
                                             << "aviso: a fonte de dados \"Vendas\" não retornou linhas";
        // "\|" is a bar inside a value; the value travels whole into the SQL.
        QTest::newRow("bar inside a value") << QStringList { "--filter", "cliente|=|a\\|b" } << "= 'a|b'"
                                            << "não retornou linhas";
        QTest::newRow("bar inside a range")
            << QStringList { "--filter", "cliente|Entre|a\\|b|c" } << "BETWEEN 'a|b' AND 'c'"
            << "não retornou linhas";
    }
    void rowLimitAndNotices()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, sqlHas);
        QFETCH(QString, notice);
        const Result r = run(QStringList { "run", "--report", "Vendas por Cliente" } + options);
        QCOMPARE(r.code, 0);
        // temp/Vendas.sql is the master's composed SQL as this run wrote it.
        QFile sql(m_dir.filePath(QStringLiteral("temp/Vendas.sql")));
        QVERIFY(sql.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(sql.readAll());
        if (sqlHas.isEmpty())
            QVERIFY2(!text.contains(QLatin1String("LIMIT")), qPrintable(text));
        else
            QVERIFY2(text.contains(sqlHas), qPrintable(text));
        if (notice.isEmpty())
            QVERIFY2(!r.err.contains(QLatin1String("aviso")), qPrintable(r.err));
        else
            QVERIFY2(r.err.contains(notice), qPrintable(r.err));
    }

    // 75,000 nested levels: the tool walks them with its own stack.
    void deepCatalogue()
    {
        // An empty file for SQLite to open, so that create-schema has a database to fill.
        QFile(m_dir.filePath(QStringLiteral("profundo.db"))).open(QIODevice::WriteOnly);
        QCOMPARE(run({ "create-schema", "--database", "profundo.db" }).code, 0);
        {
            QSqlDatabase db
                = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("profundo"));
            db.setDatabaseName(m_dir.filePath(QStringLiteral("profundo.db")));
            QVERIFY(db.open());
            QSqlQuery q(db);
            // Each module's parent is the one before it, and the first one's parent is 0, so the
            // nodes form one chain 75,000 levels deep.
            QVERIFY2(q.exec(QStringLiteral(
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 75000) "
                         "INSERT INTO qelvo_reports (id_report, relatorio, tipo, id_report_pai) "
                         "SELECT i, 'nivel ' || i, 'modulo', i - 1 FROM n")),
                qPrintable(q.lastError().text()));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("profundo"));
        const Result r = run({ "list", "--database", "profundo.db" });
        QCOMPARE(r.code, 0);
        const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
        // One line before the nodes, then one line for each of the 75,000 nodes.
        QCOMPARE(lines.size(), 75001);
        QCOMPARE(lines.at(1), QStringLiteral("  nivel 1  [1 modulo]"));
        // The deepest line starts with its level in parentheses, "(nível 75000)".
        QVERIFY2(lines.last().trimmed() == QStringLiteral("(nível 75000) nivel 75000  [75000 modulo]"),
            qPrintable(lines.last()));
    }

    // A chain of details past the documented depth is refused at once, naming the first source past it.
    void deepDetailChain()
    {
        QFile(m_dir.filePath(QStringLiteral("cadeia.db"))).open(QIODevice::WriteOnly);
        QCOMPARE(run({ "create-schema", "--database", "cadeia.db" }).code, 0);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("cadeia"));
            db.setDatabaseName(m_dir.filePath(QStringLiteral("cadeia.db")));
            QVERIFY(db.open());
            QSqlQuery q(db);
            // One repository command with a "-- WHERE" line serves every node. "Nivel i" has id
            // i+1 and parent i: "Nivel 1" is the master and the rest are details, one level deeper
            // each, down to 3000.
            for (const char* sql :
                { "INSERT INTO qelvo_reposql (id_reposql, titulo, comando) VALUES (1, 'um', 'SELECT' || "
                  "char(13, "
                  "10) || '  t.x' || char(13, 10) || 'FROM (SELECT 1 AS x) t' || char(13, 10) || '-- WHERE')",
                    "INSERT INTO qelvo_reports (id_report, relatorio, tipo, id_report_pai) VALUES (1, "
                    "'Cadeia', "
                    "'relatorio', 0)",
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                    "INSERT INTO qelvo_reports (id_report, relatorio, tipo, id_report_pai, id_reposql) "
                    "SELECT i + 1, 'Nivel ' || i, CASE i WHEN 1 THEN '1-master' ELSE '2-detail' END, i, 1 "
                    "FROM n",
                    "INSERT INTO qelvo_fields (id_report, field, field_name, field_title, field_type, "
                    "field_filtro, "
                    "tamanho, posicao, ordenar, agrupar, totalizar) SELECT id_report, 't.x', 'x', 'X', "
                    "'NUMERO', "
                    "'N', '2', 1, 'N', 'N', 'N' FROM qelvo_reports WHERE id_report > 1" })
                QVERIFY2(q.exec(QString::fromLatin1(sql)), qPrintable(q.lastError().text()));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("cadeia"));
        // The depth check comes before any output, so both the PDF and the CSV paths refuse the
        // chain the same way.
        for (const char* format : { "pdf", "csv" }) {
            const Result r
                = run({ "run", "--database", "cadeia.db", "--report", "Cadeia", "--format", format });
            // The run ends with code 4 and names "Nivel 33", the first source past the allowed
            // depth.
            QCOMPARE(r.code, 4);
            QVERIFY2(r.err.startsWith(QStringLiteral("erro: A fonte de dados \"Nivel 33\" está no nível 33")),
                qPrintable(r.err));
        }
    }

    // A report exported, imported twice into another database under a submodule, and run there.
    void catalogueTransfer()
    {
        QVERIFY(QFile::copy(
            m_dir.filePath(QStringLiteral("qelvo_demo.db")), m_dir.filePath(QStringLiteral("destino.db"))));
        const Result exported
            = run({ "export-catalogue", "--report", "Lista de Clientes", "--out", "lista.json" });
        QCOMPARE(exported.code, 0);
        // The export holds the report and its master, their one repository entry and four fields.
        QCOMPARE(exported.out,
            QStringLiteral("lista.json: 2 nó(s) do catálogo, 1 entrada(s) do repositório, 4 campo(s)\n"));
        // The demo catalogue has 7 nodes, so the first import's report gets id 8 (its master 9)
        // and the second's gets 10 (master 11).
        for (const char* id : { "8", "10" }) {
            const Result imported
                = run({ "import-catalogue", "lista.json", "--database", "destino.db", "--under", "2" });
            QCOMPARE(imported.code, 0);
            QVERIFY2(imported.out.endsWith(QStringLiteral("ids novos no topo: %1\n").arg(QLatin1String(id))),
                qPrintable(imported.out));
        }
        const Result list = run({ "list", "--database", "destino.db" });
        // The original plus the two imports give three lines for the report.
        QCOMPARE(list.out.count(QStringLiteral("Lista de Clientes  [")), 3);
        QVERIFY(
            list.out.contains(QStringLiteral("      Lista de Clientes  [10 relatorio]\n        Clientes  [11 "
                                             "1-master]")));
        const Result report
            = run({ "run", "--database", "destino.db", "--report", "10", "--filter", "uf|=|SP" });
        QCOMPARE(report.code, 0);

        // Without --under a report lands at the top level, and the tool says so.
        const Result top = run({ "import-catalogue", "lista.json", "--database", "destino.db" });
        QCOMPARE(top.code, 0);
        // With no --under, a notice says the report landed at the root, and the import still
        // succeeds.
        QVERIFY2(top.err.startsWith(
                     QStringLiteral("aviso: o nó \"Lista de Clientes\" (relatorio) entrou na raiz")),
            qPrintable(top.err));
    }

    // A working directory where temp/ cannot be made is said as such.
    void readOnlyWorkingDirectory()
    {
        const QString dir = m_dir.filePath(QStringLiteral("somente_leitura"));
        // A read-only tmpfs when the test runs as root; otherwise the folder's permissions block
        // writing.
        Qelvo::Test::TmpfsMount readOnly(dir, QStringLiteral("ro,size=64k"));
        if (!readOnly.ok())
            QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner); // without root: permissions do
        // Root ignores permissions, so when no mount was possible and the folder is still
        // writable, the case cannot be set up.
        if (QFileInfo(dir).isWritable() && !readOnly.ok())
            QSKIP("needs root (a read-only mount) or a user that permissions stop");
        const Result r
            = run({ "list", "--database", m_dir.filePath(QStringLiteral("qelvo_demo.db")) }, {}, dir);
        // Write permission comes back before any check can fail, so QTemporaryDir can still remove
        // the folder.
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(r.code, 3);
        QVERIFY2(
            r.err.contains(QStringLiteral("Não foi possível criar a pasta \"temp\"")), qPrintable(r.err));
    }
};

// No widgets are needed: the test only starts processes and opens SQLite files.
QTEST_GUILESS_MAIN(tst_Cli)
#include "tst_cli.moc"
