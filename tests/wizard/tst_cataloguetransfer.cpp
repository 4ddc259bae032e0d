// Catalogue export and import between databases of every family: round trips,
// second copies, one report under a submodule, and refusals of bad input.
#include "core/Errors.h"
#include "db/DataSet.h"
#include "db/SqlLiteral.h"
#include "report/TfrxReport.h"
#include "support/PdfText.h"
#include "support/SampleStore.h"
#include "support/TestDatabases.h"
#include "support/WizardTesting.h"
#include "wizard/catalogue/CatalogueTransfer.h"
#include "wizard/catalogue/DemoDatabase.h"
#include "wizard/catalogue/ReportOptions.h"
#include "wizard/filters/FilterRowsJson.h"
#include "wizard/filters/FilterSets.h"
#include "wizard/run/CatalogueReportRun.h"
#include "wizard/run/DataSourceWalk.h"
#include "wizard/state/WizardState.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSet>
#include <QTest>

using namespace Qelvo;

namespace {

// What must survive every family: quotes, backslashes, a bar, accents, a
// placeholder, a comment mark and CR LF.
const QString kTricky = QStringLiteral("O'Brien \"x\" \\ \\\\ | ação Ç ñ ? :nome -- \r\nlinha 2");

/**
 * The document with every id replaced by the row's place in its list, so
 * documents from different databases compare equal when only ids differ.
 */
QJsonObject canonical(const QByteArray& json)
{
    // Gives entries and nodes their 1-based place in their list as their id, and maps every
    // reference through those places. A parent not seen earlier in the list maps to 0, so parents
    // must come before their children. A non-null id_reposql with no entry, such as 0, becomes -1,
    // and so does a field whose node is unknown. Example: nodes with ids 8 and 9, where 9's parent
    // is 8, become 1 and 2 with parent 1.
    QJsonObject root = QJsonDocument::fromJson(json).object();
    QHash<int, int> node, entry;
    QJsonArray entries = root.value(QStringLiteral("qelvo_reposql")).toArray();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        QJsonObject e = entries.at(i).toObject();
        entry.insert(e.value(QStringLiteral("id_reposql")).toInt(), int(i + 1));
        e.insert(QStringLiteral("id_reposql"), int(i + 1));
        entries[i] = e;
    }
    QJsonArray nodes = root.value(QStringLiteral("qelvo_reports")).toArray();
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        QJsonObject n = nodes.at(i).toObject();
        node.insert(n.value(QStringLiteral("id_report")).toInt(), int(i + 1));
        n.insert(QStringLiteral("id_report"), int(i + 1));
        n.insert(
            QStringLiteral("id_report_pai"), node.value(n.value(QStringLiteral("id_report_pai")).toInt(), 0));
        // A null id_reposql stays null, so a null and a missing entry are still told apart after
        // the renumbering.
        if (!n.value(QStringLiteral("id_reposql")).isNull())
            n.insert(
                QStringLiteral("id_reposql"), entry.value(n.value(QStringLiteral("id_reposql")).toInt(), -1));
        nodes[i] = n;
    }
    QJsonArray fields = root.value(QStringLiteral("qelvo_fields")).toArray();
    for (qsizetype i = 0; i < fields.size(); ++i) {
        QJsonObject f = fields.at(i).toObject();
        f.insert(QStringLiteral("id_report"), node.value(f.value(QStringLiteral("id_report")).toInt(), -1));
        fields[i] = f;
    }
    root.insert(QStringLiteral("qelvo_reposql"), entries);
    root.insert(QStringLiteral("qelvo_reports"), nodes);
    root.insert(QStringLiteral("qelvo_fields"), fields);
    return root;
}

/** Row counts of the three catalogue tables. */
QList<int> counts(Connection& c)
{
    QList<int> result;
    // Counts come in the order reports, entries, fields; the tests compare whole lists in that
    // order.
    for (const char* table : { "qelvo_reports", "qelvo_reposql", "qelvo_fields" }) {
        DataSet q(&c);
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
        q.open();
        result << q.value(0).toInt();
    }
    return result;
}

// An empty report exports the whole catalogue. The tests also pass a report's caption, in any
// letter case, or its numeric id as text.
QByteArray exported(Connection& c, const QString& report = {})
{
    return exportCatalogue(c, report).document.toJson();
}

// Returns the first node with both this caption and this tipo, or 0 when none matches; callers
// check for a positive id.
qint32 idOf(const QJsonObject& doc, const QString& caption, const QString& tipo)
{
    for (const QJsonValue& v : doc.value(QStringLiteral("qelvo_reports")).toArray()) {
        const QJsonObject n = v.toObject();
        if (n.value(QStringLiteral("relatorio")).toString() == caption
            && n.value(QStringLiteral("tipo")).toString() == tipo)
            return n.value(QStringLiteral("id_report")).toInt();
    }
    return 0;
}

} // namespace

// Every test first resets or fills a catalogue itself. Only m_source and m_reference, both built
// in initTestCase, are shared between tests.
class tst_CatalogueTransfer : public QObject
{
    Q_OBJECT

    QByteArray m_source; ///< exported once from the SQLite demo catalogue with the tricky rows
    QString m_reference; ///< what the source's two reports print

    /** An open connection; the second SQLite database is another file, so SQLite pairs with itself too. */
    std::unique_ptr<Connection> open(const QString& family, bool second = false)
    {
        // Server families reconnect to the same database, so "second" only matters for SQLite.
        // There it opens, and creates if needed, a separate second.db file in the scratch
        // directory.
        if (family != QLatin1String("sqlite") || !second)
            return Test::openConnection(family);
        auto c = std::make_unique<Connection>();
        c->setProviderName(QStringLiteral("SQLite"));
        c->setDatabase(QDir(Test::scratchDir()).filePath(QStringLiteral("second.db")));
        c->setCreateIfMissing(true);
        c->open();
        return c;
    }

    /** The demo's data tables, built once per database; the catalogue is replaced by each test. */
    void ensureDemoData(Connection& c, const QString& key)
    {
        // Static, so it lasts for the whole test case: the demo tables stay in the database
        // between test functions. The key names a database: a family, or "sqlite2" for the second
        // SQLite file.
        static QSet<QString> built;
        if (built.contains(key))
            return;
        buildDemoDatabase(c);
        built.insert(key);
    }

