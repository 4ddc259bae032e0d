// Field rows written, renumbered and listed, on every database family, and the
// value text of a field row's columns.
#include "FieldTestSupport.h"

#include "core/Errors.h"
#include "wizard/fields/QelvoTrataDados.h"
#include "wizard/state/WizardState.h"

#include <QFile>
#include <QLocale>
#include <QTest>
#include <optional>

using namespace Qelvo;

namespace {
// 12 is also the value the UPDATE text below must show for ID_REPORT.
const qint32 kReport = 12;

std::shared_ptr<IQelvoTrataDados> fields()
{
    return ReportWizard().QelvoTrataDados();
}

// Opens a query on all columns of qelvo_fields filtered by the given condition text. Data sets
// here are built from this for inserts and updates.
std::unique_ptr<DataSet> fieldRows(const QString& where)
{
    return ReportWizard().QelvoDatabase().CreateQuery(
        QStringLiteral("SELECT * FROM qelvo_fields WHERE ") + where, true, true);
}
} // namespace

class tst_FieldPersistence : public QObject
{
    Q_OBJECT

    std::unique_ptr<Connection> m_connection;
    std::optional<Test::WizardScope> m_scope;

    // Only the catalogue is needed; these tests write field rows directly and select from no user
    // table.
    void prepare(const QString& family) { m_connection = Test::openWizardCatalogue(family); }

private Q_SLOTS:
    void init() { m_scope.emplace(); }
    void cleanup()
    {
        m_scope.reset();
        m_connection.reset();
    }

