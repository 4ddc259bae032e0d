// A detail's totals on paper and in the spreadsheet: each master row's own
// line, rolled up into the master's group totals and grand total, and the
// masters a detail's filter leaves without rows, on every family. Every
// figure is checked against SQL over the same rows.
#include "db/DataSet.h"
#include "export/ReportExport.h"
#include "report/TfrxReport.h"
#include "support/GoldenFile.h"
#include "support/PdfText.h"
#include "support/SampleStore.h"
#include "support/TestDatabases.h"
#include "support/WizardTesting.h"
#include "wizard/gateway/QelvoDatabase.h"
#include "wizard/run/CatalogueReportRun.h"
#include "wizard/state/QelvoReportWizard.h"

#include <QFile>
#include <QLocale>
#include <QtTest>

#include <optional>

using namespace Qelvo;

namespace {

/** A sum as the report prints values: 1.234,56. */
QString printed(double value)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(value, 'f', 2);
}

FieldFilter invoicesOf2023()
{
    FieldFilter year = fieldFilterNamed(QStringLiteral("Faturas:DATA"));
    year.op = QStringLiteral("Entre");
    year.value1 = QStringLiteral("01/01/2023");
    year.value2 = QStringLiteral("31/12/2023");
    return year;
}

/** The lines of \a text that start (after blanks) with \a start. */
QStringList linesStarting(const QString& text, const QString& start)
{
    QStringList lines;
    for (const QString& line : text.split(u'\n'))
        if (line.trimmed().startsWith(start))
            lines << line.simplified();
    return lines;
}

} // namespace

class tst_DetailTotals : public QObject
{
    Q_OBJECT

private:
    std::optional<Test::WizardScope> m_scope;
    std::unique_ptr<Connection> m_connection;
    TfrxReport m_report;
    CatalogueReport m_target;

    void prepare(const QString& family)
    {
        m_connection = Test::openWizardCatalogue(family);
        Test::buildSampleStore(*m_connection);
        m_target = findCatalogueReport(QStringLiteral("Clientes por País"));
    }

    QString run(const QList<FieldFilter>& filters, std::optional<bool> showEmpty = {})
    {
        runCatalogueReportToPdf(m_report, m_target, filters, QStringLiteral("Modelo1.fr3"), 0,
            QStringLiteral("relatorio.pdf"), {}, {}, showEmpty);
        return Test::pdfText(QStringLiteral("relatorio.pdf"));
    }

    /** SUM(i.total) of the 2023 invoices per \a groupBy, in the report's order. */
    QList<QPair<QString, double>> sums2023(const QString& groupBy)
    {
        auto query = ReportWizard().QelvoDatabase().CreateQuery(
            QStringLiteral("SELECT %1 AS grp, SUM(i.total) AS soma FROM qt_store_customers c "
                           "JOIN qt_store_invoices i ON i.customer_id = c.id "
                           "WHERE i.invoice_date >= '2023-01-01' AND i.invoice_date < '2024-01-01' "
                           "GROUP BY %1 ORDER BY %1")
                .arg(groupBy),
            false, true);
        QList<QPair<QString, double>> sums;
        for (query->first(); !query->eof(); query->next())
            sums.append(qMakePair(query->field(0).asString(), query->value(1).toDouble()));
        return sums;
    }

private slots:
    void init() { m_scope.emplace(Test::brazilianLocale()); }
    void cleanup()
    {
        m_scope.reset();
        m_connection.reset();
    }

