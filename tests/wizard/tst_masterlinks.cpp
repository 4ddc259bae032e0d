// How details and subdetails follow the data source above them in a report
// run and in the spreadsheet export, on every database family: every
// :parameter binds from the row above by column name, and one that nothing
// can fill stops the run before anything is written, naming it.
#include "core/Errors.h"
#include "db/DataSet.h"
#include "db/SqlLiteral.h"
#include "export/ReportExport.h"
#include "report/TfrxReport.h"
#include "support/PdfText.h"
#include "support/TestDatabases.h"
#include "support/WizardTesting.h"
#include "wizard/gateway/QelvoDatabase.h"
#include "wizard/run/CatalogueReportRun.h"
#include "wizard/state/QelvoReportWizard.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <optional>

using namespace Qelvo;

namespace {

// What each data source prints is a code no other text of the report holds.
const QRegularExpression kCode(QStringLiteral("\\b(FAT|LIN)-\\d\\d\\b"));

const QString kDetailStart = QStringLiteral("SELECT\r\n  f.InvoiceId,\r\n  f.CustomerId,\r\n  f.Country,\r\n"
                                            "  f.InvoiceDate,\r\n  f.loja,\r\n  f.descricao\r\n"
                                            "FROM qt_ml_faturas f\r\n");
const QString kSubdetailLink
    = QStringLiteral("WHERE l.InvoiceId = :InvoiceId AND l.CustomerId = :CustomerId");

} // namespace

class tst_MasterLinks : public QObject
{
    Q_OBJECT

    std::unique_ptr<Connection> m_connection;
    std::optional<Test::WizardScope> m_scope;

    IQelvoDatabase& db() { return ReportWizard().QelvoDatabase(); }
    void exec(const QString& sql) { db().ExecSQL(sql); }
    TServerKind kind() const { return m_connection->serverKind(); }

    void setCommand(int idReposql, const QString& sql)
    {
        exec(QStringLiteral("UPDATE qelvo_reposql SET comando = %1 WHERE id_reposql = %2")
                 .arg(quotedLiteral(sql, kind()), QString::number(idReposql)));
    }

