// Report runs end to end: catalogue and repository rows in, the generated
// layout (golden file) and the PDF's text out, on every database family.
#include "core/Errors.h"
#include "core/Language.h"
#include "db/DataSet.h"
#include "report/TfrxReport.h"
#include "support/GoldenFile.h"
#include "support/PdfText.h"
#include "support/RecordingResponder.h"
#include "support/SampleStore.h"
#include "support/TestDatabases.h"
#include "support/WizardTesting.h"
#include "wizard/catalogue/CatalogueSchema.h"
#include "wizard/catalogue/DemoDatabase.h"
#include "wizard/catalogue/QelvoRepoSQL.h"
#include "wizard/catalogue/ReportOptions.h"
#include "wizard/filters/FilterComposer.h"
#include "wizard/gateway/QelvoDatabase.h"
#include "wizard/run/CatalogueReportRun.h"
#include "wizard/run/QelvoFastReport.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/WizardState.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTest>
#include <optional>

using namespace Qelvo;

// Qt Test fixture. Each slot opens its own connection through prepare, openWizardCatalogue or
// openConnection plus useForWizard, writes catalogue and repository rows, runs a report and checks
// the text taken from relatorio.pdf. init and cleanup bracket every slot, so no connection or
// locale scope carries over from one slot to the next.
class tst_ReportRun : public QObject
{
    Q_OBJECT

    std::unique_ptr<Connection> m_connection;
    // Held in an optional so init can emplace a fresh scope before each slot and cleanup can end
    // it. The Brazilian locale is why the PDF checks expect forms such as "25/12/2024" and
    // "1.234,56".
    std::optional<Test::WizardScope> m_scope;
    // Statements go through the wizard's database gateway, not through m_connection directly. They
    // reach whichever connection the slot handed to the wizard.
    IQelvoDatabase& db() { return ReportWizard().QelvoDatabase(); }

    // Runs a statement whose result is not needed, such as a DDL, INSERT or UPDATE.
    void exec(const QString& sql) { db().ExecSQL(sql); }

