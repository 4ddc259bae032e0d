// Filters typed as users type them, composed and run against every database
// family: pattern characters, quotes, markers, numbers in the user's locale,
// and dates against timestamp columns (and SQLite's text datetimes).
#include "core/Errors.h"
#include "core/Language.h"
#include "db/DataSet.h"
#include "db/SqlLiteral.h"
#include "report/TfrxReport.h"
#include "support/PdfText.h"
#include "support/SampleStore.h"
#include "support/TestDatabases.h"
#include "support/WizardTesting.h"
#include "wizard/catalogue/CatalogueSchema.h"
#include "wizard/filters/FilterComposer.h"
#include "wizard/filters/FilterOperators.h"
#include "wizard/filters/FilterRowsJson.h"
#include "wizard/filters/FilterSets.h"
#include "wizard/gateway/QelvoDatabase.h"
#include "wizard/run/CatalogueReportRun.h"
#include "wizard/run/RunHistory.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/WizardState.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QTest>
#include <optional>

using namespace Qelvo;

// Registers FieldFilter with Qt's type system so QTest data columns can carry it, and lists of it,
// as errorsReadInEnglish_data does with a QList<FieldFilter> column.
Q_DECLARE_METATYPE(FieldFilter)

namespace {

// One seed row of qt_h. catalogue() writes each field into the INSERT differently, so each field's
// text has to fit the way it is written in.
struct Row
{
    int id;
    // Goes through quotedLiteral for the server kind, so it may hold quotes, backslashes, percent
    // signs and markup.
    const char* nome;
    // Spliced into the INSERT unquoted, so it must stay a plain SQL number with a dot as the
    // decimal point. The Brazilian forms like "10,5" appear only in the typed filter values.
    const char* valor;
    // Spliced between single quotes without escaping, so it must hold no quote. The same text goes
    // into a DATETIME or TIMESTAMP column, depending on the family.
    const char* quando;
};

// Names that look like patterns, markup, expressions, separators and SQL.
const Row kRows[] = {
    { 1, "Back\\slash", "10.50", "2022-06-30 14:00:00" },
    { 2, "Brooks", "10.75", "2022-06-29 23:59:59" },
    { 3, "50% off", "1234.56", "2022-07-01 00:00:00" },
    { 4, "500 off", "7.00", "2022-01-01 00:00:00" },
    { 5, "a_b", "0.00", "2021-12-31 23:59:59" },
    { 6, "axb", "99.90", "2022-03-15 08:30:00" },
    { 7, "<u>x <font color=red>y", "1.00", "2022-05-05 05:05:05" },
    { 8, "[1+1]", "2.00", "2022-05-06 00:00:00" },
    { 9, "x|y", "3.00", "2022-05-07 00:00:00" },
    { 10, "O'Brien", "4.00", "2022-05-08 00:00:00" },
};

// One filter typed into the master report and the ids it must return. The ids are compared with ==
// as ordered lists, so they are listed in the ascending order the test requires of the query.
struct Case
{
    const char* name;
    const char* field;
    // Written in English words or symbols ("contains", "=", "between"), while other tests type
    // Portuguese words. The composer has to accept both for the same operator.
    const char* op;
    const char* value1;
    // Empty except for "between". refusesBadValues shows that a second value given to a one-value
    // operator is refused.
    const char* value2;
    // Empty means the filter must match no row, without any error being thrown. The marker, LIMIT,
    // FIRST and quote-injection cases rely on this, since their text must be compared as a plain
    // value and not change the query.
    QList<int> ids;
};

// Builds the cases once into a function-local static. In the LIKE cases the pattern characters
// must match only themselves. "k\s" finds only row 1. "50%" as a prefix finds row 3 but not "500
// off". "a_b" finds row 5 but not "axb". The "!" ending finds nothing, so an escape character must
// not leak into what is matched.
const QList<Case>& cases()
{
    // The Brazilian locale is set in init(), so "10,5" reads as 10.5. Rows above it are 10.75,
    // 1234.56 and 99.90 (ids 2, 3, 6), while 10.50 itself is left out. "1.234,56" reads as
    // 1234.56. A date means its whole day. "= 30/06/2022" catches row 1 at 14:00 but not row 2 at
    // 23:59:59 on the 29th. "between" takes in row 1 on its last day. "> 30/06/2022" skips row 1
    // and leaves only row 3.
    static const QList<Case> list {
        { "LIKE backslash", "nome", "contains", "k\\s", "", { 1 } },
        { "LIKE percent", "nome", "starts", "50%", "", { 3 } },
        { "LIKE underscore", "nome", "contains", "a_b", "", { 5 } },
        { "LIKE bang", "nome", "ends", "!", "", {} },
        { "markup", "nome", "=", "<u>x <font color=red>y", "", { 7 } },
        { "brackets", "nome", "=", "[1+1]", "", { 8 } },
        { "bar", "nome", "=", "x|y", "", { 9 } },
        { "quote", "nome", "=", "O'Brien", "", { 10 } },
        { "comment marker", "nome", "=", "-- ORDER BY", "", {} },
        { "limit words", "nome", "=", "x LIMIT 100", "", {} },
        { "first words", "nome", "contains", "\nSELECT\nFIRST 100", "", {} },
        { "injection", "nome", "=", "x\\' OR 1=1 -- ", "", {} },
        { "number decimal comma", "valor", ">", "10,5", "", { 2, 3, 6 } },
        { "number grouped", "valor", "=", "1.234,56", "", { 3 } },
        { "day of a timestamp", "quando", "=", "30/06/2022", "", { 1 } },
        { "range ends on its last day", "quando", "between", "01/01/2022", "30/06/2022",
            { 1, 2, 4, 6, 7, 8, 9, 10 } },
        { "after a day", "quando", ">", "30/06/2022", "", { 3 } },
        { "up to a day", "quando", "<=", "01/01/2022", "", { 4, 5 } },
        { "not on a day", "quando", "<>", "30/06/2022", "", { 2, 3, 4, 5, 6, 7, 8, 9, 10 } },
    };
    // A reference to the static, so it stays valid for the whole program.
    return list;
}

} // namespace

// Each data-driven slot runs once per database family. It builds the catalogue for that family,
// then composes filters, runs reports or handles filter sets against it. init() and cleanup()
// bracket each run with a fresh locale scope and connection.
class tst_Filtering : public QObject
{
    Q_OBJECT

    std::unique_ptr<Connection> m_connection;
    // Optional, so init() can emplace a fresh Brazilian-locale scope for every test function and
    // cleanup() can end it. The comma decimals and dd/mm/yyyy dates in the cases depend on it.
    std::optional<Test::WizardScope> m_scope;

    // Writes through the wizard's own database gateway, while the reads in idsOf use m_connection.
    // The test therefore needs both to reach the same catalogue database.
    void exec(const QString& sql) { ReportWizard().QelvoDatabase().ExecSQL(sql); }