    /** The text of the two demo reports run on \a c (the names must be unique in its catalogue). */
    QString runReports(Connection& c, const QString& vendas = QStringLiteral("Vendas por Cliente"))
    {
        // The wizard is pointed at c only for the length of this call. Modelo1.fr3 is removed from
        // the working directory before each pair of runs.
        const Test::WizardScope scope;
        Test::useForWizard(c);
        QFile::remove(QStringLiteral("Modelo1.fr3"));
        TfrxReport report;
        // Both runs write relatorio.pdf, so each text is read right after its own run. The two
        // texts are joined into the one string compared against m_reference.
        runCatalogueReportToPdf(report, findCatalogueReport(vendas),
            { { QStringLiteral("cidade"), QStringLiteral("contains"), QStringLiteral("Paulo"), {} } });
        QString text = Test::pdfText(QStringLiteral("relatorio.pdf"));
        runCatalogueReportToPdf(report, findCatalogueReport(QStringLiteral("Lista de Clientes")),
            { { QStringLiteral("uf"), QStringLiteral("="), QStringLiteral("SP"), {} } });
        text += Test::pdfText(QStringLiteral("relatorio.pdf"));
        return text;
    }

    void exec(Connection& c, const QString& sql) { Test::exec(c, sql); }

private Q_SLOTS:
    void initTestCase()
    {
        // Sets the default locale for every run in this case; cleanupTestCase sets it back to C.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        Test::enterScratchDir();
        auto c = open(QStringLiteral("sqlite"));
        ensureDemoData(*c, QStringLiteral("sqlite"));
        // The source is always SQLite, so its literals are quoted by SQLite's rules.
        const auto q = [](const QString& text) { return quotedLiteral(text, skSQLite); };
        // A title that prints, and a module holding every kind with tricky texts.
        exec(*c,
            QStringLiteral("UPDATE qelvo_fields SET field_title = %1 WHERE field_name = 'nome'")
                .arg(q(kTricky)));
        exec(*c,
            QStringLiteral("INSERT INTO qelvo_reposql (titulo, comando) VALUES (%1, %2)")
                .arg(q(kTricky),
                    q(QStringLiteral("SELECT\r\n  1 AS um -- ") + kTricky + QStringLiteral("\r\nFROM x"))));
        // A null title beside an empty command lets the checks below tell null apart from the
        // empty text.
        exec(
            *c, QStringLiteral("INSERT INTO qelvo_reposql (titulo, comando) VALUES (null, '')")); // 5, unused
        // Rows get ids from the database. The id comments below assume the demo catalogue ends at
        // 7. The entry is spliced in raw, so "null", "0" or a number.
        const auto node = [&](const QString& name, const char* tipo, int parent, const char* entry) {
            exec(*c,
                QStringLiteral("INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai, id_reposql) "
                               "VALUES (%1, '%2', %3, %4)")
                    .arg(q(name), QLatin1String(tipo), QString::number(parent), QLatin1String(entry)));
        };
        node(kTricky, "modulo", 0, "null"); // 8
        // id_reposql 0 rather than null, so both kinds of "no entry" go through export and import.
        node(QStringLiteral("Sub ") + kTricky, "submodulo", 8, "0"); // 9
        node(QStringLiteral("Rel ") + kTricky, "relatorio", 9, "null"); // 10
        node(QStringLiteral("Mestre|1"), "1-master", 10, "4"); // 11
        node(QStringLiteral("Detalhe"), "2-detail", 11, "null"); // 12
        // Uses entry 1, which a demo report uses too, so one entry is referenced from two reports.
        node(
            QStringLiteral("Sub-detalhe"), "3-subdetail", 12, "1"); // 13: shares an entry with another report
        // Parent 999 does not exist. The export leaves this node out and reports it as its only
        // notice.
        node(QStringLiteral("Órfão"), "relatorio", 999, "null"); // 14: no parent, left out
        // A field on master 11 with a fractional tamanho, a null posicao and agrupar, and ordenar
        // as the empty text. All four must keep their kind through the document.
        exec(*c,
            QStringLiteral("INSERT INTO qelvo_fields (id_report, field, field_name, field_title, field_type, "
                           "field_filtro, tamanho, posicao, ordenar, agrupar, totalizar) "
                           "VALUES (11, %1, 'um', %1, 'TEXTO', 'N', 1.25, null, '', null, 'S')")
                .arg(q(kTricky)));
        const CatalogueExport source = exportCatalogue(*c);
        m_source = source.document.toJson();
        QCOMPARE(source.notices.size(), 1); // the orphan
        QVERIFY(source.notices.first().startsWith(QLatin1String("1 linha(s)")));

        // The document holds the texts exactly as typed.
        const CatalogueDocument& doc = source.document;
        // 13 nodes: the 7 from the demo plus 6 of the 7 inserted here, leaving out the orphan.
        // There are 5 entries, and the two added here are the last two.
        QCOMPARE(doc.nodes.size(), 13);
        QCOMPARE(doc.entries.size(), 5);
        QCOMPARE(doc.entries.at(3).titulo.toString(), kTricky);
        QVERIFY(doc.entries.at(4).titulo.isNull());
        QCOMPARE(doc.entries.at(4).comando, QVariant(QString()));
        // Position 7 of the list is the module inserted as id 8, whose caption is kTricky.
        QCOMPARE(doc.nodes.at(7).caption, kTricky);
        // The field added here is the last one in the exported list.
        const CatalogueDocument::Field& tricky = doc.fields.last();
        QCOMPARE(tricky.fieldTitle.toString(), kTricky);
        QCOMPARE(tricky.tamanho.toDouble(), 1.25);
        QVERIFY(tricky.posicao.isNull() && tricky.agrupar.isNull());
        QCOMPARE(tricky.ordenar, QVariant(QString()));
        // The reference must show the accented part of kTricky, which proves the changed field
        // title reaches the printed output.
        m_reference = runReports(*c);
        QVERIFY(m_reference.contains(QStringLiteral("ação Ç ñ")));
    }

    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    // Export from one family, import into another, export again: the same
    // document apart from ids, and the same printed reports.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // Every ordered pair of families, a family with itself included.
        for (const QString& from : Test::families()) {
            for (const QString& to : Test::families())
                QTest::addRow("%s -> %s", qPrintable(from), qPrintable(to)) << from << to;
        }
    }
    void roundTrip()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        // A server family pairs with itself on the same database; SQLite with a second file.
        auto a = open(from);
        std::unique_ptr<Connection> second;
        // A second connection is opened only when the families differ or both are SQLite. For the
        // same server family, b is the same connection as a.
        if (from != to || from == QLatin1String("sqlite"))
            second = open(to, from == to);
        Connection* b = second ? second.get() : a.get();
        ensureDemoData(*a, from);
        // b's key is a's when b is a, "sqlite2" for the second SQLite file, and otherwise the
        // target family.
        ensureDemoData(*b, b == a.get() ? from : from == to ? QStringLiteral("sqlite2") : to);

        // Importing the source into an emptied catalogue and exporting it again must give the same
        // canonical document, so only ids may change.
        Test::resetCatalogue(*a);
        importCatalogue(*a, CatalogueDocument::fromJson(m_source, QStringLiteral("source")));
        const QByteArray fromA = exported(*a);
        QCOMPARE(canonical(fromA), canonical(m_source));

        Test::resetCatalogue(*b);
        const CatalogueImport added
            = importCatalogue(*b, CatalogueDocument::fromJson(fromA, QStringLiteral("a")));
        // All 13 nodes and 5 entries arrive, and the file has two top-level nodes.
        QCOMPARE(added.nodes, 13);
        QCOMPARE(added.entries, 5);
        QCOMPARE(added.roots.size(), 2);
        const QByteArray fromB = exported(*b);
        QCOMPARE(canonical(fromB), canonical(fromA));

        // The stored values themselves, read back on the target.
        DataSet entry(b);
        // Quoted by the target's own rules. Exactly one entry must carry the tricky title, and its
        // command must keep the CR LF that ends the text.
        entry.setSql(QStringLiteral("SELECT titulo, comando FROM qelvo_reposql WHERE titulo = %1")
                         .arg(quotedLiteral(kTricky, b->serverKind())));
        entry.open();
        QCOMPARE(entry.recordCount(), 1);
        QCOMPARE(entry.field(0).asString(), kTricky);
        QVERIFY(entry.field(1).asString().endsWith(kTricky + QStringLiteral("\r\nFROM x")));

        // Both databases must print what the source printed in initTestCase.
        QCOMPARE(runReports(*a), m_reference);
        QCOMPARE(runReports(*b), m_reference);
    }

    // The same file twice: two separate copies, each pointing only at its own rows.
    void importTwice_data() { Test::addFamilyRows(); }
    void importTwice()
    {
        QFETCH(QString, family);
        // No demo data is built here: only the catalogue tables are read back.
        auto c = open(family);
        Test::resetCatalogue(*c);
        const CatalogueDocument doc = CatalogueDocument::fromJson(m_source, QStringLiteral("source"));
        const CatalogueImport first = importCatalogue(*c, doc);
        const CatalogueImport second = importCatalogue(*c, doc);
        QVERIFY(first.roots != second.roots);
        // Two imports double each table: 26 = 2 × 13 nodes and 10 = 2 × 5 entries.
        QCOMPARE(counts(*c), (QList<int> { 26, 10, 2 * int(doc.fields.size()) }));

        const CatalogueDocument both = CatalogueDocument::fromJson(exported(*c), QStringLiteral("both"));
        // The position of the row with this id in the list, or -1 when there is none.
        const auto place = [](const auto& list, qint32 id) {
            for (qsizetype i = 0; i < list.size(); ++i) {
                if (list.at(i).id == id)
                    return i;
            }
            return qsizetype(-1);
        };
        const qsizetype nodes = doc.nodes.size(), entries = doc.entries.size();
        for (qsizetype i = 0; i < both.nodes.size(); ++i) {
            const CatalogueDocument::Node& n = both.nodes.at(i);
            // The export lists the first copy's rows before the second's, so position ≥ nodes
            // means copy 2. Any parent or entry of such a node must also lie in copy 2's range.
            // Example: with 13 nodes per copy, the node at position 15 needs its parent at
            // position 13 or later.
            const bool copy2 = i >= nodes;
            if (n.parent != 0)
                QCOMPARE(place(both.nodes, n.parent) >= nodes, copy2);
            if (n.entry != 0)
                QCOMPARE(place(both.entries, n.entry) >= entries, copy2);
        }
        // The same test for fields: a field of copy 2 must point at a node of copy 2.
        for (qsizetype i = 0; i < both.fields.size(); ++i)
            QCOMPARE(place(both.nodes, both.fields.at(i).dataSource) >= nodes, i >= doc.fields.size());
    }

    // Filter sets travel with their report, pointing at the imported data
    // sources; a version-1 file (before filter sets) still imports.
    void filterSetsTravel_data() { Test::addFamilyRows(); }
    void filterSetsTravel()
    {
        QFETCH(QString, family);
        auto c = open(family);
        Test::resetCatalogue(*c);
        importCatalogue(*c, CatalogueDocument::fromJson(m_source, QStringLiteral("source")));
        const Test::WizardScope scope;
        Test::useForWizard(*c);
        const CatalogueReport report = findCatalogueReport(QStringLiteral("Lista de Clientes"));
        // The first id in idList is the report's master.
        const qint32 master = report.idList.section(u',', 0, 0).toInt();
        QList<FilterPage> pages = filterPagesOf(report.idList);
        // The apostrophe in the saved value must survive export, import and loading.
        pages.first().rows.first().op = QStringLiteral("Contém");
        pages.first().rows.first().text1 = QStringLiteral("O'Brien");
        FilterSets(*c, report.id).save(QStringLiteral("Mensal"), pages);
        ReportOptions(*c, report.id).setTotalsChart(true); // the report's options travel too

        // Exporting one report brings its single filter set and single options row with it.
        const CatalogueExport out = exportCatalogue(*c, QStringLiteral("Lista de Clientes"));
        QCOMPARE(out.document.filterSets.size(), 1);
        QCOMPARE(out.document.reportOptions.size(), 1);
        const CatalogueDocument doc
            = CatalogueDocument::fromJson(out.document.toJson(), QStringLiteral("one report"));
        // Imported into the same database, so a second copy of the report exists beside the first.
        const CatalogueImport copy = importCatalogue(*c, doc);
        QCOMPARE(copy.filterSets, 1);
        const qint32 newReport = copy.roots.first();
        QVERIFY(newReport != report.id);
        QVERIFY(ReportOptions(*c, newReport).totalsChart());
        const std::optional<QList<FilterPage>> loaded
            = FilterSets(*c, newReport).load(QStringLiteral("Mensal"));
        QVERIFY(loaded);
        QCOMPARE(loaded->size(), 1);
        // The page's data source was remapped: it is not the original master, and its parent is
        // the new report.
        QVERIFY(loaded->first().idReport != master);
        DataSet parent(c.get());
        parent.setSql(QStringLiteral("SELECT id_report_pai FROM qelvo_reports WHERE id_report = %1")
                          .arg(loaded->first().idReport));
        parent.open();
        QCOMPARE(parent.field(0).asInteger(), newReport);
        QCOMPARE(loaded->first().rows.first().text1, QStringLiteral("O'Brien"));

        // A version-1 document is the source with version 1 and no filter set list. It must import
        // all 13 nodes with no sets.
        QJsonObject old = QJsonDocument::fromJson(m_source).object();
        old.insert(QStringLiteral("version"), 1);
        old.remove(QStringLiteral("qelvo_filter_sets"));
        const CatalogueImport fromOld = importCatalogue(
            *c, CatalogueDocument::fromJson(QJsonDocument(old).toJson(), QStringLiteral("v1")));
        QCOMPARE(fromOld.nodes, 13);
        QCOMPARE(fromOld.filterSets, 0);
    }

    // Set names that differ only in letter case or accents travel as two
    // sets on every family, also into a MySQL/MariaDB table made when its
    // names ignored both. A name is trimmed on the way in; one with a line
    // break refuses the import, and nothing of it stays.
    void filterSetNamesTravel_data() { Test::addFamilyRows(); }
    void filterSetNamesTravel()
    {
        QFETCH(QString, family);
        auto c = open(family);
        Test::resetCatalogue(*c);
        importCatalogue(*c, CatalogueDocument::fromJson(m_source, QStringLiteral("source")));
        const Test::WizardScope scope;
        Test::useForWizard(*c);
        const CatalogueReport report = findCatalogueReport(QStringLiteral("Lista de Clientes"));
        QList<FilterPage> pages = filterPagesOf(report.idList);
        pages.first().rows.first().op = QStringLiteral("Contém");
        // Two pairs that differ only in letter case or in an accent, each saved with its own
        // text1.
        const QList<std::pair<QString, QString>> sets { { QStringLiteral("Mensal"), QStringLiteral("a") },
            { QStringLiteral("mensal"), QStringLiteral("b") },
            { QStringLiteral("Relatorio"), QStringLiteral("c") },
            { QStringLiteral("Relatório"), QStringLiteral("d") } };
        for (const auto& [name, value] : sets) {
            pages.first().rows.first().text1 = value;
            FilterSets(*c, report.id).save(name, pages);
        }
        const CatalogueExport out = exportCatalogue(*c, QStringLiteral("Lista de Clientes"));
        QCOMPARE(out.document.filterSets.size(), 4);
        // On MySQL the set table is rebuilt with a collation that ignores case and accents, under
        // UNIQUE (id_report, nome). The import must still store four sets.
        if (Test::kindOf(family) == skMySQL) {
            Test::dropTables(*c, { QStringLiteral("qelvo_filter_sets") });
            Test::exec(*c,
                QStringLiteral(
                    "CREATE TABLE qelvo_filter_sets (id_filter_set INTEGER NOT NULL AUTO_INCREMENT "
                    "PRIMARY KEY, id_report INTEGER NOT NULL, nome VARCHAR(200) NOT NULL, filtros "
                    "TEXT, UNIQUE (id_report, nome)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 "
                    "COLLATE=utf8mb4_general_ci"));
        }
        const CatalogueImport copy = importCatalogue(*c, out.document);
        QCOMPARE(copy.filterSets, 4);
        const FilterSets copied(*c, copy.roots.first());
        // All four names come back, each loading its own value.
        QCOMPARE(copied.names(),
            (QStringList { QStringLiteral("Mensal"), QStringLiteral("mensal"), QStringLiteral("Relatorio"),
                QStringLiteral("Relatório") }));
        for (const auto& [name, value] : sets)
            QCOMPARE(copied.load(name).value().first().rows.first().text1, value);

        // The leading spaces and the tab are dropped, so the set is stored as "Anual".
        CatalogueDocument trimmed = out.document;
        trimmed.filterSets[0].name = QStringLiteral("  Anual\t");
        const CatalogueImport again = importCatalogue(*c, trimmed);
        QCOMPARE(FilterSets(*c, again.roots.first()).names().first(), QStringLiteral("Anual"));

        CatalogueDocument broken = out.document;
        broken.filterSets[1].name = QStringLiteral("Men\nsal");
        const QList<int> before = counts(*c);
        // A line break in any set name refuses the whole import. The three catalogue tables keep
        // their counts.
        QVERIFY_THROWS_EXCEPTION(ConversionError, importCatalogue(*c, broken));
        QCOMPARE(counts(*c), before);
    }

    // A filter set with rows of the master, the detail and the subdetail
    // travels with its report (format version 4): each section points at the
    // imported data source, the copy runs with the same filters and prints
    // the same, and "Mostrar masters sem detalhes" goes along. A version-3
    // file, whose sets name masters only, still imports.
    void detailFilterSetsTravel_data() { Test::addFamilyRows(); }
    void detailFilterSetsTravel()
    {
        QFETCH(QString, family);
        auto c = open(family);
        Test::resetCatalogue(*c);
        // The dates below are written day first, as the Brazilian locale reads them.
        const Test::WizardScope scope(Test::brazilianLocale());
        Test::useForWizard(*c);
        const Test::SampleStoreReport store = Test::buildSampleStore(*c);
        // One page per data source: the master, the detail and the subdetail.
        QList<FilterPage> pages = filterPagesOf(store.idList());
        QCOMPARE(pages.size(), 3);
        // Sets the operator and texts on the row of this field in this data source's page, then
        // stops. The test fails if no such row exists.
        const auto setRow = [&pages](qint32 id, const char* field, const char* op, const QString& a,
                                const QString& b = {}) {
            for (FilterPage& page : pages) {
                for (FilterRow& row : page.rows) {
                    if (page.idReport == id && row.fieldName == QLatin1String(field)) {
                        row.op = QString::fromUtf8(op);
                        row.text1 = a;
                        row.text2 = b;
                        return;
                    }
                }
            }
            QFAIL(field);
        };
        setRow(store.clientes, "country", "Diferente de", QStringLiteral("Chile"));
        setRow(store.faturas, "invoice_date", "Entre", QStringLiteral("01/01/2023"),
            QStringLiteral("31/12/2023"));
        setRow(store.itens, "track", "Contém", QStringLiteral("a"));
        FilterSets(*c, store.report).save(QStringLiteral("Ano de 2023"), pages);
        ReportOptions(*c, store.report).setShowEmptyMasters(true);

        // The report is exported by its id given as text, and the document must be format version
        // 4.
        const CatalogueExport out = exportCatalogue(*c, QString::number(store.report));
        QCOMPARE(QJsonDocument::fromJson(out.document.toJson()).object().value(QStringLiteral("version")),
            QJsonValue(4));
        const CatalogueImport copy
            = importCatalogue(*c, CatalogueDocument::fromJson(out.document.toJson(), QStringLiteral("v4")));
        QCOMPARE(copy.filterSets, 1);
        const CatalogueReport original = findCatalogueReport(QString::number(store.report));
        const CatalogueReport copied = findCatalogueReport(QString::number(copy.roots.first()));
        QVERIFY(ReportOptions(*c, copied.id).showEmptyMasters());

        // Page by page, the copy's data sources in the original's order.
        const std::optional<QList<FilterPage>> loaded
            = FilterSets(*c, copied.id).load(QStringLiteral("Ano de 2023"));
        QVERIFY(loaded);
        // The loaded pages follow the copy's idList order, and each page carries one row.
        const QStringList copiedIds = copied.idList.split(u',');
        QCOMPARE(loaded->size(), copiedIds.size());
        for (qsizetype i = 0; i < loaded->size(); ++i) {
            QCOMPARE(QString::number(loaded->at(i).idReport), copiedIds.at(i));
            QCOMPARE(loaded->at(i).rows.size(), 1);
        }
        QCOMPARE(loaded->at(1).rows.first().text2, QStringLiteral("31/12/2023"));

        QStringList missing;
        // missing must stay empty: each saved row finds its field in the copy.
        const QList<FieldFilter> filters = withSavedFilters(copied, *loaded, {}, missing);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u',')));
        QCOMPARE(filters.size(), 3);
        QStringList sources;
        for (const FieldFilter& filter : filters)
            sources << filter.dataSource + u':' + filter.field;
        // The master's filter has an empty data source name; the detail and subdetail filters name
        // theirs.
        QCOMPARE(sources,
            (QStringList { QStringLiteral(":country"), QStringLiteral("Faturas:invoice_date"),
                QStringLiteral("Itens:track") }));
        TfrxReport report;
        // Runs the target with its own saved set and returns the printed text.
        const auto printed = [&](const CatalogueReport& target) {
            QStringList ignored;
            runCatalogueReportToPdf(report, target,
                withSavedFilters(
                    target, *FilterSets(*c, target.id).load(QStringLiteral("Ano de 2023")), {}, ignored));
            return Test::pdfText(QStringLiteral("relatorio.pdf"));
        };
        const QString text = printed(copied);
        // The printed header shows the date range, and a name the filters leave out must not
        // appear. The copy and the original print the same text.
        QVERIFY2(text.contains(QStringLiteral("Faturas: DATA entre '01/01/2023' & '31/12/2023'")),
            qPrintable(text));
        QVERIFY(!text.contains(QLatin1String("Isidora Araya")));
        QCOMPARE(text, printed(original));

        // Version 3: sets of masters only, options; the same rows come in.
        QJsonObject old = QJsonDocument::fromJson(out.document.toJson()).object();
        old.insert(QStringLiteral("version"), 3);
        QJsonArray sets = old.value(QStringLiteral("qelvo_filter_sets")).toArray();
        QJsonObject set = sets.at(0).toObject();
        QList<FilterPage> masterOnly = *FilterSets(*c, store.report).load(QStringLiteral("Ano de 2023"));
        masterOnly.resize(1);
        set.insert(QStringLiteral("filtros"), QString::fromUtf8(filterRowsToJson(masterOnly)));
        sets[0] = set;
        old.insert(QStringLiteral("qelvo_filter_sets"), sets);
        const CatalogueImport fromOld = importCatalogue(
            *c, CatalogueDocument::fromJson(QJsonDocument(old).toJson(), QStringLiteral("v3")));
        // Four nodes: the report and its three data sources.
        QCOMPARE(fromOld.nodes, 4);
        QCOMPARE(fromOld.filterSets, 1);
        QVERIFY(ReportOptions(*c, fromOld.roots.first()).showEmptyMasters());
        const std::optional<QList<FilterPage>> oldSet
            = FilterSets(*c, fromOld.roots.first()).load(QStringLiteral("Ano de 2023"));
        QVERIFY(oldSet);
        QCOMPARE(oldSet->size(), 1);
        // The single page points at the master of the newly imported report.
        QCOMPARE(QString::number(oldSet->first().idReport),
            findCatalogueReport(QString::number(fromOld.roots.first())).idList.section(u',', 0, 0));
    }

    // One report with its data sources and entries, imported under a submodule of another database.
    void oneReport_data() { Test::addFamilyRows(); }
    void oneReport()
    {
        QFETCH(QString, family);
        // The report comes from the second SQLite file, whose demo data has its own key.
        auto source = open(QStringLiteral("sqlite"), true);
        ensureDemoData(*source, QStringLiteral("sqlite2"));
        Test::resetCatalogue(*source);
        importCatalogue(*source, CatalogueDocument::fromJson(m_source, QStringLiteral("source")));
        // The caption is given in another letter case and still selects the report: 3 nodes, 2
        // entries and 11 fields.
        const CatalogueDocument report = CatalogueDocument::fromJson(
            exported(*source, QStringLiteral("vendas POR cliente")), QStringLiteral("r"));
        QCOMPARE(report.nodes.size(), 3);
        QCOMPARE(report.nodes.first().tipo, QStringLiteral("relatorio"));
        // The report is first in the file with parent 0, so the import decides where it hangs.
        QCOMPARE(report.nodes.first().parent, 0);
        QCOMPARE(report.entries.size(), 2);
        QCOMPARE(report.fields.size(), 11);

        auto c = open(family);
        ensureDemoData(*c, family);
        Test::resetCatalogue(*c);
        importCatalogue(*c, CatalogueDocument::fromJson(m_source, QStringLiteral("source")));
        const QList<int> before = counts(*c);
        const QJsonObject doc = QJsonDocument::fromJson(exported(*c)).object();
        const qint32 under = idOf(doc, QStringLiteral("Vendas"), QStringLiteral("submodulo"));
        QVERIFY(under > 0);

        // Refused before anything is written: a missing row, a row of the wrong kind.
        QVERIFY_THROWS_EXCEPTION(ConversionError, importCatalogue(*c, report, 99999));
        QVERIFY_THROWS_EXCEPTION(ConversionError,
            importCatalogue(*c, report, idOf(doc, QStringLiteral("Comercial"), QStringLiteral("modulo"))));
        QCOMPARE(counts(*c), before);

        const CatalogueImport added = importCatalogue(*c, report, under);
        // The import adds exactly the file's 3 nodes, 2 entries and 11 fields.
        QCOMPARE(counts(*c), (QList<int> { before.at(0) + 3, before.at(1) + 2, before.at(2) + 11 }));
        QCOMPARE(added.roots.size(), 1);
        // Exporting the new report gives back the imported file, apart from ids.
        QCOMPARE(canonical(exported(*c, QString::number(added.roots.first()))), canonical(report.toJson()));
        // The new report is run by id, since its caption now appears twice in this catalogue.
        const QString text = runReports(*c, QString::number(added.roots.first()));
        QCOMPARE(text, m_reference);
    }

    // What the tree lists and a run runs travels: submodules inside a submodule,
    // a detail of a detail, a subdetail of a subdetail.
    void nestedKindsRoundTrip_data() { Test::addFamilyRows(); }
    void nestedKindsRoundTrip()
    {
        QFETCH(QString, family);
        auto c = open(family);
        Test::resetCatalogue(*c);
        // The parent ids assume the rows get ids 1 to 9 in order after resetCatalogue.
        const char* const rows[][3]
            = { { "Módulo", "modulo", "0" }, { "Grupo", "submodulo", "1" }, { "Subgrupo", "submodulo", "2" },
                  { "Relatório", "relatorio", "3" }, { "Mestre", "1-master", "4" },
                  { "Detalhe", "2-detail", "5" }, { "Detalhe do detalhe", "2-detail", "6" },
                  { "Sub", "3-subdetail", "7" }, { "Sub do sub", "3-subdetail", "8" } };
        for (const auto& row : rows)
            exec(*c,
                QStringLiteral(
                    "INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai) VALUES (%1, %2, %3)")
                    .arg(quotedLiteral(QString::fromUtf8(row[0]), c->serverKind()),
                        quotedLiteral(QString::fromUtf8(row[1]), c->serverKind()), QLatin1String(row[2])));
        // Exporting the whole catalogue and importing it again makes a second chain, so 18 nodes
        // with one new root.
        const CatalogueDocument whole = CatalogueDocument::fromJson(exported(*c), QStringLiteral("inteiro"));
        QCOMPARE(whole.nodes.size(), 9);
        const CatalogueImport copy = importCatalogue(*c, whole);
        QCOMPARE(copy.roots.size(), 1);
        QCOMPARE(counts(*c).first(), 18);
        // Assumes the copy's ids follow its file order from the root, so the report (fourth node)
        // has the root's id plus 3.
        const qint32 copiedReport = copy.roots.first() + 3;
        QCOMPARE(canonical(exported(*c, QString::number(copiedReport))),
            canonical(exported(*c, QStringLiteral("4"))));

        // The report alone goes under the inner submodule.
        const CatalogueDocument report
            = CatalogueDocument::fromJson(exported(*c, QStringLiteral("4")), QStringLiteral("relatorio"));
        // The report with its five data sources (6 nodes) goes under node 3, the inner submodule.
        QCOMPARE(importCatalogue(*c, report, 3).nodes, 6);
        QCOMPARE(counts(*c).first(), 24);
        // A module still hangs at the top only, and a detail never right under a report.
        QVERIFY_THROWS_EXCEPTION(ConversionError, importCatalogue(*c, whole, 2));
        QVERIFY(!mayHangUnder(QStringLiteral("2-detail"), QStringLiteral("relatorio")));
        QVERIFY(!mayHangUnder(QStringLiteral("relatorio"), QStringLiteral("relatorio")));
        QVERIFY(!mayHangUnder(QStringLiteral("1-master"), QStringLiteral("1-master")));
    }

    // A statement the database refuses halfway rolls the whole import back.
    void rollsBack_data() { Test::addFamilyRows(); }
    void rollsBack()
    {
        QFETCH(QString, family);
        auto c = open(family);
        Test::resetCatalogue(*c);
        importCatalogue(*c, CatalogueDocument::fromJson(m_source, QStringLiteral("source")));
        const QList<int> before = counts(*c);
        // The fields table is replaced by one with two columns, so the import's field inserts
        // fail. The report and entry counts must stay as before, and resetCatalogue rebuilds the
        // tables for later tests.
        Test::dropTables(*c, { QStringLiteral("qelvo_fields") });
        exec(*c, QStringLiteral("CREATE TABLE qelvo_fields (id_field INTEGER, id_report INTEGER)"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
            importCatalogue(*c, CatalogueDocument::fromJson(m_source, QStringLiteral("source"))));
        QCOMPARE(counts(*c).mid(0, 2), before.mid(0, 2));
        Test::resetCatalogue(*c);
    }

    // Bad files are refused whole, naming what is wrong, and nothing is written.
    void refusals_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("message");
        // with changes one key of one row of one list; top sets a top-level key, or removes it
        // when given Undefined.
        const QJsonObject good = QJsonDocument::fromJson(m_source).object();
        const auto with = [&](const char* list, int index, const char* key, const QJsonValue& value) {
            QJsonObject doc = good;
            QJsonArray rows = doc.value(QLatin1String(list)).toArray();
            QJsonObject row = rows.at(index).toObject();
            row.insert(QLatin1String(key), value);
            rows[index] = row;
            doc.insert(QLatin1String(list), rows);
            return QJsonDocument(doc).toJson();
        };
        const auto top = [&](const char* key, const QJsonValue& value) {
            QJsonObject doc = good;
            if (value.isUndefined())
                doc.remove(QLatin1String(key));
            else
                doc.insert(QLatin1String(key), value);
            return QJsonDocument(doc).toJson();
        };
        // The first two nodes swap places, so a node now comes before its parent, and the error
        // names item 1.
        QJsonObject swapped = good;
        QJsonArray nodes = good.value(QStringLiteral("qelvo_reports")).toArray();
        const QJsonValue firstNode = nodes.at(0);
        nodes[0] = nodes.at(1);
        nodes[1] = firstNode;
        swapped.insert(QStringLiteral("qelvo_reports"), nodes);

        // Items are counted from 1, and a node's caption follows in parentheses where the message
        // has one.
        QTest::newRow("not JSON") << QByteArray("{ \"format\": ") << "não é um documento JSON válido";
        QTest::newRow("empty file") << QByteArray() << "não é um documento JSON válido";
        QTest::newRow("a list") << QByteArray("[1, 2]") << "não é um catálogo exportado pelo qelvo-report";
        QTest::newRow("another format")
            << top("format", QStringLiteral("x")) << "não é um catálogo exportado";
        QTest::newRow("another version")
            << top("version", 5) << "é da versão 5 do formato; este programa lê as versões 1 a 4";
        QTest::newRow("no version") << top("version", QJsonValue::Undefined) << "não diz a versão do formato";
        QTest::newRow("no field list")
            << top("qelvo_fields", QJsonValue::Undefined) << "falta a lista \"qelvo_fields\"";
        QTest::newRow("parent missing") << with("qelvo_reports", 1, "id_report_pai",
            999) << "referência quebrada em qelvo_reports, item 2 (\"Vendas\"): id_report_pai 999";
        QTest::newRow("child before parent")
            << QJsonDocument(swapped).toJson() << "referência quebrada em qelvo_reports, item 1";
        QTest::newRow("entry missing") << with("qelvo_reports", 3, "id_reposql",
            999) << "referência quebrada em qelvo_reports, item 4 (\"Vendas\"): id_reposql 999";
        QTest::newRow("field's data source missing") << with("qelvo_fields", 0, "id_report",
            999) << "referência quebrada em qelvo_fields, item 1: id_report 999";
        // Node 3 is the demo's report, not a data source, so a field may not point at it.
        QTest::newRow("field on a report")
            << with("qelvo_fields", 0, "id_report", 3) << "id_report 3 não é uma fonte de dados";
        QTest::newRow("unknown kind")
            << with("qelvo_reports", 0, "tipo", QStringLiteral("pasta")) << "tipo desconhecido \"pasta\"";
        QTest::newRow("kind out of place") << with("qelvo_reports", 3, "tipo", QStringLiteral("2-detail"))
                                           << "um nó \"2-detail\" não pode ficar sob um nó \"relatorio\"";
        // The second node is given id 1, the same id as the first.
        QTest::newRow("repeated id") << with("qelvo_reports", 1, "id_report", 1)
                                     << "id_report 1 é zero ou repetido";
        // "1,5" is text, not a JSON number, and is refused even under the Brazilian default
        // locale.
        QTest::newRow("number as text") << with("qelvo_fields", 0, "tamanho",
            QStringLiteral("1,5")) << "qelvo_fields, item 1 (\"Vendas\"): \"tamanho\" deve ser um número";
        QTest::newRow("fractional id")
            << with("qelvo_reports", 0, "id_report", 1.5) << "deve ser um número inteiro";
        QTest::newRow("name missing")
            << with("qelvo_reports", 0, "relatorio", QJsonValue()) << "\"relatorio\" deve ser um texto";
    }
    // Each bad document is written to a file and imported through the file path. The FileError
    // message must start with the file name, and no table may change.
    void refusals()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, message);
        auto c = open(QStringLiteral("sqlite"));
        const QList<int> before = counts(*c);
        const QString file = QDir(Test::scratchDir()).filePath(QStringLiteral("ruim.json"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(json);
        out.close();
        try {
            importCatalogueFile(*c, file);
            QFAIL("a bad file was imported");
        } catch (const FileError& e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
            QVERIFY(e.message().startsWith(
                QStringLiteral("O arquivo \"%1\" não pode ser importado: ").arg(file)));
        }
        QCOMPARE(counts(*c), before);
    }

    // A NUL in any imported text is refused on every family, naming the node:
    // no family stores it alike (some refuse the statement, one keeps it).
    void nulRefused_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("message");
        const QJsonObject good = QJsonDocument::fromJson(m_source).object();
        // Holds a NUL between "Ven" and "das". The messages show it as the symbol U+2400 inside
        // quotes (nulShown).
        const QString nul = QStringLiteral(u"Ven\0das");
        // Unlike the helper in refusals_data, this one appends a new row when the index is past
        // the list's end. This lets it add a filter set or options row to a list the source leaves
        // empty.
        const auto with = [&](const char* list, int index, const char* key, const QJsonValue& value) {
            QJsonObject doc = good;
            QJsonArray rows = doc.value(QLatin1String(list)).toArray();
            QJsonObject row = index < rows.size() ? rows.at(index).toObject() : QJsonObject();
            row.insert(QLatin1String(key), value);
            if (index < rows.size())
                rows[index] = row;
            else
                rows.append(row);
            doc.insert(QLatin1String(list), rows);
            return QJsonDocument(doc).toJson();
        };
        // Builds one set on report 3 whose filtros text holds one page for data source 4, with a
        // single row whose text1 is value.
        const auto filterSet = [&](const QString& name, const QString& value) {
            QJsonObject doc = QJsonDocument::fromJson(with("qelvo_filter_sets", 0, "id_report", 3)).object();
            QJsonArray sets = doc.value(QStringLiteral("qelvo_filter_sets")).toArray();
            QJsonObject set = sets.at(0).toObject();
            set.insert(QStringLiteral("nome"), name);
            set.insert(QStringLiteral("filtros"),
                QString::fromUtf8(QJsonDocument(
                    QJsonObject { { QStringLiteral("pages"),
                        QJsonArray { QJsonObject { { QStringLiteral("id_report"), 4 },
                            { QStringLiteral("rows"),
                                QJsonArray { QJsonObject { { QStringLiteral("text1"), value } } } } } } } })
                                      .toJson()));
            sets[0] = set;
            doc.insert(QStringLiteral("qelvo_filter_sets"), sets);
            return QJsonDocument(doc).toJson();
        };
        const QString nulShown = QStringLiteral(u"\"Ven\u2400das\"");
        for (const QString& family : Test::families()) {
            const auto row = [&](const char* place, const QByteArray& json, const QString& message) {
                QTest::addRow("%s: %s", qPrintable(family), place) << family << json << message;
            };
            row("node", with("qelvo_reports", 1, "relatorio", nul),
                QStringLiteral(u"qelvo_reports, item 2: \"relatorio\" tem um caractere nulo (U+0000) em ")
                    + nulShown);
            row("kind", with("qelvo_reports", 1, "tipo", QStringLiteral(u"submodulo\0")),
                QStringLiteral(u"qelvo_reports, item 2 (\"Vendas\"): \"tipo\" tem um caractere nulo"));
            row("SQL command", with("qelvo_reposql", 0, "comando", QStringLiteral(u"SELECT 1 -- \0")),
                QStringLiteral(u"qelvo_reposql, item 1 (\""));
            row("field title", with("qelvo_fields", 0, "field_title", nul),
                QStringLiteral(u"qelvo_fields, item 1 (\"Vendas\"): \"field_title\" tem um caractere nulo "
                               u"(U+0000) em ")
                    + nulShown);
            row("filter set name", filterSet(nul, QStringLiteral("a")),
                QStringLiteral(
                    u"qelvo_filter_sets, item 1 (\"Vendas por Cliente\"): \"nome\" tem um caractere "
                    u"nulo"));
            row("filter value", filterSet(QStringLiteral("Mensal"), nul),
                QStringLiteral(
                    u"qelvo_filter_sets, item 1 (\"Vendas por Cliente\"): um valor do filtro salvo "
                    u"\"Mensal\" tem um caractere nulo"));
            // The NUL is spliced into the JSON text as an escape after the document is written.
            // This relies on the indented output writing "\"id_report\": 3" with a space after the
            // colon.
            row("report option",
                with("qelvo_report_options", 0, "id_report", 3)
                    .replace("\"id_report\": 3",
                        "\"id_report\": 3, \"chave\": \"grafico\", \"valor\": \"sim\\u0000\""),
                QStringLiteral(
                    u"qelvo_report_options, item 1 (\"Vendas por Cliente\"): \"valor\" tem um caractere "
                    u"nulo"));
        }
    }
    void nulRefused()
    {
        QFETCH(QString, family);
        QFETCH(QByteArray, json);
        QFETCH(QString, message);
        auto c = open(family);
        // The demo data supplies the node and report captions the messages quote.
        ensureDemoData(*c, family);
        Test::resetCatalogue(*c);
        const QList<int> before = counts(*c);
        const QString file = QDir(Test::scratchDir()).filePath(QStringLiteral("nulo.json"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(json);
        out.close();
        try {
            importCatalogueFile(*c, file);
            QFAIL("a text with a NUL was imported");
        } catch (const FileError& e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
        QCOMPARE(counts(*c), before);
    }

    // A chain of data sources deeper than a run follows never gets into the
    // catalogue: not in the file, and not hung under a chain already there.
    void depthRefused_data() { Test::addFamilyRows(); }
    void depthRefused()
    {
        QFETCH(QString, family);
        auto c = open(family);
        Test::resetCatalogue(*c);
        // A module, a submodule and a report, then a master and its details: levels 1 to \a levels.
        const auto chain = [](int levels, const char* top = "modulo") {
            QJsonArray nodes;
            const auto node = [&nodes](const QString& caption, const char* tipo) {
                nodes.append(QJsonObject { { QStringLiteral("id_report"), nodes.size() + 1 },
                    { QStringLiteral("relatorio"), caption }, { QStringLiteral("tipo"), QLatin1String(tipo) },
                    { QStringLiteral("id_report_pai"), int(nodes.size()) },
                    { QStringLiteral("id_reposql"), {} } });
            };
            if (qstrcmp(top, "modulo") == 0) {
                node(QStringLiteral("Módulo"), "modulo");
                node(QStringLiteral("Grupo"), "submodulo");
                node(QStringLiteral("Relatório"), "relatorio");
                node(QStringLiteral("Nível 1"), "1-master");
            } else {
                node(QStringLiteral("Nível 1"), top);
            }
            for (int level = 2; level <= levels; ++level)
                node(QStringLiteral("Nível %1").arg(level), "2-detail");
            return QJsonDocument(
                QJsonObject { { QStringLiteral("format"), CatalogueDocument::formatName() },
                    { QStringLiteral("version"), 4 }, { QStringLiteral("qelvo_reports"), nodes },
                    { QStringLiteral("qelvo_reposql"), QJsonArray() },
                    { QStringLiteral("qelvo_fields"), QJsonArray() },
                    { QStringLiteral("qelvo_filter_sets"), QJsonArray() },
                    { QStringLiteral("qelvo_report_options"), QJsonArray() } })
                .toJson();
        };
        try {
            // Reading alone refuses the file. The deepest node is item kMaxDataSourceDepth + 4
            // (three containers plus kMaxDataSourceDepth + 1 levels) and sits at level
            // kMaxDataSourceDepth + 1.
            CatalogueDocument::fromJson(chain(kMaxDataSourceDepth + 1), QStringLiteral("fundo"));
            QFAIL("a chain deeper than a run follows was read");
        } catch (const FileError& e) {
            QVERIFY2(
                e.message().contains(QStringLiteral("qelvo_reports, item %1 (\"Nível %2\"): a fonte de dados "
                                                    "está no nível %2 de fontes encadeadas")
                                         .arg(kMaxDataSourceDepth + 4)
                                         .arg(kMaxDataSourceDepth + 1)),
                qPrintable(e.message()));
        }
        QCOMPARE(counts(*c).first(), 0);

        // As deep as a run goes imports; hung under it, one level more is refused
        // before anything is written, and under the level above it fits.
        QCOMPARE(
            importCatalogue(*c, CatalogueDocument::fromJson(chain(kMaxDataSourceDepth), QStringLiteral("32")))
                .nodes,
            kMaxDataSourceDepth + 3);
        // Finds a node by its caption; only one chain is imported when this is called, so each
        // "Nível N" caption is unique.
        const auto idOfLevel = [&c](int level) {
            DataSet q(c.get());
            q.setSql(QStringLiteral("SELECT id_report FROM qelvo_reports WHERE relatorio = %1")
                         .arg(quotedLiteral(QStringLiteral("Nível %1").arg(level), c->serverKind())));
            q.open();
            return q.field(0).asInteger();
        };
        // Two levels whose top is a detail, so it may hang under a data source.
        const CatalogueDocument twoDetails
            = CatalogueDocument::fromJson(chain(2, "2-detail"), QStringLiteral("2"));
        const QList<int> before = counts(*c);
        try {
            // Under level kMaxDataSourceDepth - 1, "Nível 2" would sit at kMaxDataSourceDepth + 1,
            // so the import is refused before anything is written. Under kMaxDataSourceDepth - 2
            // both levels fit.
            importCatalogue(*c, twoDetails, idOfLevel(kMaxDataSourceDepth - 1));
            QFAIL("a chain deeper than a run follows was imported");
        } catch (const ConversionError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("A fonte de dados \"Nível 2\" do arquivo ficaria no "
                                                         "nível %1 de fontes encadeadas")
                                              .arg(kMaxDataSourceDepth + 1)),
                qPrintable(e.message()));
        }
        QCOMPARE(counts(*c), before);
        QCOMPARE(importCatalogue(*c, twoDetails, idOfLevel(kMaxDataSourceDepth - 2)).nodes, 2);
    }

    // A file far larger than any catalogue is refused before it is read
    // whole; one at the limit imports.
    void tooLargeRefused()
    {
        auto c = open(QStringLiteral("sqlite"));
        ensureDemoData(*c, QStringLiteral("sqlite"));
        Test::resetCatalogue(*c);
        const QString file = QDir(Test::scratchDir()).filePath(QStringLiteral("grande.json"));
        // Pads m_source with trailing spaces to exactly size bytes, which keeps the JSON valid.
        // size must not be less than m_source.size().
        const auto write = [this, &file](qint64 size) {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(m_source);
            out.write(QByteArray(size - m_source.size(), ' '));
        };
        // One byte over the limit is refused without importing anything; exactly at the limit, the
        // file imports its 13 nodes.
        write(kMaxCatalogueFileSize + 1);
        try {
            importCatalogueFile(*c, file);
            QFAIL("a file over the limit was imported");
        } catch (const FileError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("passa de 32 MB")), qPrintable(e.message()));
        }
        QCOMPARE(counts(*c).first(), 0);
        write(kMaxCatalogueFileSize);
        QCOMPARE(importCatalogueFile(*c, file).nodes, 13);
        QFile::remove(file);
    }
};

QTEST_MAIN(tst_CatalogueTransfer)
#include "tst_cataloguetransfer.moc"