    /**
     * The layout example: a master grouped by G1 and G2 with a detail grouped by
     * D1. Report 1, master 2 (entry 1), detail 3 (entry 2).
     */
    void exampleCatalogue()
    {
        // Removes tables left by an earlier slot on a reused database, so the CREATE TABLE
        // statements below do not fail.
        Test::dropTables(*m_connection, { QStringLiteral("qt_itens"), QStringLiteral("qt_vendas") });
        exec(QStringLiteral(
            "CREATE TABLE qt_vendas (id_venda INTEGER NOT NULL PRIMARY KEY, regiao VARCHAR(10), "
            "cliente VARCHAR(30), emissao DATE, valor NUMERIC(12,2))"));
        exec(QStringLiteral("CREATE TABLE qt_itens (id_item INTEGER NOT NULL PRIMARY KEY, id_venda INTEGER, "
                            "grupo VARCHAR(10), produto VARCHAR(30), qtd INTEGER, total NUMERIC(12,2))"));
        // The four sales form two regions: Sul holds Ana twice and Bia, and Norte holds Caio. This
        // gives the G1/G2 grouping more than one group on each level.
        exec(QStringLiteral("INSERT INTO qt_vendas VALUES (1, 'Sul', 'Ana', '2024-12-25', 1234.56)"));
        exec(QStringLiteral("INSERT INTO qt_vendas VALUES (2, 'Sul', 'Ana', '2024-12-26', 10.00)"));
        exec(QStringLiteral("INSERT INTO qt_vendas VALUES (3, 'Sul', 'Bia', '2024-01-02', 5.50)"));
        exec(QStringLiteral("INSERT INTO qt_vendas VALUES (4, 'Norte', 'Caio', '2024-03-04', 2000.00)"));
        // Only sales 1 and 4 have items. Sales 2 and 3 print with an empty detail.
        exec(QStringLiteral("INSERT INTO qt_itens VALUES (1, 1, 'Papel', 'Caderno', 2, 1000.00)"));
        exec(QStringLiteral("INSERT INTO qt_itens VALUES (2, 1, 'Papel', 'Bloco', 1, 234.56)"));
        exec(QStringLiteral("INSERT INTO qt_itens VALUES (3, 4, 'Escrita', 'Caneta', 1235, 2000.00)"));

        // Repository entry 1 is the master's SQL. Its "-- WHERE" and "-- ORDER BY" lines are
        // comment lines, so the SQL runs unchanged without them.
        exec(QStringLiteral(
            "INSERT INTO qelvo_reposql (titulo, comando) VALUES ('vendas', "
            "'SELECT\r\n  v.id_venda,\r\n  v.regiao,\r\n  v.cliente,\r\n  v.emissao,\r\n  v.valor\r\n"
            "FROM qt_vendas v\r\n-- WHERE\r\n-- ORDER BY')"));
        // Repository entry 2 is the detail. :id_venda takes the current master row's id_venda
        // column, so each sale lists only its own items.
        exec(QStringLiteral(
            "INSERT INTO qelvo_reposql (titulo, comando) VALUES ('itens', "
            "'SELECT\r\n  i.id_venda,\r\n  i.grupo,\r\n  i.produto,\r\n  i.qtd,\r\n  i.total\r\n"
            "FROM qt_itens i\r\nWHERE i.id_venda = :id_venda\r\n-- ORDER BY')"));
        // These three rows rely on a fresh catalogue numbering reports 1, 2 and 3 in insert order.
        // f(2,…), f(3,…), page.idReport = 2 and ReportIdList "2,3" all depend on that numbering.
        exec(QStringLiteral(
            "INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai) VALUES ('Vendas', 'relatorio', 0)"));
        exec(QStringLiteral("INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai, id_reposql) VALUES "
                            "('Vendas Mes', '1-master', 1, 1)"));
        exec(QStringLiteral("INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai, id_reposql) VALUES "
                            "('Itens', '2-detail', 2, 2)"));
        // Writes one qelvo_fields row. The name fills both field and field_name through the
        // repeated %2. Width and position go in unquoted, so the text "null" becomes SQL NULL. The
        // last three arguments are the sort direction and the group and total flags.
        const auto f = [&](int id, const char* name, const char* title, const char* type, const char* width,
                           const char* pos, const char* ord, const char* grp, const char* tot) {
            exec(QStringLiteral("INSERT INTO qelvo_fields (id_report, field, field_name, field_title, "
                                "field_type, field_filtro, "
                                "tamanho, posicao, ordenar, agrupar, totalizar) VALUES (%1, '%2', '%2', "
                                "'%3', '%4', 'N', %5, %6, '%7', '%8', '%9')")
                     .arg(QString::number(id), QLatin1String(name), QString::fromUtf8(title),
                         QLatin1String(type), QLatin1String(width), QLatin1String(pos), QLatin1String(ord),
                         QLatin1String(grp), QLatin1String(tot)));
        };
        f(2, "regiao", "REGIÃO", "TEXTO", "3", "1", "D", "S", "N"); // G1
        f(2, "cliente", "CLIENTE", "TEXTO", "4", "2", "A", "S", "N"); // G2
        f(2, "id_venda", "VENDA", "NUMERO", "1.5", "3", "A", "N", "N");
        f(2, "emissao", "EMISSÃO", "DATA", "0", "4", "N", "N", "N"); // 0: 5 cm wide, moves no sum
        // Valor is the only master column totalled. 1234.56 + 10.00 + 5.50 + 2000.00 = 3250.06,
        // which the PDF shows as "3.250,06".
        f(2, "valor", "VALOR", "VALOR", "2.5", "5", "N", "N", "S");
        f(3, "grupo", "GRUPO", "TEXTO", "3", "1", "A", "S", "N"); // D1
        f(3, "produto", "PRODUTO", "TEXTO", "null", "2", "A", "N", "N"); // no width: 5 cm, 2 in totals
        // Item 3's quantity of 1235 prints with a thousands separator as "1.235". layoutGolden
        // checks that text.
        f(3, "qtd", "QTD", "NUMERO", "1.5", "3", "N", "N", "S");
        f(3, "total", "TOTAL", "VALOR", "2.5", "4", "N", "N", "N");
    }

    // Removes Modelo1.fr3 so no layout written by an earlier slot is on disk when the run starts.
    void prepare(const QString& family)
    {
        m_connection = Test::openWizardCatalogue(family);
        QFile::remove(QStringLiteral("Modelo1.fr3"));
    }

    // Writes the message of any Error to the test log, then rethrows it unchanged. The
    // QVERIFY_THROWS_EXCEPTION in failures still sees the exception.
    QString runExample(TfrxReport& report, QList<FilterRow> rows)
    {
        try {
            return runExampleOrThrow(report, rows);
        } catch (const Error& e) {
            qWarning("run failed: %s", qPrintable(e.message()));
            throw;
        }
    }

