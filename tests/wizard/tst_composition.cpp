// Filter composition: the user's filter rows become WHERE, ORDER BY, a row
// limit and a readable description in every data source's SQL.
#include "core/Errors.h"
#include "db/DataSet.h"
#include "support/TestDatabases.h"
#include "wizard/FilterComposer.h"
#include "wizard/QelvoDatabase.h"
#include "wizard/QelvoReportWizard.h"
#include "wizard/WizardState.h"

#include <QFile>
#include <QLocale>
#include <QTest>

using namespace Qelvo;

namespace {
const char* const kMasterSql = "SELECT\r\n  c.nome,\r\n  v.data\r\nFROM vendas v\r\n-- WHERE\r\n-- ORDER BY";

QString entry(const TFilterTexts& texts, qint32 id)
{
    for (const auto& e : texts) {
        if (e.first == QString::number(id))
            return e.second;
    }
    return QStringLiteral("<missing>");
}
} // namespace

class tst_Composition : public QObject
{
    Q_OBJECT

    std::unique_ptr<Connection> m_connection;
    IQelvoDatabase& db() { return ReportWizard().QelvoDatabase(); }

    /** Report 1 with masters 2 and 3 (entries 1 and 2) and a detail 4 of master 2 (entry 3). */
    void catalogue(const QString& family)
    {
        m_connection = Test::openWizardCatalogue(family);
        db().ExecSQL(QStringLiteral("INSERT INTO qelvo_reposql (titulo, comando) VALUES ('m', '%1')").arg(QLatin1String(kMasterSql)));
        db().ExecSQL(QStringLiteral("INSERT INTO qelvo_reposql (titulo, comando) VALUES ('b', 'SELECT\r\n  x.a\r\nFROM x\r\n-- WHERE')"));
        db().ExecSQL(QStringLiteral("INSERT INTO qelvo_reposql (titulo, comando) VALUES ('d', 'SELECT\r\n  i.a\r\nFROM i\r\nWHERE i.v = :v\r\n-- ORDER BY')"));
        db().ExecSQL(QStringLiteral("INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai) VALUES ('R', 'relatorio', 0)"));
        db().ExecSQL(QStringLiteral("INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai, id_reposql) VALUES ('Vendas Mes', '1-master', 1, 1)"));
        db().ExecSQL(QStringLiteral("INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai, id_reposql) VALUES ('B', '1-master', 1, 2)"));
        db().ExecSQL(QStringLiteral("INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai, id_reposql) VALUES ('Itens', '2-detail', 2, 3)"));
    }

    void field(int idReport, const char* field, const char* posicao, const char* ordenar)
    {
        db().ExecSQL(QStringLiteral("INSERT INTO qelvo_fields (id_report, field, field_name, posicao, ordenar) VALUES (%1, '%2', '%2', %3, '%4')")
                         .arg(idReport).arg(QLatin1String(field), QLatin1String(posicao), QLatin1String(ordenar)));
    }

    static FilterPage page(qint32 id, const QString& caption, QList<FilterRow> rows, const QString& use = QStringLiteral("-"))
    {
        FilterPage p;
        p.idReport = id;
        p.caption = caption;
        p.rows = rows;
        p.useFilterOf = use;
        return p;
    }

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void cleanup()
    {
        QLocale::setDefault(QLocale::c());
        wizardState().reset();
        m_connection.reset();
    }

