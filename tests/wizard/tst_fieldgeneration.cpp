// Field generation from a data source's SQL text, on every database family:
// the SELECT generator, the item scan with its two passes, the probe file,
// the type categories, regeneration and its all-or-nothing transaction.
#include "FieldTestSupport.h"

#include "core/Errors.h"
#include "support/RecordingResponder.h"
#include "support/SampleStore.h"
#include "wizard/fields/MasterLink.h"
#include "wizard/fields/QelvoTrataDados.h"
#include "wizard/state/WizardState.h"

#include <QFile>
#include <QTest>
#include <optional>

using namespace Qelvo;

namespace {
// Data source id for the generated rows. Tests also use kReport + 1 and kReport + 2 to show that
// rows of one data source are never touched by generation for another.
const qint32 kReport = 7;

// Reads the file as UTF-8. If the file cannot be opened, it returns a marker text naming the path
// instead of an empty string, so a failed comparison against probe text shows which file was
// absent.
QString readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing %1>").arg(path);
    return QString::fromUtf8(file.readAll());
}

// Takes the field handler from a new ReportWizard on every call, so each step of a test goes
// through the same entry point the wizard uses.
std::shared_ptr<IQelvoTrataDados> fields()
{
    return ReportWizard().QelvoTrataDados();
}
} // namespace

class tst_FieldGeneration : public QObject
{
    Q_OBJECT

    std::unique_ptr<Connection> m_connection;
    // Emplaced in init and reset in cleanup, so every data row runs inside a scope of its own.
    std::optional<Test::WizardScope> m_scope;

    // Opens the wizard catalogue on the given family and creates the user tables the SQL below
    // selects from. Each test calls it after init, once per data row.
    void prepare(const QString& family)
    {
        m_connection = Test::openWizardCatalogue(family);
        Test::createUserTables(*m_connection, family);
    }

private Q_SLOTS:
    void init() { m_scope.emplace(); }
    void cleanup()
    {
        // The scope is released before the connection, the reverse of the order in which init and
        // prepare set them up.
        m_scope.reset();
        m_connection.reset();
    }

    void generateSql_data() { Test::addFamilyRows(); }
    void generateSql()
    {
        QFETCH(QString, family);
        prepare(family);
        // Dropping first keeps a table left behind by an earlier failed row from making the CREATE
        // fail.
        Test::dropTables(*m_connection, { QStringLiteral("clientes") });
        Test::exec(*m_connection, QStringLiteral("CREATE TABLE clientes (id INTEGER, nome VARCHAR(40))"));
        // Column names come as the server reports them: Firebird upper-cases them.
        const bool upper = family == QLatin1String("firebird");
        // GenerateSQL keeps the table name as passed and indents each column by two blanks. Every
        // column but the last ends with a comma, and WHERE and ORDER BY come only as commented
        // placeholders.
        const QStringList expected { "SELECT", upper ? "  clientes.ID," : "  clientes.id,",
            upper ? "  clientes.NOME" : "  clientes.nome", "FROM clientes", "-- WHERE", "-- ORDER BY" };
        QCOMPARE(fields()->GenerateSQL(QStringLiteral("clientes")), expected);
        // Dropped again so the next family starts without the table.
        Test::dropTables(*m_connection, { QStringLiteral("clientes") });
    }

