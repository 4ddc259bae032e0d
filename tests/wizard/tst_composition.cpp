// Filter composition: the user's filter rows become WHERE, ORDER BY, a row
// limit and a readable description in every data source's SQL.
#include "core/Errors.h"
#include "db/DataSet.h"
#include "db/SqlLiteral.h"
#include "support/TestDatabases.h"
#include "support/WizardTesting.h"
#include "wizard/filters/FilterComposer.h"
#include "wizard/filters/FilterRowsJson.h"
#include "wizard/gateway/QelvoDatabase.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/WizardState.h"

#include <QFile>
#include <QLocale>
#include <QTest>
#include <optional>

using namespace Qelvo;

namespace {
const char* const kMasterSql = "SELECT\r\n  c.nome,\r\n  v.data\r\nFROM vendas v\r\n-- WHERE\r\n-- ORDER BY";

QString entry(const TFilterTexts& texts, qint32 id)
{
    for (const TFilterText& e : texts) {
        if (e.id == QString::number(id))
            return e.stored();
    }
    return QStringLiteral("<missing>");
}
} // namespace

class tst_Composition : public QObject
{
    Q_OBJECT

    std::unique_ptr<Connection> m_connection;
    std::optional<Test::WizardScope> m_scope;
    IQelvoDatabase& db() { return ReportWizard().QelvoDatabase(); }

    /** Report 1 with masters 2 and 3 (entries 1 and 2) and a detail 4 of master 2 (entry 3). */
    void catalogue(const QString& family)
    {
        m_connection = Test::openWizardCatalogue(family);
        db().ExecSQL(QStringLiteral("INSERT INTO qelvo_reposql (titulo, comando) VALUES ('m', '%1')")
                         .arg(QLatin1String(kMasterSql)));
        db().ExecSQL(QStringLiteral("INSERT INTO qelvo_reposql (titulo, comando) VALUES ('b', 'SELECT\r\n  "
                                    "x.a\r\nFROM x\r\n-- WHERE')"));
        db().ExecSQL(QStringLiteral("INSERT INTO qelvo_reposql (titulo, comando) VALUES ('d', 'SELECT\r\n  "
                                    "i.a\r\nFROM i\r\nWHERE i.v = :v\r\n-- ORDER BY')"));
        db().ExecSQL(QStringLiteral(
            "INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai) VALUES ('R', 'relatorio', 0)"));
        db().ExecSQL(QStringLiteral("INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai, id_reposql) "
                                    "VALUES ('Vendas Mes', '1-master', 1, 1)"));
        db().ExecSQL(QStringLiteral("INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai, id_reposql) "
                                    "VALUES ('B', '1-master', 1, 2)"));
        db().ExecSQL(QStringLiteral("INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai, id_reposql) "
                                    "VALUES ('Itens', '2-detail', 2, 3)"));
    }

    void field(int idReport, const char* field, const char* posicao, const char* ordenar)
    {
        db().ExecSQL(QStringLiteral("INSERT INTO qelvo_fields (id_report, field, field_name, posicao, "
                                    "ordenar) VALUES (%1, '%2', '%2', %3, '%4')")
                         .arg(idReport)
                         .arg(QLatin1String(field), QLatin1String(posicao), QLatin1String(ordenar)));
    }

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
    void init() { m_scope.emplace(Test::brazilianLocale()); }
    void cleanup()
    {
        m_scope.reset();
        m_connection.reset();
    }

