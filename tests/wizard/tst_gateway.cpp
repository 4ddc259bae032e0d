// The database gateway and the catalogue schema on every database family.
#include "core/Errors.h"
#include "db/DataSet.h"
#include "db/SqlLiteral.h"
#include "support/TestDatabases.h"
#include "support/WizardTesting.h"
#include "wizard/catalogue/CatalogueSchema.h"
#include "wizard/gateway/QelvoDatabase.h"
#include "wizard/gateway/QueryTrial.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/WizardState.h"

#include <QDir>
#include <QTest>
#include <optional>

using namespace Qelvo;

namespace {
// Counts the SQL log files, which is how the tests find out whether a query was logged.
int sqlFileCount()
{
    return int(QDir(QStringLiteral("temp")).entryList({ QStringLiteral("*.sql") }, QDir::Files).size());
}

// Opens a query whose first column holds a single number and reads it as an integer; the last
// argument true asks for an open query, as createQuery shows.
int count(const QString& sql)
{
    auto q = ReportWizard().QelvoDatabase().CreateQuery(sql, false, true);
    return q->field(0).asInteger();
}
} // namespace

// Most tests here take one row per database family from Test::addFamilyRows, so each runs against
// every supported server.
class tst_Gateway : public QObject
{
    Q_OBJECT

    std::unique_ptr<Connection> m_connection;
    // Held in an optional so init can start a fresh scope and cleanup can end it at a chosen
    // point.
    std::optional<Test::WizardScope> m_scope;

    IQelvoDatabase& db() { return ReportWizard().QelvoDatabase(); }

    // Opens the catalogue for the family, then empties "temp" so that SQL file counts start at
    // zero.
    void prepare(const QString& family)
    {
        m_connection = Test::openWizardCatalogue(family);
        QDir(QStringLiteral("temp")).removeRecursively();
        QDir().mkpath(QStringLiteral("temp"));
    }

private Q_SLOTS:
    void init() { m_scope.emplace(); }
    // The scope ends before the connection is freed, the reverse of the order in which they were
    // made.
    void cleanup()
    {
        m_scope.reset();
        m_connection.reset();
    }