    // Puts rows into one filter page for report 2 and composes the filter texts over the band list
    // "2,3". It then drives the report chain: layout file, band ids, PDF export, Initialize, two
    // variables, Execute. It returns the text of the PDF that was written.
    QString runExampleOrThrow(TfrxReport& report, QList<FilterRow> rows)
    {
        FilterPage page;
        page.idReport = 2;
        page.caption = QStringLiteral("Vendas Mes");
        page.rows = rows;
        // ReportIdList has to be in the wizard state before ComporFiltros reads it two lines
        // below.
        wizardState().ReportIdList = QStringLiteral("2,3");
        wizardState().SelectedReportTitle = QStringLiteral("Vendas Mes");
        wizardState().FilterTexts = ComporFiltros({ page }, wizardState().ReportIdList);
        // Hands over the caller's report object, so the slots can inspect its DataSets() and
        // notices after the run.
        ReportWizard().SetReport(&report);
        // titulo_rel holds a quote and an ampersand. layoutGolden expects "O'Brien & Cia" printed
        // as typed.
        ReportWizard()
            .QelvoReports()
            ->GetReport()
            ->SetReportFile(QStringLiteral("Modelo1.fr3"))
            .SetIdBandas(wizardState().ReportIdList)
            .SetExportarPDF(true)
            .Initialize()
            .AddVariavel(QStringLiteral("empresa"), QStringLiteral("NOME DA EMPRESA"))
            .AddVariavel(QStringLiteral("titulo_rel"), QStringLiteral("O'Brien & Cia"))
            .Execute();
        // The run exports to relatorio.pdf. The text extracted from it is what the slots search.
        return Test::pdfText(QStringLiteral("relatorio.pdf"));
    }

private Q_SLOTS:
    // Every slot starts under the Brazilian locale, which formats dates and numbers as the
    // assertions expect.
    void init() { m_scope.emplace(Test::brazilianLocale()); }
    void cleanup()
    {
        m_scope.reset();
        m_connection.reset();
    }

    // The generated layout, object by object, against the golden file.
    void layoutGolden()
    {
        // Only SQLite is used, because a single golden layout file is compared.
        prepare(QStringLiteral("sqlite"));
        exampleCatalogue();
        TfrxReport report;
        // No customer is named Zé, so "Diferente de Zé" keeps all four sales. The filter heading
        // still prints with the filter's text.
        FilterRow row { QStringLiteral("Cliente"), QStringLiteral("v.cliente"), QStringLiteral("cliente"),
            QStringLiteral("Diferente de"), QStringLiteral("Zé"), {}, QStringLiteral("TEXTO") };
        const QString text = runExample(report, { row });
        // The layout the run generated is compared whole, object by object, with the stored golden
        // file.
        QFile layout(TQelvoFastReport::generatedLayoutFile());
        QVERIFY(layout.open(QIODevice::ReadOnly));
        QELVO_VERIFY_GOLDEN(
            QStringLiteral("wizard/golden/layout_example.fr3"), QString::fromUtf8(layout.readAll()));
        QCOMPARE(report.DataSets().Count(), 0); // links and report data sets released

        // What the PDF shows of it.
        for (const char* expected : { "Filtro dos Dados", "Cliente diferente de 'Zé' -", "REGIÃO: Sul",
                 "CLIENTE: Ana", "VENDA", "EMISSÃO", "25/12/2024", "1.234,56", "GRUPO: Papel", "Caderno",
                 "1.235", "3.250,06", "O'Brien & Cia" }) {
            // On failure the message carries the expected string and the whole PDF text.
            QVERIFY2(text.contains(QString::fromUtf8(expected)),
                qPrintable(QString::fromUtf8(expected) + u'\n' + text));
        }
    }

    // Titles and filter values are text: brackets in them are no expressions.
    void userTextPrintsAsTyped()
    {
        prepare(QStringLiteral("sqlite"));
        exampleCatalogue();
        // Square brackets in column titles and in a filter value have to print literally rather
        // than be evaluated.
        exec(QStringLiteral(
            "UPDATE qelvo_fields SET field_title = 'REGIÃO [UF]' WHERE field_name = 'regiao'"));
        exec(QStringLiteral("UPDATE qelvo_fields SET field_title = 'VALOR [R$]' WHERE field_name = 'valor'"));
        TfrxReport report;
        FilterRow row { QStringLiteral("Cliente"), QStringLiteral("v.cliente"), QStringLiteral("cliente"),
            QStringLiteral("Diferente de"), QStringLiteral("[x] e [1+1]"), {}, QStringLiteral("TEXTO") };
        const QString text = runExample(report, { row });
        for (const char* expected :
            { "REGIÃO [UF]: Sul", "VALOR [R$]", "Cliente diferente de '[x] e [1+1]' -" })
            QVERIFY2(text.contains(QString::fromUtf8(expected)),
                qPrintable(QString::fromUtf8(expected) + u'\n' + text));
    }