    // One row's condition and description, as the field's type reads the values.
    void rows_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("description");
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
        QTest::newRow("Maior que number") << lite << "NUMERO"
                                          << "Maior que"
                                          << "100"
                                          << ""
                                          << "f > '100'"
                                          << "T maior que '100' - ";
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
        QTest::newRow("Entre") << lite << "TEXTO"
                               << "Entre"
                               << "1"
                               << "9"
                               << "f BETWEEN '1' AND '9'"
                               << "T entre '1' & '9' - ";
        QTest::newRow("leftover second value, text") << lite << "TEXTO"
                                                     << "Igual A"
                                                     << ""
                                                     << "7"
                                                     << "f = ''"
                                                     << "T igual a '' & '7' - ";
        QTest::newRow("leftover second value, number") << lite << "VALOR"
                                                       << "Igual A"
                                                       << ""
                                                       << "7"
                                                       << ""
                                                       << "";
        QTest::newRow("no values") << lite << "TEXTO"
                                   << "Igual A"
                                   << ""
                                   << ""
                                   << ""
                                   << "";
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
        QTest::newRow("quote") << int(skPostgreSQL) << "TEXTO"
                               << "Igual A"
                               << "O'Brien"
                               << ""
                               << "f = 'O''Brien'"
                               << "T igual a 'O''Brien' - ";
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
                                              << "f > '10.5'"
                                              << "T maior que '10,5' - ";
        QTest::newRow("number grouped") << lite << "VALOR"
                                        << "Igual A"
                                        << "1.234,56"
                                        << ""
                                        << "f = '1234.56'"
                                        << "T igual a '1.234,56' - ";
        // Dates compare whole days.
        QTest::newRow("date equal") << lite << "DATA"
                                    << "Igual A"
                                    << "30/06/2022"
                                    << ""
                                    << "f >= '2022-06-30' AND f < '2022-07-01'"
                                    << "T igual a '30/06/2022' - ";
        QTest::newRow("date between") << lite << "DATA"
                                      << "Entre"
                                      << "01/01/2022"
                                      << "30/06/2022"
                                      << "f >= '2022-01-01' AND f < '2022-07-01'"
                                      << "T entre '01/01/2022' & '30/06/2022' - ";
        QTest::newRow("date not equal") << lite << "DATA"
                                        << "Diferente de"
                                        << "31/12/2024"
                                        << ""
                                        << "(f < '2024-12-31' OR f >= '2025-01-01')"
                                        << "T diferente de '31/12/2024' - ";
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
        wizardState().ServerKind = TServerKind(kind);
        const RowFilter row
            = composeRow({ QStringLiteral("T"), QStringLiteral("f"), QStringLiteral("f"), op, a, b, type });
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
        QTest::newRow("number with point under pt_BR") << "VALOR"
                                                       << "Igual A"
                                                       << "10.5"
                                                       << ""
                                                       << "10.5";
        QTest::newRow("31 February") << "DATA"
                                     << "Igual A"
                                     << "31/02/2024"
                                     << ""
                                     << "31/02/2024";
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
        const QStringList values { "-- ORDER BY", "LIMIT 100", "FIRST 100", "x\nSELECT\ny", "-- WHERE" };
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
        const QString where = QStringLiteral("WHERE c.nome = ") + quotedLiteral(value, TServerKind(kind));
        const QString sql = placeClauses(
            QString::fromLatin1(kMasterSql), where, QStringLiteral("ORDER BY\r\n  c.nome ASC"), 100);
        const QString expectedSelect
            = kind == skFirebird ? QStringLiteral("SELECT FIRST 100\r\n") : QStringLiteral("SELECT\r\n");
        QVERIFY2(sql.startsWith(expectedSelect + QStringLiteral("  c.nome,")), qPrintable(sql));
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
        QTest::newRow("separators") << "../../etc/passwd"
                                    << "_.._etc_passwd";
        QTest::newRow("windows") << "a:b*c?\"d\"<e>|f\\g"
                                 << "a_b_c__d__e__f_g";
        QTest::newRow("dots only") << ".."
                                   << "fonte";
        QTest::newRow("device") << "CON"
                                << "_CON";
    }
    void safeNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QCOMPARE(safeFileName(name), file);
    }

    void compose_data() { Test::addFamilyRows(); }
    void compose()
    {
        QFETCH(QString, family);
        catalogue(family);
        field(2, "c.nome", "1", "A");
        field(2, "v.data", "null", "A"); // not shown, still sorted
        field(2, "v.valor", "2", "D");
        field(2, "v.obs", "3", "N");
        FilterRow nome { QStringLiteral("Cliente"), QStringLiteral("c.nome"), QStringLiteral("nome"),
            QStringLiteral("Contém"), QStringLiteral("O'Brien"), {}, QStringLiteral("TEXTO") };
        FilterRow data { QStringLiteral("Emissao"), QStringLiteral("v.data"), QStringLiteral("data"),
            QStringLiteral("Entre"), QStringLiteral("01/01/2024"), QStringLiteral("31/01/2024"),
            QStringLiteral("DATA") };
        FilterRow ignored { QStringLiteral("Obs"), QStringLiteral("v.obs"), QStringLiteral("obs"),
            QStringLiteral("Igual A"), {}, {}, QStringLiteral("TEXTO") };
        FilterRow leftover { QStringLiteral("Valor"), QStringLiteral("v.valor"), QStringLiteral("valor"),
            QStringLiteral("Igual A"), {}, QStringLiteral("7"), QStringLiteral("TEXTO") };
        const TFilterTexts texts
            = ComporFiltros({ page(2, QStringLiteral("Vendas Mes"), { nome, data, ignored, leftover }),
                                page(3, QStringLiteral("B"), {}) },
                QStringLiteral("2,4,3"));
        QCOMPARE(texts.size(), 3);
        const QString limit
            = wizardState().ServerKind == skFirebird ? QString() : QStringLiteral("LIMIT 100\r\n");
        const QString select = wizardState().ServerKind == skFirebird ? QStringLiteral("SELECT FIRST 100")
                                                                      : QStringLiteral("SELECT");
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
        QVERIFY(entry(texts, 4).contains(QLatin1String("WHERE i.v = :v")));
        QFile saved(QStringLiteral("temp/Vendas Mes.sql"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(saved.readAll()), entry(texts, 2));
    }

    void mastersPairByIdAndBorrow_data() { Test::addFamilyRows(); }
    void mastersPairByIdAndBorrow()
    {
        QFETCH(QString, family);
        catalogue(family);
        // Master 3 borrows master 2's page; both apply it, each to its own SQL.
        FilterRow row { QStringLiteral("A"), QStringLiteral("x.a"), QStringLiteral("a"),
            QStringLiteral("Igual A"), QStringLiteral("1"), {}, QStringLiteral("TEXTO") };
        const TFilterTexts texts
            = ComporFiltros({ page(3, QStringLiteral("B"), {}, QStringLiteral("Vendas Mes")),
                                page(2, QStringLiteral("Vendas Mes"), { row }) },
                QStringLiteral("2,4,3"));
        QVERIFY2(entry(texts, 2).contains(QLatin1String("WHERE x.a = '1'")), qPrintable(entry(texts, 2)));
        QVERIFY2(entry(texts, 3).contains(QLatin1String("WHERE x.a = '1'")), qPrintable(entry(texts, 3)));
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
        db().ExecSQL(QStringLiteral(
            "UPDATE qelvo_reposql SET comando = 'SELECT\r\n  x.a\r\nFROM x' WHERE id_reposql = 2"));
        if (sort)
            field(3, "x.a", "1", "A");
        QList<FilterRow> rows;
        if (filter)
            rows << FilterRow { QStringLiteral("A"), QStringLiteral("x.a"), QStringLiteral("a"),
                QStringLiteral("Igual A"), QStringLiteral("SP"), {}, QStringLiteral("TEXTO") };
        const QList<FilterPage> pages { page(2, QStringLiteral("Vendas Mes"), {}),
            page(3, QStringLiteral("B"), rows) };
        if (refusal.isEmpty()) {
            const TFilterTexts texts = ComporFiltros(pages, QStringLiteral("2,3"));
            QVERIFY(entry(texts, 3).contains(QLatin1String("FROM x")));
            return;
        }
        try {
            ComporFiltros(pages, QStringLiteral("2,3"));
            QFAIL("the run was not refused");
        } catch (const ConversionError& e) {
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
        const QDate day(2026, 12, 13);
        const auto add
            = [](const char* row, const char* text, QDate today, QDate first, QDate last, const char* name) {
                  QTest::newRow(row) << QString::fromUtf8(text) << today << first << last
                                     << QString::fromUtf8(name);
              };
        add("hoje", "hoje", day, day, day, "hoje");
        add("today", "Today", day, day, day, "hoje");
        add("ontem across a year", "ontem", QDate(2027, 1, 1), QDate(2026, 12, 31), QDate(2026, 12, 31),
            "ontem");
        add("início do mês", "início do mês", day, QDate(2026, 12, 1), QDate(2026, 12, 1), "início do mês");
        add("without accents", "INICIO  DO MES", day, QDate(2026, 12, 1), QDate(2026, 12, 1),
            "início do mês");
        add("fim do mês in February of a leap year", "fim do mês", QDate(2024, 2, 10), QDate(2024, 2, 29),
            QDate(2024, 2, 29), "fim do mês");
        add("end of month", "end of month", day, QDate(2026, 12, 31), QDate(2026, 12, 31), "fim do mês");
        add("mês anterior", "mês anterior", day, QDate(2026, 11, 1), QDate(2026, 11, 30), "mês anterior");
        add("mês anterior in January", "mes anterior", QDate(2027, 1, 31), QDate(2026, 12, 1),
            QDate(2026, 12, 31), "mês anterior");
        add("mês anterior from March 31", "previous month", QDate(2024, 3, 31), QDate(2024, 2, 1),
            QDate(2024, 2, 29), "mês anterior");
        add("início do ano", "start of year", day, QDate(2026, 1, 1), QDate(2026, 1, 1), "início do ano");
        add("hoje-30", "hoje-30", day, QDate(2026, 11, 13), QDate(2026, 11, 13), "hoje-30");
        add("today + 7", "today + 7", QDate(2026, 12, 28), QDate(2027, 1, 4), QDate(2027, 1, 4), "hoje+7");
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
        const QDate today = QDate::currentDate();
        const QDate monthStart(today.year(), today.month(), 1);
        QTest::newRow("month alone in Entre")
            << "Entre"
            << "mês anterior"
            << "" << monthStart.addMonths(-1) << monthStart.addDays(-1) << " (mês anterior)";
        QTest::newRow("start of month to today")
            << "Entre"
            << "início do mês"
            << "hoje" << monthStart << today << " (início do mês & hoje)";
        QTest::newRow("a date to a month's end")
            << "Entre"
            << "01/01/2020"
            << "mês anterior" << QDate(2020, 1, 1) << monthStart.addDays(-1) << " (mês anterior)";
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
        const RowFilter relative = row(a, b);
        const RowFilter plain = row(shown(first), last.isValid() ? shown(last) : QString());
        QCOMPARE(relative.condition, plain.condition);
        QCOMPARE(relative.description, plain.description.chopped(3) + typed + QStringLiteral(" - "));
    }

    // Filters kept as JSON come back as typed; untouched rows are left out; damaged text is no filter.
    void filterRowsJson()
    {
        FilterPage vendas;
        vendas.idReport = 4;
        vendas.rows
            = { { QStringLiteral("Cidade"), QStringLiteral("c.cidade"), QStringLiteral("cidade"),
                    QStringLiteral("Contém"), QStringLiteral("São \"Paulo\""), {}, QStringLiteral("TEXTO") },
                  { QStringLiteral("Data"), QStringLiteral("v.data"), QStringLiteral("data"),
                      QStringLiteral("Entre"), QStringLiteral("mês anterior"), {}, QStringLiteral("DATA") },
                  { QStringLiteral("Cliente"), QStringLiteral("c.nome"), QStringLiteral("nome"), {}, {}, {},
                      QStringLiteral("TEXTO") } };
        FilterPage outra;
        outra.idReport = 9;
        outra.useFilterOf = QStringLiteral("Vendas");
        const QList<FilterPage> back = filterRowsFromJson(filterRowsToJson({ vendas, outra }));
        QCOMPARE(back.size(), 2);
        QCOMPARE(back[0].idReport, 4);
        QCOMPARE(back[0].rows.size(), 2);
        QCOMPARE(back[0].rows[0].fieldName, QStringLiteral("cidade"));
        QCOMPARE(back[0].rows[0].op, QStringLiteral("Contém"));
        QCOMPARE(back[0].rows[0].text1, QStringLiteral("São \"Paulo\""));
        QCOMPARE(back[0].rows[1].text1, QStringLiteral("mês anterior"));
        QCOMPARE(back[0].rows[1].text2, QString());
        QCOMPARE(back[1].useFilterOf, QStringLiteral("Vendas"));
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
        db().ExecSQL(QStringLiteral(
            "UPDATE qelvo_reposql SET comando = 'SELECT\r\n  a || b AS ab\r\nFROM x' WHERE id_reposql = 3"));
        const TFilterTexts texts = ComporFiltros({}, QStringLiteral("2,3,4"));
        QCOMPARE(entry(texts, 3).trimmed(),
            wizardState().ServerKind == skFirebird ? QString() : QStringLiteral("LIMIT 100"));
        const QString detail = entry(texts, 4);
        QVERIFY2(detail.startsWith(u'|'), qPrintable(detail));
        QCOMPARE(detail.mid(detail.indexOf(u'|') + 1).left(6), QStringLiteral("SELECT"));
        QVERIFY(detail.contains(QLatin1String("a || b AS ab")));
    }
};

QTEST_GUILESS_MAIN(tst_Composition)
#include "tst_composition.moc"
