// The catalogue tree read without widgets, the SQL repository controller and
// the facade's controllers, on every database family.
#include "core/Errors.h"
#include "db/DataSet.h"
#include "support/TestDatabases.h"
#include "support/WizardTesting.h"
#include "wizard/catalogue/CatalogueTree.h"
#include "wizard/catalogue/QelvoRepoSQL.h"
#include "wizard/fields/QelvoTrataDados.h"
#include "wizard/gateway/QelvoDatabase.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/WindowHooks.h"
#include "wizard/state/WizardState.h"

#include <QTest>
#include <optional>

using namespace Qelvo;

namespace {
// Inserts one qelvo_reports row with an explicit id. The name and tipo go inside single quotes, so
// they must not contain one. The parent and repo are spliced in unquoted, so callers pass SQL text
// such as "0", "NULL" or a number.
void addCatalogueRow(Connection& c, int id, const QString& name, const QString& tipo, const QString& parent,
    const QString& repo = QStringLiteral("NULL"))
{
    Test::exec(c,
        QStringLiteral("INSERT INTO qelvo_reports (id_report, relatorio, tipo, id_report_pai, id_reposql) "
                       "VALUES (%1, '%2', '%3', %4, %5)")
            .arg(QString::number(id), name, tipo, parent, repo));
}

// Lists the Caption of each direct child in the order the node holds them, so a comparison checks
// sibling order as well as content.
QStringList captions(const CatalogueNode& node)
{
    QStringList result;
    for (const CatalogueNode& child : node.children)
        result << child.fields.Caption;
    return result;
}
} // namespace

class tst_Catalogue : public QObject
{
    Q_OBJECT

    std::unique_ptr<Connection> m_connection;
    // Kept optional so init can build a fresh WizardScope for every test function and cleanup can
    // end it before the connection is closed.
    std::optional<Test::WizardScope> m_scope;

    // Called by each data-driven test right after QFETCH, so the catalogue belongs to that row's
    // database family.
    void prepare(const QString& family) { m_connection = Test::openWizardCatalogue(family); }

private Q_SLOTS:
    void init() { m_scope.emplace(); }
    void cleanup()
    {
        // The facade test installs hooks that capture its locals by reference; resetting them here
        // keeps those hooks out of later tests. The scope and then the connection are released
        // after them.
        windowHooks() = WindowHooks();
        m_scope.reset();
        m_connection.reset();
    }

    // Only the exact tipo texts map to 1 to 6. Any other text, a different letter case or the
    // empty text gives 0.
    void imageIndexes_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("image");
        QTest::newRow("modulo") << "modulo" << 1;
        QTest::newRow("submodulo") << "submodulo" << 2;
        QTest::newRow("relatorio") << "relatorio" << 3;
        QTest::newRow("master") << "1-master" << 4;
        QTest::newRow("detail") << "2-detail" << 5;
        QTest::newRow("subdetail") << "3-subdetail" << 6;
        QTest::newRow("unknown") << "grafico" << 0;
        QTest::newRow("case matters") << "Modulo" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void imageIndexes()
    {
        QFETCH(QString, tipo);
        QFETCH(int, image);
        QCOMPARE(catalogueImageIndex(tipo), image);
    }