    void operators_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("condition");
        QTest::newRow("Igual A") << int(skSQLite) << "Igual A" << "x" << "" << " = 'x'";
        QTest::newRow("Diferente de") << int(skSQLite) << "Diferente de" << "x" << "" << " <> 'x'";
        QTest::newRow("Maior que number quoted") << int(skSQLite) << "Maior que" << "100" << "" << " > '100'";
        QTest::newRow("Menor que") << int(skSQLite) << "Menor que" << "5" << "" << " < '5'";
        QTest::newRow("Maior ou igual a") << int(skSQLite) << "Maior ou igual a" << "5" << "" << " >= '5'";
        QTest::newRow("Menor ou igual a") << int(skSQLite) << "Menor ou igual a" << "5" << "" << " <= '5'";
        QTest::newRow("Inicia com") << int(skSQLite) << "Inicia com" << "Sil" << "" << " LIKE 'Sil%'";
        QTest::newRow("Contém") << int(skSQLite) << "Contém" << "Silva" << "" << " LIKE '%Silva%'";
        QTest::newRow("Termina com") << int(skSQLite) << "Termina com" << "va" << "" << " LIKE '%va'";
        QTest::newRow("Entre") << int(skSQLite) << "Entre" << "1" << "9" << " BETWEEN '1' AND '9'";
        QTest::newRow("Entre first only") << int(skSQLite) << "Entre" << "x" << "" << " BETWEEN 'x' AND ''";
        QTest::newRow("quote") << int(skPostgreSQL) << "Igual A" << "O'Brien" << "" << " = 'O''Brien'";
        QTest::newRow("LIKE wildcards passed on") << int(skSQLite) << "Contém" << "50%_" << "" << " LIKE '%50%_%'";
        QTest::newRow("mysql backslash") << int(skMySQL) << "Igual A" << "a\\' OR 1=1 -- " << "" << " = 'a\\\\'' OR 1=1 -- '";
        QTest::newRow("unknown operator") << int(skSQLite) << "Parecido" << "x" << "" << "";
    }
    void operators()
    {
        QFETCH(int, kind);
        QFETCH(QString, op);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, condition);
        wizardState().ServerKind = TServerKind(kind);
        QCOMPARE(conditionFor(op, a, b), condition);
    }

    void dateValues_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("display");
        QTest::newRow("valid") << "25/12/2024" << "2024-12-25" << "25/12/2024";
        QTest::newRow("31 February") << "31/02/2024" << "" << "";
        QTest::newRow("empty mask") << "  /  /    " << "" << "";
    }
    void dateValues()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sql);
        QFETCH(QString, display);
        const FilterValue v = filterValue(typed, true);
        QCOMPARE(v.sql, sql);
        QCOMPARE(v.display, display);
        QCOMPARE(filterValue(typed, false).sql, typed); // text rows pass as typed
    }

    void safeNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::newRow("plain") << "Vendas Mes" << "Vendas Mes";
        QTest::newRow("separators") << "../../etc/passwd" << "_.._etc_passwd";
        QTest::newRow("windows") << "a:b*c?\"d\"<e>|f\\g" << "a_b_c__d__e__f_g";
        QTest::newRow("dots only") << ".." << "fonte";
        QTest::newRow("device") << "CON" << "_CON";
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
                         QStringLiteral("Contém"), QStringLiteral("O'Brien"), {}, false };
        FilterRow data { QStringLiteral("Emissao"), QStringLiteral("v.data"), QStringLiteral("data"),
                         QStringLiteral("Entre"), QStringLiteral("01/01/2024"), QStringLiteral("31/01/2024"), true };
        FilterRow ignored { QStringLiteral("Obs"), QStringLiteral("v.obs"), QStringLiteral("obs"),
                            QStringLiteral("Igual A"), {}, {}, false };
        FilterRow leftover { QStringLiteral("Valor"), QStringLiteral("v.valor"), QStringLiteral("valor"),
                             QStringLiteral("Igual A"), {}, QStringLiteral("7"), false };
        const TFilterTexts texts = ComporFiltros(
            { page(2, QStringLiteral("Vendas Mes"), { nome, data, ignored, leftover }), page(3, QStringLiteral("B"), {}) },
            QStringLiteral("2,4,3"));
        QCOMPARE(texts.size(), 3);
        const QString limit = wizardState().ServerKind == skFirebird ? QString() : QStringLiteral("LIMIT 100\r\n");
        const QString select = wizardState().ServerKind == skFirebird ? QStringLiteral("SELECT FIRST 100") : QStringLiteral("SELECT");
        QCOMPARE(entry(texts, 2),
                 QStringLiteral("Cliente contém 'O''Brien' - Emissao entre '01/01/2024' & '31/01/2024' - "
                                "Valor igual a '' & '7' - |")
                     + select
                     + QStringLiteral("\r\n  c.nome,\r\n  v.data\r\nFROM vendas v\r\n"
                                      "WHERE c.nome LIKE '%O''Brien%'\r\n"
                                      "  AND v.data BETWEEN '2024-01-01' AND '2024-01-31'\r\n"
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
        FilterRow row { QStringLiteral("A"), QStringLiteral("x.a"), QStringLiteral("a"), QStringLiteral("Igual A"),
                        QStringLiteral("1"), {}, false };
        const TFilterTexts texts = ComporFiltros(
            { page(3, QStringLiteral("B"), {}, QStringLiteral("Vendas Mes")), page(2, QStringLiteral("Vendas Mes"), { row }) },
            QStringLiteral("2,4,3"));
        QVERIFY2(entry(texts, 2).contains(QLatin1String("WHERE x.a = '1'")), qPrintable(entry(texts, 2)));
        QVERIFY2(entry(texts, 3).contains(QLatin1String("WHERE x.a = '1'")), qPrintable(entry(texts, 3)));
        QVERIFY(entry(texts, 3).startsWith(QLatin1String("A igual a '1' - |")));
    }

    void unlinkedAndSeparator_data() { Test::addFamilyRows(); }
    void unlinkedAndSeparator()
    {
        QFETCH(QString, family);
        catalogue(family);
        // A NULL entry link is simply unlinked; an SQL text with "|" keeps it.
        db().ExecSQL(QStringLiteral("UPDATE qelvo_reports SET id_reposql = NULL WHERE id_report = 3"));
        db().ExecSQL(QStringLiteral("UPDATE qelvo_reposql SET comando = 'SELECT\r\n  a || b AS ab\r\nFROM x' WHERE id_reposql = 3"));
        const TFilterTexts texts = ComporFiltros({}, QStringLiteral("2,3,4"));
        QCOMPARE(entry(texts, 3).trimmed(), wizardState().ServerKind == skFirebird ? QString() : QStringLiteral("LIMIT 100"));
        const QString detail = entry(texts, 4);
        QVERIFY2(detail.startsWith(u'|'), qPrintable(detail));
        QCOMPARE(detail.mid(detail.indexOf(u'|') + 1).left(6), QStringLiteral("SELECT"));
        QVERIFY(detail.contains(QLatin1String("a || b AS ab")));
    }
};

QTEST_GUILESS_MAIN(tst_Composition)
#include "tst_composition.moc"
