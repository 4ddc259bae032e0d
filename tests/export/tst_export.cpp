// Spreadsheet export of a run's data: the XLSX read back by a spreadsheet
// reader (openpyxl) and compared with the database on every family, and the
// CSV's quoting and layout in both dialects, read back by Python's csv reader.
#include "core/Errors.h"
#include "core/Language.h"
#include "core/SafeFile.h"
#include "db/DataSet.h"
#include "export/ReportExport.h"
#include "export/SheetFiles.h"
#include "report/TfrxReport.h"
#include "support/PdfText.h"
#include "support/TestDatabases.h"
#include "support/WizardTesting.h"
#include "wizard/catalogue/DemoDatabase.h"
#include "wizard/gateway/QelvoDatabase.h"
#include "wizard/run/CatalogueReportRun.h"
#include "wizard/state/QelvoReportWizard.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <optional>

using namespace Qelvo;

namespace {

/** The workbook as openpyxl reads it (tests/export/xlsx_cells.py). */
QJsonObject readWorkbook(const QString& path)
{
    // Starts the helper script and parses its standard output as one JSON object. The tests below
    // read these keys from it: sheets, with name, frozen, rows, widths and charts, and each row
    // with row, level and cells. If the script does not finish within 60 seconds or exits with a
    // non-zero code, qFatal aborts the whole test run and shows the script's stderr, rather than
    // failing one test.
    QProcess reader;
    // Debian's python3-openpyxl serves the system interpreter, not one a user put first on PATH.
    const QString python = QFile::exists(QStringLiteral("/usr/bin/python3"))
        ? QStringLiteral("/usr/bin/python3")
        : QStringLiteral("python3");
    // The script path is fixed at compile time from QELVO_TEST_SOURCE_DIR, so it is read from the
    // source tree. The workbook path is relative and resolves in the scratch directory that init
    // entered.
    reader.start(python, { QStringLiteral(QELVO_TEST_SOURCE_DIR "/tests/export/xlsx_cells.py"), path });
    // waitForFinished also returns false when the process never started, so a missing interpreter
    // ends here as well.
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        qFatal("xlsx_cells.py failed: %s", reader.readAllStandardError().constData());
    // Output that is not a JSON object gives a null document, and object() then gives an empty
    // object. Lookups on it return empty values instead of crashing.
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}

/** The CSV file's rows as Python's csv reader splits them at \a separator (tests/export/csv_cells.py). */
QList<QStringList> readCsv(const QString& path, const QString& separator)
{
    // Uses the same choice of interpreter as readWorkbook. The separator is passed to the script
    // so that it splits fields the way the dialect under test wrote them.
    QProcess reader;
    const QString python = QFile::exists(QStringLiteral("/usr/bin/python3"))
        ? QStringLiteral("/usr/bin/python3")
        : QStringLiteral("python3");
    reader.start(
        python, { QStringLiteral(QELVO_TEST_SOURCE_DIR "/tests/export/csv_cells.py"), path, separator });
    // As in readWorkbook, a timeout, a failed start or a non-zero exit aborts the whole run.
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        qFatal("csv_cells.py failed: %s", reader.readAllStandardError().constData());
    // The script's output is an array of rows, each an array of strings. A line read back as an
    // empty array becomes an empty QStringList, which csvDialectsReadBack expects for the blank
    // line between sheets.
    QList<QStringList> rows;
    for (const QJsonValue& row : QJsonDocument::fromJson(reader.readAllStandardOutput()).array()) {
        QStringList fields;
        // QJsonValue::toString gives an empty string for any value that is not a string.
        for (const QJsonValue& field : row.toArray())
            fields << field.toString();
        rows << fields;
    }
    return rows;
}

/** A sheet row's cells by column number (1 = A). */
QHash<int, QJsonObject> cellsOf(const QJsonObject& row)
{
    // The keys are the column numbers the script reports. A column missing from the row is missing
    // from the hash, so value(n) on it gives an empty QJsonObject whose "value" reads as an empty
    // string or 0. The item-row check relies on this when it asserts that column 1 is absent.
    QHash<int, QJsonObject> cells;
    for (const QJsonValue& cell : row.value(QStringLiteral("cells")).toArray())
        cells.insert(cell.toObject().value(QStringLiteral("col")).toInt(), cell.toObject());
    return cells;
}

// Turns a database date into yyyy-MM-dd so it matches the date text the workbook reader gives. A
// QDate or QDateTime is formatted as ISO. Anything else is taken as text and cut to 10 characters,
// so "2024-03-04 00:00:00" becomes "2024-03-04".
QString dateText(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(Qt::ISODate);
    // Only the date part is used, so a timestamp at any hour gives the same day.
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date().toString(Qt::ISODate);
    return value.toString().left(10);
}

// Allows half a cent of difference, because the money sums here are built by adding doubles. For
// example, 0.1 + 0.2 gives 0.30000000000000004, which still matches 0.3.
bool near(double a, double b)
{
    return std::abs(a - b) < 0.005;
}

/**
 * The fields of data source 2 over a table of sales (alias \a alias): grouped
 * by customer, the id shown, the amount totalled (the chart of totals' case).
 */
void addSalesFields(IQelvoDatabase& db, const char* alias)
{
    // Each string is the tail of a VALUES list, in the column order field_name, field_title,
    // field_type, field_filtro, tamanho, posicao, ordenar, agrupar, totalizar. cliente has 'A' in
    // ordenar and 'S' in agrupar. id has 'A' in ordenar. valor has 'S' in totalizar.
    const char* const rows[] = { "'cliente', 'CLIENTE', 'TEXTO', 'N', 3, 1, 'A', 'S', 'N'",
        "'id', 'ID', 'NUMERO', 'N', 2, 2, 'A', 'N', 'N'",
        "'valor', 'VALOR', 'VALOR', 'N', 3, 3, 'N', 'N', 'S'" };
    for (const char* row : rows) {
        const QString values = QString::fromLatin1(row);
        // Splitting at the apostrophe and taking section 1 gives the text between the first two
        // quotes, which is the field_name (for example "cliente"). It fills the part after the
        // alias dot in the field column.
        const QString name = values.section(u'\'', 1, 1);
        // The row text is pasted whole into the VALUES list, and id_report is fixed at 2. The
        // report with id 2 must therefore be the one whose fields these are, as both callers
        // arrange by inserting reports 1 and 2 first.
        db.ExecSQL(QStringLiteral(
            "INSERT INTO qelvo_fields (id_report, field, field_name, field_title, field_type, "
            "field_filtro, tamanho, posicao, ordenar, agrupar, totalizar) VALUES (2, '%1.%2', %3)")
                       .arg(QLatin1String(alias), name, values));
    }
}

/** A sheet as lines "level kind: cell | cell", numbers and dates as the report prints them. */
QStringList dumpOf(const Sheet& sheet)
{
    // This array is indexed by int(row.kind), so its order must follow the order of SheetRowKind's
    // enumerators.
    static const char* const kinds[] = { "title", "filter", "titles", "group", "data", "subtotal", "total" };
    QStringList lines;
    for (const SheetRow& row : sheet.rows) {
        QStringList cells;
        for (const SheetCell& cell : row.cells) {
            // Dates are printed as dd/MM/yyyy. Doubles get 0 decimals when the cell's format is
            // Integer and 2 otherwise, with no group separator, so 1234.56 prints "1234.56" and an
            // Integer 7.0 prints "7". Every other value goes through QVariant::toString, so an
            // empty QVariant prints as an empty cell, as in "Total CLIENTE: … |  | 1244.56".
            if (cell.value.typeId() == QMetaType::QDate)
                cells << cell.value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
            else if (cell.value.typeId() == QMetaType::Double)
                cells << QString::number(
                    cell.value.toDouble(), 'f', cell.format == CellFormat::Integer ? 0 : 2);
            else
                cells << cell.value.toString();
        }
        // Each line is "level kind: cells joined by ' | '", for example "1 subtotal: Total GRUPO:
        // Papel | 3".
        lines << QStringLiteral("%1 %2: %3")
                     .arg(QString::number(row.level), QLatin1String(kinds[int(row.kind)]),
                         cells.join(QStringLiteral(" | ")));
    }
    return lines;
}

} // namespace

// Each data-driven test gets one row per database family from Test::addFamilyRows. The test opens
// a connection for that family, sets up the catalogue tables, exports, and checks the result
// against the database or against the bytes written.
class tst_Export : public QObject
{
    Q_OBJECT

    std::unique_ptr<Connection> m_connection;
    // Created in init and reset in cleanup. Wrapping it in std::optional lets one test's scope end
    // before the next test's scope is built.
    std::optional<Test::WizardScope> m_scope;

private slots:
    // Filter values are typed as a Brazilian user types them.
    void init()
    {
        // The tests write files under relative names such as vendas.xlsx and old.xlsx, which
        // resolve in this scratch directory.
        Test::enterScratchDir();
        // The locale stays active while the scope lives. This is why filter dates are typed as
        // dd/MM/yyyy and the PDF prints sums such as 50,00.
        m_scope.emplace(Test::brazilianLocale());
    }
    // Only the scope is reset here. m_connection stays until the next test assigns a new one.
    void cleanup() { m_scope.reset(); }