    // "Customers with their invoices of 2023, totalled per customer, per
    // country and overall, only those who bought": every figure equals SQL.
    void totalsRollUp_data() { Test::addFamilyRows(); }
    void totalsRollUp()
    {
        QFETCH(QString, family);
        prepare(family);
        const QString text = run({ invoicesOf2023() });

        // Only customers who bought in 2023, with each country that has one.
        for (const char* name : { "Ana Souza", "Carla Dias", "Eduarda Faria", "Isidora Araya" })
            QVERIFY2(
                text.contains(QString::fromUtf8(name)), qPrintable(QString::fromUtf8(name) + u'\n' + text));
        for (const char* name : { "Bruno Lima", "Diego Rocha", "Filipe Gonçalves", "Graça O'Neill" })
            QVERIFY2(!text.contains(QString::fromUtf8(name)), name);

        // A line per customer, in the report's order (country, then name).
        const QStringList invoiceTotals = linesStarting(text, QStringLiteral("Total Faturas:"));
        QCOMPARE(invoiceTotals.size(), 4);
        const QList<QPair<QString, double>> perName = sums2023(QStringLiteral("c.name"));
        QHash<QString, double> byName;
        for (const auto& [name, sum] : perName)
            byName.insert(name, sum);
        const QStringList order { QStringLiteral("Ana Souza"), QStringLiteral("Carla Dias"),
            QStringLiteral("Isidora Araya"), QStringLiteral("Eduarda Faria") };
        for (int i = 0; i < order.size(); ++i)
            QVERIFY2(invoiceTotals.at(i).endsWith(printed(byName.value(order.at(i)))),
                qPrintable(invoiceTotals.at(i) + u' ' + printed(byName.value(order.at(i)))));

        // The country totals and the grand total take the invoices and their lines.
        double grand = 0;
        for (const auto& [country, sum] : sums2023(QStringLiteral("c.country"))) {
            const QStringList lines = linesStarting(text, QStringLiteral("Total PAÍS: ") + country);
            QCOMPARE(lines.size(), 1);
            QCOMPARE(
                lines.first(), QStringLiteral("Total PAÍS: %1 TOTAL %2 VALOR %2").arg(country, printed(sum)));
            grand += sum;
        }
        const QStringList grandLines = linesStarting(text, QStringLiteral("Total geral"));
        QCOMPARE(
            grandLines, QStringList { QStringLiteral("Total geral TOTAL %1 VALOR %1").arg(printed(grand)) });

        // The spreadsheet carries the same totals.
        const ReportSheets sheets = exportCatalogueReport(
            m_target, { invoicesOf2023() }, SheetFormat::Csv, QStringLiteral("clientes.csv"), 0);
        QCOMPARE(sheets.sheets.size(), 1);
        const SheetRow& last = sheets.sheets.first().rows.last();
        QCOMPARE(last.kind, SheetRowKind::GrandTotal);
        QCOMPARE(last.cells.first().value.toString(), QStringLiteral("Total geral"));
        // NOME's place, then each detail total's title and sum.
        QCOMPARE(last.cells.size(), 5);
        QCOMPARE(last.cells.at(1).value.toString(), QStringLiteral("TOTAL"));
        QCOMPARE(last.cells.at(2).value.toDouble(), grand);
        QCOMPARE(last.cells.at(3).value.toString(), QStringLiteral("VALOR"));
        QCOMPARE(last.cells.at(4).value.toDouble(), grand);
    }

    // "Mostrar masters sem detalhes": the customers without invoices of 2023
    // print, and the totals stay the same.
    void emptyMastersShown_data() { Test::addFamilyRows(); }
    void emptyMastersShown()
    {
        QFETCH(QString, family);
        prepare(family);
        const QString hidden = run({ invoicesOf2023() });
        const QString shown = run({ invoicesOf2023() }, true);
        for (const char* name : { "Bruno Lima", "Diego Rocha", "Filipe Gonçalves", "Graça O'Neill" })
            QVERIFY2(shown.contains(QString::fromUtf8(name)), name);
        QCOMPARE(linesStarting(shown, QStringLiteral("Total geral")),
            linesStarting(hidden, QStringLiteral("Total geral")));
        QCOMPARE(linesStarting(shown, QStringLiteral("Total Faturas:")).size(), 4);

        // Without a filter on a detail nothing is left out.
        const QString all = run({});
        QVERIFY(all.contains(QStringLiteral("Diego Rocha")));
    }

    // Every customer left out: the reader sees the filter and why the report is empty.
    void everyMasterLeftOut_data() { Test::addFamilyRows(); }
    void everyMasterLeftOut()
    {
        QFETCH(QString, family);
        prepare(family);
        FieldFilter later = fieldFilterNamed(QStringLiteral("Faturas:DATA"));
        later.op = QStringLiteral("Maior que");
        later.value1 = QStringLiteral("31/12/2030");
        const QString text = run({ later });
        QVERIFY2(text.contains(QStringLiteral("Nenhum registro atende ao filtro.")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Faturas: DATA maior que '31/12/2030'")));
        QVERIFY(!text.contains(QStringLiteral("Ana Souza")));
        QVERIFY(!text.contains(QStringLiteral("Total geral")));
    }

    // The generated layout: the detail's line and its totals rolled up into the master's.
    void layoutGolden()
    {
        prepare(QStringLiteral("sqlite"));
        run({ invoicesOf2023() });
        QFile layout(TQelvoFastReport::generatedLayoutFile());
        QVERIFY(layout.open(QIODevice::ReadOnly));
        QELVO_VERIFY_GOLDEN(
            QStringLiteral("wizard/golden/layout_detail_totals.fr3"), QString::fromUtf8(layout.readAll()));
    }
};

QTEST_MAIN(tst_DetailTotals)
#include "tst_detailtotals.moc"