    /**
     * Report 1 "Faturas por cliente": master 2 "Clientes" (entry 1), its
     * detail 3 "Faturas" (entry 2, linked by \a detailWhere) and the
     * subdetail 4 "Linhas" (entry 3, linked by invoice and customer). Names
     * in mixed case: PostgreSQL answers them in lower case, Firebird in upper.
     */
    void catalogue(const QString& family, const QString& detailWhere)
    {
        m_connection = Test::openWizardCatalogue(family);
        Test::dropTables(*m_connection,
            { QStringLiteral("qt_ml_linhas"), QStringLiteral("qt_ml_faturas"),
                QStringLiteral("qt_ml_clientes") });
        exec(QStringLiteral("CREATE TABLE qt_ml_clientes (CustomerId INTEGER NOT NULL PRIMARY KEY, nome "
                            "VARCHAR(20), Country VARCHAR(20), DataIni DATE, loja INTEGER)"));
        exec(QStringLiteral(
            "CREATE TABLE qt_ml_faturas (InvoiceId INTEGER NOT NULL PRIMARY KEY, CustomerId "
            "INTEGER, Country VARCHAR(20), InvoiceDate DATE, loja INTEGER, descricao VARCHAR(20))"));
        exec(QStringLiteral(
            "CREATE TABLE qt_ml_linhas (LineId INTEGER NOT NULL PRIMARY KEY, InvoiceId INTEGER, "
            "CustomerId INTEGER, produto VARCHAR(20))"));
        for (const char* row :
            { "(1, 'Ana', 'Brasil', '2024-01-01', 1)", "(2, 'Bia', 'Chile', '2024-06-01', 2)",
                "(3, 'Caio', 'Brasil', '2024-03-01', 1)", "(4, 'Davi', 'Peru', '2024-01-01', 2)" })
            exec(QStringLiteral("INSERT INTO qt_ml_clientes VALUES ") + QLatin1String(row));
        // Each invoice misses some customer's link by one column: date, country or store.
        for (const char* row :
            { "(1, 1, 'Brasil', '2023-12-31', 1, 'FAT-01')", "(2, 1, 'Brasil', '2024-01-01', 1, 'FAT-02')",
                "(3, 1, 'Chile', '2024-02-01', 2, 'FAT-03')", "(4, 2, 'Chile', '2024-07-01', 1, 'FAT-04')",
                "(5, 2, 'Chile', '2024-05-01', 2, 'FAT-05')", "(6, 3, 'Brasil', '2024-03-02', 1, 'FAT-06')",
                "(7, 3, 'Brasil', '2024-04-01', 2, 'FAT-07')", "(8, 2, 'Chile', '2024-08-01', 2, 'FAT-08')" })
            exec(QStringLiteral("INSERT INTO qt_ml_faturas VALUES ") + QLatin1String(row));
        for (const char* row : { "(1, 2, 1, 'LIN-01')", "(2, 2, 2, 'LIN-02')", "(3, 4, 2, 'LIN-03')",
                 "(4, 6, 3, 'LIN-04')", "(5, 6, 3, 'LIN-05')", "(6, 1, 1, 'LIN-06')", "(7, 8, 2, 'LIN-07')" })
            exec(QStringLiteral("INSERT INTO qt_ml_linhas VALUES ") + QLatin1String(row));

        for (const char* title : { "clientes", "faturas", "linhas" })
            exec(QStringLiteral("INSERT INTO qelvo_reposql (titulo, comando) VALUES ('%1', '')")
                     .arg(QLatin1String(title)));
        setCommand(1,
            QStringLiteral(
                "SELECT\r\n  c.CustomerId,\r\n  c.nome,\r\n  c.Country,\r\n  c.DataIni,\r\n  c.loja\r\n"
                "FROM qt_ml_clientes c\r\n-- WHERE\r\n-- ORDER BY"));
        setCommand(2, kDetailStart + detailWhere + QStringLiteral("\r\n-- ORDER BY"));
        setCommand(3,
            QStringLiteral("SELECT\r\n  l.LineId,\r\n  l.produto\r\nFROM qt_ml_linhas l\r\n") + kSubdetailLink
                + QStringLiteral("\r\n-- ORDER BY"));
        exec(QStringLiteral("INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai) VALUES "
                            "('Faturas por cliente', 'relatorio', 0)"));
        for (const char* row : { "('Clientes', '1-master', 1, 1)", "('Faturas', '2-detail', 2, 2)",
                 "('Linhas', '3-subdetail', 3, 3)" })
            exec(QStringLiteral(
                     "INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai, id_reposql) VALUES ")
                + QLatin1String(row));
        const auto field
            = [&](int id, const char* column, const char* type, int position, const char* order) {
                  const QString name = QString::fromLatin1(column).section(u'.', 1);
                  exec(QStringLiteral(
                      "INSERT INTO qelvo_fields (id_report, field, field_name, field_title, field_type, "
                      "field_filtro, tamanho, posicao, ordenar, agrupar, totalizar) VALUES (%1, '%2', "
                      "'%3', '%4', '%5', 'N', '3', %6, '%7', 'N', 'N')")
                           .arg(QString::number(id), QLatin1String(column), name, name.toUpper(),
                               QLatin1String(type), QString::number(position), QLatin1String(order)));
              };
        field(2, "c.CustomerId", "NUMERO", 1, "A");
        field(2, "c.nome", "TEXTO", 2, "N");
        field(3, "f.descricao", "TEXTO", 1, "A");
        field(4, "l.produto", "TEXTO", 1, "A");
    }