    // Report R with masters A (12) and B (13), a detail of A (15) and its subdetail (20).
    void tree_data() { Test::addFamilyRows(); }
    void tree()
    {
        QFETCH(QString, family);
        prepare(family);
        // Checked before any row is inserted: with no rows, the tree still has its root, with no
        // children.
        QCOMPARE(readCatalogueTree().children.size(), size_t(0)); // an empty catalogue: the root alone

        Connection& c = *m_connection;
        addCatalogueRow(c, 1, QStringLiteral("Vendas"), QStringLiteral("modulo"), QStringLiteral("0"));
        addCatalogueRow(c, 2, QStringLiteral("Mensal"), QStringLiteral("submodulo"), QStringLiteral("1"));
        addCatalogueRow(c, 3, QStringLiteral("R"), QStringLiteral("relatorio"), QStringLiteral("2"));
        // B (id 13) goes in before A (id 12), and subdetail 20 before its parent 15. The expected
        // A, B order and the finds below therefore do not come from insertion order.
        addCatalogueRow(
            c, 13, QStringLiteral("B"), QStringLiteral("1-master"), QStringLiteral("3"), QStringLiteral("5"));
        addCatalogueRow(c, 12, QStringLiteral("A"), QStringLiteral("1-master"), QStringLiteral("3"));
        addCatalogueRow(
            c, 20, QStringLiteral("A itens lote"), QStringLiteral("3-subdetail"), QStringLiteral("15"));
        addCatalogueRow(c, 15, QStringLiteral("A itens"), QStringLiteral("2-detail"), QStringLiteral("12"));
        addCatalogueRow(c, 4, QStringLiteral("Vazio"), QStringLiteral("relatorio"), QStringLiteral("2"));
        addCatalogueRow(c, 5, QStringLiteral("Estoque"), QStringLiteral("modulo"), QStringLiteral("0"));
        // Has the same caption as id 5 and an unknown tipo, so it still shows under the root but
        // with image 0.
        addCatalogueRow(c, 6, QStringLiteral("Estoque"), QStringLiteral("grafico"), QStringLiteral("0"));
        // Parent 99 does not exist, and id 8 below has a NULL parent. Neither may be reached from
        // the root.
        addCatalogueRow(c, 7, QStringLiteral("Perdido"), QStringLiteral("modulo"), QStringLiteral("99"));
        addCatalogueRow(c, 8, QStringLiteral("Sem pai"), QStringLiteral("modulo"), QStringLiteral("NULL"));

        const CatalogueNode root = readCatalogueTree();
        QCOMPARE(root.fields.ID, 0);
        QCOMPARE(root.imageIndex, 0);
        // Rows whose parent is missing or NULL are unreachable; equal names both appear.
        QCOMPARE(captions(root), QStringList({ "Estoque", "Estoque", "Vendas" }));
        const CatalogueNodeAccess access(root);
        QVERIFY(!access.find(7) && !access.find(8));
        QCOMPARE(access.find(6)->imageIndex, 0);
        QCOMPARE(access.find(5)->imageIndex, 1);

        const CatalogueNode* report = access.find(3);
        QCOMPARE(report->imageIndex, 3);
        QCOMPARE(captions(*report), QStringList({ "A", "B" }));
        QCOMPARE(access.find(12)->fields.ID_RepoSQL, 0); // NULL reads as 0
        QCOMPARE(access.find(13)->fields.ID_RepoSQL, 5);
        QCOMPARE(access.find(15)->fields.ID_Pai, 12);
        QCOMPARE(access.find(15)->fields.Tipo, QStringLiteral("2-detail"));
        QCOMPARE(access.find(20)->imageIndex, 6);

        // Every node of report R, from the report itself down to the subdetail, climbs to the same
        // report node. The id list is depth first: master A (12), its detail 15, its subdetail 20,
        // then master B (13).
        for (const qint32 selected : { 3, 12, 13, 15, 20 }) {
            const CatalogueNode* found = climbToReport(access.find(selected), access);
            QCOMPARE(found, report);
            QCOMPARE(childIdList(found, access), QStringLiteral("12,15,20,13"));
        }
        // Report 4 has no data sources, so its id list is the empty text.
        QCOMPARE(childIdList(access.find(4), access), QString());
    }