    // masterFields lists every parameter, separated by ';'; detailFields lists only the columns of
    // "column = :param" links, with the alias removed and in the same order as their parameters.
    void masterLink_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("master");
        QTest::addColumn<QString>("detail");
        QTest::newRow("alias dropped")
            << QStringList { "SELECT i.*", "FROM itens i", "WHERE i.id_venda = :id_venda" } << "id_venda"
            << "id_venda";
        // With no parameter at all, both lists are empty.
        QTest::newRow("no where") << QStringList { "SELECT 1" } << ""
                                  << "";
        // Every parameter of the text binds, whatever line or form it is written in.
        QTest::newRow("every line counts") << QStringList { "WHERE a = :a", "where b = :c" } << "a;c"
                                           << "a;b";
        // A parameter without "=" still goes into masterFields, but it has no column to link.
        QTest::newRow("no equals") << QStringList { "WHERE x :y" } << "y"
                                   << "";
        QTest::newRow("no colon") << QStringList { "WHERE a = b" } << ""
                                  << "";
        // Only the equality gives a link: CustomerId pairs with its column, while DataIni after
        // ">=" is listed as a parameter but has no column.
        QTest::newRow("two on one line") << QStringList { "FROM Invoice",
            "WHERE Invoice.CustomerId = :CustomerId AND Invoice.InvoiceDate "
            ">= :DataIni" } << "CustomerId;DataIni"
                                         << "CustomerId";
        // "Loja" comes from a quoted column with the quotes removed; :inicio is used twice but
        // listed once, and BETWEEN gives it no column.
        QTest::newRow("three, quoted column") << QStringList { "WHERE \"i\".\"Loja\" = :Loja",
            "  AND i.cliente=:cliente", "  AND i.data BETWEEN :inicio AND :inicio + 30" }
                                              << "Loja;cliente;inicio"
                                              << "Loja;cliente";
        // One value for a name however it is spelt; "<>" and "!=" compare, they do not link.
        QTest::newRow("repeated in another case")
            << QStringList { "WHERE i.total <> :ID OR i.id_venda = :id" } << "ID"
            << "id_venda";
        QTest::newRow("not equal is no link") << QStringList { "WHERE i.total != :total" } << "total"
                                              << "";
        // Literals, comments, casts and a commented-out link hold no parameter.
        QTest::newRow("not parameters")
            << QStringList { "SELECT 'a:b' AS t, x::text, \"c:d\" FROM t /* :e */", "--  WHERE t.id = :id",
                   "WHERE t.k = :k -- and :z" }
            << "k"
            << "k";
        // The filter marker a generated SELECT carries says nothing of the link: the condition above it
        // holds.
        QTest::newRow("marker after the link")
            << QStringList { "FROM linhas", "WHERE linhas.id_fatura = :id_fatura", "-- WHERE", "-- ORDER BY" }
            << "id_fatura"
            << "id_fatura";
        QTest::newRow("only the marker") << QStringList { "FROM linhas", "-- WHERE" } << ""
                                         << "";
    }
    void masterLink()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, master);
        QFETCH(QString, detail);
        // masterLinkOf works on the text alone; no database is needed.
        const MasterLink link = masterLinkOf(lines);
        QCOMPARE(link.masterFields, master);
        QCOMPARE(link.detailFields, detail);
    }

    void createQuery_data() { Test::addFamilyRows(); }
    void createQuery()
    {
        QFETCH(QString, family);
        prepare(family);
        // Empty text: a closed query, nothing logged.
        auto empty = db().CreateQuery(QString(), false, true);
        QVERIFY(!empty->active());
        QVERIFY(empty->sql().isEmpty());
        QCOMPARE(sqlFileCount(), 0);

        // The second argument true gives cached updates and the third false leaves the query
        // closed; creating it with text already writes one log file.
        auto closed = db().CreateQuery(QStringLiteral("SELECT * FROM qelvo_reports"), true, false);
        QVERIFY(!closed->active());
        QVERIFY(closed->cachedUpdates());
        QCOMPARE(sqlFileCount(), 1);

        db().ExecSQL(QStringLiteral(
            "INSERT INTO qelvo_reports(relatorio, tipo, id_report_pai) VALUES ('M', 'modulo', 0)"));
        // OpenQuery sets the new SQL on the given query and opens it.
        db().OpenQuery(closed.get(), QStringLiteral("SELECT * FROM qelvo_reports ORDER BY relatorio"));
        QVERIFY(closed->active());
        QCOMPARE(closed->recordCount(), 1);
        // Keys start at 1; NULL id_reposql reads as empty text.
        QCOMPARE(closed->fieldByName(QStringLiteral("id_report")).asInteger(), 1);
        QVERIFY(closed->fieldByName(QStringLiteral("id_reposql")).isNull());
        // OpenQuery on an open query replaces it.
        db().OpenQuery(closed.get(), QStringLiteral("SELECT * FROM qelvo_reports WHERE id_report = 0"));
        QCOMPARE(closed->recordCount(), 0);
        // A missing table raises DatabaseError from OpenQuery.
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError, db().OpenQuery(closed.get(), QStringLiteral("SELECT * FROM nada_aqui")));
    }

    void execSqlFailure_data() { Test::addFamilyRows(); }
    void execSqlFailure()
    {
        QFETCH(QString, family);
        prepare(family);
        // A refused statement raises and leaves nothing behind, also inside an outer bracket.
        db().StartTransaction();
        // This insert is valid and runs inside the open transaction.
        db().ExecSQL(QStringLiteral("INSERT INTO qelvo_reposql (titulo, comando) VALUES ('a', 'b')"));
        try {
            db().ExecSQL(QStringLiteral(
                "INSERT INTO qelvo_reports(relatorio, tipo, id_report_pai) VALUES (NULL, NULL, 0)"));
            QFAIL("the statement should have been refused");
        } catch (const DatabaseError& e) {
            QVERIFY(!e.message().isEmpty());
        }
        // Both counts are zero after Commit, so even the valid insert made before the failure is
        // gone.
        db().Commit();
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM qelvo_reposql")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM qelvo_reports")), 0);
        // And the connection goes on working.
        db().ExecSQL(QStringLiteral("INSERT INTO qelvo_reposql (titulo, comando) VALUES (%1, '')")
                         .arg(quotedLiteral(QStringLiteral("O'Brien"), m_connection->serverKind())));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM qelvo_reposql WHERE titulo = 'O''Brien'")), 1);
    }

    void paramsAndMaster_data() { Test::addFamilyRows(); }
    void paramsAndMaster()
    {
        QFETCH(QString, family);
        prepare(family);
        // The statement is prepared once, and its parameters are set by name before it runs.
        db().CreateQueryParams(
            QStringLiteral("INSERT INTO qelvo_reposql (titulo, comando) VALUES (:titulo, :comando)"));
        db().SetParam(QStringLiteral("titulo"), QStringLiteral("Vendas"));
        db().SetParam(QStringLiteral("comando"), QStringLiteral("SELECT 1"));
        db().ExecuteQueryParams();
        // Running the same prepared statement again raises DatabaseError, and the count below
        // shows that only one row was stored.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db().ExecuteQueryParams());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM qelvo_reposql WHERE titulo = 'Vendas'")), 1);

        // Keys start at 1, so Vendas=1, A=2, B=3, and A1=4 with parent 2.
        for (const char* row : { "('Vendas', 'relatorio', 0)", "('A', '1-master', 1)", "('B', '1-master', 1)",
                 "('A1', '2-detail', 2)" })
            db().ExecSQL(QStringLiteral("INSERT INTO qelvo_reports(relatorio, tipo, id_report_pai) VALUES ")
                + QLatin1String(row));
        auto master = db().CreateQuery(
            QStringLiteral("SELECT * FROM qelvo_reports WHERE tipo = '1-master' ORDER BY id_report"), false,
            true);
        auto detail = db().CreateQuery(
            QStringLiteral("SELECT r.relatorio\nFROM qelvo_reports r\nWHERE r.id_report_pai = :id_report"),
            false, false);
        // SetMaster reads the link from the detail's text: the parameter :id_report becomes the
        // master field, and the column id_report_pai becomes the detail field.
        db().SetMaster(detail.get(), master.get());
        QCOMPARE(detail->masterFields(), QStringLiteral("id_report"));
        QCOMPARE(detail->detailFields(), QStringLiteral("id_report_pai"));
        detail->open();
        // On master row A (id 2), only A1 has parent 2.
        QCOMPARE(detail->recordCount(), 1);
        QCOMPARE(detail->field(0).asString(), QStringLiteral("A1"));
        master->next();
        // Moving the master to B (id 3) refreshes the detail, and no row has parent 3.
        QCOMPARE(detail->recordCount(), 0);

        // The master's own text has no parameters, so it may be left with no source above it.
        db().SetMaster(master.get(), nullptr);
        QVERIFY(!master->masterSource());
    }

    // Every parameter of a detail binds from the master's row by column name,
    // in any letter case; one that nothing can fill is refused by name before
    // the detail runs, so that it never prints empty without a word.
    void masterBindsEveryParameter_data() { Test::addFamilyRows(); }
    // Rows get keys 1 to 6: A1 (4) and A2 (5) have parent 2, and B1 (6) has parent 3.
    void masterBindsEveryParameter()
    {
        QFETCH(QString, family);
        prepare(family);
        for (const char* row : { "('Vendas', 'relatorio', 0)", "('A', '1-master', 1)", "('B', '1-master', 1)",
                 "('A1', '2-detail', 2)", "('A2', '3-subdetail', 2)", "('B1', '2-detail', 3)" })
            db().ExecSQL(QStringLiteral("INSERT INTO qelvo_reports(relatorio, tipo, id_report_pai) VALUES ")
                + QLatin1String(row));
        auto master = db().CreateQuery(
            QStringLiteral(
                "SELECT id_report, tipo FROM qelvo_reports WHERE tipo = '1-master' ORDER BY id_report"),
            false, true);
        master->setDisplayName(QStringLiteral("Clientes"));
        // The detail is called "Faturas" and the master "Clientes", and both names appear in the
        // refusal messages.
        const auto detailOf = [&](const QString& where) {
            auto detail = db().CreateQuery(QStringLiteral("SELECT r.relatorio\nFROM qelvo_reports r\n")
                    + where + QStringLiteral("\nORDER BY r.relatorio"),
                false, false);
            detail->setDisplayName(QStringLiteral("Faturas"));
            return detail;
        };
        // Walks every row from the first one and collects the first column.
        const auto names = [](DataSet& rows) {
            QStringList result;
            for (rows.first(); !rows.eof(); rows.next())
                result << rows.field(0).asString();
            return result;
        };

        // Two parameters, spelt in other cases than the master's columns (and
        // Firebird's upper-case names): both take the row's values.
        auto two = detailOf(QStringLiteral("WHERE r.id_report_pai = :ID_Report AND r.tipo <> :TIPO"));
        db().SetMaster(two.get(), master.get());
        QCOMPARE(two->masterFields(), QStringLiteral("ID_Report;TIPO"));
        two->open();
        // On master row A (id 2, tipo '1-master'), A1 and A2 have parent 2 and a different tipo,
        // so both are returned.
        QCOMPARE(names(*two), QStringList({ "A1", "A2" }));
        master->next();
        QCOMPARE(names(*two), QStringList { "B1" });
        // The master goes back to its first row for the checks that follow.
        master->first();

        // A parameter the master has no column for: refused, naming both data sources and the parameter.
        auto unknown = detailOf(QStringLiteral("WHERE r.id_report_pai = :id_report AND r.tipo >= :DataIni"));
        try {
            db().SetMaster(unknown.get(), master.get());
            QFAIL("an unknown parameter was accepted");
        } catch (const ConversionError& e) {
            QCOMPARE(e.message(),
                QStringLiteral(
                    "A fonte de dados \"Faturas\" usa o parâmetro \":DataIni\", mas \"Clientes\", a "
                    "fonte acima dela, não tem coluna com esse nome. Cada parâmetro recebe o valor "
                    "da coluna de mesmo nome da fonte acima: corrija o SQL no Repositório SQL."));
        }
        // A refused SetMaster leaves the detail with no master.
        QVERIFY(!unknown->masterSource());
        auto twoUnknown = detailOf(QStringLiteral("WHERE r.id_report_pai = :pai AND r.tipo = :Country"));
        try {
            db().SetMaster(twoUnknown.get(), master.get());
            QFAIL("unknown parameters were accepted");
        } catch (const ConversionError& e) {
            // With two unknown parameters, the message uses the plural and lists both.
            QVERIFY2(e.message().contains(QStringLiteral("usa os parâmetros \":pai\", \":Country\", mas "
                                                         "\"Clientes\"")),
                qPrintable(e.message()));
        }

        // With nothing above it, a parameter could never be filled.
        try {
            // "two" has parameters, so clearing its master is refused, with the plural message
            // naming both.
            db().SetMaster(two.get(), nullptr);
            QFAIL("a parameter without a data source above was accepted");
        } catch (const ConversionError& e) {
            QVERIFY2(
                e.message().startsWith(QStringLiteral(
                    "A fonte de dados \"Faturas\" usa os parâmetros \":ID_Report\", \":TIPO\", mas não há "
                    "fonte de dados acima dela")),
                qPrintable(e.message()));
        }
        // A closed master's columns are not known: it is not taken as having none.
        master->close();
        // Only the base Error type is required here, and the detail is made inside the call
        // itself.
        QVERIFY_THROWS_EXCEPTION(Error,
            db().SetMaster(
                detailOf(QStringLiteral("WHERE r.id_report_pai = :id_report")).get(), master.get()));
    }

    // "Testar SQL" on a text with parameters runs them empty and says which.
    void trialNamesEmptyParameters_data() { Test::addFamilyRows(); }
    // tryQuery runs the text with its parameters set to NULL; ':literal' inside quotes is no
    // parameter, and :ID_REPORT is listed once, under the first spelling :id_report.
    void trialNamesEmptyParameters()
    {
        QFETCH(QString, family);
        prepare(family);
        db().ExecSQL(QStringLiteral(
            "INSERT INTO qelvo_reports(relatorio, tipo, id_report_pai) VALUES ('Vendas', 'relatorio', 0)"));
        const auto plain = tryQuery(QStringLiteral("SELECT relatorio FROM qelvo_reports"));
        QCOMPARE(plain->recordCount(), 1);
        QCOMPARE(queryTrialOutcome(*plain), QStringLiteral("OK"));
        const auto linked = tryQuery(QStringLiteral(
            "SELECT relatorio FROM qelvo_reports\nWHERE id_report_pai = :id_report OR relatorio = :Nome "
            "OR relatorio = ':literal' OR id_report = :ID_REPORT"));
        // Comparisons with NULL match no row, so the count is 0 even though a row exists.
        QCOMPARE(linked->recordCount(), 0);
        QCOMPARE(queryTrialOutcome(*linked),
            QStringLiteral(
                "OK. Parâmetros executados vazios (NULL): :id_report, :Nome. No relatório, cada um "
                "recebe o valor da coluna de mesmo nome da fonte de dados acima."));
        // The trial leaves no transaction open.
        QVERIFY(!activeConnection().inTransaction());
    }

    void indexAndRefresh_data() { Test::addFamilyRows(); }
    void indexAndRefresh()
    {
        QFETCH(QString, family);
        prepare(family);
        // row + 1 skips each row's leading '(', because "VALUES (1, " already opens it.
        for (const char* row : { "('a', 'N', 2)", "('b', 'S', 3)", "('c', 'N', 1)", "('d', 'S', 1)" })
            db().ExecSQL(QStringLiteral(
                             "INSERT INTO qelvo_fields (id_report, field_name, agrupar, posicao) VALUES (1, ")
                + QLatin1String(row + 1));
        auto fields = db().CreateQuery(QStringLiteral("SELECT * FROM qelvo_fields"), true, true);
        db().IndexaPosicoes(fields.get(), false);
        QStringList order;
        for (fields->first(); !fields->eof(); fields->next())
            order << fields->fieldByName(QStringLiteral("field_name")).asString();
        // The 'S' rows of agrupar come before the 'N' rows, each group ordered by posicao: d(S,1),
        // b(S,3), c(N,1), a(N,2).
        QCOMPARE(order, QStringList({ "d", "b", "c", "a" }));

        fields->first();
        fields->edit();
        fields->fieldByName(QStringLiteral("field_name")).setAsString(QStringLiteral("x"));
        fields->post();
        // After Refresh no change is pending, and "d" is found again, so the edit to "x" was
        // dropped rather than written.
        db().Refresh(fields.get());
        QVERIFY(!fields->updatesPending());
        QVERIFY(fields->locate(QStringLiteral("field_name"), { QStringLiteral("d") }));
    }

    void listTables_data() { Test::addFamilyRows(); }
    void listTables()
    {
        QFETCH(QString, family);
        prepare(family);
        // Any tables left from an earlier run are dropped first, so the CREATE statements cannot
        // fail.
        Test::dropTables(*m_connection, { QStringLiteral("qt_clientes"), QStringLiteral("Qelvo_Extra") });
        Test::exec(*m_connection, QStringLiteral("CREATE TABLE qt_clientes (id INTEGER)"));
        Test::exec(*m_connection, QStringLiteral("CREATE TABLE Qelvo_Extra (id INTEGER)"));
        QStringList list;
        db().ListTablesAndViews(list);
        QVERIFY2(
            list.contains(QStringLiteral("qt_clientes"), Qt::CaseInsensitive), qPrintable(list.join(u',')));
        // Every table whose name contains "qelvo_", in any letter case, is left out of the list.
        for (const QString& name : list)
            QVERIFY2(!name.contains(QLatin1String("qelvo_"), Qt::CaseInsensitive), qPrintable(name));
        Test::dropTables(*m_connection, { QStringLiteral("qt_clientes"), QStringLiteral("Qelvo_Extra") });
    }

    void schema_data() { Test::addFamilyRows(); }
    void schema()
    {
        QFETCH(QString, family);
        prepare(family);
        // Creating again is refused and changes nothing.
        try {
            // The tables already exist after prepare, so the error must name qelvo_reports.
            createCatalogueTables(*m_connection);
            QFAIL("creating existing tables should fail");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.message().contains(QLatin1String("qelvo_reports")), qPrintable(e.message()));
        }
        // id_field is the first column; tamanho keeps decimals.
        db().ExecSQL(QStringLiteral(
            "INSERT INTO qelvo_fields (id_report, field, tamanho, posicao) VALUES (7, 'c.nome', 1.5, NULL)"));
        auto f = db().CreateQuery(QStringLiteral("SELECT * FROM qelvo_fields"), false, true);
        QCOMPARE(f->fieldDef(0).name.toLower(), QStringLiteral("id_field"));
        // The first key is 1, as it is in qelvo_reports.
        QCOMPARE(f->field(0).asInteger(), 1);
        QCOMPARE(f->fieldByName(QStringLiteral("tamanho")).asFloat(), 1.5);
        QVERIFY(f->fieldByName(QStringLiteral("posicao")).isNull());

        // Half a schema is refused too, and nothing is added to it.
        Test::dropTables(*m_connection, { QStringLiteral("qelvo_fields") });
        QVERIFY_THROWS_EXCEPTION(DatabaseError, createCatalogueTables(*m_connection));
        // After the refused call, only the two tables that were left remain, and qelvo_fields is
        // not created again.
        QCOMPARE(existingCatalogueTables(*m_connection).size(), 2);
    }
};

// The moc include is needed because this Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_Gateway)
#include "tst_gateway.moc"