    /**
     * The codes the report must print, in its order, as one query over the
     * same tables gives them: each customer's invoices that \a join admits
     * (its link written as a join condition), each followed by its lines.
     */
    QStringList expectedCodes(const QString& join)
    {
        auto rows = db().CreateQuery(
            QStringLiteral("SELECT f.descricao, l.produto FROM qt_ml_clientes c JOIN qt_ml_faturas f ON ")
                + join
                + QStringLiteral(" LEFT JOIN qt_ml_linhas l ON l.InvoiceId = f.InvoiceId AND l.CustomerId = "
                                 "f.CustomerId ORDER BY c.CustomerId, f.descricao, l.produto"),
            false, true);
        QStringList codes;
        QString previous;
        for (rows->first(); !rows->eof(); rows->next()) {
            const QString invoice = rows->field(0).asString();
            if (invoice != previous)
                codes << invoice;
            previous = invoice;
            if (!rows->field(1).isNull())
                codes << rows->field(1).asString();
        }
        return codes;
    }

    static QStringList codesIn(const QString& text)
    {
        QStringList codes;
        for (auto it = kCode.globalMatch(text); it.hasNext();)
            codes << it.next().captured(0);
        return codes;
    }

    static QStringList codesIn(const ReportSheets& exported)
    {
        QStringList codes;
        for (const Sheet& sheet : exported.sheets) {
            for (const SheetRow& row : sheet.rows) {
                if (row.kind != SheetRowKind::Data)
                    continue;
                for (const SheetCell& cell : row.cells)
                    codes << codesIn(cell.value.toString());
            }
        }
        return codes;
    }

    /** Runs the report to relatorio.pdf and to dados.csv; both must hold \a expected, in order. */
    void verifyRunAndExport(const QStringList& expected)
    {
        const CatalogueReport target = findCatalogueReport(QStringLiteral("Faturas por cliente"));
        TfrxReport report;
        runCatalogueReportToPdf(report, target, {}, QStringLiteral("Modelo1.fr3"), 0);
        const QString text = Test::pdfText(QStringLiteral("relatorio.pdf"));
        QCOMPARE(codesIn(text), expected);
        const ReportSheets exported
            = exportCatalogueReport(target, {}, SheetFormat::Csv, QStringLiteral("dados.csv"), 0);
        QCOMPARE(codesIn(exported), expected);
    }

    /** Both ways of running the report refuse with the same message, and neither writes its file. */
    QString refusalOfRunAndExport()
    {
        const CatalogueReport target = findCatalogueReport(QStringLiteral("Faturas por cliente"));
        QFile::remove(QStringLiteral("relatorio.pdf"));
        QFile::remove(QStringLiteral("dados.xlsx"));
        QString runMessage;
        try {
            TfrxReport report;
            runCatalogueReportToPdf(report, target, {}, QStringLiteral("Modelo1.fr3"), 0);
        } catch (const ConversionError& e) {
            runMessage = e.message();
        }
        QString exportMessage;
        try {
            exportCatalogueReport(target, {}, SheetFormat::Xlsx, QStringLiteral("dados.xlsx"), 0);
        } catch (const ConversionError& e) {
            exportMessage = e.message();
        }
        if (runMessage != exportMessage)
            qWarning("run: %s\nexport: %s", qPrintable(runMessage), qPrintable(exportMessage));
        if (QFile::exists(QStringLiteral("relatorio.pdf")) || QFile::exists(QStringLiteral("dados.xlsx")))
            return QStringLiteral("a file was written");
        return runMessage == exportMessage ? runMessage : QString();
    }

private Q_SLOTS:
    void init() { m_scope.emplace(Test::brazilianLocale()); }
    void cleanup()
    {
        m_scope.reset();
        m_connection.reset();
    }