    // One run of the test per database family.
    void xlsxMatchesDatabase_data() { Test::addFamilyRows(); }
    // Exports the demo catalogue's sales report to XLSX, reads it back with openpyxl, and walks it
    // row by row. At the same time it advances a direct query over the same half-year, comparing
    // groups, sales, items, subtotals, the grand total, formats and column widths.
    void xlsxMatchesDatabase()
    {
        QFETCH(QString, family);
        // The connection is kept in the member so it stays open through the exports and queries
        // that follow.
        m_connection = Test::openConnection(family);
        Test::useForWizard(*m_connection);
        buildDemoDatabase(*m_connection);
        const CatalogueReport target = findCatalogueReport(QStringLiteral("Vendas por Cliente"));
        // A FieldFilter holds field, operator and two values. This one is a between on DATA with
        // both dates in the Brazilian form, and the SQL below uses the same bounds inclusively.
        const QList<FieldFilter> firstHalf { { QStringLiteral("DATA"), QStringLiteral("between"),
            QStringLiteral("01/01/2024"), QStringLiteral("30/06/2024") } };
        // The returned ReportSheets is checked further down for its data sources.
        const ReportSheets exported
            = exportCatalogueReport(target, firstHalf, SheetFormat::Xlsx, QStringLiteral("vendas.xlsx"), 0);

        // What the report shows, straight from the database in the report's order.
        IQelvoDatabase& db = ReportWizard().QelvoDatabase();
        // Uses the report's order, customer name then sale id, so that the cursor meets each sale
        // in the same order as the sheet's data rows.
        auto sales = db.CreateQuery(
            QStringLiteral("SELECT v.id_venda, c.nome, v.data_venda, v.valor_total FROM vendas v "
                           "JOIN clientes c ON c.id_cliente = v.id_cliente "
                           "WHERE v.data_venda >= '2024-01-01' AND v.data_venda <= '2024-06-30' ORDER BY "
                           "c.nome, v.id_venda"),
            false, true);
        // Counts and sums items for every sale, filtered or not; only the filtered ones are looked
        // up. A sale with no items has no entry, so value() returns count 0 and sum 0 for it.
        auto items = db.CreateQuery(
            QStringLiteral("SELECT i.id_venda, COUNT(*), SUM(i.valor) FROM itens i GROUP BY i.id_venda"),
            false, true);
        QHash<int, QPair<int, double>> itemsOfSale;
        for (items->first(); !items->eof(); items->next())
            itemsOfSale.insert(items->field(0).asInteger(),
                { items->field(1).asInteger(), items->field(2).value().toDouble() });
        // Requires more than five sales in the half-year so the walk crosses several groups.
        QVERIFY(sales->recordCount() > 5);

        const QJsonArray sheets
            = readWorkbook(QStringLiteral("vendas.xlsx")).value(QStringLiteral("sheets")).toArray();
        QCOMPARE(sheets.size(), 1);
        const QJsonObject sheet = sheets.at(0).toObject();
        QCOMPARE(sheet.value(QStringLiteral("name")).toString(), QStringLiteral("Vendas"));
        // The pane is frozen at A4, so rows 1 to 3 (title, filter and column titles) stay in view
        // while scrolling.
        QCOMPARE(sheet.value(QStringLiteral("frozen")).toString(),
            QStringLiteral("A4")); // under the column titles
        const QJsonArray rows = sheet.value(QStringLiteral("rows")).toArray();
        QCOMPARE(cellsOf(rows.at(0).toObject()).value(1).value(QStringLiteral("value")).toString(),
            QStringLiteral("Vendas por Cliente"));
        // Checked with startsWith because the filter row can carry more text after the condition,
        // as the " - " ending in other tests shows.
        const QString filter
            = cellsOf(rows.at(1).toObject()).value(1).value(QStringLiteral("value")).toString();
        QVERIFY2(
            filter.startsWith(QStringLiteral("Filtro dos Dados: DATA entre '01/01/2024' & '30/06/2024'")),
            qPrintable(filter));
        // A QHash iterates in no fixed order, so the titles are sorted before they are compared.
        QStringList titles;
        for (const QJsonObject& c : cellsOf(rows.at(2).toObject()))
            titles << c.value(QStringLiteral("value")).toString();
        titles.sort();
        QCOMPARE(titles,
            QStringList({ QStringLiteral("DATA"), QStringLiteral("VALOR TOTAL"), QStringLiteral("VENDA") }));

        // Walk the sheet as a reader would: groups, sales, their items, subtotals, the grand total.
        QString client;
        // clientSum restarts at each group header. grand collects every sale for the "Total geral"
        // row.
        double clientSum = 0, grand = 0;
        int subtotals = 0, itemRows = 0, sale = 0;
        bool grandSeen = false;
        // The cursor moves only after a sale row and its items have matched, so any difference
        // between the sheet's order of sales and the query's order fails a comparison.
        sales->first();
        // Starts at index 3, the first row under the column titles. Each row is classified by the
        // text in column A, and otherwise by its outline level.
        for (qsizetype r = 3; r < rows.size(); ++r) {
            const QJsonObject row = rows.at(r).toObject();
            const QHash<int, QJsonObject> cells = cellsOf(row);
            const QString a = cells.value(1).value(QStringLiteral("value")).toString();
            const int level = row.value(QStringLiteral("level")).toInt();
            // A group header names the customer of the next sale. The cursor already stands on
            // that sale, because it moved past the previous sale's items.
            if (a.startsWith(QStringLiteral("CLIENTE: "))) {
                QVERIFY(!sales->eof());
                client = sales->field(1).asString();
                QCOMPARE(a, QStringLiteral("CLIENTE: ") + client);
                QVERIFY(cells.value(1).value(QStringLiteral("bold")).toBool());
                clientSum = 0;
            } else if (a.startsWith(QStringLiteral("Total CLIENTE: "))) {
                QCOMPARE(a, QStringLiteral("Total CLIENTE: ") + client);
                QVERIFY2(near(cells.value(3).value(QStringLiteral("value")).toDouble(), clientSum),
                    qPrintable(client));
                ++subtotals;
            } else if (a == QStringLiteral("Total geral")) {
                // Cents stay cents: no binary noise from adding them up.
                QCOMPARE(
                    cells.value(3).value(QStringLiteral("value")).toDouble(), std::round(grand * 100) / 100);
                QCOMPARE(
                    cells.value(3).value(QStringLiteral("format")).toString(), QStringLiteral("#,##0.00"));
                grandSeen = true;
            } else if (level == 0) {
                QVERIFY2(!sales->eof(), qPrintable(QString::number(r)));
                QCOMPARE(sales->field(1).asString(), client);
                // Columns A, B and C hold the sale id (an integer with a thousands pattern), the
                // date (a real date cell shown as dd/mm/yyyy) and the total (two decimals).
                const QJsonObject id = cells.value(1), date = cells.value(2), value = cells.value(3);
                QCOMPARE(id.value(QStringLiteral("value")).toInt(), sales->field(0).asInteger());
                QCOMPARE(id.value(QStringLiteral("format")).toString(), QStringLiteral("#,##0"));
                QCOMPARE(date.value(QStringLiteral("type")).toString(), QStringLiteral("date"));
                QCOMPARE(date.value(QStringLiteral("value")).toString(), dateText(sales->field(2).value()));
                QCOMPARE(date.value(QStringLiteral("format")).toString(), QStringLiteral("dd/mm/yyyy"));
                const double total = sales->field(3).value().toDouble();
                QVERIFY(near(value.value(QStringLiteral("value")).toDouble(), total));
                QCOMPARE(value.value(QStringLiteral("format")).toString(), QStringLiteral("#,##0.00"));
                clientSum += total;
                grand += total;
                sale = sales->field(0).asInteger();
                // The sale's items follow it, indented one column and one outline level.
                int count = 0;
                double sum = 0;
                // The sale's item header follows it directly, from column B, which is one column
                // to the right of the master's first column.
                QVERIFY(r + 1 < rows.size());
                const QHash<int, QJsonObject> head = cellsOf(rows.at(r + 1).toObject());
                QCOMPARE(head.value(2).value(QStringLiteral("value")).toString(), QStringLiteral("PRODUTO"));
                QCOMPARE(head.value(3).value(QStringLiteral("value")).toString(), QStringLiteral("QTD"));
                QCOMPARE(
                    head.value(4).value(QStringLiteral("value")).toString(), QStringLiteral("PREÇO UNIT."));
                // Item rows are the rows at outline level 1 after that header. The loop stops at
                // the first row of another level or at the end of the sheet. Column A of an item
                // row must be empty, and column E holds the value that is summed.
                for (r += 2;
                     r < rows.size() && rows.at(r).toObject().value(QStringLiteral("level")).toInt() == 1;
                     ++r) {
                    const QHash<int, QJsonObject> item = cellsOf(rows.at(r).toObject());
                    QVERIFY(!item.contains(1));
                    QCOMPARE(item.value(2).value(QStringLiteral("type")).toString(), QStringLiteral("text"));
                    QCOMPARE(
                        item.value(5).value(QStringLiteral("format")).toString(), QStringLiteral("#,##0.00"));
                    sum += item.value(5).value(QStringLiteral("value")).toDouble();
                    ++count;
                }
                // Steps back one row so that the outer loop's ++r lands on the first row after the
                // items instead of skipping it.
                --r;
                itemRows += count;
                // The item count and sum must match the database. A sale with no items has count 0
                // and sum 0 from the hash's default value.
                QCOMPARE(count, itemsOfSale.value(sale).first);
                QVERIFY2(near(sum, itemsOfSale.value(sale).second), qPrintable(QString::number(sale)));
                // The cursor moves to the next sale only after this sale and its items have
                // matched.
                sales->next();
            } else {
                QFAIL(qPrintable(QStringLiteral("unexpected row %1: %2").arg(r).arg(a)));
            }
        }
        // Every sale the query returned was met, the grand total appeared, more than one group
        // closed, and the item rows outnumber the sales.
        QVERIFY(sales->eof());
        QVERIFY(grandSeen);
        QVERIFY(subtotals > 1);
        QVERIFY(itemRows > sales->recordCount());

        // A column is as wide on screen as the field's centimetres (a character
        // of the default font is 7 pixels): VENDA 1.5 cm in A; B holds DATA
        // (2.5 cm) and the items' PRODUTO (7 cm), so the wider one.
        const QJsonObject widths = sheet.value(QStringLiteral("widths")).toObject();
        // Widths are stored in characters, and multiplying by 7 gives pixels. At 96 pixels per
        // inch, 1.5 cm is about 56.7 pixels, roughly 8.1 characters, and 7 cm is about 264.6
        // pixels, roughly 37.8 characters. A difference of up to 2 pixels is accepted.
        const auto pixels
            = [&](const char* column) { return widths.value(QLatin1String(column)).toDouble() * 7; };
        QVERIFY2(std::abs(pixels("A") - 1.5 * 96 / 2.54) < 2, qPrintable(QString::number(pixels("A"))));
        QVERIFY2(std::abs(pixels("B") - 7 * 96 / 2.54) < 2, qPrintable(QString::number(pixels("B"))));
        // The first data source's mostRows must equal the number of sales the filtered query
        // returned.
        QCOMPARE(exported.dataSources.size(), size_t(2));
        QCOMPARE(exported.dataSources.at(0).mostRows, sales->recordCount());

        // The CSV of the same run holds the same rows, after a byte order mark.
        exportCatalogueReport(target, firstHalf, SheetFormat::Csv, QStringLiteral("vendas.csv"), 0);
        // Reads the raw bytes, so that the byte order mark and the CRLF line ends are checked as
        // they were written.
        QFile csv(QStringLiteral("vendas.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QByteArray bytes = csv.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"
                                 "Vendas por Cliente\r\n"));
        // Every workbook row becomes one CSV line ending in CRLF, so the number of CRLFs equals
        // rows.size().
        QCOMPARE(bytes.count("\r\n"), qsizetype(rows.size()));
        // The grand total's label is the first field and an empty field follows it, in the place
        // of column B.
        QVERIFY(bytes.contains("\r\nTotal geral,,"));
    }

