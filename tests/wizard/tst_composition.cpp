// Filter composition: the user's filter rows become WHERE, ORDER BY, a row
// limit and a readable description in every data source's SQL.
#include "core/Errors.h"
#include "db/DataSet.h"
#include "db/SqlLiteral.h"
#include "support/SampleStore.h"
#include "support/TestDatabases.h"
#include "support/WizardTesting.h"
#include "wizard/filters/FilterComposer.h"
#include "wizard/filters/FilterRowsJson.h"
#include "wizard/gateway/QelvoDatabase.h"
#include "wizard/run/CatalogueReportRun.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/WizardState.h"

#include <QFile>
#include <QLocale>
#include <QTest>
#include <optional>

using namespace Qelvo;

namespace {
// Master text with CRLF line ends whose "-- WHERE" and "-- ORDER BY" lines are the markers the
// composer fills. It has no apostrophe, so catalogue() can put it between quotes with arg()
// unescaped. placement uses it directly, and compose reads it back as repository text 1.
const char* const kMasterSql = "SELECT\r\n  c.nome,\r\n  v.data\r\nFROM vendas v\r\n-- WHERE\r\n-- ORDER BY";

// Looks up the entry whose id text equals the number and returns its stored text (description,
// "|", SQL). An absent id gives "<missing>", so a QCOMPARE prints a readable mismatch.
QString entry(const TFilterTexts& texts, qint32 id)
{
    for (const TFilterText& e : texts) {
        if (e.id == QString::number(id))
            return e.stored();
    }
    return QStringLiteral("<missing>");
}

// Returns a reference, so the fallback is a static default-constructed entry that outlives the
// call. An unknown id therefore yields empty sql and description, and the assertions that follow
// fail.
const TFilterText& entryOf(const TFilterTexts& texts, qint32 id)
{
    static const TFilterText none;
    for (const TFilterText& e : texts) {
        if (e.id == QString::number(id))
            return e;
    }
    return none;
}

/** Sets the operator and values of the row of \a fieldName on the page or section of data source \a id. */
bool setRow(QList<FilterPage>& pages, qint32 id, const QString& fieldName, const QString& op,
    const QString& a, const QString& b = {})
{
    // Only pages whose idReport matches are searched, and the first row with the field name on
    // them is changed. A false result means no such row exists, which callers turn into a failure
    // through QVERIFY.
    for (FilterPage& page : pages) {
        if (page.idReport != id)
            continue;
        for (FilterRow& row : page.rows) {
            if (row.fieldName == fieldName) {
                row.op = op;
                row.text1 = a;
                row.text2 = b;
                return true;
            }
        }
    }
    return false;
}

/** A description's rows as a line of the master's box prints them: no final " - ". */
QString asLine(const QString& source, const QString& description)
{
    // Drops the trailing " - " separator of the last row. For example, "Itens" with "T igual a 'x'
    // - " becomes "Itens: T igual a 'x'". The printed box is compared against this form.
    return source + QStringLiteral(": ") + description.chopped(3);
}
} // namespace

// Each test either builds a small catalogue by hand (catalogue, field) or reuses the sample store
// (sampleStore), then composes filter pages through the wizard's gateway.
class tst_Composition : public QObject
{
    Q_OBJECT

    std::unique_ptr<Connection> m_connection;
    // Emplaced in init and reset in cleanup, so every test function runs inside a fresh
    // Brazilian-locale wizard scope.
    std::optional<Test::WizardScope> m_scope;
    // All catalogue writes and reads go through the wizard's gateway. The connection opened by
    // catalogue() or sampleStore() must therefore be the one the wizard uses.
    IQelvoDatabase& db() { return ReportWizard().QelvoDatabase(); }

    /** Report 1 with masters 2 and 3 (entries 1 and 2) and a detail 4 of master 2 (entry 3). */
    void catalogue(const QString& family)
    {
        // On a fresh catalogue the inserts below get ids in order: repository texts 1 to 3 and
        // reports 1 to 4. The tests address them by those numbers.
        m_connection = Test::openWizardCatalogue(family);
        db().ExecSQL(QStringLiteral("INSERT INTO qelvo_reposql (titulo, comando) VALUES ('m', '%1')")
                         .arg(QLatin1String(kMasterSql)));
        // Text 2 has a "-- WHERE" marker but no "-- ORDER BY" line. compose expects it to keep the
        // marker as a comment when its page has no rows.
        db().ExecSQL(QStringLiteral("INSERT INTO qelvo_reposql (titulo, comando) VALUES ('b', 'SELECT\r\n  "
                                    "x.a\r\nFROM x\r\n-- WHERE')"));
        // Text 3 has a WHERE of its own with a :v link and no "-- WHERE" line. compose and
        // detailWithoutMarker rely on that link surviving unchanged.
        db().ExecSQL(QStringLiteral("INSERT INTO qelvo_reposql (titulo, comando) VALUES ('d', 'SELECT\r\n  "
                                    "i.a\r\nFROM i\r\nWHERE i.v = :v\r\n-- ORDER BY')"));
        // Report 1 is the top report; id_report_pai 0 gives it no parent.
        db().ExecSQL(QStringLiteral(
            "INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai) VALUES ('R', 'relatorio', 0)"));
        // Masters point at report 1. Master 2 ("Vendas Mes") uses text 1, master 3 ("B") uses text
        // 2, and detail 4 ("Itens") hangs under master 2 with text 3.
        db().ExecSQL(QStringLiteral("INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai, id_reposql) "
                                    "VALUES ('Vendas Mes', '1-master', 1, 1)"));
        db().ExecSQL(QStringLiteral("INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai, id_reposql) "
                                    "VALUES ('B', '1-master', 1, 2)"));
        db().ExecSQL(QStringLiteral("INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai, id_reposql) "
                                    "VALUES ('Itens', '2-detail', 2, 3)"));
    }

    // Stores the same text as field and field_name. posicao is inserted unquoted, so passing
    // "null" writes SQL NULL. ordenar is written as a quoted letter ('A', 'D' or 'N').
    void field(int idReport, const char* field, const char* posicao, const char* ordenar)
    {
        db().ExecSQL(QStringLiteral("INSERT INTO qelvo_fields (id_report, field, field_name, posicao, "
                                    "ordenar) VALUES (%1, '%2', '%2', %3, '%4')")
                         .arg(idReport)
                         .arg(QLatin1String(field), QLatin1String(posicao), QLatin1String(ordenar)));
    }

    /**
     * The sample store's report in the catalogue of \a family, with its
     * tables: built once per family, again when another test replaced the
     * catalogue.
     */
    Test::SampleStoreReport sampleStore(const QString& family)
    {
        // Static, so a built sample store is reused by later test functions of the same run for
        // that family.
        static QHash<QString, Test::SampleStoreReport> built;
        // A new connection is opened on every call, cached or not, because cleanup drops the
        // previous one after each test.
        m_connection = Test::openConnection(family);
        Test::useForWizard(*m_connection);
        // A cached entry is trusted only after checking the catalogue. catalogue() may have reset
        // it since, and reused the same report id for a different report.
        if (built.contains(family)) {
            // The same ids may hold another test's catalogue: its report's name tells.
            auto still
                = db().CreateQuery(QStringLiteral("SELECT relatorio FROM qelvo_reports WHERE id_report = %1")
                                       .arg(built.value(family).report),
                    false, true);
            // An empty result or any other report name falls through to a rebuild.
            if (!still->eof()
                && still->fieldByName(QStringLiteral("relatorio")).asString()
                    == QStringLiteral("Clientes por País"))
                return built.value(family);
        }
        // Resetting first keeps ids of the rebuilt store from colliding with leftovers. insert()
        // then replaces the stale cached entry for the family.
        Test::resetCatalogue(*m_connection);
        built.insert(family, Test::buildSampleStore(*m_connection));
        return built.value(family);
    }

    /** How many rows a data source's composed SQL reads for the row above it whose id is \a parent. */
    int rowsRead(const TFilterText& entry, qint32 parent)
    {
        // The link parameter is replaced by the parent's number as text, so the query runs without
        // binding. For example, ":id" with parent 7 reads the rows of invoice 7.
        QString sql = entry.sql;
        sql.replace(QLatin1String(":id"), QString::number(parent));
        return db().CreateQuery(sql, false, true)->recordCount();
    }