    // Links of one, two and three parameters, on one line or several, with
    // "=" or another comparison, in the columns' letter case or not: the
    // report and the export print exactly the rows the same link gives as a join.
    void linksGiveTheRowsSqlGives_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("join");
        const struct
        {
            const char* name;
            const char* where;
            const char* join;
        } links[] = {
            { "one", "WHERE f.CustomerId = :CustomerId", "f.CustomerId = c.CustomerId" },
            { "two, a date", "WHERE f.CustomerId = :CustomerId AND f.InvoiceDate >= :DataIni",
                "f.CustomerId = c.CustomerId AND f.InvoiceDate >= c.DataIni" },
            { "two, a text on its own line", "WHERE f.CustomerId = :CustomerId\r\n  AND f.Country = :Country",
                "f.CustomerId = c.CustomerId AND f.Country = c.Country" },
            { "three", "WHERE f.CustomerId = :CustomerId AND f.Country = :Country AND f.loja = :loja",
                "f.CustomerId = c.CustomerId AND f.Country = c.Country AND f.loja = c.loja" },
            { "another letter case", "WHERE f.CustomerId = :customerid AND f.InvoiceDate >= :DATAINI",
                "f.CustomerId = c.CustomerId AND f.InvoiceDate >= c.DataIni" },
        };
        for (const QString& family : Test::families()) {
            for (const auto& link : links)
                QTest::newRow(qPrintable(family + u'/' + QLatin1String(link.name)))
                    << family << QString::fromLatin1(link.where) << QString::fromLatin1(link.join);
        }
    }
    void linksGiveTheRowsSqlGives()
    {
        QFETCH(QString, family);
        QFETCH(QString, where);
        QFETCH(QString, join);
        catalogue(family, where);
        const QStringList expected = expectedCodes(join);
        // Rows on both levels: a detail printed empty would pass unnoticed otherwise.
        QVERIFY2(expected.contains(QStringLiteral("FAT-02")) && expected.contains(QStringLiteral("LIN-01")),
            qPrintable(expected.join(u' ')));
        verifyRunAndExport(expected);
    }

    // A parameter nothing can fill refuses the run before anything is
    // written, naming the data source that uses it, the parameter and the
    // data source above; the report run and the export say the same.
    void unknownParameterRefused_data() { Test::addFamilyRows(); }
    void unknownParameterRefused()
    {
        QFETCH(QString, family);
        catalogue(family, QStringLiteral("WHERE f.CustomerId = :CustomerId AND f.InvoiceDate >= :DataFim"));
        QCOMPARE(refusalOfRunAndExport(),
            QStringLiteral(
                "A fonte de dados \"Faturas\" usa o parâmetro \":DataFim\", mas \"Clientes\", a fonte "
                "acima dela, não tem coluna com esse nome. Cada parâmetro recebe o valor da coluna de "
                "mesmo nome da fonte acima: corrija o SQL no Repositório SQL."));

        // A subdetail binds from the detail, not from the master: the master's column is out of its reach.
        setCommand(2, kDetailStart + QStringLiteral("WHERE f.CustomerId = :CustomerId\r\n-- ORDER BY"));
        setCommand(3,
            QStringLiteral("SELECT\r\n  l.produto\r\nFROM qt_ml_linhas l\r\n") + kSubdetailLink
                + QStringLiteral(" AND l.produto <> :nome\r\n-- ORDER BY"));
        QCOMPARE(refusalOfRunAndExport(),
            QStringLiteral(
                "A fonte de dados \"Linhas\" usa o parâmetro \":nome\", mas \"Faturas\", a fonte acima "
                "dela, não tem coluna com esse nome. Cada parâmetro recebe o valor da coluna de mesmo "
                "nome da fonte acima: corrija o SQL no Repositório SQL."));

        // A master has nothing above it to fill a parameter.
        setCommand(3,
            QStringLiteral("SELECT\r\n  l.produto\r\nFROM qt_ml_linhas l\r\n") + kSubdetailLink
                + QStringLiteral("\r\n-- ORDER BY"));
        setCommand(1,
            QStringLiteral("SELECT\r\n  c.CustomerId,\r\n  c.nome\r\nFROM qt_ml_clientes c\r\nWHERE c.loja = "
                           ":loja\r\n-- WHERE\r\n-- ORDER BY"));
        const QString master = refusalOfRunAndExport();
        QVERIFY2(master.startsWith(
                     QStringLiteral("A fonte de dados \"Clientes\" usa o parâmetro \":loja\", mas não "
                                    "há fonte de dados acima dela")),
            qPrintable(master));
    }
};

QTEST_MAIN(tst_MasterLinks)
#include "tst_masterlinks.moc"