    // Two group levels on the master, a group on the detail, a second master:
    // groups open outermost first and close innermost first, each detail's
    // groups close under its master row, and each master gets its own sheet.
    // The chart of totals in the workbook: a chart of the spreadsheet's own,
    // drawn from rows under the grand total that hold each customer's sum as
    // the database adds it (the largest eleven, then "Outros (demais)" with the rest).
    void xlsxChartOfTotals_data() { Test::addFamilyRows(); }
    // Exports the whole, unfiltered report with a chart and checks the chart's type, title and
    // cell ranges. It then checks the twelve rows that the chart reads against the customers' sums
    // computed by the database.
    void xlsxChartOfTotals()
    {
        QFETCH(QString, family);
        m_connection = Test::openConnection(family);
        Test::useForWizard(*m_connection);
        buildDemoDatabase(*m_connection);
        const CatalogueReport target = findCatalogueReport(QStringLiteral("Vendas por Cliente"));
        exportCatalogueReport(
            target, {}, SheetFormat::Xlsx, QStringLiteral("vendas.xlsx"), 0, CsvDialect::Rfc4180, true);

        // No WHERE clause, matching the empty filter list passed to the export.
        auto sums = ReportWizard().QelvoDatabase().CreateQuery(
            QStringLiteral(
                "SELECT c.nome, SUM(v.valor_total) FROM vendas v JOIN clientes c ON c.id_cliente = "
                "v.id_cliente GROUP BY c.nome"),
            false, true);
        QList<QPair<double, QString>> byCustomer;
        for (sums->first(); !sums->eof(); sums->next())
            byCustomer.append({ sums->field(1).value().toDouble(), sums->field(0).asString() });
        // Sorts by descending sum. stable_sort keeps the query's order among equal sums.
        std::stable_sort(byCustomer.begin(), byCustomer.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
        // More than twelve customers, so that the "Outros (demais)" row sums at least two of them.
        QVERIFY(byCustomer.size() > 12);

        const QJsonObject sheet = readWorkbook(QStringLiteral("vendas.xlsx"))
                                      .value(QStringLiteral("sheets"))
                                      .toArray()
                                      .at(0)
                                      .toObject();
        const QJsonArray charts = sheet.value(QStringLiteral("charts")).toArray();
        QCOMPARE(charts.size(), 1);
        const QJsonObject chart = charts.at(0).toObject();
        QCOMPARE(chart.value(QStringLiteral("type")).toString(), QStringLiteral("BarChart"));
        QCOMPARE(chart.value(QStringLiteral("title")).toString(), QStringLiteral("VALOR TOTAL por CLIENTE"));
        // Matches an absolute single-column range on the Vendas sheet, such as
        // "Vendas!$A$40:$A$51". Group 1 is the column, and groups 2 and 3 are the first and last
        // rows. The backreference \1 forces both ends into the same column.
        const QRegularExpression range(QStringLiteral("^Vendas!\\$([AB])\\$(\\d+):\\$\\1\\$(\\d+)$"));
        const auto categories = range.match(chart.value(QStringLiteral("categories")).toString());
        const auto values = range.match(chart.value(QStringLiteral("values")).toString());
        QVERIFY2(categories.hasMatch() && values.hasMatch(),
            qPrintable(chart.value(QStringLiteral("values")).toString()));
        // Category names are in A and values in B, starting on the same row. The range spans
        // twelve rows: eleven customers plus the remainder.
        QCOMPARE(categories.captured(1), QStringLiteral("A"));
        QCOMPARE(values.captured(1), QStringLiteral("B"));
        const int first = categories.captured(2).toInt();
        const int last = categories.captured(3).toInt();
        QCOMPARE(values.captured(2).toInt(), first);
        QCOMPARE(last - first + 1, 12);

        // Rows are keyed by their 1-based sheet row number, the same numbers the chart's range
        // uses.
        QHash<int, QHash<int, QJsonObject>> byRow;
        for (const QJsonValue& row : sheet.value(QStringLiteral("rows")).toArray())
            byRow.insert(row.toObject().value(QStringLiteral("row")).toInt(), cellsOf(row.toObject()));
        // rest is the sum of every customer from the twelfth on. With 15 customers, for example,
        // it adds indices 11 to 14.
        double rest = 0;
        for (qsizetype i = 11; i < byCustomer.size(); ++i)
            rest += byCustomer.at(i).first;
        // Row first+i holds customer i when i is below 11. Row first+11 holds the remainder under
        // the name "Outros (demais)".
        for (int r = first; r <= last; ++r) {
            const int i = r - first;
            const QString name = i < 11 ? byCustomer.at(i).second : QStringLiteral("Outros (demais)");
            const double sum = i < 11 ? byCustomer.at(i).first : rest;
            QCOMPARE(byRow.value(r).value(1).value(QStringLiteral("value")).toString(), name);
            QVERIFY(
                std::abs(byRow.value(r).value(2).value(QStringLiteral("value")).toDouble() - sum) < 0.005);
        }
    }

    // Totals past the largest number (two rows of 1e308, on every family) and,
    // on PostgreSQL, NaN and infinities of the data: the workbook opens, each
    // such number is the text "∞", "-∞" or "NaN" with a notice naming its
    // column, the chart's range leaves them out; the CSV says the same; the
    // PDF's chart draws the rest, writes no "inf", and the run tells it (the
    // command line's stderr and the preview's bar).
    void nonFiniteTotals_data() { Test::addFamilyRows(); }
    // Builds a small report whose totals cannot be finite, exports it to XLSX, CSV and PDF, and
    // checks three things: each non-finite total is written as text, the notices report it, and
    // the chart's range takes only the finite sums.
    void nonFiniteTotals()
    {
        QFETCH(QString, family);
        m_connection = Test::openWizardCatalogue(family);
        // The table is dropped first so the CREATE below succeeds even if an earlier run left it
        // behind.
        Test::dropTables(*m_connection, { QStringLiteral("qt_nf") });
        IQelvoDatabase& db = ReportWizard().QelvoDatabase();
        const auto exec = [&](const char* sql) { db.ExecSQL(QString::fromUtf8(sql)); };
        // The column is DOUBLE PRECISION. Two rows of 1e308 add up past the largest double, about
        // 1.8e308, so that customer's subtotal and the grand total become infinity.
        exec("CREATE TABLE qt_nf (id INTEGER NOT NULL PRIMARY KEY, cliente VARCHAR(20), valor DOUBLE "
             "PRECISION)");
        exec("INSERT INTO qt_nf VALUES (1, 'Ana', 1e308)");
        exec("INSERT INTO qt_nf VALUES (2, 'Ana', 1e308)");
        exec("INSERT INTO qt_nf VALUES (3, 'Bia', 10)");
        exec("INSERT INTO qt_nf VALUES (4, 'Caio', 5)");
        // PostgreSQL accepts 'NaN', 'Infinity' and '-Infinity' as double precision values, so
        // those rows are added only there.
        const bool postgres = Test::kindOf(family) == skPostgreSQL;
        if (postgres) {
            exec("INSERT INTO qt_nf VALUES (5, 'Dora', 'NaN')");
            exec("INSERT INTO qt_nf VALUES (6, 'Eva', 'Infinity')");
            exec("INSERT INTO qt_nf VALUES (7, 'Eva', 1)");
            exec("INSERT INTO qt_nf VALUES (8, 'Fabi', '-Infinity')");
        }
        // The query is stored in the same layout as the other tests' queries: one column per line,
        // CRLF line ends, and commented WHERE and ORDER BY lines.
        exec("INSERT INTO qelvo_reposql (titulo, comando) VALUES ('nf', 'SELECT\r\n  n.id,\r\n  "
             "n.cliente,\r\n  "
             "n.valor\r\nFROM qt_nf n\r\n-- WHERE\r\n-- ORDER BY')");
        // Report 1 is the top-level 'relatorio'. Report 2 is its '1-master' child on query 1, and
        // addSalesFields gives report 2 its fields.
        exec("INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai) VALUES ('Saldos', 'relatorio', 0)");
        exec("INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai, id_reposql) VALUES ('Contas', "
             "'1-master', 1, 1)");
        addSalesFields(db, "n");
        // The last member lists the ids of the reports to export, here only the master.
        const CatalogueReport target { 1, QStringLiteral("Saldos"), QStringLiteral("2") };

        const ReportSheets sheets = exportCatalogueReport(
            target, {}, SheetFormat::Xlsx, QStringLiteral("nf.xlsx"), 0, CsvDialect::Rfc4180, true);
        const QString notices = sheets.notices.join(u'\n');
        // The notice names the field and the sheet and gives a count of non-finite values: 3 on
        // most families and 12 on PostgreSQL.
        QVERIFY2(
            notices.contains(QStringLiteral(u"o campo \"VALOR\" da folha \"Contas\" tem %1 valor(es) que não "
                                            u"são números finitos (∞, -∞ ou NaN)")
                                 .arg(postgres ? 12 : 3)),
            qPrintable(notices));

        const QJsonObject sheet = readWorkbook(QStringLiteral("nf.xlsx"))
                                      .value(QStringLiteral("sheets"))
                                      .toArray()
                                      .at(0)
                                      .toObject();
        // Each row is keyed by the text of its first cell. The map keeps the row's last cell, with
        // numbers printed by QString::number so that 10 prints "10", along with that cell's type.
        // If a first text repeats, the later row's values win. categoryAt keys the same first text
        // by row number, for walking the chart's range.
        QHash<QString, QString> cellOfRowTitle; // first text of a row -> its last cell, as read back
        QHash<QString, QString> typeOfRowTitle;
        QHash<int, QString> categoryAt;
        for (const QJsonValue& row : sheet.value(QStringLiteral("rows")).toArray()) {
            const QJsonArray cells = row.toObject().value(QStringLiteral("cells")).toArray();
            const QJsonObject first = cells.first().toObject();
            const QJsonObject last = cells.last().toObject();
            const QString value = last.value(QStringLiteral("type")) == QLatin1String("number")
                ? QString::number(last.value(QStringLiteral("value")).toDouble())
                : last.value(QStringLiteral("value")).toString();
            // Goes through toVariant().toString() so that a numeric first cell, such as a sale id,
            // still gives a key.
            categoryAt.insert(row.toObject().value(QStringLiteral("row")).toInt(),
                first.value(QStringLiteral("value")).toVariant().toString());
            cellOfRowTitle.insert(first.value(QStringLiteral("value")).toVariant().toString(), value);
            typeOfRowTitle.insert(first.value(QStringLiteral("value")).toVariant().toString(),
                last.value(QStringLiteral("type")).toString());
        }
        // The overflowing subtotal is written as the text "∞" with type text, not as a number.
        QCOMPARE(cellOfRowTitle.value(QStringLiteral("Total CLIENTE: Ana")), QStringLiteral(u"∞"));
        QCOMPARE(typeOfRowTitle.value(QStringLiteral("Total CLIENTE: Ana")), QStringLiteral("text"));
        // On PostgreSQL the grand total adds NaN and both infinities, and any such sum is NaN. On
        // the other families it is +∞.
        QCOMPARE(cellOfRowTitle.value(QStringLiteral("Total geral")),
            postgres ? QStringLiteral("NaN") : QStringLiteral(u"∞"));
        // The third customer's key appears only in the chart rows under the grand total, where the
        // last cell holds that customer's finite sum, 10.
        QCOMPARE(cellOfRowTitle.value(QStringLiteral("Bia")), QStringLiteral("10"));
        if (postgres) {
            QCOMPARE(cellOfRowTitle.value(QStringLiteral("Total CLIENTE: Dora")), QStringLiteral("NaN"));
            QCOMPARE(cellOfRowTitle.value(QStringLiteral("Total CLIENTE: Eva")), QStringLiteral(u"∞"));
            QCOMPARE(cellOfRowTitle.value(QStringLiteral("Total CLIENTE: Fabi")), QStringLiteral(u"-∞"));
        }
        // The chart is drawn from the finite totals alone; the others follow its rows.
        const QJsonArray charts = sheet.value(QStringLiteral("charts")).toArray();
        QCOMPARE(charts.size(), 1);
        // The chart's categories are a column-A range on the Contas sheet. Groups 1 and 2 are its
        // first and last rows.
        const QRegularExpression range(QStringLiteral("^Contas!\\$A\\$(\\d+):\\$A\\$(\\d+)$"));
        const auto rows = range.match(charts.at(0).toObject().value(QStringLiteral("categories")).toString());
        QVERIFY(rows.hasMatch());
        QStringList charted;
        // Only the two finite sums are charted, in descending order: 10, then 5.
        for (int r = rows.captured(1).toInt(); r <= rows.captured(2).toInt(); ++r)
            charted << categoryAt.value(r);
        QCOMPARE(charted, (QStringList { QStringLiteral("Bia"), QStringLiteral("Caio") }));
        QStringList after;
        // Collects every row after the range until the sheet's rows run out. The non-finite totals
        // must all be there, in the order listed below.
        for (int r = rows.captured(2).toInt() + 1; categoryAt.contains(r); ++r)
            after << categoryAt.value(r);
        const QStringList offScale
            = postgres ? QStringList { "Ana", "Dora", "Eva", "Fabi" } : QStringList { "Ana" };
        QCOMPARE(after, offScale);

        // The Local dialect separates with ';', so the file is read back with that separator.
        exportCatalogueReport(
            target, {}, SheetFormat::Csv, QStringLiteral("nf.csv"), 0, CsvDialect::Local, true);
        QList<QStringList> csv = readCsv(QStringLiteral("nf.csv"), QStringLiteral(";"));
        QVERIFY(std::any_of(csv.begin(), csv.end(), [](const QStringList& fields) {
            return fields.value(0) == QLatin1String("Total CLIENTE: Ana")
                && fields.last() == QStringLiteral(u"∞");
        }));

        TfrxReport report;
        // Renders the same report to PDF from the Modelo1.fr3 template. Both the run's notices and
        // the report's own notices must carry the chart's notice naming the infinite total.
        const CatalogueRunResult run = runCatalogueReportToPdf(
            report, target, {}, QStringLiteral("Modelo1.fr3"), 0, QStringLiteral("nf.pdf"), {}, true);
        const QString chartNotice = QStringLiteral(u"Gráfico \"VALOR por CLIENTE\": o total de \"Ana\" (∞)");
        QVERIFY2(run.notices.join(u'\n').contains(chartNotice), qPrintable(run.notices.join(u'\n')));
        QVERIFY2(
            report.notices().join(u'\n').contains(chartNotice), qPrintable(report.notices().join(u'\n')));
        const QString text = Test::pdfText(QStringLiteral("nf.pdf"));
        QVERIFY2(
            text.contains(QStringLiteral(u"∞")) && text.contains(QStringLiteral("Bia")), qPrintable(text));
        // With word boundaries, "inf" or "nan" standing as a whole word anywhere in the PDF's text
        // fails the test, while words that merely contain those letters pass.
        static const QRegularExpression libraryWords(QStringLiteral("\\b(inf|nan)\\b"));
        QVERIFY2(!text.contains(libraryWords), qPrintable(text));
    }

    // The chart's categories on every family, in the workbook and on paper: the
    // empty ones (NULL and '') are one bar named "(vazio)", a customer named
    // "Outros" is a bar of its own, and the sum of the smallest beyond the
    // chart's room is "Outros (demais)".
    void chartCategoryNames_data() { Test::addFamilyRows(); }
    // Builds a report whose customers include an 'Outros', a NULL and an empty name, plus thirteen
    // generated ones. It then checks the chart's twelve categories in the Sheet model, in the
    // workbook read back, and in the PDF's text.
    void chartCategoryNames()
    {
        QFETCH(QString, family);
        m_connection = Test::openWizardCatalogue(family);
        Test::dropTables(*m_connection, { QStringLiteral("qt_cat") });
        IQelvoDatabase& db = ReportWizard().QelvoDatabase();
        const auto exec = [&](const QString& sql) { db.ExecSQL(sql); };
        exec(
            QStringLiteral("CREATE TABLE qt_cat (id INTEGER NOT NULL PRIMARY KEY, cliente VARCHAR(20), valor "
                           "NUMERIC(12,2))"));
        // Data: 'Outros' 50, NULL 30, '' 10. The NULL and '' rows merge into one bar named
        // "(vazio)" with 40.
        exec(QStringLiteral("INSERT INTO qt_cat VALUES (1, 'Outros', 50)"));
        exec(QStringLiteral("INSERT INTO qt_cat VALUES (2, NULL, 30)"));
        exec(QStringLiteral("INSERT INTO qt_cat VALUES (3, '', 10)"));
        // Adds ids 4 to 16, names C01 to C13 and values 29 down to 17. For example, i=1 gives (4,
        // 'C01', 29) and i=13 gives (16, 'C13', 17).
        for (int i = 1; i <= 13; ++i)
            exec(QStringLiteral("INSERT INTO qt_cat VALUES (%1, 'C%2', %3)")
                     .arg(QString::number(3 + i), QString::number(i).rightJustified(2, u'0'),
                         QString::number(30 - i)));
        exec(QStringLiteral(
            "INSERT INTO qelvo_reposql (titulo, comando) VALUES ('cat', 'SELECT\r\n  c.id,\r\n  "
            "c.cliente,\r\n  c.valor\r\nFROM qt_cat c\r\n-- WHERE\r\n-- ORDER BY')"));
        exec(QStringLiteral("INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai) VALUES ('Clientes', "
                            "'relatorio', 0)"));
        exec(QStringLiteral("INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai, id_reposql) VALUES "
                            "('Vendas', '1-master', 1, 1)"));
        addSalesFields(db, "c");
        const CatalogueReport target { 1, QStringLiteral("Clientes"), QStringLiteral("2") };
        // Outros 50, (vazio) 40, then C01 29 ... C09 21; C10 to C13 summed.
        QStringList expected { QStringLiteral("Outros"), QStringLiteral("(vazio)") };
        // sums runs parallel to expected, one sum per name.
        QList<double> sums { 50, 40 };
        for (int i = 1; i <= 9; ++i) {
            expected << QStringLiteral("C%1").arg(QString::number(i).rightJustified(2, u'0'));
            sums << 30 - i;
        }
        expected << QStringLiteral("Outros (demais)");
        // C10 to C13 are past the eleven named bars, so their sums 20, 19, 18 and 17 add up to 74
        // in the remainder bar.
        sums << 20 + 19 + 18 + 17;

        const ReportSheets sheets = exportCatalogueReport(
            target, {}, SheetFormat::Xlsx, QStringLiteral("cat.xlsx"), 0, CsvDialect::Rfc4180, true);
        const Sheet& sheet = sheets.sheets.at(0);
        // firstRow and lastRow index sheet.rows from 0. Cells 0 and 1 of each charted row hold the
        // name and the sum.
        QVERIFY(sheet.chart);
        QStringList categories;
        QList<double> values;
        for (int r = sheet.chart->firstRow; r <= sheet.chart->lastRow; ++r) {
            categories << sheet.rows.at(r).cells.at(0).value.toString();
            values << sheet.rows.at(r).cells.at(1).value.toDouble();
        }
        QCOMPARE(categories, expected);
        QCOMPARE(values, sums);
        // What the workbook holds, as a spreadsheet reads it.
        QStringList readBack;
        for (const QJsonValue& row : readWorkbook(QStringLiteral("cat.xlsx"))
                                         .value(QStringLiteral("sheets"))
                                         .toArray()
                                         .at(0)
                                         .toObject()
                                         .value(QStringLiteral("rows"))
                                         .toArray()) {
            // The workbook numbers rows from 1, so model index r is sheet row r+1. The window from
            // firstRow+1 to lastRow+1 therefore picks the same twelve rows.
            const int number = row.toObject().value(QStringLiteral("row")).toInt();
            if (number > sheet.chart->firstRow && number <= sheet.chart->lastRow + 1)
                readBack << cellsOf(row.toObject()).value(1).value(QStringLiteral("value")).toString();
        }
        QCOMPARE(readBack, expected);

        TfrxReport report;
        runCatalogueReportToPdf(
            report, target, {}, QStringLiteral("Modelo1.fr3"), 0, QStringLiteral("cat.pdf"), {}, true);
        const QString text = Test::pdfText(QStringLiteral("cat.pdf"));
        // The text is taken from the last occurrence of the chart title, so the bar patterns are
        // matched only against the chart.
        const QString chart = text.mid(text.lastIndexOf(QStringLiteral("VALOR por CLIENTE")));
        // Each bar's name at the start of its line, its sum after it.
        for (const char* bar :
            { "Outros +50,00", "\\(vazio\\) +40,00", "C09 +21,00", "Outros \\(demais\\) +74,00" })
            QVERIFY2(chart.contains(QRegularExpression(QStringLiteral("(^|\n) *") + QLatin1String(bar))),
                qPrintable(chart));
    }

    // One row per database family.
    void groupsDetailsAndMasters_data() { Test::addFamilyRows(); }
    // Exports one master with two group levels and a grouped detail, plus a second master, from
    // the same query. It compares both sheets line by line with dumpOf, to check the order in
    // which groups open and close, the detail totals, and how the one filter applies to both
    // masters.
    void groupsDetailsAndMasters()
    {
        QFETCH(QString, family);
        m_connection = Test::openWizardCatalogue(family);
        // The tables are dropped first so the CREATE statements below succeed on a database an
        // earlier run left filled.
        Test::dropTables(*m_connection, { QStringLiteral("qt_itens"), QStringLiteral("qt_vendas") });
        IQelvoDatabase& db = ReportWizard().QelvoDatabase();
        const auto exec = [&](const char* sql) { db.ExecSQL(QString::fromUtf8(sql)); };
        exec("CREATE TABLE qt_vendas (id_venda INTEGER NOT NULL PRIMARY KEY, regiao VARCHAR(10), "
             "cliente VARCHAR(30), emissao DATE, valor NUMERIC(12,2))");
        exec("CREATE TABLE qt_itens (id_item INTEGER NOT NULL PRIMARY KEY, id_venda INTEGER, "
             "grupo VARCHAR(10), produto VARCHAR(30), qtd INTEGER)");
        exec("INSERT INTO qt_vendas VALUES (1, 'Sul', 'Ana', '2024-12-25', 1234.56)");
        exec("INSERT INTO qt_vendas VALUES (2, 'Sul', 'Ana', '2024-12-26', 10.00)");
        exec("INSERT INTO qt_vendas VALUES (3, 'Sul', 'Bia', '2024-01-02', 5.50)");
        exec("INSERT INTO qt_vendas VALUES (4, 'Norte', 'Caio', '2024-03-04', 2000.00)");
        // One product name holds a comma and quotes and another holds an accent. This tests that
        // such text reaches the sheet unchanged.
        exec("INSERT INTO qt_itens VALUES (1, 1, 'Papel', 'Caderno, \"A4\"', 2)");
        exec("INSERT INTO qt_itens VALUES (2, 1, 'Papel', 'Bloco', 1)");
        exec("INSERT INTO qt_itens VALUES (3, 1, 'Escrita', 'Caneta', 1235)");
        exec("INSERT INTO qt_itens VALUES (4, 4, 'Escrita', 'Lápis', 3)");
        exec("INSERT INTO qelvo_reposql (titulo, comando) VALUES ('vendas', 'SELECT\r\n  v.id_venda,\r\n  "
             "v.regiao,\r\n  v.cliente,\r\n  v.emissao,\r\n  v.valor\r\nFROM qt_vendas v\r\n-- WHERE\r\n-- "
             "ORDER BY')");
        // The detail query binds :id_venda to each master row's id_venda, so each sale's items
        // follow it.
        exec("INSERT INTO qelvo_reposql (titulo, comando) VALUES ('itens', 'SELECT\r\n  i.id_venda,\r\n  "
             "i.grupo,\r\n  i.produto,\r\n  i.qtd\r\nFROM qt_itens i\r\nWHERE i.id_venda = :id_venda\r\n-- "
             "ORDER BY')");
        // Reports: 1 is 'Vendas' at the top, 2 is a master on query 1, 3 is a detail of 2 on query
        // 2, and 4 is a second master on query 1.
        exec("INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai) VALUES ('Vendas', 'relatorio', 0)");
        exec("INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai, id_reposql) VALUES ('Vendas Mes', "
             "'1-master', 1, 1)");
        exec("INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai, id_reposql) VALUES ('Itens', "
             "'2-detail', 2, 2)");
        exec("INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai, id_reposql) VALUES ('Todas', "
             "'1-master', 1, 1)");
        // Writes one field row. field and field_name are both the column name, field_filtro is 'N'
        // and tamanho is 2. The remaining values give the position and the order, group and total
        // flags.
        const auto f = [&](int id, const char* name, const char* title, const char* type, const char* pos,
                           const char* ord, const char* grp, const char* tot) {
            db.ExecSQL(QStringLiteral(
                "INSERT INTO qelvo_fields (id_report, field, field_name, field_title, field_type, "
                "field_filtro, tamanho, posicao, ordenar, agrupar, totalizar) VALUES (%1, '%2', "
                "'%2', '%3', '%4', 'N', 2, %5, '%6', '%7', '%8')")
                           .arg(QString::number(id), QLatin1String(name), QString::fromUtf8(title),
                               QLatin1String(type), QLatin1String(pos), QLatin1String(ord),
                               QLatin1String(grp), QLatin1String(tot)));
        };
        // On report 2, regiao is grouped in descending order, so its "Sul" group comes before
        // "Norte". Detail grupo is also descending, so "Papel" comes before "Escrita". produto is
        // ascending, so "Bloco" comes before "Caderno…". The second master orders id_venda
        // descending and has no groups.
        f(2, "regiao", "REGIÃO", "TEXTO", "1", "D", "S", "N");
        f(2, "cliente", "CLIENTE", "TEXTO", "2", "A", "S", "N");
        f(2, "id_venda", "VENDA", "NUMERO", "3", "A", "N", "N");
        f(2, "emissao", "EMISSÃO", "DATA", "4", "N", "N", "N");
        f(2, "valor", "VALOR", "VALOR", "5", "N", "N", "S");
        f(3, "grupo", "GRUPO", "TEXTO", "1", "D", "S", "N");
        f(3, "produto", "PRODUTO", "TEXTO", "2", "A", "N", "N");
        f(3, "qtd", "QTD", "NUMERO", "3", "N", "N", "S");
        f(4, "id_venda", "VENDA", "NUMERO", "1", "D", "N", "N");
        f(4, "valor", "VALOR", "VALOR", "2", "N", "N", "S");

        // The filter valor > 1 keeps all four sales, since the smallest is 5.50. The reports
        // exported are 2, 3 and 4.
        const ReportSheets exported
            = exportCatalogueReport({ 1, QStringLiteral("Vendas"), QStringLiteral("2,3,4") },
                { { QStringLiteral("valor"), QStringLiteral(">"), QStringLiteral("1"), {} } },
                SheetFormat::Xlsx, QStringLiteral("grupos.xlsx"));
        QCOMPARE(exported.sheets.size(), 2);
        QCOMPARE(exported.sheets.at(0).name, QStringLiteral("Vendas Mes"));
        QCOMPARE(exported.sheets.at(1).name, QStringLiteral("Todas"));
        // Traced from the data: the first customer's sum is 1234.56 + 10.00 = 1244.56, with QTD 2
        // + 1 + 1235 = 1238. The second customer has no items, so QTD is 0. "Sul" totals 1250.06.
        // The grand total is 3250.06, with QTD 1238 + 3 = 1241.
        const QStringList expected {
            "0 title: Vendas",
            "0 filter: Filtro dos Dados: VALOR maior que '1' - ",
            "0 titles: VENDA | EMISSÃO | VALOR",
            "0 group: REGIÃO: Sul",
            "0 group: CLIENTE: Ana",
            "0 data: 1 | 25/12/2024 | 1234.56",
            "1 titles: PRODUTO | QTD",
            "1 group: GRUPO: Papel",
            "1 data: Bloco | 1",
            "1 data: Caderno, \"A4\" | 2",
            "1 subtotal: Total GRUPO: Papel | 3",
            "1 group: GRUPO: Escrita",
            "1 data: Caneta | 1235",
            "1 subtotal: Total GRUPO: Escrita | 1235",
            // The detail's own total closes the sale's items, and goes up into the sale's totals.
            "1 subtotal: Total Itens: | 1238",
            "0 data: 2 | 26/12/2024 | 10.00",
            "0 subtotal: Total CLIENTE: Ana |  | 1244.56 | QTD | 1238",
            "0 group: CLIENTE: Bia",
            "0 data: 3 | 02/01/2024 | 5.50",
            "0 subtotal: Total CLIENTE: Bia |  | 5.50 | QTD | 0",
            "0 subtotal: Total REGIÃO: Sul |  | 1250.06 | QTD | 1238",
            "0 group: REGIÃO: Norte",
            "0 group: CLIENTE: Caio",
            "0 data: 4 | 04/03/2024 | 2000.00",
            "1 titles: PRODUTO | QTD",
            "1 group: GRUPO: Escrita",
            "1 data: Lápis | 3",
            "1 subtotal: Total GRUPO: Escrita | 3",
            "1 subtotal: Total Itens: | 3",
            "0 subtotal: Total CLIENTE: Caio |  | 2000.00 | QTD | 3",
            "0 subtotal: Total REGIÃO: Norte |  | 2000.00 | QTD | 3",
            "0 total: Total geral |  | 3250.06 | QTD | 1241",
        };
        QCOMPARE(dumpOf(exported.sheets.at(0)), expected);
        // The filter names a field both masters have: it filters both.
        const QStringList all { "0 title: Vendas", "0 filter: Filtro dos Dados: VALOR maior que '1' - ",
            "0 titles: VENDA | VALOR", "0 data: 4 | 2000.00", "0 data: 3 | 5.50", "0 data: 2 | 10.00",
            "0 data: 1 | 1234.56", "0 total: Total geral | 3250.06" };
        QCOMPARE(dumpOf(exported.sheets.at(1)), all);
    }

    // The rows the user reads around the data are in the interface language;
    // the data, the catalogue's titles and the filter's values are not.
    void headingsInLanguage_data()
    {
        // Each row gives the language and the texts the interface should produce in it: the filter
        // heading, the grand total label and the default sheet name.
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("grandTotal");
        QTest::addColumn<QString>("unnamedSheet");
        QTest::newRow("Portuguese") << false << "Filtro dos Dados: VALOR maior que '1' - "
                                    << "Total geral"
                                    << "Planilha";
        QTest::newRow("English") << true << "Data Filter: VALOR greater than '1' - "
                                 << "Grand total"
                                 << "Sheet";
    }
    void headingsInLanguage()
    {
        QFETCH(bool, english);
        QFETCH(QString, filter);
        QFETCH(QString, grandTotal);
        QFETCH(QString, unnamedSheet);
        // Only the interface language varies here, so one family is enough.
        m_connection = Test::openWizardCatalogue(QStringLiteral("sqlite"));
        Test::dropTables(*m_connection, { QStringLiteral("qt_lang") });
        IQelvoDatabase& db = ReportWizard().QelvoDatabase();
        const auto exec = [&](const char* sql) { db.ExecSQL(QString::fromUtf8(sql)); };
        exec(
            "CREATE TABLE qt_lang (id INTEGER NOT NULL PRIMARY KEY, grupo VARCHAR(10), valor NUMERIC(12,2))");
        exec("INSERT INTO qt_lang VALUES (1, 'A', 2.00)");
        exec("INSERT INTO qt_lang VALUES (2, 'A', 3.00)");
        exec("INSERT INTO qt_lang VALUES (3, 'B', 0.50)");
        exec("INSERT INTO qt_lang VALUES (4, 'B', 4.00)");
        exec("INSERT INTO qelvo_reposql (titulo, comando) VALUES ('lang', 'SELECT\r\n  l.id,\r\n  "
             "l.grupo,\r\n  l.valor\r\nFROM qt_lang l\r\n-- WHERE\r\n-- ORDER BY')");
        exec("INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai) VALUES ('Vendas', 'relatorio', 0)");
        exec("INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai, id_reposql) VALUES ('Lista', "
             "'1-master', 1, 1)");
        exec("INSERT INTO qelvo_fields (id_report, field, field_name, field_title, field_type, field_filtro, "
             "tamanho, posicao, ordenar, agrupar, totalizar) VALUES "
             "(2, 'l.grupo', 'grupo', 'GRUPO', 'TEXTO', 'N', 2, 1, 'A', 'S', 'N'), "
             "(2, 'l.id', 'id', 'ID', 'NUMERO', 'N', 2, 2, 'A', 'N', 'N'), "
             "(2, 'l.valor', 'valor', 'VALOR', 'VALOR', 'N', 2, 3, 'N', 'N', 'S')");

        // installLanguage must succeed before the export so that the surrounding rows use the
        // chosen language.
        QVERIFY(installLanguage(english ? InterfaceLanguage::English : InterfaceLanguage::Portuguese));
        // The filter valor > 1 drops the 0.50 row. Group B then holds only 4.00, and the grand
        // total is 2 + 3 + 4 = 9.
        const ReportSheets exported
            = exportCatalogueReport({ 1, QStringLiteral("Vendas"), QStringLiteral("2") },
                { { QStringLiteral("valor"), QStringLiteral(">"), QStringLiteral("1"), {} } },
                SheetFormat::Csv, QStringLiteral("lang.csv"));
        QCOMPARE(exported.sheets.size(), 1);
        const QStringList expected { "0 title: Vendas", "0 filter: " + filter, "0 titles: ID | VALOR",
            "0 group: GRUPO: A", "0 data: 1 | 2.00", "0 data: 2 | 3.00", "0 subtotal: Total GRUPO: A | 5.00",
            "0 group: GRUPO: B", "0 data: 4 | 4.00", "0 subtotal: Total GRUPO: B | 4.00",
            "0 total: " + grandTotal + " | 9.00" };
        QCOMPARE(dumpOf(exported.sheets.at(0)), expected);
        QFile csv(QStringLiteral("lang.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // The CSV writes the 9.00 total as "9", the shortest form of the number, which is why the
        // grand total line ends ",9".
        const QString text = QString::fromUtf8(csv.readAll());
        // The filter row ends in a blank, so its field is quoted.
        QVERIFY2(text.contains(QStringLiteral("\r\n") + csvField(filter) + QStringLiteral("\r\n"))
                && text.contains(QStringLiteral("\r\n") + grandTotal + QStringLiteral(",9\r\n")),
            qPrintable(text));
        // A sheet with an empty name takes the interface language's default name.
        QCOMPARE(workbookSheetNames({ Sheet { QString(), {}, {} } }), QStringList { unnamedSheet });
    }

    void csvQuoting_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        // Rows show when a field is quoted: when it holds a comma, a double quote, CR, LF or a
        // leading blank, and inner quotes are doubled. Apostrophes and semicolons are left as they
        // are, and an empty text stays an empty field.
        QTest::newRow("plain") << QStringLiteral("Ana Silva") << QStringLiteral("Ana Silva");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("accents") << QStringLiteral("São Paulo") << QStringLiteral("São Paulo");
        QTest::newRow("comma") << QStringLiteral("1,5") << QStringLiteral("\"1,5\"");
        QTest::newRow("quote") << QStringLiteral("Caderno \"A4\"")
                               << QStringLiteral("\"Caderno \"\"A4\"\"\"");
        QTest::newRow("only a quote") << QStringLiteral("\"") << QStringLiteral("\"\"\"\"");
        QTest::newRow("line feed") << QStringLiteral("a\nb") << QStringLiteral("\"a\nb\"");
        QTest::newRow("crlf") << QStringLiteral("a\r\nb") << QStringLiteral("\"a\r\nb\"");
        QTest::newRow("leading blank") << QStringLiteral(" x") << QStringLiteral("\" x\"");
        QTest::newRow("apostrophe") << QStringLiteral("O'Brien") << QStringLiteral("O'Brien");
        QTest::newRow("semicolon") << QStringLiteral("a;b") << QStringLiteral("a;b");
        // A spreadsheet would run these as formulas: a leading apostrophe keeps them text.
        QTest::newRow("formula") << QStringLiteral("=HYPERLINK(\"http://x\")")
                                 << QStringLiteral("\"'=HYPERLINK(\"\"http://x\"\")\"");
        // A text starting with =, +, -, @, tab or CR gets an apostrophe in front. The result is
        // then quoted if it needs to be, so "=1,2" becomes '=1,2 and is quoted because of the
        // comma.
        QTest::newRow("plus") << QStringLiteral("+1+1") << QStringLiteral("'+1+1");
        QTest::newRow("minus") << QStringLiteral("-2+3") << QStringLiteral("'-2+3");
        QTest::newRow("at") << QStringLiteral("@SUM(A1)") << QStringLiteral("'@SUM(A1)");
        QTest::newRow("tab") << QStringLiteral("\t=1") << QStringLiteral("'\t=1");
        QTest::newRow("carriage return") << QStringLiteral("\r=1") << QStringLiteral("\"'\r=1\"");
        QTest::newRow("formula with comma") << QStringLiteral("=1,2") << QStringLiteral("\"'=1,2\"");
        // A sign anywhere after the first character leaves the text unchanged.
        QTest::newRow("sign inside") << QStringLiteral("a=b-c") << QStringLiteral("a=b-c");
    }
    void csvQuoting()
    {
        QFETCH(QString, text);
        QFETCH(QString, field);
        QCOMPARE(csvField(text), field);
    }

    void csvLayout()
    {
        // A SheetRow is built as kind, level and cells. A cell given only a value takes the
        // default format.
        Sheet sales { QStringLiteral("Vendas"), {}, {} };
        sales.rows << SheetRow { SheetRowKind::ColumnTitles, 0, { { QStringLiteral("VENDA, Nº") } } };
        sales.rows << SheetRow { SheetRowKind::Data, 0,
            { { 1234.5, CellFormat::Decimal }, { QDate(2024, 12, 25), CellFormat::Date },
                { QVariant(), CellFormat::Text } } };
        sales.rows << SheetRow { SheetRowKind::Data, 1,
            { { QStringLiteral("linha 1\nlinha 2") }, { 7.0, CellFormat::Integer } } };
        Sheet clients { QStringLiteral("Clientes"), {}, {} };
        clients.rows << SheetRow { SheetRowKind::Data, 0, { { QStringLiteral("Nícolas O'Brien") } } };
        // A single sheet gets no line with its name. The level-1 row starts with one empty field.
        // 1234.5 is written as "1234.5", the date as ISO, an empty QVariant as an empty field, and
        // an Integer 7.0 as "7". A line feed inside a text stays inside the quotes, while rows end
        // in CRLF.
        QCOMPARE(csvOf({ sales }),
            QByteArray("\xEF\xBB\xBF\"VENDA, Nº\"\r\n1234.5,2024-12-25,\r\n,\"linha 1\nlinha 2\",7\r\n"));
        // A negative number stays a number; a text that looks like one is neutralised.
        Sheet signs { QStringLiteral("Sinais"), {}, {} };
        signs.rows << SheetRow { SheetRowKind::Data, 0,
            { { -1234.5, CellFormat::Decimal }, { QStringLiteral("-1234.5") }, { QStringLiteral("=1+1") } } };
        // A Decimal -1234.5 is written as a number without an apostrophe. The same characters
        // given as text get one.
        QCOMPARE(csvOf({ signs }), QByteArray("\xEF\xBB\xBF-1234.5,'-1234.5,'=1+1\r\n"));
        // Several masters follow one another, each under its name.
        const QByteArray two = csvOf({ sales, clients });
        // With two sheets, each starts with a line holding its name, and an empty line separates
        // them, as in "7\r\n\r\nClientes".
        QVERIFY(two.startsWith("\xEF\xBB\xBFVendas\r\n\"VENDA, Nº\"\r\n"));
        QVERIFY(two.endsWith("7\r\n\r\nClientes\r\nNícolas O'Brien\r\n"));
    }

    // Each dialect, read back by a CSV reader set to its separator, gives the
    // values written: texts holding either separator, quotes and line breaks
    // stay whole; numbers come back through the dialect's decimal separator
    // and dates through its pattern.
    void csvDialectsReadBack_data()
    {
        // Each row gives a dialect name and what a reader must use for it: the separator, the
        // decimal mark and the date pattern.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("datePattern");
        QTest::newRow("rfc") << QStringLiteral("rfc") << QStringLiteral(",") << QStringLiteral(".")
                             << QStringLiteral("yyyy-MM-dd");
        QTest::newRow("local") << QStringLiteral("local") << QStringLiteral(";") << QStringLiteral(",")
                               << QStringLiteral("dd/MM/yyyy");
        // A name with blanks around it and in another case must still give the Local dialect.
        QTest::newRow("local as typed") << QStringLiteral(" Local ") << QStringLiteral(";")
                                        << QStringLiteral(",") << QStringLiteral("dd/MM/yyyy");
    }
    void csvDialectsReadBack()
    {
        QFETCH(QString, name);
        QFETCH(QString, separator);
        QFETCH(QString, decimal);
        QFETCH(QString, datePattern);
        // csvDialectFromText returns an empty optional for a name it does not know.
        const std::optional<CsvDialect> dialect = csvDialectFromText(name);
        QVERIFY(dialect);

        const QStringList texts { QStringLiteral("Ana; Silva"), QStringLiteral("1,5"),
            QStringLiteral("Caderno \"A4\""), QStringLiteral("linha 1\r\nlinha 2"), QStringLiteral(" x"),
            QStringLiteral("São Paulo") };
        const QList<double> numbers { 1234.5, -0.25, 7, 1234567.89 };
        const QList<QDate> dates { QDate(2024, 12, 25), QDate(2025, 1, 2) };
        // The sheet name holds the Local separator, so it must come back whole as the first line.
        Sheet sheet { QStringLiteral("Vendas; 2024"), {}, {} };
        SheetRow textRow { SheetRowKind::Data, 0, {} };
        for (const QString& text : texts)
            textRow.cells << SheetCell { text, CellFormat::Text };
        textRow.cells << SheetCell { QStringLiteral("=1+1"), CellFormat::Text };
        SheetRow numberRow { SheetRowKind::Data, 1, {} }; // a detail: one empty field in front
        for (const double number : numbers)
            numberRow.cells << SheetCell { number, CellFormat::Decimal };
        SheetRow dateRow { SheetRowKind::Data, 0, {} };
        for (const QDate& date : dates)
            dateRow.cells << SheetCell { date, CellFormat::Date };
        // The empty trailing cell must come back as an empty last field.
        dateRow.cells << SheetCell { QVariant(), CellFormat::Text };
        sheet.rows << textRow << numberRow << dateRow;
        // The second sheet repeats the text row, so its read-back must equal row 1.
        Sheet second { QStringLiteral("Clientes"), {}, { textRow } };
        writeCsv({ sheet, second }, QStringLiteral("dialeto.csv"), *dialect);

        const QList<QStringList> rows = readCsv(QStringLiteral("dialeto.csv"), separator);
        QCOMPARE(rows.size(), 7); // name, 3 rows, the empty line, name, 1 row
        QCOMPARE(rows.at(0), QStringList { sheet.name });
        // Every text comes back exactly as written, except the formula, which comes back with its
        // apostrophe.
        QCOMPARE(rows.at(1), texts + QStringList { QStringLiteral("'=1+1") });
        QCOMPARE(rows.at(2).size(), numbers.size() + 1);
        QCOMPARE(rows.at(2).first(), QString());
        for (qsizetype i = 0; i < numbers.size(); ++i) {
            const QString field = rows.at(2).at(i + 1);
            // Written in the dialect's decimal separator and nothing else.
            const QString otherDecimal
                = decimal == QLatin1String(".") ? QStringLiteral(",") : QStringLiteral(".");
            QVERIFY2(!field.contains(otherDecimal), qPrintable(field));
            bool ok = false;
            // The dialect's decimal mark is replaced with '.' before parsing, so the Local
            // "1234,5" becomes "1234.5". The check at 852 rules out a thousands separator: in
            // Local, "1234567.89" would hold a '.', and in rfc a ',' would fail it.
            QCOMPARE(QString(field).replace(decimal, QLatin1String(".")).toDouble(&ok), numbers.at(i));
            QVERIFY(ok);
        }
        QCOMPARE(rows.at(3).size(), dates.size() + 1);
        for (qsizetype i = 0; i < dates.size(); ++i)
            QCOMPARE(QDate::fromString(rows.at(3).at(i), datePattern), dates.at(i));
        QCOMPARE(rows.at(3).last(), QString());
        // The empty line between the two sheets comes back as an empty row.
        QCOMPARE(rows.at(4), QStringList());
        QCOMPARE(rows.at(5), QStringList { QStringLiteral("Clientes") });
        QCOMPARE(rows.at(6), rows.at(1));
        // The bytes as a spreadsheet sees them: a byte order mark, CRLF line ends.
        QFile file(QStringLiteral("dialeto.csv"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QVERIFY(bytes.endsWith("\r\n"));
    }

    void sheetNames_data()
    {
        // Each row gives the names of the sheets given and the names the workbook must use for
        // them.
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("kept") << QStringList { QStringLiteral("Vendas"), QStringLiteral("Endereços") }
                              << QStringList { QStringLiteral("Vendas"), QStringLiteral("Endereços") };
        QTest::newRow("forbidden characters") << QStringList { QStringLiteral("a/b: [c]*?\\") }
                                              << QStringList { QStringLiteral("a_b_ _c____") };
        // Names that match ignoring case get " (2)" added to the later one.
        QTest::newRow("same name ignoring case")
            << QStringList { QStringLiteral("Vendas"), QStringLiteral("VENDAS") }
            << QStringList { QStringLiteral("Vendas"), QStringLiteral("VENDAS (2)") };
        // Names are cut to 31 units. A duplicate is cut to 27 first so that " (2)" still fits: 27
        // + 4 = 31.
        QTest::newRow("too long") << QStringList { QString(40, u'x'), QString(40, u'x') }
                                  << QStringList { QString(31, u'x'),
                                         QString(27, u'x') + QStringLiteral(" (2)") };
        // A name made only of apostrophes ends up empty and takes the default "Planilha".
        QTest::newRow("empty") << QStringList { QStringLiteral("''") }
                               << QStringList { QStringLiteral("Planilha") };
        // Excel counts UTF-16 units: an emoji takes two, and is never cut in half.
        const QString smile = QStringLiteral("\U0001F600");
        // 30 x plus an emoji is 32 units. Cutting at 31 would split the emoji's pair, so the whole
        // emoji is dropped.
        QTest::newRow("emoji past the limit")
            << QStringList { QString(30, u'x') + smile } << QStringList { QString(30, u'x') };
        QTest::newRow("emoji within the limit")
            << QStringList { QString(29, u'x') + smile } << QStringList { QString(29, u'x') + smile };
        // Both names are cut to 26 + 2 + 3 = 31 units and become equal. The second then needs room
        // for " (2)", which leaves 27 units, and since the emoji cannot be halved the name keeps
        // 26 x.
        QTest::newRow("emoji where the suffix goes")
            << QStringList { QString(26, u'x') + smile + QStringLiteral("yyyy"),
                   QString(26, u'x') + smile + QStringLiteral("yyyz") }
            << QStringList { QString(26, u'x') + smile + QStringLiteral("yyy"),
                   QString(26, u'x') + QStringLiteral(" (2)") };
        // The cut at 31 leaves a trailing apostrophe, which is then removed.
        QTest::newRow("apostrophe at the cut")
            << QStringList { QString(30, u'a') + QStringLiteral("'b") } << QStringList { QString(30, u'a') };
    }
    // The names are the ones a workbook takes: it is written, and a reader finds them.
    void sheetNames()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, expected);
        QList<Sheet> sheets;
        for (const QString& name : names)
            sheets << Sheet { name, {}, {} };
        // The names are checked twice: once as computed, and once as openpyxl reads them from the
        // written file.
        QCOMPARE(workbookSheetNames(sheets), expected);
        writeXlsx(sheets, QStringLiteral("nomes.xlsx"));
        QStringList read;
        for (const QJsonValue& sheet :
            readWorkbook(QStringLiteral("nomes.xlsx")).value(QStringLiteral("sheets")).toArray())
            read << sheet.toObject().value(QStringLiteral("name")).toString();
        QCOMPARE(read, expected);
    }

    // A text longer than a cell holds is cut there, and a notice names its field and row;
    // the rest of the workbook is written as usual.
    void longTextCutWithNotice()
    {
        // The text has kMaxCellText - 1 letters, one emoji (one code point, two UTF-16 units) and
        // "tail". The expected cell keeps the letters and the whole emoji, which is kMaxCellText
        // code points, and drops only "tail".
        const QString smile = QStringLiteral("\U0001F600");
        const QString longText = QString(kMaxCellText - 1, u'a') + smile + QStringLiteral("tail");
        Sheet sheet { QStringLiteral("Notas"), {}, {} };
        sheet.rows << SheetRow { SheetRowKind::ColumnTitles, 0,
            { { QStringLiteral("ID") }, { QStringLiteral("OBS") } } };
        sheet.rows << SheetRow { SheetRowKind::Data, 0,
            { { 1.0, CellFormat::Integer }, { QStringLiteral("curta") } } };
        sheet.rows << SheetRow { SheetRowKind::Data, 0, { { 2.0, CellFormat::Integer }, { longText } } };
        // The one notice counts sheet rows from 1: the titles are row 1, the short text row 2 and
        // the long text row 3.
        const QStringList notices = writeXlsx({ sheet }, QStringLiteral("longo.xlsx"));
        QCOMPARE(notices.size(), 1);
        QVERIFY2(notices.first().contains(QLatin1String("\"OBS\" na linha 3 da folha \"Notas\"")),
            qPrintable(notices.first()));
        const QJsonArray rows = readWorkbook(QStringLiteral("longo.xlsx"))
                                    .value(QStringLiteral("sheets"))
                                    .toArray()
                                    .at(0)
                                    .toObject()
                                    .value(QStringLiteral("rows"))
                                    .toArray();
        // All three rows are written; only the long cell's text is shorter.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(cellsOf(rows.at(2).toObject()).value(2).value(QStringLiteral("value")).toString(),
            QString(kMaxCellText - 1, u'a') + smile);
    }

    void unwritableTargetKeepsNothing()
    {
        // The sheet has one title row, which is enough for both writers.
        const QList<Sheet> sheets { Sheet { QStringLiteral("Vendas"), { 5.0 },
            { SheetRow { SheetRowKind::Title, 0, { { QStringLiteral("x") } } } } } };
        // Both writers must throw FileError for a path in a folder that does not exist.
        QVERIFY_THROWS_EXCEPTION(FileError, writeXlsx(sheets, QStringLiteral("no-such-folder/vendas.xlsx")));
        QVERIFY_THROWS_EXCEPTION(FileError, writeCsv(sheets, QStringLiteral("no-such-folder/vendas.csv")));
        // A failed write leaves no folder behind.
        QVERIFY(!QFile::exists(QStringLiteral("no-such-folder")));
        // A workbook that can be written replaces the old file as a whole.
        writeFileSafely(QStringLiteral("old.xlsx"), "old");
        writeXlsx(sheets, QStringLiteral("old.xlsx"));
        QFile written(QStringLiteral("old.xlsx"));
        QVERIFY(written.open(QIODevice::ReadOnly));
        // An XLSX file is a ZIP archive, and ZIP files start with "PK", so the three-byte
        // placeholder is gone.
        QVERIFY(written.readAll().startsWith("PK"));
    }
};

// The test's main creates the application that the Qt Test macro picks.
QTEST_MAIN(tst_Export) // the PDF of a run needs fonts: a GUI application
#include "tst_export.moc"