    // Each item line sits between SELECT and a last item, over two tables.
    void selectItems_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("itemLines");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        struct Case
        {
            const char *tag, *lines, *field, *name, *title;
        };
        // An empty name means the line gives no row. The title is the name upper-cased with
        // underscores turned to blanks: valor_total gives "VALOR TOTAL". Lines of a multi-line
        // item are joined by single blanks, so the three lines give "UPPER( c.nome )".
        const Case cases[] = {
            { "column", "  c.nome,", "c.nome", "nome", "NOME" },
            { "aggregate alias", "  SUM(p.valor_total) AS valor_total,", "SUM(p.valor_total)", "valor_total",
                "VALOR TOTAL" },
            { "last AS names it", "  CAST(x AS INTEGER) AS qtd,", "CAST(x AS INTEGER)", "qtd", "QTD" },
            { "bare column", "nome,", "nome", "nome", "NOME" },
            { "lower-case as is no alias", "  c.nome as cliente,", "", "", "" },
            { "three lines", "  UPPER(\n    c.nome\n  ) AS nome_maiusculo,", "UPPER( c.nome )",
                "nome_maiusculo", "NOME MAIUSCULO" },
        };
        // An expression longer than any short text column (a long CASE) keeps its fields.
        QString longCase = QStringLiteral("CASE c.nome");
        // Each clause adds 43 characters with a two-digit number ("01", "02", …). Starting from 11
        // characters, 14 clauses reach 613, and the ELSE part brings the text to 629.
        for (int i = 1; longCase.size() < 600; ++i)
            longCase += QStringLiteral(" WHEN 'cliente numero %1' THEN 'apelido %1'")
                            .arg(i, 2, 10, QLatin1Char('0'));
        longCase += QStringLiteral(" ELSE c.nome END");
        // Every family gets the six fixed cases plus the long-expression row.
        for (const QString& family : Test::families()) {
            for (const Case& c : cases) {
                QTest::addRow("%s: %s", qPrintable(family), c.tag)
                    << family << QString::fromUtf8(c.lines) << QString::fromUtf8(c.field)
                    << QString::fromUtf8(c.name) << QString::fromUtf8(c.title);
            }
            QTest::addRow("%s: 600-character expression", qPrintable(family))
                << family << QStringLiteral("  %1 AS apelido,").arg(longCase) << longCase
                << QStringLiteral("apelido") << QStringLiteral("APELIDO");
        }
    }
    void selectItems()
    {
        QFETCH(QString, family);
        QFETCH(QString, itemLines);
        QFETCH(QString, field);
        QFETCH(QString, name);
        QFETCH(QString, title);
        prepare(family);
        QStringList sql { QStringLiteral("SELECT") };
        // Splitting on newlines turns the three-line case into three separate SQL lines, as a user
        // would type them.
        sql << itemLines.split(u'\n');
        // The last item needs no comma: the FROM line completes it.
        sql << QStringLiteral("  MAX(c.id) AS id_max")
            << QStringLiteral("FROM qt_ctl_clientes c, qt_ctl_pedidos p")
            << QStringLiteral("GROUP BY c.nome, p.x") << QStringLiteral("-- WHERE")
            << QStringLiteral("-- ORDER BY");
        // The GROUP BY line and the commented WHERE and ORDER BY lines follow the FROM line and
        // must not produce fields.
        fields()->GenerateFields(kReport, sql);

        const auto rows = Test::storedFields(kReport);
        // id_max is present in every row, so the last item, completed by the FROM line, is always
        // read.
        QVERIFY(rows.contains(QStringLiteral("id_max")));
        QCOMPARE(rows.value(QStringLiteral("id_max")).field, QStringLiteral("MAX(c.id)"));
        // Only the id_max row is stored when the case yields no name; otherwise exactly one more
        // row is stored.
        QCOMPARE(rows.size(), name.isEmpty() ? 1 : 2);
        if (name.isEmpty())
            return;
        const Test::StoredField f = rows.value(name);
        QCOMPARE(f.field, field);
        QCOMPARE(f.name, name);
        QCOMPARE(f.title, title);
        // Ordinary items are stored with filtro "N".
        QCOMPARE(f.filtro, QStringLiteral("N"));
    }

    // The two passes: ordinary items first, then the FILTRO: lines alone.
    void filterLines_data() { Test::addFamilyRows(); }
    void filterLines()
    {
        QFETCH(QString, family);
        prepare(family);
        // Filter lines are mixed in among ordinary items to show that the first pass skips them
        // and the second pass takes only them.
        const QStringList sql { "SELECT", "c.id,", "-- FILTRO: c.cidade,", "-- FILTRO: c.uf", "c.nome",
            "FROM qt_ctl_clientes c" };
        fields()->GenerateFields(kReport, sql);

        const auto rows = Test::storedFields(kReport);
        QCOMPARE(rows.keys(), QStringList({ "cidade", "id", "nome" }));
        // Filter items get filtro "S", and their field loses the "-- FILTRO:" prefix and the
        // trailing comma.
        QCOMPARE(rows.value("id").filtro, QStringLiteral("N"));
        QCOMPARE(rows.value("nome").filtro, QStringLiteral("N"));
        QCOMPARE(rows.value("cidade").filtro, QStringLiteral("S"));
        QCOMPARE(rows.value("cidade").field, QStringLiteral("c.cidade"));

        // The second probe: ordinary items commented out, filter items active.
        const bool firebird = family == QLatin1String("firebird");
        // The file holds the second pass's probe, since that pass runs last. It keeps one row:
        // FIRST 1 after SELECT on Firebird, a LIMIT 1 line on the other families.
        QStringList probe { firebird ? "SELECT FIRST 1" : "SELECT", "  -- c.id,", "  c.cidade,", "  c.uf",
            "  -- c.nome", "FROM qt_ctl_clientes c" };
        if (!firebird)
            probe << "LIMIT 1";
        // The probe's lines are joined by a bare newline.
        QCOMPARE(readFile(QStringLiteral("temp/limit.sql")), probe.join(u'\n'));

        // A filter item with a comma before an ordinary item (the demo's sales): in
        // the filter pass the probe would end its list with "c.cidade, FROM".
        fields()->GenerateFields(kReport + 1,
            { "SELECT", "  c.id,", "  -- FILTRO: c.cidade,", "  c.nome", "FROM qt_ctl_clientes c" });
        // In the filter pass c.cidade is the last active item, so its comma must be dropped before
        // the FROM line.
        QCOMPARE(Test::storedFields(kReport + 1).value("cidade").filtro, QStringLiteral("S"));
        QVERIFY(!readFile(QStringLiteral("temp/limit.sql")).contains(QStringLiteral("c.cidade,")));
        // An ordinary item before a filter item that ends the list, in the first pass.
        fields()->GenerateFields(kReport + 2,
            { "SELECT", "  c.id,", "  c.nome,", "  -- FILTRO: c.cidade", "FROM qt_ctl_clientes c" });
        // Here the first pass ends its active list with "c.nome,", which is followed by a
        // commented filter item.
        QCOMPARE(Test::storedFields(kReport + 2).keys(), QStringList({ "cidade", "id", "nome" }));
    }

    // Regeneration inserts new items, keeps what the user set and drops vanished ones.
    void regeneration_data() { Test::addFamilyRows(); }
    void regeneration()
    {
        QFETCH(QString, family);
        prepare(family);
        const QStringList first { "SELECT", "  c.id,", "  c.nome", "FROM qt_ctl_clientes c", "-- WHERE",
            "-- ORDER BY" };
        fields()->GenerateFields(kReport, first);
        // Same SQL under another data source; its rows serve as a witness that the regeneration
        // below changes only kReport.
        fields()->GenerateFields(kReport + 1, first); // another data source: untouched below
        QCOMPARE(Test::storedFields(kReport).keys(), QStringList({ "id", "nome" }));
        // Stands in for user edits to the nome row; the regeneration must keep them.
        Test::exec(*m_connection,
            QStringLiteral("UPDATE qelvo_fields SET field_title = 'Nome do cliente', tamanho = "
                           "4.5, posicao = 1, agrupar = 'N' WHERE field_name = 'nome'"));

        // Drops id, adds cidade and puts a WHERE on the FROM line itself.
        const QStringList second { "SELECT", "  c.nome,", "  c.cidade",
            "FROM qt_ctl_clientes c WHERE c.uf = 'SP'", "-- ORDER BY" };
        fields()->GenerateFields(kReport, second);
        const auto rows = Test::storedFields(kReport);
        // id vanished from the SQL, so its row is deleted.
        QCOMPARE(rows.keys(), QStringList({ "cidade", "nome" }));
        const Test::StoredField nome = rows.value("nome");
        // The user's title, width and position survive regeneration.
        QCOMPARE(nome.title, QStringLiteral("Nome do cliente"));
        QCOMPARE(nome.tamanho.toDouble(), 4.5);
        QCOMPARE(nome.posicao, QStringLiteral("1"));
        const Test::StoredField cidade = rows.value("cidade");
        // A new item gets the upper-cased name as title, type TEXTO, width 5, and no position,
        // order, grouping or total.
        QCOMPARE(cidade.title, QStringLiteral("CIDADE"));
        QCOMPARE(cidade.type, QStringLiteral("TEXTO"));
        QCOMPARE(cidade.tamanho.toDouble(), 5.0);
        QVERIFY(cidade.posicao.isEmpty() && cidade.ordenar.isEmpty() && cidade.agrupar.isEmpty()
            && cidade.totalizar.isEmpty());
        QCOMPARE(Test::storedFields(kReport + 1).keys(), QStringList({ "id", "nome" }));

        // One probe only, without the WHERE: the file holds the first pass.
        const QString limit = readFile(QStringLiteral("temp/limit.sql"));
        // Without filter items only the first probe runs. In it, the WHERE on the FROM line is
        // commented out, and c.nome stays active with its comma.
        QVERIFY2(
            limit.contains(QLatin1String("FROM qt_ctl_clientes c -- WHERE c.uf = 'SP'")), qPrintable(limit));
        QVERIFY2(limit.contains(QLatin1String("c.nome,")) && !limit.contains(QLatin1String("-- c.nome")),
            qPrintable(limit));
    }

    // Two items of one name in a pass give one row, with the first one's values.
    void duplicateNames_data() { Test::addFamilyRows(); }
    void duplicateNames()
    {
        QFETCH(QString, family);
        prepare(family);
        fields()->GenerateFields(
            kReport, { "SELECT", "  c.nome,", "  UPPER(c.cidade) AS nome", "FROM qt_ctl_clientes c" });
        const auto rows = Test::storedFields(kReport);
        QCOMPARE(rows.size(), 1);
        // The first item wins, so field holds the column and not UPPER(c.cidade).
        QCOMPARE(rows.value("nome").field, QStringLiteral("c.nome"));
    }

    void typeCategories_data() { Test::addFamilyRows(); }
    void typeCategories()
    {
        QFETCH(QString, family);
        prepare(family);
        // GenerateSQL output for a table of typed columns is fed straight to GenerateFields.
        fields()->GenerateFields(kReport, fields()->GenerateSQL(QStringLiteral("qt_ctl_tipos")));
        const auto rows = Test::storedFields(kReport);
        // Integers map to NUMERO at width 1.5, decimals and doubles to VALOR at 2, dates, times
        // and timestamps to DATA at 2, and text and booleans to TEXTO at 5.
        const QList<std::tuple<const char*, const char*, double>> expected {
            { "c_int", "NUMERO", 1.5 },
            { "c_big", "NUMERO", 1.5 },
            { "c_dec", "VALOR", 2.0 },
            { "c_dbl", "VALOR", 2.0 },
            { "c_date", "DATA", 2.0 },
            { "c_time", "DATA", 2.0 },
            { "c_ts", "DATA", 2.0 },
            { "c_txt", "TEXTO", 5.0 },
            { "c_bool", "TEXTO", 5.0 },
        };
        QCOMPARE(rows.size(), expected.size());
        for (const auto& [column, type, width] : expected) {
            const Test::StoredField f = rows.value(QLatin1String(column));
            QVERIFY2(f.type == QLatin1String(type),
                qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(column), f.type)));
            QCOMPARE(f.tamanho.toDouble(), width);
        }
    }

    // A refused statement part-way leaves nothing of the generation behind.
    void failureLeavesNothing_data() { Test::addFamilyRows(); }
    void failureLeavesNothing()
    {
        QFETCH(QString, family);
        prepare(family);
        // An older row that the new SQL no longer names; generation would delete it if it
        // completed.
        Test::insertField(
            *m_connection, kReport, QStringLiteral("antigo"), QStringLiteral("ANTIGO"), "5", "null", "null");
        // A unique index on the title makes two generated rows titled NOME collide.
        Test::exec(*m_connection,
            QStringLiteral("CREATE UNIQUE INDEX qelvo_fields_title ON qelvo_fields (field_title)"));
        // "nome" and "NOME" are two names but one title: the second insert is refused.
        const QStringList sql { "SELECT", "  c.id,", "  c.nome,", "  c.cidade AS NOME",
            "FROM qt_ctl_clientes c" };
        // The DatabaseError reaches the caller. No transaction stays open, and the old row is
        // still there, so the delete and the first insert were undone with the rest.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, fields()->GenerateFields(kReport, sql));
        QVERIFY(!m_connection->inTransaction());
        QCOMPARE(Test::storedFields(kReport).keys(), QStringList({ "antigo" }));
    }

    // A text the scan cannot read is reported and deletes nothing.
    void notInLayout_data() { Test::addFamilyRows(); }
    void notInLayout()
    {
        QFETCH(QString, family);
        prepare(family);
        Test::insertField(
            *m_connection, kReport, QStringLiteral("nome"), QStringLiteral("Nome"), "5", "1", "'N'");
        // Three texts: a single line, a SELECT DISTINCT, and an empty list.
        const QList<QStringList> texts { { "SELECT c.id, c.nome FROM qt_ctl_clientes c" },
            { "SELECT DISTINCT", "  c.nome", "FROM qt_ctl_clientes c" }, {} };
        for (const QStringList& sql : texts) {
            // Captures the messages shown during one generation only.
            Test::ScopedRecorder recorder;
            fields()->GenerateFields(kReport, sql);
            // Exactly one message per text, and the existing row is neither deleted nor changed.
            QCOMPARE(recorder->shown.size(), 1);
            QVERIFY2(recorder->shown.first().contains(QStringLiteral("não está no formato esperado")),
                qPrintable(recorder->shown.first()));
            QCOMPARE(Test::storedFields(kReport).keys(), QStringList({ "nome" }));
        }
    }

    // The link a detail's generated SELECT proposes: a column named after the
    // master's table and key first; a shared name only when it is not the
    // detail's own key (invoices.id = :id would pair customers with invoices
    // of their number).
    void masterLinkProposal_data()
    {
        QTest::addColumn<QStringList>("master");
        QTest::addColumn<QStringList>("detail");
        QTest::addColumn<QStringList>("ownKey");
        QTest::addColumn<QString>("proposed");
        const QStringList customers { "SELECT", "  c.id,", "  c.name", "FROM qt_store_customers c",
            "-- WHERE" };
        // A detail column named after the master's table plus the master's key is proposed, even
        // though the detail has a key of its own.
        QTest::newRow("named after the master")
            << customers
            << QStringList { "SELECT", "  i.id,", "  i.customer_id,", "  i.total", "FROM invoices i" }
            << QStringList { "id" } << "--  WHERE invoices.customer_id = :id";
        // ID_CUSTOMER, with the key before the table name, also counts as named after the master.
        // It keeps its case.
        QTest::newRow("key first") << customers
                                   << QStringList { "SELECT", "  i.ID_CUSTOMER", "FROM invoices i" }
                                   << QStringList {} << "--  WHERE invoices.ID_CUSTOMER = :id";
        // The master's key id_venda also appears in the detail, and it is not the detail's own
        // key, so it is paired with :id_venda.
        QTest::newRow("shared key") << QStringList { "SELECT", "  v.id_venda,", "  v.total", "FROM vendas v" }
                                    << QStringList { "SELECT", "  i.id_item,", "  i.id_venda,", "  i.valor",
                                           "FROM itens i" }
                                    << QStringList { "id_item" } << "--  WHERE itens.id_venda = :id_venda";
        // The only shared name is the detail's own key, compared here without regard to case, so
        // nothing is proposed.
        QTest::newRow("only the detail's own key shared")
            << customers << QStringList { "SELECT", "  i.id,", "  i.total", "FROM invoices i" }
            << QStringList { "ID" } << QString();
        // With no own key known, the shared name id is proposed.
        QTest::newRow("no key known")
            << customers << QStringList { "SELECT", "  i.item,", "  i.id", "FROM invoices i" }
            << QStringList {} << "--  WHERE invoices.id = :id";
    }
    void masterLinkProposal()
    {
        QFETCH(QStringList, master);
        QFETCH(QStringList, detail);
        QFETCH(QStringList, ownKey);
        QFETCH(QString, proposed);
        // The replace swaps the whole literal for the second word of the detail's last line. "FROM
        // itens i" gives "itens", so the table argument is the table of the FROM line.
        const QStringList lines = withMasterLinkProposal(detail,
            QStringLiteral("invoices").replace(QStringLiteral("invoices"), detail.last().section(u' ', 1, 1)),
            master, ownKey);
        // Index of the FROM line in the result. Two lines are inserted after it, and the second
        // one is the proposal.
        const qsizetype from = lines.indexOf(detail.last());
        if (proposed.isEmpty()) {
            // Without a proposal the text comes back unchanged.
            QCOMPARE(lines, detail);
        } else {
            QVERIFY2(lines.size() == detail.size() + 2, qPrintable(lines.join(u'\n')));
            QCOMPARE(lines.at(from + 2), proposed);
        }
    }

    // The detail's own key, as each family reports a table's primary key.
    void primaryKeys_data() { Test::addFamilyRows(); }
    void primaryKeys()
    {
        QFETCH(QString, family);
        prepare(family);
        Test::createSampleStore(*m_connection);
        const bool upper = family == QLatin1String("firebird");
        // Firebird stores unquoted names upper-cased, so the table is asked for in that case.
        const QString table
            = upper ? QStringLiteral("QT_STORE_INVOICES") : QStringLiteral("qt_store_invoices");
        const QStringList key = primaryKeyOf(table);
        QCOMPARE(key.size(), 1);
        // Lower-cased because Firebird reports the key name upper-cased.
        QCOMPARE(key.first().toLower(), QStringLiteral("id"));
        Test::dropTables(*m_connection, Test::sampleStoreTables());
    }
};

QTEST_GUILESS_MAIN(tst_FieldGeneration)
#include "tst_fieldgeneration.moc"