    void repository_data() { Test::addFamilyRows(); }
    void repository()
    {
        QFETCH(QString, family);
        prepare(family);
        // Each call makes a new controller (the facade test checks this). What is read back must
        // therefore come from the database, not from one controller's state.
        auto repo = [] { return ReportWizard().QelvoRepoSQL(); };
        // Starts with a stale item, so the check below proves ListarTodos clears the list before
        // filling it.
        TitledItems items { { QStringLiteral("stale"), 1 } };
        repo()->ListarTodos(items);
        QVERIFY(items.isEmpty());
        QCOMPARE(repo()->GetSQL(0), QString());

        // Newlines, a quoted literal with a backslash and a trailing comment, together with the
        // apostrophe in the title, must come back from GetSQL unchanged.
        const QString sql = QStringLiteral(
            "SELECT\n  c.nome\nFROM clientes c\nWHERE c.uf = 'SP' AND c.obs <> 'a\\b'\n-- ORDER BY");
        // Salvar returns the controller, which allows the chain. Ids 0 and -1 both add a new row:
        // three items follow, sorted by title.
        repo()
            ->Salvar(0, QStringLiteral("Clientes d'Oeste"), sql)
            .Salvar(-1, QStringLiteral("Agenda"), QString());
        repo()->Salvar(0, QStringLiteral("Agenda"), QStringLiteral("SELECT 1"));
        repo()->ListarTodos(items);
        QCOMPARE(items.size(), 3);
        QCOMPARE(items.at(0).text, QStringLiteral("Agenda"));
        QCOMPARE(items.at(1).text, QStringLiteral("Agenda"));
        QCOMPARE(items.at(2).text, QStringLiteral("Clientes d'Oeste"));
        const qint32 id = items.at(2).id;
        QVERIFY(id >= 1);
        QCOMPARE(repo()->GetSQL(id), sql);
        // One Agenda entry was saved with an empty command. Which of the two sorts first is not
        // fixed, so the test only asks that one of them reads back as empty.
        QCOMPARE(QStringList({ repo()->GetSQL(items.at(0).id), repo()->GetSQL(items.at(1).id) })
                     .contains(QString()),
            true);

        // Saving under an existing id replaces that row's title and command instead of adding a
        // row.
        repo()->Salvar(id, QStringLiteral("Clientes"), QStringLiteral("SELECT\n  c.id\nFROM clientes c"));
        QCOMPARE(repo()->GetSQL(id), QStringLiteral("SELECT\n  c.id\nFROM clientes c"));
        // After Excluir, the deleted id reads like an unknown one: GetSQL gives the empty text, as
        // GetSQL(0) did above.
        repo()->Excluir(id).ListarTodos(items);
        QCOMPARE(items.size(), 2);
        QCOMPARE(repo()->GetSQL(id), QString());
    }

    // The facade: one gateway, new controllers, windows only through the window layer's hooks.
    void facade()
    {
        // The gateway is the same object on every call, while each controller getter returns a new
        // instance.
        QCOMPARE(&ReportWizard().QelvoDatabase(), &ReportWizard().QelvoDatabase());
        QVERIFY(ReportWizard().QelvoTrataDados() != ReportWizard().QelvoTrataDados());
        QVERIFY(ReportWizard().QelvoRepoSQL() != ReportWizard().QelvoRepoSQL());
        // Without hooks installed, anything that needs a window throws Error instead of opening
        // one.
        QVERIFY_THROWS_EXCEPTION(Error, ReportWizard().QelvoTreeView());
        QVERIFY_THROWS_EXCEPTION(Error, ReportWizard().LoadLogo(nullptr));
        QVERIFY_THROWS_EXCEPTION(Error, ReportWizard().QelvoRepoSQL()->ShowView());

        std::shared_ptr<IQelvoRepoSQL> shown;
        int logos = 0;
        windowHooks().showRepoSQL
            = [&shown](std::shared_ptr<IQelvoRepoSQL> repo) { shown = std::move(repo); };
        windowHooks().loadLogo = [&logos](QLabel*) { ++logos; };
        IQelvoRepoSQL* asked = nullptr;
        {
            // LoadLogo returns the facade, so the calls chain. The local repo pointer goes out of
            // scope at the closing brace, leaving the hook's copy as the only owner.
            auto repo = ReportWizard().LoadLogo(nullptr).LoadLogo(nullptr).QelvoRepoSQL();
            asked = repo.get();
            repo->ShowView();
        }
        QCOMPARE(logos, 2);
        QCOMPARE(shown.get(), asked); // the window keeps the controller alive
    }
};

// Every test here runs without widgets, so no GUI application object is needed.
QTEST_GUILESS_MAIN(tst_Catalogue)
#include "tst_catalogue.moc"