    // The same report object runs twice. Identical layout bytes show that the second run adds no
    // bands to those of the first, and an empty DataSets() shows that both runs released their
    // data sets.
    void runsTwiceAndReleases()
    {
        prepare(QStringLiteral("sqlite"));
        exampleCatalogue();
        TfrxReport report;
        runExample(report, {});
        QFile first(TQelvoFastReport::generatedLayoutFile());
        QVERIFY(first.open(QIODevice::ReadOnly));
        const QByteArray layout = first.readAll();
        first.close();
        runExample(report, {});
        QFile second(TQelvoFastReport::generatedLayoutFile());
        QVERIFY(second.open(QIODevice::ReadOnly));
        QCOMPARE(second.readAll(), layout); // the second run holds only its own bands
        QCOMPARE(report.DataSets().Count(), 0);
    }

    void failures()
    {
        prepare(QStringLiteral("sqlite"));
        exampleCatalogue();
        TfrxReport report;
        // A data query that cannot open stops the run with the database's reason and its SQL:
        // nothing is exported.
        exec(QStringLiteral("UPDATE qelvo_reposql SET comando = 'SELECT\r\n  x.y\r\nFROM nada_aqui x\r\n-- "
                            "ORDER BY' WHERE id_reposql = 2"));
        // Removes any earlier PDF. The exists check after the failed run then proves that this run
        // wrote none.
        QFile::remove(TQelvoFastReport::pdfFile());
        try {
            // runExampleOrThrow is used because this exception is expected.
            runExampleOrThrow(report, {});
            QFAIL("the run went on without its data");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.message().contains(QLatin1String("\"Itens\""))
                    && e.message().contains(QLatin1String("nada_aqui")),
                qPrintable(e.message()));
            QVERIFY(e.sql().contains(QLatin1String("FROM nada_aqui x")));
        }
        QVERIFY(!QFile::exists(TQelvoFastReport::pdfFile()));
        QCOMPARE(report.DataSets().Count(), 0);
        // Puts back a working detail query, so the next cases fail only for the reason each one
        // sets up.
        exec(QStringLiteral("UPDATE qelvo_reposql SET comando = 'SELECT\r\n  i.id_venda\r\nFROM qt_itens "
                            "i\r\nWHERE i.id_venda = :id_venda\r\n-- ORDER BY' WHERE id_reposql = 2"));
        // A report without a master runs nothing.
        exec(QStringLiteral("UPDATE qelvo_reports SET tipo = '2-detail' WHERE id_report = 2"));
        // With report 2 retyped as a detail, "Vendas" has no master, and the run must throw before
        // writing a PDF.
        QVERIFY_THROWS_EXCEPTION(
            Error, runCatalogueReportToPdf(report, findCatalogueReport(QStringLiteral("Vendas")), {}));
        QVERIFY(!QFile::exists(TQelvoFastReport::pdfFile()));
        // Restores the master type before the next case.
        exec(QStringLiteral("UPDATE qelvo_reports SET tipo = '1-master' WHERE id_report = 2"));
        // A name that is no identifier ends the run, and what it created goes.
        exec(QStringLiteral("UPDATE qelvo_reports SET relatorio = 'Itens-1' WHERE id_report = 3"));
        // The detail is renamed to "Itens-1", a name with a hyphen. The run throws, and the check
        // after it confirms no data set is left on the report.
        QVERIFY_THROWS_EXCEPTION(Error, runExample(report, {}));
        QCOMPARE(report.DataSets().Count(), 0);
    }

    // A run that stops tells the user why in the language they chose: the
    // data source, then the database's own reason.
    void failuresInLanguage_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("openFailure");
        QTest::addColumn<QString>("noMaster");
        // openFailure is only a prefix: the database's own reason follows it, so the slot checks
        // startsWith and the table name rather than the whole text.
        QTest::newRow("Portuguese") << false << "A fonte de dados \"Itens\" não pôde ser aberta: "
                                    << "O relatório não tem fonte de dados master: não há o que executar.";
        QTest::newRow("English") << true << "Could not open the data source \"Itens\": "
                                 << "The report has no master data source: there is nothing to run.";
    }
    void failuresInLanguage()
    {
        QFETCH(bool, english);
        QFETCH(QString, openFailure);
        QFETCH(QString, noMaster);
        prepare(QStringLiteral("sqlite"));
        exampleCatalogue();
        // Switches the interface language for this row. The messages below are then compared in
        // that language.
        QVERIFY(installLanguage(english ? InterfaceLanguage::English : InterfaceLanguage::Portuguese));
        TfrxReport report;
        exec(QStringLiteral("UPDATE qelvo_reposql SET comando = 'SELECT\r\n  x.y\r\nFROM nada_aqui x\r\n"
                            "-- ORDER BY' WHERE id_reposql = 2"));
        try {
            runExampleOrThrow(report, {});
            QFAIL("the run went on without its data");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.message().startsWith(openFailure) && e.message().contains(QLatin1String("nada_aqui")),
                qPrintable(e.message()));
        }
        // The no-master message has no text from the database, so it is compared in full.
        exec(QStringLiteral("UPDATE qelvo_reports SET tipo = '2-detail' WHERE id_report = 2"));
        try {
            runCatalogueReportToPdf(report, findCatalogueReport(QStringLiteral("Vendas")), {});
            QFAIL("a report without a master ran");
        } catch (const Error& e) {
            QCOMPARE(e.message(), noMaster);
        }
    }

    // The run reads at most the limit per data source and says how many rows each read.
    void rowLimit_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<int>("masterRows");
        // Demo sales have 240 rows, so "no limit" reads 240. A limit of 240 also reads 240, and
        // since the check at 638 uses >= it still expects the "Limitado às" notice although
        // nothing was dropped. The "ninguém" row matches no customer and reads 0.
        for (const QString& family : Test::families()) {
            QTest::addRow("%s: limit 3", qPrintable(family)) << family << 3 << QString() << 3;
            QTest::addRow("%s: limit 240, all there is", qPrintable(family))
                << family << 240 << QString() << 240;
            QTest::addRow("%s: no limit", qPrintable(family)) << family << 0 << QString() << 240;
            QTest::addRow("%s: master without rows", qPrintable(family)) << family << 100 << "ninguém" << 0;
        }
    }
    void rowLimit()
    {
        QFETCH(QString, family);
        QFETCH(int, limit);
        QFETCH(QString, cliente);
        QFETCH(int, masterRows);
        m_connection = Test::openConnection(family);
        Test::useForWizard(*m_connection);
        // The static list outlives the data rows of this process, so each family's demo database
        // is built only by its first row and reused by the rest.
        static QStringList built; // one demo database per family is enough
        if (!built.contains(family)) {
            buildDemoDatabase(*m_connection);
            built << family;
        }
        QList<FieldFilter> filters;
        // A customer equal to "ninguém" matches no sale. The master then returns 0 rows.
        if (!cliente.isEmpty())
            filters.append({ QStringLiteral("cliente"), QStringLiteral("="), cliente, {} });
        TfrxReport report;
        // The limit goes in as the last argument; 0 means no limit.
        const CatalogueRunResult result
            = runCatalogueReportToPdf(report, findCatalogueReport(QStringLiteral("Vendas por Cliente")),
                filters, QStringLiteral("Modelo1.fr3"), limit);
        // A master without rows has no row for a detail to follow: the detail is not read.
        QCOMPARE(result.dataSources.size(), size_t(masterRows > 0 ? 2 : 1));
        // The first entry is always the master; the detail, when read, is the second.
        const DataSourceRows& vendas = result.dataSources.at(0);
        QCOMPARE(vendas.name, QStringLiteral("Vendas"));
        QCOMPARE(vendas.tipo, QStringLiteral("1-master"));
        // The master is read once whatever the limit.
        QCOMPARE(vendas.reads, 1);
        QCOMPARE(vendas.mostRows, masterRows);
        if (masterRows > 0) {
            const DataSourceRows& itens = result.dataSources.at(1);
            QCOMPARE(itens.tipo, QStringLiteral("2-detail"));
            // A detail reads again for every sale (demo sales have up to 6 items).
            QVERIFY2(itens.reads >= masterRows, qPrintable(QString::number(itens.reads)));
            // A sale has at most 6 items. The largest detail read is therefore bounded by 6, or by
            // the limit if that is smaller. With limit 3 the bound is 3.
            QVERIFY(itens.mostRows <= (limit > 0 ? std::min(limit, 6) : 6));
            QVERIFY(itens.mostRows >= 1);
        }

        // What was cut says so on paper, under the filter, and in the report's
        // notices (the preview's bar); a detail cut in any read counts too.
        QStringList cut;
        // Rebuilds the expected notices: one for each data source whose largest read reached the
        // limit. A master or a detail can each add one.
        for (const DataSourceRows& source : result.dataSources) {
            if (limit > 0 && source.mostRows >= limit)
                cut << QStringLiteral("Limitado às primeiras %1 linhas de %2: pode haver mais.")
                           .arg(QString::number(limit), source.name);
        }
        // The report's notices must equal this list exactly, in data-source order.
        QCOMPARE(report.notices(), cut);
        const QString text = Test::pdfText(QStringLiteral("relatorio.pdf"));
        for (const QString& line : std::as_const(cut))
            QVERIFY2(text.contains(line), qPrintable(text.left(800)));
        // Counting "Limitado às" ensures each notice prints once and that no other notice prints.
        QCOMPARE(text.count(QStringLiteral("Limitado às")), cut.size());
        // An empty result still shows its filter, its columns and why it is empty.
        QCOMPARE(text.contains(QLatin1String("Nenhum registro atende ao filtro.")), masterRows == 0);
        // An empty master still prints the filter heading, the column titles and a single page.
        if (masterRows == 0) {
            for (const char* expected : { "Filtro dos Dados", "CLIENTE igual a 'ninguém' -", "VENDA",
                     "VALOR TOTAL", "Página 1 de 1" })
                QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        }
    }

    // "Gráfico dos totais" on every family: off in a catalogue made before its
    // table, kept once set (the table made then), drawn after the grand total
    // with the customers' sums, overridden by a run; a report whose fields
    // give no chart says so on paper.
    void totalsChartOption_data() { Test::addFamilyRows(); }
    // Dropping the options table gives a catalogue made before that table existed. Reading the
    // option then has to answer off.
    void totalsChartOption()
    {
        QFETCH(QString, family);
        m_connection = Test::openConnection(family);
        Test::useForWizard(*m_connection);
        buildDemoDatabase(*m_connection);
        Test::dropTables(*m_connection, { reportOptionsTableName() });
        const CatalogueReport target = findCatalogueReport(QStringLiteral("Vendas por Cliente"));
        ReportOptions options(*m_connection, target.id);
        QVERIFY(!options.totalsChart());
        const QString title = QStringLiteral("VALOR TOTAL por CLIENTE");
        TfrxReport report;
        // chart empty means the run uses the stored option; true or false overrides it for that
        // run only.
        const auto run = [&](std::optional<bool> chart, const CatalogueReport& which) {
            runCatalogueReportToPdf(report, which, {}, QStringLiteral("Modelo1.fr3"), 0,
                QStringLiteral("relatorio.pdf"), {}, chart);
            return Test::pdfText(QStringLiteral("relatorio.pdf"));
        };
        // The option is stored as off and not overridden, so no chart title is printed.
        QVERIFY(!run({}, target).contains(title));

        // A fresh ReportOptions reads true back, which shows the value was stored. A report id 100
        // higher still reads false.
        options.setTotalsChart(true);
        QVERIFY(ReportOptions(*m_connection, target.id).totalsChart());
        QVERIFY(!ReportOptions(*m_connection, target.id + 100).totalsChart()); // per report
        const QString charted = run({}, target);
        QVERIFY2(charted.contains(title), qPrintable(charted.right(2000)));
        // The chart comes after the last "Total geral", that is, after the grand total.
        QVERIFY(charted.indexOf(title) > charted.lastIndexOf(QStringLiteral("Total geral")));
        // The demo has more customers than the chart draws bars. The remainder appears as
        // "Outros".
        QVERIFY(charted.contains(QStringLiteral("Outros"))); // more customers than bars
        // An explicit false hides the chart although the stored option is on.
        QVERIFY(!run(false, target).contains(title));

        options.setTotalsChart(false);
        QVERIFY(!options.totalsChart());
        // An explicit true draws the chart although the stored option is now off.
        QVERIFY(run(true, target).contains(title));
        // Customers by state have no total: the run says why there is no chart,
        // beside the paper (the preview's bar, the command line), not on it.
        const CatalogueRunResult withoutChart
            = runCatalogueReportToPdf(report, findCatalogueReport(QStringLiteral("Lista de Clientes")), {},
                QStringLiteral("Modelo1.fr3"), 0, QStringLiteral("relatorio.pdf"), {}, true);
        // Customers by state have no totalled field. The reason for the missing chart goes to the
        // run's notices and the report's notices, not into the PDF.
        const QString noChart = QStringLiteral("Sem gráfico dos totais em Clientes");
        QVERIFY2(
            withoutChart.notices.join(u'\n').contains(noChart), qPrintable(withoutChart.notices.join(u'\n')));
        QVERIFY(report.notices().join(u'\n').contains(noChart));
        QVERIFY(!Test::pdfText(QStringLiteral("relatorio.pdf")).contains(noChart));
    }

    // The sample store's report on every family: customers grouped by
    // country, their invoices and the invoices' lines. A filter on a detail
    // or a subdetail narrows that level's rows and prints under the filter
    // heading with the data source's name.
    void sampleStoreReport_data() { Test::addFamilyRows(); }
    // The sample store is built on each family. The same three runs are compared across families
    // at the end.
    void sampleStoreReport()
    {
        QFETCH(QString, family);
        m_connection = Test::openWizardCatalogue(family);
        Test::buildSampleStore(*m_connection);
        TfrxReport report;
        const CatalogueReport target = findCatalogueReport(QStringLiteral("Clientes por País"));
        // Runs with the default layout and PDF names, and returns the PDF text.
        const auto run = [&](const QList<FieldFilter>& filters) {
            runCatalogueReportToPdf(report, target, filters);
            return Test::pdfText(QStringLiteral("relatorio.pdf"));
        };
        // Checks that every string in expected is present when has is true, or absent when it is
        // false.
        const auto verifyHas = [](const QString& text, const QStringList& expected, bool has) {
            for (const QString& e : expected)
                QVERIFY2(text.contains(e) == has, qPrintable(e + u'\n' + text));
        };
        const QString all = run({});
        verifyHas(all,
            { QStringLiteral("PAÍS: Brasil"), QStringLiteral("PAÍS: Chile"), QStringLiteral("PAÍS: Portugal"),
                QStringLiteral("Diego Rocha"), QStringLiteral("Graça O'Neill"), QStringLiteral("10/03/2022"),
                QStringLiteral("31/12/2023"), QStringLiteral("13,89"), QStringLiteral("100% Samba") },
            true);
        // Without filters, the "Filtro dos Dados" heading is not printed.
        QVERIFY(!all.contains(QLatin1String("Filtro dos Dados")));

        // Filters are looked up as "data source:field", here the invoices' DATA field.
        FieldFilter year = fieldFilterNamed(QStringLiteral("Faturas:DATA"));
        // "Entre" takes both bounds: invoices dated in 2023 stay, and those dated in 2022 go.
        year.op = QStringLiteral("Entre");
        year.value1 = QStringLiteral("01/01/2023");
        year.value2 = QStringLiteral("31/12/2023");
        const QString of2023 = run({ year });
        verifyHas(of2023,
            { QStringLiteral("Filtro dos Dados"),
                QStringLiteral("Faturas: DATA entre '01/01/2023' & '31/12/2023'"),
                QStringLiteral("01/01/2023"), QStringLiteral("31/12/2023"), QStringLiteral("Fado Tropical") },
            true);
        verifyHas(of2023,
            { QStringLiteral("10/03/2022"), QStringLiteral("31/12/2022"), QStringLiteral("Canção do Mar") },
            false);

        // "%" in a subdetail's filter is the character itself.
        FieldFilter percent = fieldFilterNamed(QStringLiteral("Itens:faixa"));
        // A "%" searched with "Contém" must match only a literal percent sign. Only "100% Samba"
        // is kept.
        percent.op = QStringLiteral("Contém");
        percent.value1 = QStringLiteral("%");
        const QString samba = run({ percent });
        verifyHas(samba, { QStringLiteral("100% Samba"), QStringLiteral("Itens: FAIXA contém '%'") }, true);
        verifyHas(samba, { QStringLiteral("Tico-Tico no Fubá"), QStringLiteral("Fado Tropical") }, false);

        // Every family prints the same from the same rows.
        static QString sqliteText;
        // sqliteText is static, so it is only compared when the SQLite row ran earlier in the same
        // process. Otherwise the comparison is skipped.
        if (family == QLatin1String("sqlite"))
            sqliteText = all + of2023 + samba;
        else if (!sqliteText.isEmpty())
            QCOMPARE(all + of2023 + samba, sqliteText);
    }

    void demoEndToEnd_data() { Test::addFamilyRows(); }
    // Runs both demo reports with filters on each family. It also checks quoting of filter values,
    // and that a detail follows its master with a "-- WHERE" line after its link.
    void demoEndToEnd()
    {
        QFETCH(QString, family);
        m_connection = Test::openConnection(family);
        Test::useForWizard(*m_connection);
        buildDemoDatabase(*m_connection);
        TfrxReport report;
        const CatalogueReport target = findCatalogueReport(QStringLiteral("Vendas por Cliente"));
        // "Vendas por Cliente" runs bands 4 and 5 of the demo catalogue.
        QCOMPARE(target.idList, QStringLiteral("4,5"));
        const int pages = runCatalogueReportToPdf(report, target,
            { { QStringLiteral("cidade"), QStringLiteral("contains"), QStringLiteral("Paulo"), {} },
                { QStringLiteral("DATA"), QStringLiteral("between"), QStringLiteral("01/01/2024"),
                    QStringLiteral("30/06/2024") } })
                              .pages;
        QVERIFY(pages >= 1);
        const QString text = Test::pdfText(QStringLiteral("relatorio.pdf"));
        // Each page prints one "Página " footer, so the count of footers has to equal the page
        // count the run returned.
        QCOMPARE(pages, text.count(QStringLiteral("Página ")));
        for (const char* expected : { "Filtro dos Dados",
                 "CIDADE contém 'Paulo' - DATA entre '01/01/2024' & '30/06/2024' -", "CLIENTE: ", "VENDA",
                 "VALOR TOTAL", "PRODUTO", "PREÇO UNIT.", "Página 1 de", "Total CLIENTE: ", "Total geral" }) {
            QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(QString::fromUtf8(expected)));
        }
        // The regular expressions check that some 2024 date and some amount with a thousands
        // separator and decimal comma were printed.
        QVERIFY(QRegularExpression(QStringLiteral("\\d{2}/\\d{2}/2024")).match(text).hasMatch());
        QVERIFY(QRegularExpression(QStringLiteral("\\d\\.\\d{3},\\d{2}")).match(text).hasMatch());

        // A quote is a character of the value; a backslash and a comment mark
        // inside a value never change what the query does.
        runCatalogueReportToPdf(report, target,
            { { QStringLiteral("cliente"), QStringLiteral("="), QStringLiteral("Nícolas O'Brien"), {} } });
        // Every customer heading printed must be O'Brien. The quote is compared as part of the
        // value.
        const QString brien = Test::pdfText(QStringLiteral("relatorio.pdf"));
        QCOMPARE(brien.count(QStringLiteral("CLIENTE: ")),
            brien.count(QStringLiteral("CLIENTE: Nícolas O'Brien")));
        QVERIFY(brien.contains(QStringLiteral("CLIENTE: Nícolas O'Brien")));
        // The value, with a backslash, a quote, "OR 1=1" and a comment mark, is compared as one
        // string. No customer has that name, so no customer heading prints.
        runCatalogueReportToPdf(report, target,
            { { QStringLiteral("cliente"), QStringLiteral("="), QStringLiteral("x\\' OR 1=1 -- "), {} } });
        QVERIFY(!Test::pdfText(QStringLiteral("relatorio.pdf")).contains(QLatin1String("CLIENTE: ")));

        // The second demo report: customers grouped by state.
        runCatalogueReportToPdf(report, findCatalogueReport(QStringLiteral("Lista de Clientes")),
            { { QStringLiteral("uf"), QStringLiteral("Igual A"), QStringLiteral("SP"), {} } });
        // The state filter keeps SP and removes RJ. The customer list's column titles still print.
        const QString clientes = Test::pdfText(QStringLiteral("relatorio.pdf"));
        QVERIFY(clientes.contains(QLatin1String("UF: SP")));
        QVERIFY(!clientes.contains(QLatin1String("UF: RJ")));
        QVERIFY(clientes.contains(QStringLiteral("CÓDIGO")));

        // A detail whose SELECT keeps the filter marker after its link (as
        // "Gerar SQL" writes it, with the link line typed above) still follows
        // its master: the same lines print.
        {
            // Appends "-- WHERE" after ":id_venda" in each repository entry that uses it and saves
            // the entry.
            TitledItems entries;
            const auto repositoryEntries = ReportWizard().QelvoRepoSQL();
            IQelvoRepoSQL& repository = *repositoryEntries;
            repository.ListarTodos(entries);
            bool changed = false;
            for (const TitledItem& entry : entries) {
                QString sql = repository.GetSQL(entry.id);
                if (!sql.contains(QLatin1String(":id_venda")))
                    continue;
                sql.replace(QLatin1String(":id_venda"), QStringLiteral(":id_venda\r\n-- WHERE"));
                repository.Salvar(entry.id, entry.text, sql);
                changed = true;
            }
            // At least one entry must have changed, or the run below would prove nothing.
            QVERIFY(changed);
        }
        runCatalogueReportToPdf(report, target,
            { { QStringLiteral("cidade"), QStringLiteral("contains"), QStringLiteral("Paulo"), {} },
                { QStringLiteral("DATA"), QStringLiteral("between"), QStringLiteral("01/01/2024"),
                    QStringLiteral("30/06/2024") } });
        // The same filters give the same PDF text as the first run, so the detail still follows
        // its master.
        QCOMPARE(Test::pdfText(QStringLiteral("relatorio.pdf")), text);

        // Every family prints the same reports from the same data.
        static QString sqliteText;
        // As in sampleStoreReport, the comparison runs only when SQLite ran first in this process.
        if (family == QLatin1String("sqlite"))
            sqliteText = text + clientes;
        else if (!sqliteText.isEmpty())
            QCOMPARE(text + clientes, sqliteText);
    }
};

// Qt Test entry point. It runs every private slot, and each data row of the _data slots, against
// one tst_ReportRun.
QTEST_MAIN(tst_ReportRun)
#include "tst_reportrun.moc"