    /** Report 1 with master 2 over qt_h; its fields: nome (text), valor (number), quando (date). */
    void catalogue(const QString& family)
    {
        // Opens the catalogue of the family under test. Later inserts assume its qelvo_ tables
        // exist and that their ids start from 1.
        m_connection = Test::openWizardCatalogue(family);
        const TServerKind kind = Test::kindOf(family);
        // Drops qt_h so each family's run starts from exactly the ten rows of kRows.
        Test::dropTables(*m_connection, { QStringLiteral("qt_h") });
        // MySQL gets DATETIME and every other family gets TIMESTAMP. The "quando" text is the same
        // in both cases.
        const QString stamp = kind == skMySQL ? QStringLiteral("DATETIME") : QStringLiteral("TIMESTAMP");
        exec(QStringLiteral("CREATE TABLE qt_h (id INTEGER NOT NULL PRIMARY KEY, nome VARCHAR(60), valor "
                            "NUMERIC(12,2), quando %1)")
                 .arg(stamp));
        // quotedLiteral takes the kind because the families differ in how a literal is escaped.
        // Row 1's backslash and row 10's quote must reach the table unchanged.
        for (const Row& r : kRows) {
            exec(QStringLiteral("INSERT INTO qt_h VALUES (%1, %2, %3, '%4')")
                     .arg(QString::number(r.id), quotedLiteral(QString::fromUtf8(r.nome), kind),
                         QLatin1String(r.valor), QLatin1String(r.quando)));
        }
        // The stored command uses CRLF line ends and ends with the commented WHERE and ORDER BY
        // lines, the form the composer is given. The "comment marker" case types that same text as
        // a value and expects no rows.
        const QString sql
            = QStringLiteral("SELECT\r\n  h.id,\r\n  h.nome,\r\n  h.valor,\r\n  h.quando\r\nFROM qt_h h\r\n"
                             "-- WHERE\r\n-- ORDER BY");
        // The command is assumed to get id 1, because the master below points to it with
        // id_reposql 1.
        exec(QStringLiteral("INSERT INTO qelvo_reposql (titulo, comando) VALUES ('h', %1)")
                 .arg(quotedLiteral(sql, kind)));
        // Report 1 is the top-level entry "Nomes". findCatalogueReport looks it up by this title,
        // and the master below names it as parent 1.
        exec(QStringLiteral(
            "INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai) VALUES ('Nomes', 'relatorio', 0)"));
        // Report 2 is the master over command 1. composed() builds its pages with the literal "2",
        // so this row must get that id.
        exec(QStringLiteral("INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai, id_reposql) VALUES "
                            "('Endereços', '1-master', 1, 1)"));
        // Adds one field of report 2 under the title of its upper-cased name, such as "nome"
        // titled "NOME". Descriptions ("VALOR menor que '3'") and error messages show that title.
        const auto field = [&](const char* name, const char* type, int pos, const char* ordenar) {
            exec(QStringLiteral("INSERT INTO qelvo_fields (id_report, field, field_name, field_title, "
                                "field_type, field_filtro, "
                                "tamanho, posicao, ordenar, agrupar, totalizar) VALUES (2, 'h.%1', '%1', "
                                "'%2', '%3', 'N', '3', %4, '%5', 'N', 'N')")
                     .arg(QLatin1String(name), QString::fromLatin1(name).toUpper(), QLatin1String(type),
                         QString::number(pos), QLatin1String(ordenar)));
        };
        // "id" is the only field marked 'A' in ordenar; the others are 'N'.
        field("id", "NUMERO", 1, "A");
        field("nome", "TEXTO", 2, "N");
        field("valor", "VALOR", 3, "N");
        // Typed DATA, so values on "quando" are read as dd/mm/yyyy days.
        field("quando", "DATA", 4, "N");
    }

    /** The master's composed entry for one filter. */
    TFilterText composed(const FieldFilter& filter)
    {
        // Builds the pages of master 2 alone and applies the single filter. ComporFiltros then
        // gives one entry per page, and value(0) returns a default TFilterText if it gives none.
        QList<FilterPage> pages = filterPagesOf(QStringLiteral("2"));
        applyFieldFilters(pages, { filter });
        return ComporFiltros(pages, QStringLiteral("2")).value(0);
    }

    QList<int> idsOf(const QString& sql)
    {
        // Runs the composed SQL on the test's own connection.
        DataSet query(m_connection.get());
        query.setSql(sql);
        query.open();
        QList<int> ids;
        // Collects "id" in the order the query returns rows, which is the order compared against
        // Case::ids.
        for (query.first(); !query.eof(); query.next())
            ids << query.fieldByName(QStringLiteral("id")).asInteger();
        return ids;
    }

    /** The ids the composed master SQL returns for one filter. */
    QList<int> idsFor(const FieldFilter& filter) { return idsOf(composed(filter).sql); }

private Q_SLOTS:
    // Every test starts in the Brazilian locale; the English tests switch language inside the
    // scope.
    void init() { m_scope.emplace(Test::brazilianLocale()); }
    void cleanup()
    {
        // The scope ends before the connection is closed.
        m_scope.reset();
        m_connection.reset();
    }