    // Builds a page by hand. useFilterOf defaults to "-", which every test here passes unless a
    // page borrows another page's filter by caption, as in mastersPairByIdAndBorrow.
    static FilterPage page(
        qint32 id, const QString& caption, QList<FilterRow> rows, const QString& use = QStringLiteral("-"))
    {
        FilterPage p;
        p.idReport = id;
        p.caption = caption;
        p.rows = rows;
        p.useFilterOf = use;
        return p;
    }

private Q_SLOTS:
    // Numbers typed as "10,5" and refusals of "10.5" depend on this pt_BR scope being active
    // before each test function.
    void init() { m_scope.emplace(Test::brazilianLocale()); }
    void cleanup()
    {
        // The wizard scope is ended before the connection it may refer to is released.
        m_scope.reset();
        m_connection.reset();
    }

    // One row's condition and description, as the field's type reads the values.
    void rows_data()
    {
        // kind holds a TServerKind as int, because the test data columns take it as a plain int
        // and rows() casts it back.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("description");
        // Most rows run as SQLite; only the quoting rows need another family to show its escaping.
        const int lite = int(skSQLite);
        QTest::newRow("Igual A") << lite << "TEXTO"
                                 << "Igual A"
                                 << "x"
                                 << ""
                                 << "f = 'x'"
                                 << "T igual a 'x' - ";
        QTest::newRow("Diferente de") << lite << "TEXTO"
                                      << "Diferente de"
                                      << "x"
                                      << ""
                                      << "f <> 'x'"
                                      << "T diferente de 'x' - ";
        // A NUMERO value goes into the condition as a bare numeric literal. The description still
        // quotes it as typed.
        QTest::newRow("Maior que number") << lite << "NUMERO"
                                          << "Maior que"
                                          << "100"
                                          << ""
                                          << "f > 100"
                                          << "T maior que '100' - ";
        // With a TEXTO type even a digit stays a quoted string, so the comparison is textual.
        QTest::newRow("Menor que") << lite << "TEXTO"
                                   << "Menor que"
                                   << "5"
                                   << ""
                                   << "f < '5'"
                                   << "T menor que '5' - ";
        QTest::newRow("Maior ou igual a") << lite << "TEXTO"
                                          << "Maior ou igual a"
                                          << "5"
                                          << ""
                                          << "f >= '5'"
                                          << "T maior ou igual a '5' - ";
        QTest::newRow("Menor ou igual a") << lite << "TEXTO"
                                          << "Menor ou igual a"
                                          << "5"
                                          << ""
                                          << "f <= '5'"
                                          << "T menor ou igual a '5' - ";
        QTest::newRow("Inicia com") << lite << "TEXTO"
                                    << "Inicia com"
                                    << "Sil"
                                    << ""
                                    << "f LIKE 'Sil%'"
                                    << "T inicia com 'Sil' - ";
        QTest::newRow("Contém") << lite << "TEXTO"
                                << "Contém"
                                << "Silva"
                                << ""
                                << "f LIKE '%Silva%'"
                                << "T contém 'Silva' - ";
        QTest::newRow("Termina com") << lite << "TEXTO"
                                     << "Termina com"
                                     << "va"
                                     << ""
                                     << "f LIKE '%va'"
                                     << "T termina com 'va' - ";
        // Entre uses both values: BETWEEN in SQL and "&" between them in the description.
        QTest::newRow("Entre") << lite << "TEXTO"
                               << "Entre"
                               << "1"
                               << "9"
                               << "f BETWEEN '1' AND '9'"
                               << "T entre '1' & '9' - ";
        // On a text field, an empty first value still counts when a second one is present. It
        // compares to '' and the description shows both values.
        QTest::newRow("leftover second value, text") << lite << "TEXTO"
                                                     << "Igual A"
                                                     << ""
                                                     << "7"
                                                     << "f = ''"
                                                     << "T igual a '' & '7' - ";
        // The same leftover second value on a number field makes the row take no part: no
        // condition and no description.
        QTest::newRow("leftover second value, number") << lite << "VALOR"
                                                       << "Igual A"
                                                       << ""
                                                       << "7"
                                                       << ""
                                                       << "";
        // A row with an operator but no values is left out entirely.
        QTest::newRow("no values") << lite << "TEXTO"
                                   << "Igual A"
                                   << ""
                                   << ""
                                   << ""
                                   << "";
        // Values without an operator are ignored, as is an operator the composer does not know
        // (next row).
        QTest::newRow("no operator") << lite << "TEXTO"
                                     << ""
                                     << "x"
                                     << ""
                                     << ""
                                     << "";
        QTest::newRow("unknown operator") << lite << "TEXTO"
                                          << "Parecido"
                                          << "x"
                                          << ""
                                          << ""
                                          << "";
        // Under PostgreSQL the apostrophe is doubled, in the SQL literal and also in the
        // description.
        QTest::newRow("quote") << int(skPostgreSQL) << "TEXTO"
                               << "Igual A"
                               << "O'Brien"
                               << ""
                               << "f = 'O''Brien'"
                               << "T igual a 'O''Brien' - ";
        // Under MySQL the backslash is doubled as well as the quote, so the whole typed text stays
        // inside one literal. The description doubles only the quote.
        QTest::newRow("mysql backslash") << int(skMySQL) << "TEXTO"
                                         << "Igual A"
                                         << "a\\' OR 1=1 -- "
                                         << ""
                                         << "f = 'a\\\\'' OR 1=1 -- '"
                                         << "T igual a 'a\\'' OR 1=1 -- ' - ";
        // LIKE matches the typed text itself: pattern characters escaped.
        QTest::newRow("LIKE percent and underscore") << lite << "TEXTO"
                                                     << "Contém"
                                                     << "50%_!"
                                                     << ""
                                                     << "f LIKE '%50!%!_!!%' ESCAPE '!'"
                                                     << "T contém '50%_!' - ";
        // A backslash is not the LIKE escape character here, so it is copied as typed and ESCAPE
        // '!' is still added.
        QTest::newRow("LIKE backslash stays") << lite << "TEXTO"
                                              << "Inicia com"
                                              << "k\\s"
                                              << ""
                                              << "f LIKE 'k\\s%' ESCAPE '!'"
                                              << "T inicia com 'k\\s' - ";
        // Numbers in the user's locale (pt_BR here), written plain.
        QTest::newRow("number decimal comma") << lite << "VALOR"
                                              << "Maior que"
                                              << "10,5"
                                              << ""
                                              << "f > 10.5"
                                              << "T maior que '10,5' - ";
        // "1.234,56" reads the point as a group separator, giving 1234.56.
        QTest::newRow("number grouped") << lite << "VALOR"
                                        << "Igual A"
                                        << "1.234,56"
                                        << ""
                                        << "f = 1234.56"
                                        << "T igual a '1.234,56' - ";
        // Numbers go in as numeric literals, so that every family compares them as numbers.
        QTest::newRow("number range") << lite << "VALOR"
                                      << "Entre"
                                      << "1,5"
                                      << "2"
                                      << "f BETWEEN 1.5 AND 2"
                                      << "T entre '1,5' & '2' - ";
        // A leading minus sign is kept in the numeric literal.
        QTest::newRow("negative number") << lite << "NUMERO"
                                         << "Menor que"
                                         << "-3"
                                         << ""
                                         << "f < -3"
                                         << "T menor que '-3' - ";
        // A pattern operator on a number field compares text, so the value stays quoted inside
        // LIKE.
        QTest::newRow("number pattern stays text") << lite << "NUMERO"
                                                   << "Inicia com"
                                                   << "12"
                                                   << ""
                                                   << "f LIKE '12%'"
                                                   << "T inicia com '12' - ";
        // Dates compare whole days.
        QTest::newRow("date equal") << lite << "DATA"
                                    << "Igual A"
                                    << "30/06/2022"
                                    << ""
                                    << "f >= '2022-06-30' AND f < '2022-07-01'"
                                    << "T igual a '30/06/2022' - ";
        // The range ends just before the day after the second date, so the whole last day is
        // included.
        QTest::newRow("date between") << lite << "DATA"
                                      << "Entre"
                                      << "01/01/2022"
                                      << "30/06/2022"
                                      << "f >= '2022-01-01' AND f < '2022-07-01'"
                                      << "T entre '01/01/2022' & '30/06/2022' - ";
        // Diferente de on a day becomes the outside of that day. It is wrapped in parentheses so
        // the OR stays one term when other rows are joined with AND.
        QTest::newRow("date not equal") << lite << "DATA"
                                        << "Diferente de"
                                        << "31/12/2024"
                                        << ""
                                        << "(f < '2024-12-31' OR f >= '2025-01-01')"
                                        << "T diferente de '31/12/2024' - ";
        // Maior que a day starts at the next day, and Menor ou igual a ends before the next day.
        // Both compare whole days rather than timestamps.
        QTest::newRow("date greater") << lite << "DATA"
                                      << "Maior que"
                                      << "30/06/2022"
                                      << ""
                                      << "f >= '2022-07-01'"
                                      << "T maior que '30/06/2022' - ";
        QTest::newRow("date less") << lite << "DATA"
                                   << "Menor que"
                                   << "30/06/2022"
                                   << ""
                                   << "f < '2022-06-30'"
                                   << "T menor que '30/06/2022' - ";
        QTest::newRow("date at most") << lite << "DATA"
                                      << "Menor ou igual a"
                                      << "30/06/2022"
                                      << ""
                                      << "f < '2022-07-01'"
                                      << "T menor ou igual a '30/06/2022' - ";
        QTest::newRow("date from") << lite << "DATA"
                                   << "Maior ou igual a"
                                   << "30/06/2022"
                                   << ""
                                   << "f >= '2022-06-30'"
                                   << "T maior ou igual a '30/06/2022' - ";
        // A value made only of spaces counts as empty, so the date row takes no part.
        QTest::newRow("blank date") << lite << "DATA"
                                    << "Igual A"
                                    << "   "
                                    << ""
                                    << ""
                                    << "";
    }
    void rows()
    {
        QFETCH(int, kind);
        QFETCH(QString, type);
        QFETCH(QString, op);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, condition);
        QFETCH(QString, description);
        // composeRow reads the server kind from the wizard's global state, so it is set before
        // each row.
        wizardState().ServerKind = TServerKind(kind);
        // The FilterRow fields run caption, SQL expression, field name, operator, first value,
        // second value, type. Here "T" starts the description and "f" is the compared expression.
        const RowFilter row
            = composeRow({ QStringLiteral("T"), QStringLiteral("f"), QStringLiteral("f"), op, a, b, type });
        // A row takes part exactly when it yields a condition, and every empty-condition row above
        // has an empty description too.
        QCOMPARE(row.takesPart, !condition.isEmpty());
        QCOMPARE(row.condition, condition);
        QCOMPARE(row.description, description);
    }

    // Values that cannot be used are refused, naming the field and the value; nothing is dropped.
    void refusedValues_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("named");
        QTest::newRow("number abc") << "NUMERO"
                                    << "Igual A"
                                    << "abc"
                                    << ""
                                    << "abc";
        // Under pt_BR a point is a group separator, so "10.5" is not a valid number and is refused
        // rather than read as ten and a half.
        QTest::newRow("number with point under pt_BR") << "VALOR"
                                                       << "Igual A"
                                                       << "10.5"
                                                       << ""
                                                       << "10.5";
        // A day that does not exist in the month is refused, not rolled over into the next month.
        QTest::newRow("31 February") << "DATA"
                                     << "Igual A"
                                     << "31/02/2024"
                                     << ""
                                     << "31/02/2024";
        // Only the dd/MM/yyyy form is read; the ISO form is refused.
        QTest::newRow("ISO date") << "DATA"
                                  << "Maior que"
                                  << "2024-01-01"
                                  << ""
                                  << "2024-01-01";
        QTest::newRow("not a date") << "DATA"
                                    << "Igual A"
                                    << "anteontem"
                                    << ""
                                    << "anteontem";
        // Text without a digit is no empty value: it is refused like any other.
        QTest::newRow("number dash") << "NUMERO"
                                     << "Igual A"
                                     << "-"
                                     << ""
                                     << "\"-\"";
        QTest::newRow("number point") << "VALOR"
                                      << "Maior que"
                                      << "."
                                      << ""
                                      << "\".\"";
        QTest::newRow("number slashes") << "VALOR"
                                        << "Menor que"
                                        << "//"
                                        << ""
                                        << "\"//\"";
        QTest::newRow("date slashes") << "DATA"
                                      << "Igual A"
                                      << "//"
                                      << ""
                                      << "\"//\"";
        QTest::newRow("date dash") << "DATA"
                                   << "Entre"
                                   << "01/01/2024"
                                   << "-"
                                   << "\"-\"";
        // Entre with only one value is refused, and the message names the operator instead of a
        // value.
        QTest::newRow("Entre one value") << "TEXTO"
                                         << "Entre"
                                         << "x"
                                         << ""
                                         << "Entre";
        QTest::newRow("Entre one date") << "DATA"
                                        << "Entre"
                                        << ""
                                        << "01/01/2024"
                                        << "Entre";
    }
    void refusedValues()
    {
        QFETCH(QString, type);
        QFETCH(QString, op);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, named);
        // composeRow must throw ConversionError. Returning normally at all fails the test, even
        // with an empty condition.
        try {
            composeRow(
                { QStringLiteral("Campo X"), QStringLiteral("f"), QStringLiteral("f"), op, a, b, type });
            QFAIL("the value was accepted");
        } catch (const ConversionError& e) {
            QVERIFY2(e.message().contains(QLatin1String("Campo X")) && e.message().contains(named),
                qPrintable(e.message()));
        }
    }

    // Markers and the limit are the repository text's own: values placed later cannot move them.
    void placement_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("value");
        // Each value imitates a marker, a limit clause or a new SELECT line. Placed inside a
        // quoted literal, none of them may steer where the clauses go.
        const QStringList values { "-- ORDER BY", "LIMIT 100", "FIRST 100", "x\nSELECT\ny", "-- WHERE" };
        // Firebird takes the limit as FIRST right after SELECT; the other family puts LIMIT at the
        // end.
        for (int kind : { int(skSQLite), int(skFirebird) }) {
            for (const QString& v : values)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(kind).arg(v))) << kind << v;
        }
    }
    void placement()
    {
        QFETCH(int, kind);
        QFETCH(QString, value);
        wizardState().ServerKind = TServerKind(kind);
        // The value is quoted for the family first, just as composeRow would quote it, so it only
        // ever appears inside the WHERE text.
        const QString where = QStringLiteral("WHERE c.nome = ") + quotedLiteral(value, TServerKind(kind));
        // placeClauses gets the repository text, a whole WHERE, a whole ORDER BY and a limit of
        // 100. Its markers come only from the repository text.
        const QString sql = placeClauses(
            QString::fromLatin1(kMasterSql), where, QStringLiteral("ORDER BY\r\n  c.nome ASC"), 100);
        const QString expectedSelect
            = kind == skFirebird ? QStringLiteral("SELECT FIRST 100\r\n") : QStringLiteral("SELECT\r\n");
        QVERIFY2(sql.startsWith(expectedSelect + QStringLiteral("  c.nome,")), qPrintable(sql));
        // WHERE must sit on the line after FROM and ORDER BY right after it, both where the two
        // marker lines were. A marker inside the value must be left alone.
        QVERIFY2(sql.contains(QStringLiteral("FROM vendas v\r\n") + where
                     + QStringLiteral("\r\nORDER BY\r\n  c.nome ASC\r\n")),
            qPrintable(sql));
        QCOMPARE(sql.endsWith(QLatin1String("LIMIT 100\r\n")), kind != skFirebird);
        // The limit appears once, where the repository text takes it (plus inside the value's literal).
        const int inValue = int(value.contains(QLatin1String("FIRST 100")));
        QCOMPARE(sql.count(QLatin1String("FIRST 100")), kind == skFirebird ? 1 + inValue : inValue);
    }

    void safeNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::newRow("plain") << "Vendas Mes"
                               << "Vendas Mes";
        // Path separators become "_". The expected "_.._etc_passwd" shows the result cannot climb
        // out of the folder the file is written to.
        QTest::newRow("separators") << "../../etc/passwd"
                                    << "_.._etc_passwd";
        // Each character that Windows forbids in file names becomes "_".
        QTest::newRow("windows") << "a:b*c?\"d\"<e>|f\\g"
                                 << "a_b_c__d__e__f_g";
        // A name made only of dots is replaced by "fonte".
        QTest::newRow("dots only") << ".."
                                   << "fonte";
        // A reserved device name gets a leading underscore.
        QTest::newRow("device") << "CON"
                                << "_CON";
    }
    void safeNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QCOMPARE(safeFileName(name), file);
    }

    // Adds one data row per database family, so compose runs once on each.
    void compose_data() { Test::addFamilyRows(); }
    void compose()
    {
        QFETCH(QString, family);
        catalogue(family);
        // Fields of master 2: positions 1, null, 2 and 3, with sort flags A, A, D and N.
        field(2, "c.nome", "1", "A");
        field(2, "v.data", "null", "A"); // not shown, still sorted
        field(2, "v.valor", "2", "D");
        field(2, "v.obs", "3", "N");
        // A Contém on a value with an apostrophe checks both LIKE wildcards and quote doubling in
        // one row.
        FilterRow nome { QStringLiteral("Cliente"), QStringLiteral("c.nome"), QStringLiteral("nome"),
            QStringLiteral("Contém"), QStringLiteral("O'Brien"), {}, QStringLiteral("TEXTO") };
        FilterRow data { QStringLiteral("Emissao"), QStringLiteral("v.data"), QStringLiteral("data"),
            QStringLiteral("Entre"), QStringLiteral("01/01/2024"), QStringLiteral("31/01/2024"),
            QStringLiteral("DATA") };
        // An operator with no values: the expected entry has no trace of this row.
        FilterRow ignored { QStringLiteral("Obs"), QStringLiteral("v.obs"), QStringLiteral("obs"),
            QStringLiteral("Igual A"), {}, {}, QStringLiteral("TEXTO") };
        // An empty first value with a second one on a text field. It compares v.valor to '' and
        // shows "'' & '7'" in the description.
        FilterRow leftover { QStringLiteral("Valor"), QStringLiteral("v.valor"), QStringLiteral("valor"),
            QStringLiteral("Igual A"), {}, QStringLiteral("7"), QStringLiteral("TEXTO") };
        // The id list "2,4,3" includes detail 4, which has no page. It still gets an entry, from
        // its own text unchanged.
        const TFilterTexts texts
            = ComporFiltros({ page(2, QStringLiteral("Vendas Mes"), { nome, data, ignored, leftover }),
                                page(3, QStringLiteral("B"), {}) },
                QStringLiteral("2,4,3"));
        // One entry per id in the list, whether or not a page was given for it.
        QCOMPARE(texts.size(), 3);
        const QString limit
            = wizardState().ServerKind == skFirebird ? QString() : QStringLiteral("LIMIT 100\r\n");
        const QString select = wizardState().ServerKind == skFirebird ? QStringLiteral("SELECT FIRST 100")
                                                                      : QStringLiteral("SELECT");
        // Rows join with "\r\n  AND ". The month range ends at the first day of the next month.
        // ORDER BY puts v.data, whose position is null, first, then the others by position, and
        // leaves out the field marked N.
        QCOMPARE(entry(texts, 2),
            QStringLiteral("Cliente contém 'O''Brien' - Emissao entre '01/01/2024' & '31/01/2024' - "
                           "Valor igual a '' & '7' - |")
                + select
                + QStringLiteral("\r\n  c.nome,\r\n  v.data\r\nFROM vendas v\r\n"
                                 "WHERE c.nome LIKE '%O''Brien%'\r\n"
                                 "  AND v.data >= '2024-01-01' AND v.data < '2024-02-01'\r\n"
                                 "  AND v.valor = ''\r\n"
                                 "ORDER BY\r\n  v.data ASC,\r\n  c.nome ASC,\r\n  v.valor DESC\r\n")
                + limit);
        // No filter rows: the marker stays as a comment; details get no WHERE.
        QCOMPARE(entry(texts, 3), select + QStringLiteral("\r\n  x.a\r\nFROM x\r\n-- WHERE\r\n") + limit);
        // The detail's own link stays in its text, and nothing is added after it.
        QVERIFY(entry(texts, 4).contains(QLatin1String("WHERE i.v = :v")));
        // Composing writes each master's stored text to temp/<name>.sql, relative to the working
        // directory. The saved file must equal the entry byte for byte.
        QFile saved(QStringLiteral("temp/Vendas Mes.sql"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(saved.readAll()), entry(texts, 2));
    }

    // A detail's or subdetail's row, of every kind of field and operator,
    // goes into that data source's own "-- WHERE" line, after its link to the
    // row above joined by AND; the master is left as it was; the master's box
    // gets a line naming the data source; and the SQL reads the rows the
    // filter means on every family.
    void detailRows_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("parent");
        QTest::addColumn<int>("rows");
        // One case per data row; the loop below repeats the whole list for every family.
        struct Case
        {
            const char* name;
            const char* source;
            const char* field;
            const char* op;
            const char* a;
            const char* b;
            int parent; // Faturas: a customer; Itens: an invoice
            int rows;
        };
        // Carla (3) has invoices 2 (21/07/2022, 1,99), 7 (30/04/2023, 5,86)
        // and 11 (20/11/2023, 3,87); invoice 7 has "Samba_de_Uma_Nota_Só"
        // 1,29 x 1, "Águas de Março" 1,99 x 1 and "Chega de Saudade" 1,29 x 2.
        const Case cases[] = {
            { "date Entre", "Faturas", "invoice_date", "Entre", "01/01/2023", "31/12/2023", 3, 2 },
            { "date Igual A", "Faturas", "invoice_date", "Igual A", "30/04/2023", "", 3, 1 },
            { "date Diferente de", "Faturas", "invoice_date", "Diferente de", "30/04/2023", "", 3, 2 },
            { "date Maior que", "Faturas", "invoice_date", "Maior que", "21/07/2022", "", 3, 2 },
            { "date Menor que", "Faturas", "invoice_date", "Menor que", "30/04/2023", "", 3, 1 },
            { "date Menor ou igual a", "Faturas", "invoice_date", "Menor ou igual a", "30/04/2023", "", 3,
                2 },
            { "date Maior ou igual a", "Faturas", "invoice_date", "Maior ou igual a", "20/11/2023", "", 3,
                1 },
            { "relative month in Entre", "Faturas", "invoice_date", "Entre", "mês anterior", "", 3, 0 },
            { "relative range", "Faturas", "invoice_date", "Entre", "início do ano", "hoje", 3, 0 },
            { "relative days back", "Faturas", "invoice_date", "Maior ou igual a", "hoje-30", "", 3, 0 },
            { "number Igual A", "Faturas", "id", "Igual A", "7", "", 3, 1 },
            { "money Maior que", "Faturas", "total", "Maior que", "3", "", 3, 2 },
            { "money Menor que, decimal comma", "Faturas", "total", "Menor que", "3,87", "", 3, 1 },
            { "money Entre", "Faturas", "total", "Entre", "1,99", "3,87", 3, 2 },
            { "text Igual A", "Itens", "track", "Igual A", "Águas de Março", "", 7, 1 },
            { "text Diferente de", "Itens", "track", "Diferente de", "Chega de Saudade", "", 7, 2 },
            { "text Inicia com", "Itens", "track", "Inicia com", "Chega", "", 7, 1 },
            { "text Termina com", "Itens", "track", "Termina com", "Saudade", "", 7, 1 },
            { "text Contém", "Itens", "track", "Contém", "de", "", 7, 3 },
            { "text Entre", "Itens", "track", "Entre", "C", "D", 7, 1 },
            { "LIKE underscore", "Itens", "track", "Contém", "_", "", 7, 1 },
            { "LIKE percent", "Itens", "track", "Contém", "%", "", 5, 1 },
            { "LIKE bang", "Itens", "track", "Termina com", "!", "", 7, 0 },
            { "LIKE backslash", "Itens", "track", "Contém", "\\", "", 7, 0 },
            { "quote", "Itens", "track", "Igual A", "d'Água", "", 7, 0 },
            { "quantity Maior ou igual a", "Itens", "quantity", "Maior ou igual a", "2", "", 7, 1 },
            { "computed amount Maior que", "Itens", "amount", "Maior que", "2", "", 7, 1 },
            { "computed amount Entre", "Itens", "amount", "Entre", "1,29", "1,99", 7, 2 },
        };
        // Every case runs on every family, to show each family reads the same number of rows for
        // the same filter.
        for (const QString& family : Test::families()) {
            for (const Case& c : cases) {
                // The row name joins family and case name, so a failure tells which family
                // differs.
                QTest::addRow("%s: %s", qPrintable(family), c.name)
                    << family << QString::fromLatin1(c.source) << QString::fromLatin1(c.field)
                    << QString::fromUtf8(c.op) << QString::fromUtf8(c.a) << QString::fromUtf8(c.b) << c.parent
                    << c.rows;
            }
        }
    }
    void detailRows()
    {
        QFETCH(QString, family);
        QFETCH(QString, source);
        QFETCH(QString, field);
        QFETCH(QString, op);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, parent);
        QFETCH(int, rows);
        // The sample store is built or reused for this family; its ids differ between families.
        const Test::SampleStoreReport store = sampleStore(family);
        // Faturas is the detail of the customers master, and Itens is the subdetail under Faturas.
        const qint32 id = source == QLatin1String("Faturas") ? store.faturas : store.itens;
        // filterPagesOf gives a page for the master plus sections for its detail and subdetail,
        // all with empty rows.
        QList<FilterPage> pages = filterPagesOf(store.idList());
        QVERIFY(setRow(pages, id, field, op, a, b));
        // The loop leaves row pointing at the last row with that id and field name. pages is not
        // changed afterwards, so the pointer stays valid through composeRow.
        const FilterRow* row = nullptr;
        for (const FilterPage& page : std::as_const(pages)) {
            for (const FilterRow& r : page.rows)
                row = page.idReport == id && r.fieldName == field ? &r : row;
        }
        // The expected condition and description come from composeRow on the same row. This test
        // then checks only where ComporFiltros puts them, not how they are built.
        const RowFilter expected = composeRow(*row);
        QVERIFY(expected.takesPart);

        const TFilterTexts texts = ComporFiltros(pages, store.idList());
        const TFilterText& filtered = entryOf(texts, id);
        const QString link = source == QLatin1String("Faturas") ? QStringLiteral("WHERE i.customer_id = :id")
                                                                : QStringLiteral("WHERE l.invoice_id = :id");
        // The filter must follow the link on the next line, starting with "AND", and end its own
        // line.
        QVERIFY2(filtered.sql.contains(
                     link + QStringLiteral("\r\nAND ") + expected.condition + QStringLiteral("\r\n")),
            qPrintable(filtered.sql));
        // The marker line is consumed once a condition takes its place.
        QVERIFY(!filtered.sql.contains(QLatin1String("-- WHERE")));
        QCOMPARE(filtered.description, expected.description);
        QCOMPARE(filtered.name, source);
        // masterId is the top master even for Itens, whose direct parent is Faturas.
        QCOMPARE(filtered.masterId, store.clientes);
        // The master and the other data source are composed as without the filter.
        const TFilterText& master = entryOf(texts, store.clientes);
        QVERIFY(master.description.isEmpty());
        QVERIFY(master.sql.contains(QLatin1String("-- WHERE")));
        // Only the filtered data source gets a description; its sibling stays empty.
        QCOMPARE(entryOf(texts, id == store.faturas ? store.itens : store.faturas).description, QString());
        // With only a detail filtered, the master's box prints one named line for it, without the
        // trailing separator.
        QCOMPARE(printedDescription(texts, store.clientes), asLine(source, expected.description));

        // Runs the composed SQL for one parent row and compares the count with the rows the case
        // expects.
        QCOMPARE(rowsRead(filtered, parent), rows);
    }

    // Filters on a master, its detail and its subdetail at once: each in its
    // own SQL, several rows of one data source joined by AND, and the master's
    // box one line per data source, the master's first.
    void everyLevelFiltered_data() { Test::addFamilyRows(); }
    void everyLevelFiltered()
    {
        QFETCH(QString, family);
        const Test::SampleStoreReport store = sampleStore(family);
        QList<FilterPage> pages = filterPagesOf(store.idList());
        // One page for the master and one section each for Faturas and Itens, in that order.
        QCOMPARE(pages.size(), 3);
        QCOMPARE(pages.at(1).caption, QStringLiteral("Faturas"));
        // The subdetail's section belongs to the master's page rather than to Faturas.
        QCOMPARE(pages.at(2).masterId, store.clientes); // a subdetail shows on its master's page
        QVERIFY(setRow(pages, store.clientes, QStringLiteral("country"), QStringLiteral("Diferente de"),
            QStringLiteral("Chile")));
        QVERIFY(setRow(pages, store.faturas, QStringLiteral("invoice_date"), QStringLiteral("Entre"),
            QStringLiteral("01/01/2023"), QStringLiteral("31/12/2023")));
        QVERIFY(setRow(
            pages, store.faturas, QStringLiteral("total"), QStringLiteral("Maior que"), QStringLiteral("4")));
        QVERIFY(setRow(
            pages, store.itens, QStringLiteral("track"), QStringLiteral("Contém"), QStringLiteral("Mar")));
        const TFilterTexts texts = ComporFiltros(pages, store.idList());

        const TFilterText& clientes = entryOf(texts, store.clientes);
        // The master has no link, so its filter starts its own WHERE right after the FROM line.
        QVERIFY2(clientes.sql.contains(
                     QStringLiteral("FROM qt_store_customers c\r\nWHERE c.country <> 'Chile'\r\n")),
            qPrintable(clientes.sql));
        const TFilterText& faturas = entryOf(texts, store.faturas);
        // The first condition of a section follows the link with "AND" at the line start, and each
        // further row with "  AND". The money literal is left open, as its form differs by family.
        QVERIFY2(faturas.sql.contains(QStringLiteral(
                     "WHERE i.customer_id = :id\r\nAND i.invoice_date >= '2023-01-01' AND i.invoice_date < "
                     "'2024-01-01'\r\n  AND i.total > ")),
            qPrintable(faturas.sql));
        // Captions are the sample store's own (DATA, TOTAL), and each row ends with " - " as on a
        // master.
        QCOMPARE(faturas.description,
            QStringLiteral("DATA entre '01/01/2023' & '31/12/2023' - TOTAL maior que '4' - "));
        // Lines join with "\n", the master's first and then the sections in page order, each
        // without its final separator.
        QCOMPARE(printedDescription(texts, store.clientes),
            QStringLiteral("Clientes: PAÍS diferente de 'Chile'\n"
                           "Faturas: DATA entre '01/01/2023' & '31/12/2023' - TOTAL maior que '4'\n"
                           "Itens: FAIXA contém 'Mar'"));
        // Of 2023 above 4,00: Ana's 4,97 and Eduarda's 13,89, Carla's 5,86.
        QCOMPARE(rowsRead(faturas, 1), 1);
        // Each customer's invoices of the year above 4 are counted separately, and customer 2 has
        // none.
        QCOMPARE(rowsRead(faturas, 3), 1);
        QCOMPARE(rowsRead(faturas, 5), 1);
        QCOMPARE(rowsRead(faturas, 2), 0);
        // The master's SQL has no link, so the parent number is unused and the count is the
        // customers outside Chile: seven.
        QCOMPARE(rowsRead(clientes, 0), 7);
        // "Águas de Março" of invoice 7 and "Canção do Mar" of invoice 3; none of invoice 9.
        QCOMPARE(rowsRead(entryOf(texts, store.itens), 7), 1);
        QCOMPARE(rowsRead(entryOf(texts, store.itens), 3), 1);
        QCOMPARE(rowsRead(entryOf(texts, store.itens), 9), 0);
    }

    // A report whose details get no filter composes as it always did: the
    // sections its pages now carry change no entry, and the master's box
    // prints its own description alone.
    void detailsUnfilteredAsBefore_data() { Test::addFamilyRows(); }
    void detailsUnfilteredAsBefore()
    {
        QFETCH(QString, family);
        const Test::SampleStoreReport store = sampleStore(family);
        // O'Neill tests quote doubling on the master while the sections stay unfiltered.
        QList<FilterPage> pages = filterPagesOf(store.idList());
        QVERIFY(setRow(pages, store.clientes, QStringLiteral("name"), QStringLiteral("Contém"),
            QStringLiteral("O'Neill")));
        // A section row with values but no operator takes no part, as on a master's page.
        QVERIFY(setRow(pages, store.faturas, QStringLiteral("total"), {}, QStringLiteral("3")));
        // Composed once with the sections and once with master pages only; every entry of the
        // latter must be identical in the former.
        const TFilterTexts withSections = ComporFiltros(pages, store.idList());
        QList<FilterPage> mastersOnly;
        for (const FilterPage& page : std::as_const(pages)) {
            if (!page.isSection())
                mastersOnly << page;
        }
        const TFilterTexts before = ComporFiltros(mastersOnly, store.idList());
        QCOMPARE(withSections.size(), 3);
        // Entries of details are compared too: an unused section must not touch their SQL.
        for (const TFilterText& e : before)
            QCOMPARE(entry(withSections, e.id.toInt()), e.stored());
        // With only the master filtered, the box prints its own description as stored, trailing "
        // - " included, with no name prefix.
        QCOMPARE(
            printedDescription(withSections, store.clientes), QStringLiteral("NOME contém 'O''Neill' - "));
        // The detail keeps its unused "-- WHERE" marker line between the link and ORDER BY.
        QVERIFY(entryOf(withSections, store.faturas)
                    .sql.contains(QStringLiteral(
                        "WHERE i.customer_id = :id\r\n-- WHERE\r\nORDER BY\r\n  i.invoice_date ASC\r\n")));
    }

    // Where a data source's text already has a WHERE of its own before its
    // "-- WHERE" line, the filter joins it by AND; one inside a subquery, a
    // comment or a literal is not the text's own, and the filter starts the WHERE.
    void joinsOwnWhere_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("placed");
        // The same condition is expected in every case; only the keyword before it changes.
        const QString cond = QStringLiteral("i.a = 'x'");
        for (const QString& family : Test::families()) {
            // Each case gives the FROM part of a detail's text and the expected start of the
            // filter's line: "AND " joins an own WHERE, "WHERE " starts one.
            const auto add = [&](const char* name, const char* from, const char* keyword) {
                QTest::addRow("%s: %s", qPrintable(family), name)
                    << family << QString::fromUtf8(from) << QString::fromLatin1(keyword) + cond;
            };
            add("link", "FROM i\r\nWHERE i.v = :v\r\n", "AND ");
            // Keyword matching ignores case, so a lower-case where is still the text's own.
            add("link in lower case", "FROM i\r\nwhere i.v = :v\r\n", "AND ");
            add("no link", "FROM i\r\n", "WHERE ");
            // A WHERE inside parentheses belongs to the subquery, not to the detail's text.
            add("WHERE of a subquery", "FROM i\r\n  JOIN (SELECT k FROM j WHERE j.w = 1) s ON s.k = i.a\r\n",
                "WHERE ");
            // A line comment, a block comment, a string literal and a quoted name can all hold the
            // word WHERE without it counting.
            add("commented link", "FROM i\r\n--  WHERE i.v = :v\r\n", "WHERE ");
            add("block comment", "FROM i /* WHERE */\r\n", "WHERE ");
            add("literal", "FROM i\r\n  JOIN j ON j.t = 'WHERE'\r\n", "WHERE ");
            add("quoted name", "FROM i\r\n  JOIN \"WHERE\" w ON w.a = i.a\r\n", "WHERE ");
            // Only the whole word counts; identifiers that merely contain "where" do not.
            add("name ending in where", "FROM i\r\n  JOIN some_where w ON w.a = i.a\r\n", "WHERE ");
            add("name starting with where", "FROM i\r\n  JOIN where_x w ON w.a = i.a\r\n", "WHERE ");
            // A subquery's WHERE before the real one must not hide the detail's own link.
            add("link after a subquery",
                "FROM i\r\n  JOIN (SELECT k FROM j WHERE j.w = 1) s ON s.k = i.a\r\n"
                "WHERE i.v = :v\r\n",
                "AND ");
        }
    }
    void joinsOwnWhere()
    {
        QFETCH(QString, family);
        QFETCH(QString, from);
        QFETCH(QString, placed);
        catalogue(family);
        // Replaces text 3, which detail 4 uses. quotedLiteral escapes the apostrophes some FROM
        // parts contain for this family, and both marker lines are appended.
        db().ExecSQL(QStringLiteral("UPDATE qelvo_reposql SET comando = %1 WHERE id_reposql = 3")
                         .arg(quotedLiteral(QStringLiteral("SELECT\r\n  i.a\r\n") + from
                                 + QStringLiteral("-- WHERE\r\n-- ORDER BY"),
                             wizardState().ServerKind)));
        // One Igual A row on i.a, so the expected condition is i.a = 'x'.
        FilterPage itens = page(4, QStringLiteral("Itens"),
            { FilterRow { QStringLiteral("A"), QStringLiteral("i.a"), QStringLiteral("a"),
                QStringLiteral("Igual A"), QStringLiteral("x"), {}, QStringLiteral("TEXTO") } });
        // masterId 2 makes this page a section of master 2 rather than a master page.
        itens.masterId = 2;
        const TFilterTexts texts
            = ComporFiltros({ page(2, QStringLiteral("Vendas Mes"), {}), itens }, QStringLiteral("2,4"));
        // The FROM text must be followed directly by the placed line, so the condition lands where
        // "-- WHERE" was.
        QVERIFY2(entryOf(texts, 4).sql.contains(from + placed + QStringLiteral("\r\n")),
            qPrintable(entryOf(texts, 4).sql));
    }

    // A detail with a filter and no "-- WHERE" line refuses the run, naming
    // it, as a master does; without a filter it runs as it is.
    void detailWithoutMarker_data() { Test::addFamilyRows(); }
    void detailWithoutMarker()
    {
        QFETCH(QString, family);
        catalogue(family); // detail 4 "Itens": a link, no "-- WHERE" line
        // No operator, so the row takes no part, and the missing marker is not an issue yet.
        FilterPage itens = page(4, QStringLiteral("Itens"),
            { FilterRow { QStringLiteral("A"), QStringLiteral("i.a"), QStringLiteral("a"), {},
                QStringLiteral("x"), {}, QStringLiteral("TEXTO") } });
        itens.masterId = 2;
        const QList<FilterPage> unfiltered { page(2, QStringLiteral("Vendas Mes"), {}), itens };
        // Without a condition the detail's SQL is kept as written, link included.
        QVERIFY(entryOf(ComporFiltros(unfiltered, QStringLiteral("2,4")), 4)
                    .sql.contains(QLatin1String("WHERE i.v = :v\r\n")));
        // Giving the row an operator makes it take part, and now it has no line to go on.
        itens.rows.first().op = QStringLiteral("Igual A");
        try {
            ComporFiltros({ page(2, QStringLiteral("Vendas Mes"), {}), itens }, QStringLiteral("2,4"));
            QFAIL("a detail's filter with nowhere to go was not refused");
        } catch (const ConversionError& e) {
            // The message quotes the data source's name and the marker it needs, both in double
            // quotes.
            QVERIFY2(e.message().contains(QLatin1String("\"Itens\""))
                    && e.message().contains(QLatin1String("\"-- WHERE\"")),
                qPrintable(e.message()));
        }
    }

    // The master's box: its own description as always when only it is
    // filtered, else one line per filtered data source; another master's
    // sections stay in that master's box.
    void printedDescriptions_data()
    {
        QTest::addColumn<QStringList>(
            "descriptions"); // master 1, its detail 2, its subdetail 3, master 4's detail 5
        QTest::addColumn<QString>("printed1");
        QTest::addColumn<QString>("printed4");
        const QString d = QStringLiteral("D entre '01/01/2023' & '31/12/2023' - ");
        const QString m = QStringLiteral("M igual a 'x' - ");
        // No descriptions at all: both boxes print nothing.
        QTest::newRow("nothing") << QStringList { {}, {}, {}, {} } << QString() << QString();
        // Only the master filtered: its own description as stored, separator included.
        QTest::newRow("master only") << QStringList { m, {}, {}, {} } << m << QString();
        QTest::newRow("detail only") << QStringList { {}, d, {}, {} }
                                     << QStringLiteral("Faturas: D entre '01/01/2023' & '31/12/2023'")
                                     << QString();
        // Only the last three characters are dropped, so the "-" inside the value "'-'" survives.
        QTest::newRow("master and subdetail")
            << QStringList { m, {}, QStringLiteral("F contém '-' - "), {} }
            << QStringLiteral("Clientes: M igual a 'x'\nItens: F contém '-'") << QString();
        // Master 4's detail prints only in master 4's box; master 1's box stays empty.
        QTest::newRow("another master's detail") << QStringList { {}, {}, {},
            d } << QString() << QStringLiteral("Notas: D entre '01/01/2023' & '31/12/2023'");
    }
    void printedDescriptions()
    {
        QFETCH(QStringList, descriptions);
        QFETCH(QString, printed1);
        QFETCH(QString, printed4);
        // Builds entries with only the members printedDescription reads: id, name, masterId and
        // description.
        const auto text = [](qint32 id, const char* name, qint32 master, const QString& description) {
            TFilterText e;
            e.id = QString::number(id);
            e.name = QString::fromUtf8(name);
            e.masterId = master;
            e.description = description;
            return e;
        };
        // Entries are out of id order, and another master sits between them. The boxes must group
        // by masterId and still print the master's line first.
        const TFilterTexts texts { text(1, "Clientes", 0, descriptions.at(0)), text(4, "Fornecedores", 0, {}),
            text(2, "Faturas", 1, descriptions.at(1)), text(5, "Notas", 4, descriptions.at(3)),
            text(3, "Itens", 1, descriptions.at(2)) };
        QCOMPARE(printedDescription(texts, 1), printed1);
        QCOMPARE(printedDescription(texts, 4), printed4);
    }

    void mastersPairByIdAndBorrow_data() { Test::addFamilyRows(); }
    void mastersPairByIdAndBorrow()
    {
        QFETCH(QString, family);
        catalogue(family);
        // Master 3 borrows master 2's page; both apply it, each to its own SQL.
        FilterRow row { QStringLiteral("A"), QStringLiteral("x.a"), QStringLiteral("a"),
            QStringLiteral("Igual A"), QStringLiteral("1"), {}, QStringLiteral("TEXTO") };
        // Page 3 comes first but is paired with master 3 by idReport, not by position. It has no
        // rows and names "Vendas Mes" in useFilterOf to borrow page 2's row.
        const TFilterTexts texts
            = ComporFiltros({ page(3, QStringLiteral("B"), {}, QStringLiteral("Vendas Mes")),
                                page(2, QStringLiteral("Vendas Mes"), { row }) },
                QStringLiteral("2,4,3"));
        // The borrowed condition goes into each master's own SQL, whatever columns that SQL
        // selects.
        QVERIFY2(entry(texts, 2).contains(QLatin1String("WHERE x.a = '1'")), qPrintable(entry(texts, 2)));
        QVERIFY2(entry(texts, 3).contains(QLatin1String("WHERE x.a = '1'")), qPrintable(entry(texts, 3)));
        // The borrowing master's description is the borrowed row's, ahead of the "|" separator.
        QVERIFY(entry(texts, 3).startsWith(QLatin1String("A igual a '1' - |")));
    }

    // A filter or a sort with no marker line to take it refuses the run, naming
    // the data source; without a filter or sort the same SQL runs as it is.
    void missingMarkers_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("filter");
        QTest::addColumn<bool>("sort");
        QTest::addColumn<QString>("refusal");
        for (const QString& family : Test::families()) {
            QTest::addRow("%s: filter, no WHERE line", qPrintable(family))
                << family << true << false << QStringLiteral("\"-- WHERE\"");
            QTest::addRow("%s: sort, no ORDER BY line", qPrintable(family))
                << family << false << true << QStringLiteral("\"-- ORDER BY\"");
            QTest::addRow("%s: neither", qPrintable(family)) << family << false << false << QString();
        }
    }
    void missingMarkers()
    {
        QFETCH(QString, family);
        QFETCH(bool, filter);
        QFETCH(bool, sort);
        QFETCH(QString, refusal);
        catalogue(family);
        // Strips both markers from text 2, which master 3 ("B") uses.
        db().ExecSQL(QStringLiteral(
            "UPDATE qelvo_reposql SET comando = 'SELECT\r\n  x.a\r\nFROM x' WHERE id_reposql = 2"));
        // A sorted field on report 3 calls for an ORDER BY that now has no line.
        if (sort)
            field(3, "x.a", "1", "A");
        QList<FilterRow> rows;
        if (filter)
            rows << FilterRow { QStringLiteral("A"), QStringLiteral("x.a"), QStringLiteral("a"),
                QStringLiteral("Igual A"), QStringLiteral("SP"), {}, QStringLiteral("TEXTO") };
        const QList<FilterPage> pages { page(2, QStringLiteral("Vendas Mes"), {}),
            page(3, QStringLiteral("B"), rows) };
        // With neither a filter nor a sort, the marker-less text composes and keeps its FROM.
        if (refusal.isEmpty()) {
            const TFilterTexts texts = ComporFiltros(pages, QStringLiteral("2,3"));
            QVERIFY(entry(texts, 3).contains(QLatin1String("FROM x")));
            return;
        }
        try {
            ComporFiltros(pages, QStringLiteral("2,3"));
            QFAIL("the run was not refused");
        } catch (const ConversionError& e) {
            // Each refusal names the data source "B" and quotes the marker that is missing.
            QVERIFY2(e.message().contains(QLatin1String("\"B\"")) && e.message().contains(refusal),
                qPrintable(e.message()));
        }
    }

    // Relative dates against a fixed day: month and year ends, leap years, both languages, accents optional.
    void relativeDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("name");
        // A fixed day keeps the expected ranges independent of when the test runs.
        const QDate day(2026, 12, 13);
        const auto add
            = [](const char* row, const char* text, QDate today, QDate first, QDate last, const char* name) {
                  QTest::newRow(row) << QString::fromUtf8(text) << today << first << last
                                     << QString::fromUtf8(name);
              };
        add("hoje", "hoje", day, day, day, "hoje");
        // English words are read too, and the name is always given in Portuguese.
        add("today", "Today", day, day, day, "hoje");
        add("ontem across a year", "ontem", QDate(2027, 1, 1), QDate(2026, 12, 31), QDate(2026, 12, 31),
            "ontem");
        add("início do mês", "início do mês", day, QDate(2026, 12, 1), QDate(2026, 12, 1), "início do mês");
        // Upper case, a doubled space and missing accents still read as the same token.
        add("without accents", "INICIO  DO MES", day, QDate(2026, 12, 1), QDate(2026, 12, 1),
            "início do mês");
        // In a leap year the end of February is its 29th day.
        add("fim do mês in February of a leap year", "fim do mês", QDate(2024, 2, 10), QDate(2024, 2, 29),
            QDate(2024, 2, 29), "fim do mês");
        add("end of month", "end of month", day, QDate(2026, 12, 31), QDate(2026, 12, 31), "fim do mês");
        add("mês anterior", "mês anterior", day, QDate(2026, 11, 1), QDate(2026, 11, 30), "mês anterior");
        // The previous month of January lies in the year before.
        add("mês anterior in January", "mes anterior", QDate(2027, 1, 31), QDate(2026, 12, 1),
            QDate(2026, 12, 31), "mês anterior");
        // From the last day of March, the previous month is all of February, not a day shifted by
        // one month.
        add("mês anterior from March 31", "previous month", QDate(2024, 3, 31), QDate(2024, 2, 1),
            QDate(2024, 2, 29), "mês anterior");
        add("início do ano", "start of year", day, QDate(2026, 1, 1), QDate(2026, 1, 1), "início do ano");
        add("hoje-30", "hoje-30", day, QDate(2026, 11, 13), QDate(2026, 11, 13), "hoje-30");
        // Spaces around the sign are allowed, the count may cross into the next year, and the name
        // is given without spaces.
        add("today + 7", "today + 7", QDate(2026, 12, 28), QDate(2027, 1, 4), QDate(2027, 1, 4), "hoje+7");
        // Unknown words, a sign without a count and a plain date all give no relative date.
        add("not a token", "amanhã", day, {}, {}, "");
        add("no days", "hoje-", day, {}, {}, "");
        add("a date", "13/12/2026", day, {}, {}, "");
    }
    void relativeDates()
    {
        QFETCH(QString, text);
        QFETCH(QDate, today);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QString, name);
        const std::optional<RelativeDate> date = readRelativeDate(text, today);
        // A valid first date in the data row means a result is expected.
        QCOMPARE(date.has_value(), first.isValid());
        if (!date)
            return;
        QCOMPARE(date->first, first);
        QCOMPARE(date->last, last);
        QCOMPARE(date->name, name);
    }

    // In a row, a relative date filters by the days it gives today, and the
    // description prints those days and what was typed; a month alone fills an "Entre".
    void relativeDateRows_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("typed");
        // composeRow reads today itself, so the expected days are taken from the current date as
        // well.
        const QDate today = QDate::currentDate();
        const QDate monthStart(today.year(), today.month(), 1);
        // A whole month alone in Entre fills both ends: its first day and its last day.
        QTest::newRow("month alone in Entre")
            << "Entre"
            << "mês anterior"
            << "" << monthStart.addMonths(-1) << monthStart.addDays(-1) << " (mês anterior)";
        QTest::newRow("start of month to today")
            << "Entre"
            << "início do mês"
            << "hoje" << monthStart << today << " (início do mês & hoje)";
        // A relative month as the second value takes its last day. The typed suffix names only the
        // relative part.
        QTest::newRow("a date to a month's end")
            << "Entre"
            << "01/01/2020"
            << "mês anterior" << QDate(2020, 1, 1) << monthStart.addDays(-1) << " (mês anterior)";
        // An invalid last date makes the plain row's second value empty.
        QTest::newRow("days back") << "Maior ou igual a"
                                   << "hoje-30"
                                   << "" << today.addDays(-30) << QDate() << " (hoje-30)";
    }
    void relativeDateRows()
    {
        QFETCH(QString, op);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QString, typed);
        wizardState().ServerKind = skSQLite;
        const auto row = [&op](const QString& x, const QString& y) {
            return composeRow({ QStringLiteral("Data"), QStringLiteral("v.data"), QStringLiteral("data"), op,
                x, y, QStringLiteral("DATA") });
        };
        const auto shown = [](const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
        // The relative row must give the same condition as the same days typed as dates.
        const RowFilter relative = row(a, b);
        const RowFilter plain = row(shown(first), last.isValid() ? shown(last) : QString());
        QCOMPARE(relative.condition, plain.condition);
        // Its description is the plain one with the typed text in parentheses added before the
        // final " - ".
        QCOMPARE(relative.description, plain.description.chopped(3) + typed + QStringLiteral(" - "));
    }

    // Filters kept as JSON come back as typed; untouched rows are left out; damaged text is no filter.
    void filterRowsJson()
    {
        FilterPage vendas;
        vendas.idReport = 4;
        // The third row has no operator and no values, so it counts as untouched and is not kept.
        vendas.rows
            = { { QStringLiteral("Cidade"), QStringLiteral("c.cidade"), QStringLiteral("cidade"),
                    QStringLiteral("Contém"), QStringLiteral("São \"Paulo\""), {}, QStringLiteral("TEXTO") },
                  { QStringLiteral("Data"), QStringLiteral("v.data"), QStringLiteral("data"),
                      QStringLiteral("Entre"), QStringLiteral("mês anterior"), {}, QStringLiteral("DATA") },
                  { QStringLiteral("Cliente"), QStringLiteral("c.nome"), QStringLiteral("nome"), {}, {}, {},
                      QStringLiteral("TEXTO") } };
        // A page without rows is still kept when it borrows another page's filter.
        FilterPage outra;
        outra.idReport = 9;
        outra.useFilterOf = QStringLiteral("Vendas");
        const QList<FilterPage> back = filterRowsFromJson(filterRowsToJson({ vendas, outra }));
        QCOMPARE(back.size(), 2);
        QCOMPARE(back[0].idReport, 4);
        // Two rows come back: the untouched third row is dropped.
        QCOMPARE(back[0].rows.size(), 2);
        QCOMPARE(back[0].rows[0].fieldName, QStringLiteral("cidade"));
        QCOMPARE(back[0].rows[0].op, QStringLiteral("Contém"));
        QCOMPARE(back[0].rows[0].text1, QStringLiteral("São \"Paulo\""));
        QCOMPARE(back[0].rows[1].text1, QStringLiteral("mês anterior"));
        QCOMPARE(back[0].rows[1].text2, QString());
        QCOMPARE(back[1].useFilterOf, QStringLiteral("Vendas"));
        // Empty text, broken JSON and wrong types at any level all give an empty list rather than
        // partial pages.
        for (const char* damaged : { "", "{", "[1,2]", "{\"pages\": 3}", "{\"pages\": [{\"rows\": 1}]}" })
            QVERIFY2(filterRowsFromJson(damaged).isEmpty(), damaged);
    }

    // The description shows a date as the user typed it, whatever the system's locale.
    void descriptionDatesAsTyped_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("C") << QLocale::c();
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("pt_BR") << QLocale(QLocale::Portuguese, QLocale::Brazil);
    }
    void descriptionDatesAsTyped()
    {
        QFETCH(QLocale, locale);
        // The default locale is set for each row. The description must keep the typed date
        // regardless, since it is not reformatted through the locale.
        QLocale::setDefault(locale);
        const FilterRow row { QStringLiteral("Data"), QStringLiteral("v.data"), QStringLiteral("data"),
            QStringLiteral("Entre"), QStringLiteral("01/01/2022"), QStringLiteral("31/12/2023"),
            QStringLiteral("DATA") };
        QCOMPARE(composeRow(row).description, QStringLiteral("Data entre '01/01/2022' & '31/12/2023' - "));
    }

    void unlinkedAndSeparator_data() { Test::addFamilyRows(); }
    void unlinkedAndSeparator()
    {
        QFETCH(QString, family);
        catalogue(family);
        // A NULL entry link is simply unlinked; an SQL text with "|" keeps it.
        db().ExecSQL(QStringLiteral("UPDATE qelvo_reports SET id_reposql = NULL WHERE id_report = 3"));
        // Text 3, used by detail 4, is given SQL containing "||", with no markers.
        db().ExecSQL(QStringLiteral(
            "UPDATE qelvo_reposql SET comando = 'SELECT\r\n  a || b AS ab\r\nFROM x' WHERE id_reposql = 3"));
        // No pages at all: every entry is composed from its repository text alone.
        const TFilterTexts texts = ComporFiltros({}, QStringLiteral("2,3,4"));
        // An unlinked entry has only the limit line on families that take LIMIT, and nothing on
        // Firebird.
        QCOMPARE(entry(texts, 3).trimmed(),
            wizardState().ServerKind == skFirebird ? QString() : QStringLiteral("LIMIT 100"));
        const QString detail = entry(texts, 4);
        // With no description the stored text starts with "|". The "||" later in the SQL stays, so
        // the stored text splits at its first "|".
        QVERIFY2(detail.startsWith(u'|'), qPrintable(detail));
        QCOMPARE(detail.mid(detail.indexOf(u'|') + 1).left(6), QStringLiteral("SELECT"));
        QVERIFY(detail.contains(QLatin1String("a || b AS ab")));
    }
};

// Runs the test class without a GUI application; the composer needs only the core and test
// modules.
QTEST_GUILESS_MAIN(tst_Composition)
#include "tst_composition.moc"