    // Column names match without regard to case (TAMANHO). A width written with a comma becomes a
    // point. Empty or blank text becomes null, in text and number columns alike. Non-empty text is
    // quoted with single quotes doubled and its blanks kept. A backslash is doubled only on MySQL.
    void valueText_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("sql");
        QTest::newRow("width with comma") << "tamanho"
                                          << "2,5" << int(skPostgreSQL) << "2.5";
        QTest::newRow("width with point") << "TAMANHO"
                                          << "1.5" << int(skFirebird) << "1.5";
        QTest::newRow("position") << "posicao"
                                  << "3" << int(skSQLite) << "3";
        QTest::newRow("data source id") << "id_report"
                                        << "12" << int(skMySQL) << "12";
        QTest::newRow("empty is null") << "field_title"
                                       << "" << int(skSQLite) << "null";
        QTest::newRow("blanks are null") << "field_title"
                                         << "   " << int(skSQLite) << "null";
        QTest::newRow("empty number is null") << "posicao"
                                              << "" << int(skSQLite) << "null";
        QTest::newRow("quote doubled") << "field_title"
                                       << "O'Brien" << int(skPostgreSQL) << "'O''Brien'";
        QTest::newRow("comma stays in text") << "field_title"
                                             << "Valor, total" << int(skSQLite) << "'Valor, total'";
        QTest::newRow("blanks kept") << "field"
                                     << " c.nome " << int(skSQLite) << "' c.nome '";
        QTest::newRow("backslash on MySQL") << "field_title"
                                            << "a\\b" << int(skMySQL) << "'a\\\\b'";
        QTest::newRow("backslash elsewhere") << "field_title"
                                             << "a\\b" << int(skFirebird) << "'a\\b'";
    }
    void valueText()
    {
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(QString, sql);
        // The row's int is cast back to the server kind.
        QCOMPARE(fieldValueSql(column, text, TServerKind(kind)), sql);
    }

    // Insert and update of a row through the data set, under a comma-decimal locale.
    void insertAndUpdate_data() { Test::addFamilyRows(); }
    void insertAndUpdate()
    {
        QFETCH(QString, family);
        prepare(family);
        // The Brazilian locale uses a comma as its decimal mark. The update text below must still
        // write 2.5 with a point.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        auto rows = fieldRows(QStringLiteral("id_report = %1").arg(kReport));
        rows->append();
        rows->fieldByName(QStringLiteral("id_report")).setValue(kReport);
        rows->fieldByName(QStringLiteral("field")).setValue(QStringLiteral("c.nome"));
        rows->fieldByName(QStringLiteral("field_name")).setValue(QStringLiteral("nome"));
        rows->fieldByName(QStringLiteral("field_title")).setValue(QStringLiteral("NOME"));
        rows->fieldByName(QStringLiteral("field_type")).setValue(QStringLiteral("TEXTO"));
        rows->fieldByName(QStringLiteral("field_filtro")).setValue(QStringLiteral("N"));
        rows->fieldByName(QStringLiteral("tamanho")).setValue(1.5);
        rows->post();
        // Writes the data set's current row to the catalogue.
        fields()->InsertFields(rows.get());

        rows = fieldRows(QStringLiteral("id_report = %1").arg(kReport));
        QCOMPARE(rows->recordCount(), 1);
        QCOMPARE(rows->fieldByName(QStringLiteral("tamanho")).asFloat(), 1.5);
        // Columns not set on insert are stored as null.
        QVERIFY(rows->fieldByName(QStringLiteral("posicao")).isNull());
        QVERIFY(rows->fieldByName(QStringLiteral("agrupar")).isNull());

        rows->edit();
        // Edits with a quote, a comma and a trailing blank, a comma-decimal width, an emptied type
        // and an order value.
        rows->fieldByName(QStringLiteral("field_title")).setAsString(QStringLiteral("O'Brien, Jr "));
        rows->fieldByName(QStringLiteral("tamanho")).setAsString(QStringLiteral("2,5"));
        rows->fieldByName(QStringLiteral("field_type")).setAsString(QString());
        rows->fieldByName(QStringLiteral("ordenar")).setAsString(QStringLiteral("A"));
        rows->post();
        // Besides writing the row, UpdateFields leaves the statement in temp/update.sql.
        fields()->UpdateFields(rows.get());

        QFile file(QStringLiteral("temp/update.sql"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString statement = QString::fromUtf8(file.readAll());
        // The statement uses CRLF line ends and upper-case column names, one assignment per line.
        // Every assignment but the last, TOTALIZAR, ends in a comma, and id_field selects the row.
        QVERIFY2(statement.startsWith(QLatin1String("UPDATE qelvo_fields SET\r\nID_REPORT = 12,\r\n")),
            qPrintable(statement));
        QVERIFY2(statement.contains(QLatin1String("\r\nFIELD_TITLE = 'O''Brien, Jr ',\r\n")),
            qPrintable(statement));
        QVERIFY2(statement.contains(QLatin1String("\r\nTAMANHO = 2.5,\r\n")), qPrintable(statement));
        QVERIFY2(statement.contains(QLatin1String("\r\nFIELD_TYPE = null,\r\n")), qPrintable(statement));
        QVERIFY2(statement.contains(QLatin1String("\r\nTOTALIZAR = null\r\nWHERE id_field = ")),
            qPrintable(statement));
        QVERIFY(statement.endsWith(QLatin1String("\r\n")));

        // The C locale is restored before the stored values are read back, so reading does not
        // depend on the comma locale.
        QLocale::setDefault(QLocale::c());
        const Test::StoredField stored = Test::storedFields(kReport).value(QStringLiteral("nome"));
        QCOMPARE(stored.title, QStringLiteral("O'Brien, Jr "));
        QCOMPARE(stored.tamanho.toDouble(), 2.5);
        QCOMPARE(stored.type, QString());
        QCOMPARE(stored.ordenar, QStringLiteral("A"));

        // An empty data set names no row: nothing is written, nothing raised.
        auto none = fieldRows(QStringLiteral("id_report = -5"));
        // The two calls chain, and on a data set with no rows neither writes nor throws.
        fields()->UpdateFields(none.get()).InsertFields(none.get());
        QCOMPARE(Test::storedFields(kReport).size(), 1);
    }

    // Grouped fields first, then each group in position order, numbered 1..n.
    void corrigePosicoes_data() { Test::addFamilyRows(); }
    void corrigePosicoes()
    {
        QFETCH(QString, family);
        prepare(family);
        // a: position 1, not grouped; b: position 2, grouped; c: position 4, not grouped; d: no
        // position and no grouping value.
        Test::insertField(*m_connection, kReport, QStringLiteral("a"), QStringLiteral("A"), "5", "1", "'N'");
        Test::insertField(*m_connection, kReport, QStringLiteral("b"), QStringLiteral("B"), "5", "2", "'S'");
        Test::insertField(*m_connection, kReport, QStringLiteral("c"), QStringLiteral("C"), "5", "4", "'N'");
        Test::insertField(
            *m_connection, kReport, QStringLiteral("d"), QStringLiteral("D"), "5", "null", "null");

        DataSet selected(m_connection.get());
        selected.setCachedUpdates(true);
        // d has no position, so only three rows are selected.
        fields()->ListaFieldsSelecionados(&selected, kReport);
        QCOMPARE(selected.recordCount(), 3);
        // The cursor is left on the third row to check that CorrigePosicoes puts it back.
        selected.setRecNo(3);
        // CorrigePosicoes takes its rows from wizard state, so the data set is registered there
        // first.
        wizardState().SelectedFieldsDataSet = &selected;
        fields()->CorrigePosicoes();

        QCOMPARE(selected.recNo(), 3);
        QVERIFY(!selected.controlsDisabled());
        const auto rows = Test::storedFields(kReport);
        // b is grouped and comes first as 1. Then a and c follow in position order, and c's 4
        // closes the gap to 3. d is left without a position.
        QCOMPARE(rows.value("b").posicao, QStringLiteral("1"));
        QCOMPARE(rows.value("a").posicao, QStringLiteral("2"));
        QCOMPARE(rows.value("c").posicao, QStringLiteral("3"));
        QCOMPARE(rows.value("d").posicao, QString());

        // On an empty data set nothing is written.
        fields()->ListaFieldsSelecionados(&selected, kReport + 1);
        // kReport + 1 has no rows, so the data set is empty.
        fields()->CorrigePosicoes();
        QCOMPARE(Test::storedFields(kReport + 1).size(), 0);
    }

    void listings_data() { Test::addFamilyRows(); }
    void listings()
    {
        QFETCH(QString, family);
        prepare(family);
        // b at position 2, a without a position, c at position 1 marked as a filter, and z under
        // another data source.
        Test::insertField(
            *m_connection, kReport, QStringLiteral("b"), QStringLiteral("Beta"), "5", "2", "'N'");
        Test::insertField(
            *m_connection, kReport, QStringLiteral("a"), QStringLiteral("Alfa"), "5", "null", "null");
        Test::insertField(
            *m_connection, kReport, QStringLiteral("c"), QStringLiteral("Gama"), "5", "1", "'N'");
        Test::exec(*m_connection,
            QStringLiteral("UPDATE qelvo_fields SET field_filtro = 'S' WHERE field_name = 'c'"));
        Test::insertField(
            *m_connection, kReport + 1, QStringLiteral("z"), QStringLiteral("Zeta"), "5", "1", "'N'");

        const auto names = [](DataSet& ds) {
            QStringList result;
            for (ds.first(); !ds.eof(); ds.next())
                result << ds.fieldByName(QStringLiteral("field_name")).asString();
            return result;
        };
        DataSet ds(m_connection.get());
        // Without filters, c is left out, and z belongs to another data source; a and b come in
        // name order. With filters included, c joins them.
        fields()->ListaTodosFields(&ds, kReport, false);
        QCOMPARE(names(ds), QStringList({ "a", "b" }));
        fields()->ListaTodosFields(&ds, kReport, true);
        QCOMPARE(names(ds), QStringList({ "a", "b", "c" }));
        // Only rows with a position, in position order: c at 1, then b at 2.
        fields()->ListaFieldsSelecionados(&ds, kReport);
        QCOMPARE(names(ds), QStringList({ "c", "b" }));
    }

    void connectionAndServer()
    {
        Connection connection;
        wizardState().ServerKind = skSQLite;
        // SetConnection stores the connection in wizard state and chains. "Interbase" sets the
        // Firebird kind.
        fields()->SetConnection(&connection).SetServer(QStringLiteral("Interbase"));
        QCOMPARE(wizardState().ActiveConnection, &connection);
        QCOMPARE(wizardState().ServerKind, skFirebird);
        // "Postgres" leaves the kind as it was.
        fields()->SetServer(QStringLiteral("Postgres"));
        QCOMPARE(wizardState().ServerKind, skFirebird);
    }

    // The window launchers need the window layer; without it they say so.
    void launchersWithoutWindows()
    {
        // Each of the three launchers throws Error when no window layer is present.
        QVERIFY_THROWS_EXCEPTION(Error, fields()->ConfigFields());
        QVERIFY_THROWS_EXCEPTION(Error, fields()->ConfigFiltros());
        QVERIFY_THROWS_EXCEPTION(Error, fields()->ConfigRelatorios());
    }
};

QTEST_GUILESS_MAIN(tst_FieldPersistence)
#include "tst_fieldpersistence.moc"