    // Adds one "family" row per database family, so the slot below runs once for each.
    void filters_data() { Test::addFamilyRows(); }
    void filters()
    {
        QFETCH(QString, family);
        catalogue(family);
        // All cases run against one catalogue, since composing and reading leave the data
        // unchanged.
        for (const Case& c : cases()) {
            const FieldFilter filter { QLatin1String(c.field), QLatin1String(c.op),
                QString::fromUtf8(c.value1), QString::fromUtf8(c.value2) };
            QList<int> ids;
            // A thrown Error would otherwise end the slot without saying which case failed. It is
            // turned into a failure that names the case.
            try {
                ids = idsFor(filter);
            } catch (const Error& e) {
                QFAIL(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.name), e.message())));
            }
            // Joins ids with commas so a failure shows both lists, for example "got [1,2],
            // expected [1]".
            const auto join = [](const QList<int>& values) {
                QStringList texts;
                for (int v : values)
                    texts << QString::number(v);
                return texts.join(u',');
            };
            QVERIFY2(ids == c.ids,
                qPrintable(QStringLiteral("%1: got [%2], expected [%3]")
                               .arg(QLatin1String(c.name), join(ids), join(c.ids))));
        }
    }

    // Saved filter sets on every family: made with the first save in a
    // catalogue without their table, listed by name, applied (a field the
    // report lost is named and the rest applies; a filter given beside the set
    // overrides its field), overwritten by name, and deleted.
    void filterSets_data() { Test::addFamilyRows(); }
    // The test walks one report's sets through their life: created on the first save, listed,
    // loaded with missing fields named, overridden by a given filter, saved over, and removed.
    void filterSets()
    {
        QFETCH(QString, family);
        catalogue(family);
        // Without the table, names() must return nothing and load() an empty optional. The first
        // save has to create the table.
        Test::dropTables(*m_connection, { filterSetTableName() }); // a catalogue made before sets existed
        const CatalogueReport target = findCatalogueReport(QStringLiteral("Nomes"));
        // Sets belong to one report id; the last check shows another id sees none of them.
        FilterSets sets(*m_connection, target.id);
        QCOMPARE(sets.names(), QStringList());
        QVERIFY(!sets.load(QStringLiteral("Mensal")));

        // Adds a row for "sumiu", a field the report does not have. Loading the set must then name
        // it as missing while keeping the rest.
        const auto savedPages = [&](const FieldFilter& filter) {
            QList<FilterPage> pages = filterPagesOf(target.idList);
            applyFieldFilters(pages, { filter });
            pages.first().rows << FilterRow { QStringLiteral("SUMIU"), QStringLiteral("h.sumiu"),
                QStringLiteral("sumiu"), QStringLiteral("Igual A"), QStringLiteral("x"), {},
                QStringLiteral("TEXTO") };
            return pages;
        };
        // Typed with the Portuguese word "Inicia com", to be compared by the rows it returns and
        // not by its text.
        const FieldFilter brooks { QStringLiteral("nome"), QStringLiteral("Inicia com"), QStringLiteral("Br"),
            {} };
        const FieldFilter cheap { QStringLiteral("valor"), QStringLiteral("Menor que"), QStringLiteral("3"),
            {} };
        sets.save(QStringLiteral("Mensal"), savedPages(brooks));
        // The name has outer blanks and both kinds of quote. The listing shows it trimmed with the
        // quotes kept.
        sets.save(QStringLiteral(" O'Brien's \"set\" "), savedPages(cheap));
        QCOMPARE(
            sets.names(), (QStringList { QStringLiteral("Mensal"), QStringLiteral("O'Brien's \"set\"") }));

        QStringList missing;
        // Arguments in order: saved pages, filters given beside them, and the list that collects
        // fields the report lost. It returns one FieldFilter per row that still applies.
        QList<FieldFilter> filters
            = withSavedFilters(target, *sets.load(QStringLiteral("Mensal")), {}, missing);
        QCOMPARE(missing, QStringList { QStringLiteral("sumiu") });
        QCOMPARE(filters.size(), 1);
        // The rows returned are compared, not the FieldFilter text, so an operator read back in
        // another word form still matches.
        QCOMPARE(idsFor(filters.first()), idsFor(brooks));
        missing.clear();
        // Written as "NOME" with another operator. It must replace the set's "nome" row, which
        // leaves one filter with value "off".
        const FieldFilter given { QStringLiteral("NOME"), QStringLiteral("Contém"), QStringLiteral("off"),
            {} };
        filters = withSavedFilters(target, *sets.load(QStringLiteral("Mensal")), { given }, missing);
        QCOMPARE(filters.size(), 1);
        QCOMPARE(filters.first().value1, QStringLiteral("off"));

        // Saving under an existing name replaces that set; the count stays at two.
        sets.save(QStringLiteral("Mensal"), savedPages(cheap)); // saved over: one set of the name
        QCOMPARE(sets.names().size(), 2);
        missing.clear();
        filters = withSavedFilters(target, *sets.load(QStringLiteral("Mensal")), {}, missing);
        QCOMPARE(idsFor(filters.first()), idsFor(cheap));

        sets.remove(QStringLiteral("O'Brien's \"set\""));
        QCOMPARE(sets.names(), QStringList { QStringLiteral("Mensal") });
        QVERIFY(!sets.load(QStringLiteral("O'Brien's \"set\"")));
        // Another report id sees none of these sets.
        QCOMPARE(FilterSets(*m_connection, target.id + 1).names(), QStringList()); // sets are per report
    }

    // Kept filter texts are read strictly: every form the program writes reads
    // back, and anything else says what is wrong with it instead of giving
    // "no filter".
    void readsKeptFiltersStrictly_data()
    {
        // The kept filter JSON exactly as stored.
        QTest::addColumn<QByteArray>("text");
        // A fragment the problem message must contain, which is enough without pinning the whole
        // message.
        QTest::addColumn<QString>("problem"); // empty: the text reads
        // Pages read. A failed reading must give none.
        QTest::addColumn<int>("pages");
        // Rows over all pages.
        QTest::addColumn<int>("rows");
        // A stored row always carries a list of exactly two string values, the second empty for
        // one-value operators.
        const QByteArray row = R"({"field":"cidade","op":"Contém","values":["São Paulo",""]})";
        const auto page = [](const QByteArray& rows) {
            // Wraps rows in one page of data source 4 with "use" set to "-".
            return R"({"pages":[{"id_report":4,"use":"-","rows":[)" + rows + "]}]}";
        };
        QTest::newRow("a master's page") << page(row) << QString() << 1 << 1;
        QTest::newRow("a master and a detail's section") << QByteArray(
            R"({"pages":[{"id_report":4,"use":"-","rows":[)" + row
            + R"(]},{"id_report":5,"use":"-","rows":[{"field":"id","op":"Entre","values":["1","9"]}]}]})")
                                                         << QString() << 2 << 2;
        // An empty operator with a value still reads. Only a row empty in both is refused.
        QTest::newRow("a value typed without an operator")
            << page(R"({"field":"cidade","op":"","values":["x",""]})") << QString() << 1 << 1;
        // A page whose "use" is a name rather than "-" reads as one page with its rows list empty.
        QTest::newRow("a borrowed page")
            << QByteArray(R"({"pages":[{"id_report":9,"use":"Vendas","rows":[]}]})") << QString() << 1 << 0;
        // A page with id_report 0 reads without error but is left out, giving zero pages.
        QTest::newRow("a data source a copy did not have")
            << QByteArray(R"({"pages":[{"id_report":0,"use":"-","rows":[)" + row + "]}]}") << QString() << 0
            << 0;
        QTest::newRow("no pages") << QByteArray(R"({"pages":[]})") << QString() << 0 << 0;

        // Empty text and whitespace-only text are refused with the same problem, not taken as "no
        // filter".
        QTest::newRow("empty") << QByteArray() << "o texto está vazio" << 0 << 0;
        QTest::newRow("blanks") << QByteArray(" \r\n") << "o texto está vazio" << 0 << 0;
        QTest::newRow("not JSON") << QByteArray("mensal") << "não é um JSON válido" << 0 << 0;
        // Truncated JSON gets a message of its own, different from text that is not JSON at all.
        QTest::newRow("cut short") << QByteArray(R"({"pages":[{"id_report":4)") << "está incompleto (erro no "
                                   << 0 << 0;
        // Text after a complete JSON value makes the whole text invalid.
        QTest::newRow("text after it") << QByteArray(R"({"pages":[]} x)") << "não é um JSON válido" << 0 << 0;
        QTest::newRow("a list") << QByteArray("[1,2]") << "falta a lista de páginas" << 0 << 0;
        QTest::newRow("pages not a list")
            << QByteArray(R"({"pages":3})") << "falta a lista de páginas" << 0 << 0;
        QTest::newRow("page not an object")
            << QByteArray(R"({"pages":[3]})") << "a página 1 não é um objeto" << 0 << 0;
        QTest::newRow("page without id") << QByteArray(R"({"pages":[{"rows":[]}]})")
                                         << "a página 1 não tem o número da fonte de dados" << 0 << 0;
        // id_report must be a JSON number that is a whole, non-negative number. Text, fractions
        // and negatives are all refused.
        QTest::newRow("id as text") << QByteArray(R"({"pages":[{"id_report":"4","rows":[]}]})")
                                    << "a página 1 não tem o número" << 0 << 0;
        QTest::newRow("fractional id") << QByteArray(R"({"pages":[{"id_report":4.5,"rows":[]}]})")
                                       << "a página 1 não tem o número" << 0 << 0;
        QTest::newRow("negative id") << QByteArray(R"({"pages":[{"id_report":-4,"rows":[]}]})")
                                     << "a página 1 não tem o número" << 0 << 0;
        QTest::newRow("use not a text") << QByteArray(R"({"pages":[{"id_report":4,"use":1,"rows":[]}]})")
                                        << "(\"use\") da página 1 não é um texto" << 0 << 0;
        QTest::newRow("rows not a list") << QByteArray(R"({"pages":[{"id_report":4,"use":"-","rows":1}]})")
                                         << "a página 1 não tem a lista de linhas" << 0 << 0;
        QTest::newRow("no rows") << QByteArray(R"({"pages":[{"id_report":4,"use":"-"}]})")
                                 << "a página 1 não tem a lista de linhas" << 0 << 0;
        QTest::newRow("row not an object") << page("1") << "a linha 1 da página 1 não é um objeto" << 0 << 0;
        QTest::newRow("row without field") << page(R"({"op":"Igual A","values":["3",""]})")
                                           << "a linha 1 da página 1 não tem o nome do campo" << 0 << 0;
        QTest::newRow("values a text") << page(R"({"field":"id_venda","op":"Igual A","values":"3"})")
                                       << "os valores (\"values\") do campo \"id_venda\"" << 0 << 0;
        // "values" must be a list of exactly two strings. A string, a list of numbers, an empty
        // list and three entries are each refused.
        QTest::newRow("values of numbers") << page(R"({"field":"id_venda","op":"Igual A","values":[3]})")
                                           << "do campo \"id_venda\" não são uma lista" << 0 << 0;
        QTest::newRow("no values") << page(R"({"field":"id_venda","op":"Igual A","values":[]})")
                                   << "do campo \"id_venda\" não são uma lista" << 0 << 0;
        QTest::newRow("three values") << page(R"({"field":"id_venda","op":"Entre","values":["1","2","3"]})")
                                      << "do campo \"id_venda\" não são uma lista" << 0 << 0;
        QTest::newRow("no operator") << page(R"({"field":"id_venda","values":["3",""]})")
                                     << "o operador (\"op\") do campo \"id_venda\" não é um texto" << 0 << 0;
        // "=" is refused in kept text even though the typed cases accept it. Stored operators must
        // be one of the operator words.
        QTest::newRow("unknown operator") << page(R"({"field":"id_venda","op":"=","values":["3",""]})")
                                          << "o operador \"=\" do campo \"id_venda\" não existe" << 0 << 0;
        QTest::newRow("empty operator and values")
            << page(R"({"field":"id_venda","op":"","values":["",""]})")
            << "a linha do campo \"id_venda\" não tem operador nem valor" << 0 << 0;
        // One damaged row in a later page fails the whole reading, and none of the good pages
        // before it are kept.
        QTest::newRow("a damaged row after good ones") << QByteArray(
            R"({"pages":[{"id_report":4,"use":"-","rows":[)" + row + R"(]},{"id_report":5,"use":"-","rows":[)"
            + row + R"(,{"field":"x","op":7,"values":[""]}]}]})")
                                                       << "o operador (\"op\") do campo \"x\"" << 0 << 0;
    }
    // Each row either reads with the given page and row counts or is refused with a message
    // containing the fragment. A refusal must also leave no pages.
    void readsKeptFiltersStrictly()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, problem);
        QFETCH(int, pages);
        QFETCH(int, rows);
        const FilterRowsReading reading = readFilterRows(text);
        QVERIFY2(problem.isEmpty() ? reading.ok() : reading.problem.contains(problem),
            qPrintable(reading.problem));
        QCOMPARE(reading.pages.size(), pages);
        int read = 0;
        for (const FilterPage& page : reading.pages)
            read += int(page.rows.size());
        QCOMPARE(read, rows);
        // filterRowsFromJson must agree on the page count, which is zero whenever the strict
        // reading is refused.
        QCOMPARE(filterRowsFromJson(text).size(), pages);
    }

    // A saved set that cannot be read is refused naming it and what is wrong,
    // on every family (the probe's forms: stored by hand); so is a set none of
    // whose rows can filter any more. A set of which some rows still apply
    // keeps working and names the rest.
    void damagedFilterSets_data() { Test::addFamilyRows(); }
    // Writes damaged set texts straight into the table, bypassing save(). load() must refuse each
    // one, naming the set and the problem. Sets that read but cannot filter are caught by
    // requireApplicableRows, and a partly usable set still filters.
    void damagedFilterSets()
    {
        QFETCH(QString, family);
        catalogue(family);
        const CatalogueReport target = findCatalogueReport(QStringLiteral("Nomes"));
        // The master is the first id of idList. Its number goes into each page's id_report so
        // these pages belong to the report.
        const QString master = QString::number(target.idList.section(u',', 0, 0).toInt());
        const auto pageOf = [&master](const QString& rows) {
            return QStringLiteral(R"({"pages":[{"id_report":%1,"use":"-","rows":[%2]}]})").arg(master, rows);
        };
        // Inserts without the checks save() makes. An empty optional stores SQL NULL, which must
        // read as an empty text, as "Nulo" expects.
        const auto store = [&](const QString& name, const std::optional<QString>& text) {
            exec(
                QStringLiteral("INSERT INTO qelvo_filter_sets (id_report, nome, filtros) VALUES (%1, %2, %3)")
                    .arg(QString::number(target.id), quotedLiteral(name, Test::kindOf(family)),
                        text ? quotedLiteral(*text, Test::kindOf(family)) : QStringLiteral("NULL")));
        };
        struct Damaged
        {
            const char* name;
            std::optional<QString> text;
            const char* problem;
        };
        const QList<Damaged> damaged {
            { "Cortado", QStringLiteral(R"({"pages":[{"id_report":)") + master, "está incompleto" },
            { "Texto", QStringLiteral("mensal"), "não é um JSON válido" },
            { "Vazio", QString(), "o texto está vazio" },
            { "Nulo", std::nullopt, "o texto está vazio" },
            { "Valor solto", pageOf(R"({"field":"id","op":"Igual A","values":"3"})"),
                "(\"values\") do campo \"id\"" },
            { "Número", pageOf(R"({"field":"id","op":"Igual A","values":[3]})"),
                "(\"values\") do campo \"id\"" },
            { "Sem nada", pageOf(R"({"field":"id","op":"","values":["",""]})"),
                "não tem operador nem valor" },
        };
        for (const Damaged& set : damaged)
            store(QString::fromUtf8(set.name), set.text);
        FilterSets sets(*m_connection, target.id);
        // All seven damaged sets are still listed, so they can be chosen and deleted.
        QCOMPARE(sets.names().size(), damaged.size()); // listed, to be chosen and deleted
        for (const Damaged& set : damaged) {
            const QString name = QString::fromUtf8(set.name);
            try {
                // Every damaged set must throw ConversionError; returning anything, even an empty
                // optional, fails.
                sets.load(name);
                QFAIL(qPrintable(name + QStringLiteral(" was read")));
            } catch (const ConversionError& e) {
                // The message must carry the set name in double quotes and the problem fragment.
                QVERIFY2(e.message().contains(u'"' + name + u'"')
                        && e.message().contains(QString::fromUtf8(set.problem)),
                    qPrintable(e.message()));
            }
        }

        // Read, but filtering nothing: every field gone, no operator, only blank values.
        const QList<FilterPage> pages = filterPagesOf(target.idList);
        const QString lost = R"({"field":"sumiu","op":"Igual A","values":["x",""]})";
        const QString cheap = R"({"field":"valor","op":"Menor que","values":["3",""]})";
        // Each of these reads, but nothing in it can filter: a lost field, no operator, a blank
        // value, no rows, or only a page of data source 0.
        const QList<std::pair<const char*, QString>> useless {
            { "Sumiu", pageOf(lost) },
            { "Sem operador", pageOf(R"({"field":"valor","op":"","values":["3",""]})") },
            { "Em branco", pageOf(R"({"field":"valor","op":"Menor que","values":["  ",""]})") },
            { "Nenhuma linha", pageOf({}) },
            { "Outra fonte",
                QStringLiteral(R"({"pages":[{"id_report":0,"use":"-","rows":[%1]}]})").arg(cheap) },
        };
        for (const auto& [name, text] : useless) {
            store(QString::fromUtf8(name), text);
            // Stored just before loading; load() must still return a value, since these texts are
            // well formed.
            const std::optional<QList<FilterPage>> saved = sets.load(QString::fromUtf8(name));
            QVERIFY(saved);
            try {
                requireApplicableRows(QString::fromUtf8(name), *saved, pages);
                QFAIL(qPrintable(QString::fromUtf8(name) + QStringLiteral(" applies")));
            } catch (const ConversionError& e) {
                QVERIFY2(
                    e.message().contains(u'"' + QString::fromUtf8(name) + u'"'), qPrintable(e.message()));
            }
        }
        // For a lost field the message also names the field in parentheses.
        try {
            requireApplicableRows(QStringLiteral("Sumiu"), *sets.load(QStringLiteral("Sumiu")), pages);
            QFAIL("Sumiu applies");
        } catch (const ConversionError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("(sumiu)")), qPrintable(e.message()));
        }

        // Some rows still apply: the set works, the lost field is named.
        store(QStringLiteral("Parte"), pageOf(lost + u',' + cheap));
        const std::optional<QList<FilterPage>> part = sets.load(QStringLiteral("Parte"));
        QVERIFY(part);
        requireApplicableRows(QStringLiteral("Parte"), *part, pages);
        QStringList missing;
        const QList<FieldFilter> filters = withSavedFilters(target, *part, {}, missing);
        QCOMPARE(missing, QStringList { QStringLiteral("sumiu") });
        QCOMPARE(filters.size(), 1);
        // valor < 3 keeps 0.00, 1.00 and 2.00 (ids 5, 7, 8). Row 9 at 3.00 is not below 3.
        QCOMPARE(idsFor(filters.first()), (QList<int> { 5, 7, 8 }));
    }

    // Names of saved sets compare exactly on every family: "Mensal" and
    // "mensal" are two sets, also in a MySQL/MariaDB table made when the
    // column ignored letter case and accents (it is brought up to date when
    // a set is saved); the lookalike is found for the question the window
    // asks. Names are trimmed and hold no line break; a name stored with outer
    // blanks before answers to its trimmed form.
    void filterSetNames_data() { Test::addFamilyRows(); }
    // Names compare exactly, by case and accent, even on a MySQL table created with a collation
    // that ignores both. The later checks expect that column moved to utf8mb4_bin. Names are
    // trimmed, and names with line breaks or inner tabs are refused.
    void filterSetNames()
    {
        QFETCH(QString, family);
        catalogue(family);
        const TServerKind kind = Test::kindOf(family);
        Test::dropTables(*m_connection, { filterSetTableName() });
        // On MySQL this creates the older table by hand, with utf8mb4_general_ci on "nome" and the
        // UNIQUE key over it. The other families get the current table from ensureFilterSetTable.
        if (kind == skMySQL)
            exec(QStringLiteral(
                "CREATE TABLE qelvo_filter_sets (id_filter_set INTEGER NOT NULL AUTO_INCREMENT "
                "PRIMARY KEY, id_report INTEGER NOT NULL, nome VARCHAR(200) NOT NULL, filtros "
                "TEXT, UNIQUE (id_report, nome)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 "
                "COLLATE=utf8mb4_general_ci"));
        else
            ensureFilterSetTable(*m_connection);
        const CatalogueReport target = findCatalogueReport(QStringLiteral("Nomes"));
        const auto pagesWith = [&](const FieldFilter& filter) {
            QList<FilterPage> pages = filterPagesOf(target.idList);
            applyFieldFilters(pages, { filter });
            return pages;
        };
        // Returns the value of the first row that has an operator in the first page. value()
        // throws std::bad_optional_access if the set was not found.
        const auto valueOf = [](const std::optional<QList<FilterPage>>& pages) {
            for (const FilterRow& row : pages.value().first().rows)
                if (!row.op.isEmpty())
                    return row.text1;
            return QString();
        };
        // An "Igual A" filter on "nome" whose value tells the sets apart when loaded.
        const auto named = [](const char* value) {
            return FieldFilter { QStringLiteral("nome"), QStringLiteral("Igual A"), QString::fromUtf8(value),
                {} };
        };
        // A set an older program saved.
        exec(QStringLiteral(
            "INSERT INTO qelvo_filter_sets (id_report, nome, filtros) VALUES (%1, 'Mensal', %2)")
                 .arg(QString::number(target.id),
                     quotedLiteral(QString::fromUtf8(filterRowsToJson(pagesWith(named("A")))), kind)));
        // Only the raw 'Mensal' row exists at this point.
        FilterSets sets(*m_connection, target.id);
        // No set of that exact name, so load() and contains() both say no.
        QVERIFY(!sets.load(QStringLiteral("MENSAL")));
        QVERIFY(!sets.contains(QStringLiteral("MENSAL")));
        // lookalikeOf returns the stored name that differs only in case. It returns empty when the
        // name itself exists.
        QCOMPARE(sets.lookalikeOf(QStringLiteral("MENSAL")), QStringLiteral("Mensal"));
        QCOMPARE(sets.lookalikeOf(QStringLiteral("Mensal")), QString());

        // On MySQL this first save is where the column's collation is brought up to date.
        // Otherwise "mensal" would clash with "Mensal" on the unique key.
        sets.save(QStringLiteral("mensal"), pagesWith(named("b")));
        sets.save(QStringLiteral("Relatório"), pagesWith(named("C")));
        sets.save(QStringLiteral("Relatorio"), pagesWith(named("d")));
        // Outer blanks and the tab are trimmed, so it lists as "Anual".
        sets.save(QStringLiteral("  Anual \t"), pagesWith(named("E")));
        // Five distinct names. "Mensal" and "mensal", and "Relatorio" and "Relatório", are each
        // kept apart.
        QCOMPARE(sets.names(),
            (QStringList { QStringLiteral("Anual"), QStringLiteral("Mensal"), QStringLiteral("mensal"),
                QStringLiteral("Relatorio"), QStringLiteral("Relatório") }));
        QCOMPARE(valueOf(sets.load(QStringLiteral("Mensal"))), QStringLiteral("A"));
        QCOMPARE(valueOf(sets.load(QStringLiteral("mensal"))), QStringLiteral("b"));
        QCOMPARE(valueOf(sets.load(QStringLiteral("Relatório"))), QStringLiteral("C"));
        QCOMPARE(valueOf(sets.load(QStringLiteral("Relatorio"))), QStringLiteral("d"));
        // The name given to load() is trimmed as well.
        QCOMPARE(valueOf(sets.load(QStringLiteral(" Anual"))), QStringLiteral("E"));
        QVERIFY(!sets.load(QStringLiteral("RELATORIO")));
        // "RELATÓRIO" has no exact match but does have a lookalike.
        QVERIFY(!sets.lookalikeOf(QStringLiteral("RELATÓRIO")).isEmpty());
        if (kind == skMySQL) {
            DataSet collation(m_connection.get());
            collation.setSql(QStringLiteral("SELECT COLLATION_NAME FROM information_schema.COLUMNS WHERE "
                                            "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'qelvo_filter_sets' "
                                            "AND COLUMN_NAME = 'nome'"));
            collation.open();
            // Confirms the column was converted to the binary collation.
            QCOMPARE(collation.field(0).asString(), QStringLiteral("utf8mb4_bin"));
        }

        // Saved over and deleted by the exact name only.
        sets.save(QStringLiteral("mensal"), pagesWith(named("f")));
        QCOMPARE(valueOf(sets.load(QStringLiteral("Mensal"))), QStringLiteral("A"));
        QCOMPARE(valueOf(sets.load(QStringLiteral("mensal"))), QStringLiteral("f"));
        // No set is named "MENSAL", so nothing is removed.
        sets.remove(QStringLiteral("MENSAL"));
        sets.remove(QStringLiteral("Relatório"));
        QCOMPARE(sets.names(),
            (QStringList { QStringLiteral("Anual"), QStringLiteral("Mensal"), QStringLiteral("mensal"),
                QStringLiteral("Relatorio") }));

        // No name that lists as two, or as nothing.
        for (const QString& bad :
            { QString(), QStringLiteral("   "), QStringLiteral("Mensal\nAnual"), QStringLiteral("Men\rsal"),
                QStringLiteral("a\u2028b"), QStringLiteral("a\tb"), QStringLiteral("a\u0085b") }) {
            QVERIFY_THROWS_EXCEPTION(ConversionError, sets.save(bad, pagesWith(named("g"))));
        }
        QCOMPARE(sets.names().size(), 4);

        // Stored with outer blanks (an import of before): listed and applied by its trimmed name.
        exec(QStringLiteral(
            "INSERT INTO qelvo_filter_sets (id_report, nome, filtros) VALUES (%1, ' Antigo ', %2)")
                 .arg(QString::number(target.id),
                     quotedLiteral(QString::fromUtf8(filterRowsToJson(pagesWith(named("h")))), kind)));
        QVERIFY(sets.names().contains(QStringLiteral("Antigo")));
        QCOMPARE(valueOf(sets.load(QStringLiteral("Antigo"))), QStringLiteral("h"));
        sets.remove(QStringLiteral("Antigo"));
        // Back to four, so remove() matched the row stored with blanks.
        QCOMPARE(sets.names().size(), 4);
    }

    // Every run leaves its line in the run history: its filters as the report
    // describes them, what it read and wrote; its rows run again the same.
    void runHistory_data() { Test::addFamilyRows(); }
    // Two runs of "Nomes" must leave two history lines, newest first. Each line records the
    // filters as described, the row count and any cut, the pages, the output path, and rows that
    // filter the same when given back.
    void runHistory()
    {
        QFETCH(QString, family);
        catalogue(family);
        // Starts from an empty history so exactly these two runs are counted.
        QFile::remove(runHistoryFile());
        TfrxReport report;
        const CatalogueReport target = findCatalogueReport(QStringLiteral("Nomes"));
        const FieldFilter cheap { QStringLiteral("valor"), QStringLiteral("Menor que"), QStringLiteral("3"),
            {} };
        // Cut at 2 rows. valor < 3 matches three rows (5, 7, 8), so the cut is reached.
        const int pages
            = runCatalogueReportToPdf(report, target, { cheap }, QStringLiteral("Modelo1.fr3"), 2).pages;
        // With 0 here all ten rows print and the line is not marked as cut.
        runCatalogueReportToPdf(
            report, target, {}, QStringLiteral("Modelo1.fr3"), 0, QStringLiteral("todos.pdf"));

        // Selected by report id and connection identity.
        const QList<RunRecord> runs = recentRuns(target.id, m_connection->identity());
        QCOMPARE(runs.size(), 2);
        const RunRecord& all = runs.first(); // newest first
        QCOMPARE(all.database, m_connection->identity());
        QCOMPARE(all.filters, QString());
        // The master's title and its row count.
        QCOMPARE(all.rows, QStringLiteral("Endereços: 10"));
        QCOMPARE(all.output, QFileInfo(QStringLiteral("todos.pdf")).absoluteFilePath());
        const RunRecord& filtered = runs.last();
        QCOMPARE(filtered.reportId, target.id);
        QCOMPARE(filtered.report, QStringLiteral("Nomes"));
        QCOMPARE(filtered.filters, QStringLiteral("VALOR menor que '3'"));
        // The run was cut at two rows: its line says so.
        QCOMPARE(filtered.rows, QStringLiteral("Endereços: 2 (limite de linhas atingido)"));
        QVERIFY(filtered.cut);
        QVERIFY(!all.cut);
        QCOMPARE(filtered.pages, pages);
        QVERIFY(filtered.complete);
        QVERIFY(filtered.when.secsTo(QDateTime::currentDateTime()) < 60);
        // The default output name, resolved against the current directory.
        QCOMPARE(filtered.output, QFileInfo(QStringLiteral("relatorio.pdf")).absoluteFilePath());

        QStringList missing;
        // The stored rows, given back as a saved set, must select the same rows as the original
        // filter.
        const QList<FieldFilter> again = withSavedFilters(target, filtered.filterRows, {}, missing);
        QCOMPARE(again.size(), 1);
        QCOMPARE(idsFor(again.first()), idsFor(cheap));
    }

    // A run's line in the history and a saved set keep the rows of a detail
    // and of a subdetail with their data sources: taken back, they filter
    // the same levels and the run prints the same. A field given on the
    // command line overrides the set's row of that data source only; a
    // field a detail lost is named, even when its master has one of that name.
    void detailSectionsKept_data() { Test::addFamilyRows(); }
    // Filters on a master, a detail and a subdetail must survive a run history line and a saved
    // set. Given back, they print the same PDF text. A given filter overrides only its own data
    // source's row, and a field removed from a detail is reported.
    void detailSectionsKept()
    {
        QFETCH(QString, family);
        // Uses the sample store instead of catalogue(), so qt_h and "Nomes" are not built here.
        m_connection = Test::openWizardCatalogue(family);
        const Test::SampleStoreReport store = Test::buildSampleStore(*m_connection);
        const CatalogueReport target = findCatalogueReport(QStringLiteral("Clientes por País"));
        QFile::remove(runHistoryFile());
        // fieldFilterNamed receives the whole name, data-source prefix included. The operator and
        // values are filled in afterwards.
        const auto named = [](const char* field, const char* op, const char* a, const char* b = "") {
            FieldFilter filter = fieldFilterNamed(QString::fromUtf8(field));
            filter.op = QString::fromUtf8(op);
            filter.value1 = QString::fromUtf8(a);
            filter.value2 = QString::fromUtf8(b);
            return filter;
        };
        const QList<FieldFilter> filters { named("country", "Diferente de", "Chile"),
            named("Faturas:DATA", "Entre", "01/01/2023", "31/12/2023"),
            named("Faturas:id", "Diferente de", "7"), named("Itens:quantity", "Maior ou igual a", "2") };
        // A key of data source, lower-cased field, operator read through operatorFromWord, and
        // both values. Filters that differ only in the word or letter case used therefore compare
        // equal.
        const auto keyOf = [](const FieldFilter& f) {
            return QStringList { f.dataSource, f.field.toLower(), operatorFromWord(f.op), f.value1, f.value2 }
                .join(u'|');
        };
        // Sorted so that the order in which pages give their rows back does not matter.
        const auto keysOf = [&keyOf](const QList<FieldFilter>& list) {
            QStringList keys;
            for (const FieldFilter& f : list)
                keys << keyOf(f);
            keys.sort();
            return keys;
        };
        TfrxReport report;
        runCatalogueReportToPdf(report, target, filters);
        const QString text = Test::pdfText(QStringLiteral("relatorio.pdf"));
        QVERIFY2(text.contains(QStringLiteral("Itens: QTD maior ou igual a '2'")), qPrintable(text));

        const QList<RunRecord> runs = recentRuns(target.id, m_connection->identity());
        QCOMPARE(runs.size(), 1);
        // The master comes first, then each detail prefixed with its data source, sections parted
        // by " | " and rows by " - ". In Faturas the number row comes before DATA, not in the
        // order the filters were given.
        QCOMPARE(runs.first().filters,
            QStringLiteral("PAÍS diferente de 'Chile' | Faturas: NÚMERO diferente de '7' - DATA entre "
                           "'01/01/2023' & '31/12/2023' | Itens: QTD maior ou igual a '2'"));
        QStringList missing;
        const QList<FieldFilter> again = withSavedFilters(target, runs.first().filterRows, {}, missing);
        QCOMPARE(missing, QStringList());
        // DATA comes back as its stored field invoice_date, and no field is reported missing.
        QCOMPARE(keysOf(again),
            (QStringList { "Faturas|id|Diferente de|7|", "Faturas|invoice_date|Entre|01/01/2023|31/12/2023",
                "Itens|quantity|Maior ou igual a|2|", "|country|Diferente de|Chile|" }));
        runCatalogueReportToPdf(report, target, again);
        // Running the filters given back prints exactly the same text.
        QCOMPARE(Test::pdfText(QStringLiteral("relatorio.pdf")), text);

        FilterSets sets(*m_connection, target.id);
        // Pages for the master, Faturas and Itens, in that order, as the checks on at(1) and at(2)
        // require.
        sets.save(QStringLiteral("Ano"), catalogueFilterPages(target, filters));
        const std::optional<QList<FilterPage>> loaded = sets.load(QStringLiteral("Ano"));
        QVERIFY(loaded);
        QCOMPARE(loaded->size(), 3);
        QCOMPARE(loaded->at(1).idReport, store.faturas);
        QCOMPARE(loaded->at(2).idReport, store.itens);
        QCOMPARE(keysOf(withSavedFilters(target, *loaded, {}, missing)), keysOf(again));
        QCOMPARE(missing, QStringList());

        // The master has an "id" too (CÓDIGO): the invoices' number is overridden alone.
        const QList<FieldFilter> overridden
            = withSavedFilters(target, *loaded, { named("Faturas:NÚMERO", "Igual A", "9") }, missing);
        QCOMPARE(keysOf(overridden),
            (QStringList { "Faturas|invoice_date|Entre|01/01/2023|31/12/2023", "Faturas|número|Igual A|9|",
                "Itens|quantity|Maior ou igual a|2|", "|country|Diferente de|Chile|" }));

        // Removes the "id" field from Faturas. Loading the set must then name "id" as missing and
        // keep the other three filters.
        exec(QStringLiteral("DELETE FROM qelvo_fields WHERE id_report = %1 AND field_name = 'id'")
                 .arg(store.faturas));
        const QList<FieldFilter> lost = withSavedFilters(target, *loaded, {}, missing);
        QCOMPARE(missing, QStringList { QStringLiteral("id") });
        QCOMPARE(lost.size(), 3);
    }

    // What users typed prints as typed: markup, brackets and "|" in the values
    // and in the filter description; the accented data-source name runs.
    void printsAsTyped_data() { Test::addFamilyRows(); }
    // "<>" against a value no row has, so all ten rows print. The PDF text must show each stored
    // name and the filter description as typed, with its markup, brackets and "|" left as plain
    // characters.
    void printsAsTyped()
    {
        QFETCH(QString, family);
        catalogue(family);
        TfrxReport report;
        const CatalogueReport target = findCatalogueReport(QStringLiteral("Nomes"));
        runCatalogueReportToPdf(report, target,
            { { QStringLiteral("nome"), QStringLiteral("<>"), QStringLiteral("<b>[2+2]|x"), {} } });
        const QString text = Test::pdfText(QStringLiteral("relatorio.pdf"));
        // Each one must appear literally. The "Endereços" title covers the accented data-source
        // name.
        for (const char* expected : { "<u>x <font color=red>y", "[1+1]", "x|y", "O'Brien", "Back\\slash",
                 "NOME diferente de '<b>[2+2]|x' -", "Endereços" }) {
            QVERIFY2(text.contains(QString::fromUtf8(expected)),
                qPrintable(QString::fromUtf8(expected) + u'\n' + text));
        }
    }

    // A value the field's type cannot take stops the run before any query, naming the field.
    void refusesBadValues_data() { Test::addFamilyRows(); }
    // Every bad value must end the run with a ConversionError naming the field's upper-cased
    // title, before any PDF is written.
    void refusesBadValues()
    {
        QFETCH(QString, family);
        catalogue(family);
        // Text with no digit is a value too ("-", ".", "//"), and a second value
        // the operator does not use is not silently left out. A blank value
        // given here filters nothing and is refused, on text fields too, and
        // so is a blank second value of "Entre", even after a period's name.
        for (const FieldFilter& bad :
            { FieldFilter { "valor", "=", "abc", {} }, FieldFilter { "quando", "=", "31/02/2024", {} },
                FieldFilter { "quando", "between", "01/01/2022", {} }, FieldFilter { "valor", "=", "-", {} },
                FieldFilter { "valor", ">", ".", {} }, FieldFilter { "valor", "<", "//", {} },
                FieldFilter { "quando", "=", "//", {} }, FieldFilter { "quando", ">", "-", {} },
                FieldFilter { "quando", "<", ".", {} }, FieldFilter { "valor", "=", {}, "5" },
                FieldFilter { "quando", ">", {}, "01/01/2022" }, FieldFilter { "nome", "=", "a", "b" },
                FieldFilter { "id", "=", "  ", {} }, FieldFilter { "nome", "=", "  ", {} },
                FieldFilter { "nome", "contains", "\t", {} }, FieldFilter { "valor", ">", {}, {} },
                FieldFilter { "quando", "between", "01/01/2022", "  " },
                FieldFilter { "quando", "between", "mês anterior", " " },
                FieldFilter { "id", "between", " ", "5" } }) {
            // Removed first, so that the check after the run proves this run wrote no PDF.
            QFile::remove(QStringLiteral("relatorio.pdf"));
            TfrxReport report;
            try {
                // The report is looked up again for every value, so each run starts from a freshly
                // loaded entry.
                runCatalogueReportToPdf(report, findCatalogueReport(QStringLiteral("Nomes")), { bad });
                QFAIL(qPrintable(bad.value1 + u'|' + bad.value2 + QStringLiteral(" was accepted")));
            } catch (const ConversionError& e) {
                // Field titles are upper-cased names, so bad.field.toUpper() is the title the
                // message must contain.
                QVERIFY2(e.message().contains(bad.field.toUpper()), qPrintable(e.message()));
            }
            QVERIFY(!QFile::exists(QStringLiteral("relatorio.pdf")));
        }
    }
    // The language changes what the user reads, never what runs: in English
    // the same filter, typed with the system's word or the English one,
    // composes the same SQL and finds the same rows, while its description
    // and the printed filter box read in English.
    void englishReadsTheSameFilter_data()
    {
        // The same field, operator and values are composed in Portuguese and then in English.
        QTest::addColumn<QString>("field");
        // Symbols and lower-case words count as typed input too, such as ">=" and "entre".
        QTest::addColumn<QString>("word"); // as a Portuguese user types it
        QTest::addColumn<QString>("englishWord");
        QTest::addColumn<QString>("value1");
        QTest::addColumn<QString>("value2");
        QTest::addColumn<QString>("portuguese");
        QTest::addColumn<QString>("english");
        // The description doubles a quote inside a value, as "equal, quote" shows with 'O''Brien'.
        QTest::newRow("contains") << "nome"
                                  << "Contém"
                                  << "contains"
                                  << "off"
                                  << ""
                                  << "NOME contém 'off' - "
                                  << "NOME contains 'off' - ";
        QTest::newRow("equal, quote") << "nome"
                                      << "Igual A"
                                      << "equal to"
                                      << "O'Brien"
                                      << ""
                                      << "NOME igual a 'O''Brien' - "
                                      << "NOME equal to 'O''Brien' - ";
        // The English word is capitalized, so the operator words must be matched without regard to
        // letter case.
        QTest::newRow("number") << "valor"
                                << ">="
                                << "Greater than or equal to"
                                << "10,5"
                                << ""
                                << "VALOR maior ou igual a '10,5' - "
                                << "VALOR greater than or equal to '10,5' - ";
        QTest::newRow("dates") << "quando"
                               << "entre"
                               << "Between"
                               << "01/01/2022"
                               << "30/06/2022"
                               << "QUANDO entre '01/01/2022' & '30/06/2022' - "
                               << "QUANDO between '01/01/2022' & '30/06/2022' - ";
    }
    // Runs on SQLite only, since the SQL text itself is what gets compared.
    void englishReadsTheSameFilter()
    {
        QFETCH(QString, field);
        QFETCH(QString, word);
        QFETCH(QString, englishWord);
        QFETCH(QString, value1);
        QFETCH(QString, value2);
        QFETCH(QString, portuguese);
        QFETCH(QString, english);
        catalogue(QStringLiteral("sqlite"));
        // Composed under the Portuguese language that init() leaves in place.
        const TFilterText before = composed({ field, word, value1, value2 });
        QCOMPARE(before.description, portuguese);
        const QList<int> ids = idsOf(before.sql);
        // A non-empty result, so the English runs below are compared against real rows.
        QVERIFY(!ids.isEmpty());

        QVERIFY(installLanguage(InterfaceLanguage::English));
        for (const QString& typed : { englishWord, word }) {
            // Both the English and the Portuguese word must give the English description and SQL
            // identical to before.
            const TFilterText after = composed({ field, typed, value1, value2 });
            QCOMPARE(after.description, english);
            QCOMPARE(after.sql, before.sql);
            QCOMPARE(idsOf(after.sql), ids);
        }
        TfrxReport report;
        runCatalogueReportToPdf(
            report, findCatalogueReport(QStringLiteral("Nomes")), { { field, englishWord, value1, value2 } });
        const QString text = Test::pdfText(QStringLiteral("relatorio.pdf"));
        // The filter box heading and the field titles print in English, for example "COMPANY
        // NAME", and the Portuguese heading must be absent.
        QVERIFY2(text.contains(QLatin1String("Data Filter")) && text.contains(english.trimmed()),
            qPrintable(text));
        QVERIFY2(!text.contains(QLatin1String("Filtro dos Dados")), qPrintable(text));
        QVERIFY2(text.contains(QLatin1String("COMPANY NAME")), qPrintable(text));
    }

    // What stops a run tells the user why in the language they chose.
    void errorsReadInEnglish_data()
    {
        // Filters that must each stop the run with exactly this English message.
        QTest::addColumn<QList<FieldFilter>>("filters");
        QTest::addColumn<QString>("message");
        QTest::newRow("number") << QList<FieldFilter> { { "valor", "=", "abc", {} } }
                                << "\"abc\" is not a valid number for the filter on \"VALOR\".";
        QTest::newRow("date") << QList<FieldFilter> { { "quando", "Equal to", "31/02/2024", {} } }
                              << "\"31/02/2024\" is not a valid date for the filter on \"QUANDO\" (use "
                                 "dd/mm/yyyy).";
        QTest::newRow("one value of two") << QList<FieldFilter> { { "quando", "between", "01/01/2022", {} } }
                                          << "The filter \"Between\" on \"QUANDO\" needs two values.";
        QTest::newRow("unknown operator")
            << QList<FieldFilter> { { "nome", "like", "x", {} } }
            << "Unknown operator: \"like\". Use one of these: Equal to, Not equal to, Greater than, Less "
               "than, "
               "Greater than or equal to, Less than or equal to, Starts with, Contains, Ends with, Between.";
        QTest::newRow("unknown field") << QList<FieldFilter> { { "preco", "=", "1", {} } }
                                       << "This report has no filter field \"preco\".";
        // "nome" and "NOME" count as one field, so two filters on it are refused even though their
        // operators differ.
        QTest::newRow("two on one field")
            << QList<FieldFilter> { { "nome", "=", "a", {} }, { "NOME", "contains", "b", {} } }
            << "The field \"NOME\" has more than one filter; each field takes only one (use Between for a "
               "range).";
    }
    // The whole message is compared, not a fragment. No PDF may be left behind.
    void errorsReadInEnglish()
    {
        QFETCH(QList<FieldFilter>, filters);
        QFETCH(QString, message);
        catalogue(QStringLiteral("sqlite"));
        QVERIFY(installLanguage(InterfaceLanguage::English));
        QFile::remove(QStringLiteral("relatorio.pdf"));
        TfrxReport report;
        try {
            runCatalogueReportToPdf(report, findCatalogueReport(QStringLiteral("Nomes")), filters);
            QFAIL("the run went on");
        } catch (const ConversionError& e) {
            QCOMPARE(e.message(), message);
        }
        QVERIFY(!QFile::exists(QStringLiteral("relatorio.pdf")));
    }
};

// Creates the application object QTest needs and runs every private slot.
QTEST_MAIN(tst_Filtering)
#include "tst_filtering.moc"
