// The catalogue editor and the field window act on what the user sees: after
// every rebuild the tree highlights the node the buttons act on, a refused
// action opens nothing, and an entry picked in another window never relinks
// a data source. Driven offscreen on every family.
#include "EditorTesting.h"

#include "db/DataSet.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabases.h"
#include "support/WindowTest.h"
#include "support/WizardTesting.h"
#include "ui/WizardUi.h"
#include "ui/catalogue/TViewConfigRelatorios.h"
#include "ui/fields/TViewConfigFields.h"
#include "ui/reposql/TViewRepoSQL.h"
#include "wizard/catalogue/QelvoRepoSQL.h"
#include "wizard/fields/QelvoTrataDados.h"
#include "wizard/gateway/QelvoDatabase.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/WindowHooks.h"
#include "wizard/state/WizardState.h"

#include <QComboBox>
#include <QListWidget>
#include <optional>

using namespace Qelvo;
using Qelvo::Ui::TFrameButton;

namespace {
QString cell(const QString& sql)
{
    auto q = ReportWizard().QelvoDatabase().CreateQuery(sql, false, true);
    q->first();
    return q->eof() ? QStringLiteral("<none>") : q->field(0).asString();
}

qint32 idOf(const QString& name)
{
    return cell(QStringLiteral("SELECT id_report FROM qelvo_reports WHERE relatorio = '%1'").arg(name))
        .toInt();
}

/** Runs \a steps on the next modal window, then closes it (also when a check failed). */
void onNextWindow(const std::function<void(QWidget*)>& steps)
{
    Test::whenModalOpens([steps](QWidget* modal) {
        steps(modal);
        modal->close();
    });
}

/** The highlighted node's text, or "<none>". */
QString highlighted(QTreeWidget* tree)
{
    QTreeWidgetItem* item = tree->currentItem();
    return item && item->isSelected() ? item->text(0) : QStringLiteral("<none>");
}

bool shownInView(QTreeWidget* tree, QTreeWidgetItem* item)
{
    return item && tree->viewport()->rect().intersects(tree->visualItemRect(item));
}
} // namespace

class tst_EditorSelection : public QObject
{
    Q_OBJECT

    std::unique_ptr<Connection> m_connection;
    std::optional<Test::WizardScope> m_scope;

    void prepare(const QString& family)
    {
        m_connection = Test::openWizardCatalogue(family);
        Test::createDemoTable(*m_connection);
    }

private Q_SLOTS:
    void initTestCase() { Ui::installWizardUi(); }
    void init() { m_scope.emplace(); }
    void cleanup()
    {
        m_scope.reset();
        m_connection.reset();
    }

    // Each rebuild highlights and shows the node the buttons act on; a new node is the one highlighted.
    void rebuildShowsTheStateNode_data() { Test::addFamilyRows(); }
    void rebuildShowsTheStateNode()
    {
        QFETCH(QString, family);
        prepare(family);
        // Enough modules that the new ones are below the tree's visible part.
        for (int i = 0; i < 40; ++i)
            Test::exec(*m_connection,
                QStringLiteral("INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai) VALUES ('A%1', "
                               "'modulo', 0)")
                    .arg(i, 2, 10, QLatin1Char('0')));
        Test::ScopedScript script;
        Ui::TViewConfigRelatorios editor;
        editor.FormShow();
        editor.show();
        QTreeWidget* tree = editor.TreeView1();
        const auto click = [&editor](const char* button) {
            Test::clickButton(Test::control<TFrameButton>(editor, button));
        };

        // Module, submodule and report, each made under the one before without a click on the tree.
        script->inputs
            = QStringList { QStringLiteral("Vendas"), QStringLiteral("Mensal"), QStringLiteral("Resumo") };
        click("btnNovoModulo");
        QCOMPARE(highlighted(tree), QStringLiteral("Vendas"));
        QVERIFY(shownInView(tree, tree->currentItem()));
        QCOMPARE(wizardState().SelectedNodeId, idOf(QStringLiteral("Vendas")));
        QCOMPARE(wizardState().SelectedNodeType, QStringLiteral("modulo"));
        click("btnNovoSubModulo");
        QCOMPARE(highlighted(tree), QStringLiteral("Mensal"));
        click("btnNovoRelatorio");
        QCOMPARE(highlighted(tree), QStringLiteral("Resumo"));
        QVERIFY(shownInView(tree, tree->currentItem()));
        QCOMPARE(cell(QStringLiteral("SELECT id_report_pai FROM qelvo_reports WHERE relatorio = 'Resumo'")),
            QString::number(idOf(QStringLiteral("Mensal"))));
        QCOMPARE(script->texts(), QStringList({ "", "", "" })); // the three input boxes, nothing refused

        // The repository window closing rebuilds the tree: the report stays highlighted and in view.
        tree->scrollToTop();
        onNextWindow([](QWidget*) {});
        click("btnConfigSQL");
        QCOMPARE(highlighted(tree), QStringLiteral("Resumo"));
        QVERIFY(shownInView(tree, tree->currentItem()));
        QCOMPARE(wizardState().SelectedNodeType, QStringLiteral("relatorio"));

        // "Filtros / Preview" opens the filter window for the highlighted report.
        const auto filterWindow = windowHooks().showConfigFiltros;
        int filterWindows = 0;
        windowHooks().showConfigFiltros = [&filterWindows] { ++filterWindows; };
        script->boxes.clear();
        click("btnFiltrosPreview");
        QCOMPARE(filterWindows, 1);
        QVERIFY(script->boxes.isEmpty());
        // With nothing highlighted it refuses, and a refused action opens nothing.
        {
            const QSignalBlocker quiet(tree);
            tree->setCurrentItem(nullptr);
        }
        click("btnFiltrosPreview");
        windowHooks().showConfigFiltros = filterWindow;
        QCOMPARE(filterWindows, 1);
        QCOMPARE(script->texts(), QStringList { "Selecione um relatório." });

        // Deleting the highlighted report leaves nothing highlighted and nothing in the state.
        QVERIFY(Test::clickNode(tree, QStringLiteral("Resumo")));
        script->boxes.clear();
        script->answers = { true };
        click("btnExcluirItem");
        QCOMPARE(highlighted(tree), QStringLiteral("<none>"));
        QCOMPARE(wizardState().SelectedNodeId, 0);
        QVERIFY(!Test::nodeWithText(tree, QStringLiteral("Resumo")));
    }

    // An entry picked in the repository window, or a tree node read before a relink, never relinks a data
    // source: the field window starts from the stored link and asks before any change.
    void fieldWindowKeepsTheStoredLink_data() { Test::addFamilyRows(); }
    void fieldWindowKeepsTheStoredLink()
    {
        QFETCH(QString, family);
        prepare(family);
        auto repo = ReportWizard().QelvoRepoSQL();
        repo->Salvar(0, QStringLiteral("Clientes"),
            QStringLiteral(
                "SELECT\r\n  c.id,\r\n  c.nome\r\nFROM qt_ed_clientes c\r\n-- WHERE\r\n-- ORDER BY\r\n"));
        repo->Salvar(0, QStringLiteral("Outro"),
            QStringLiteral("SELECT\r\n  c.cidade\r\nFROM qt_ed_clientes c\r\n-- WHERE\r\n-- ORDER BY\r\n"));
        const QString clientes
            = cell(QStringLiteral("SELECT id_reposql FROM qelvo_reposql WHERE titulo = 'Clientes'"));
        const QString outro
            = cell(QStringLiteral("SELECT id_reposql FROM qelvo_reposql WHERE titulo = 'Outro'"));
        Test::exec(*m_connection,
            QStringLiteral("INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai, id_reposql) VALUES "
                           "('Mestre', '1-master', 0, %1)")
                .arg(clientes));
        const qint32 master = idOf(QStringLiteral("Mestre"));
        ReportWizard().QelvoTrataDados()->GenerateFields(
            master, ReportWizard().QelvoRepoSQL()->GetSQL(clientes.toInt()).split(QStringLiteral("\r\n")));
        Test::exec(*m_connection,
            QStringLiteral(
                "UPDATE qelvo_fields SET field_title = 'Nome do cliente', posicao = 1, ordenar = 'A' "
                "WHERE id_report = %1 AND UPPER(field_name) = 'NOME'")
                .arg(master));
        const auto configured = [master] {
            return cell(QStringLiteral("SELECT id_reposql FROM qelvo_reports WHERE id_report = %1")
                            .arg(master))
                + u'/'
                + cell(QStringLiteral(
                    "SELECT field_title FROM qelvo_fields WHERE id_report = %1 AND posicao = 1")
                           .arg(master))
                + u'/'
                + cell(QStringLiteral("SELECT ordenar FROM qelvo_fields WHERE id_report = %1 AND posicao = 1")
                           .arg(master));
        };
        const QString before = clientes + QStringLiteral("/Nome do cliente/A");
        QCOMPARE(configured(), before);

        Test::ScopedScript script;
        Ui::TViewConfigRelatorios editor;
        editor.FormShow();
        editor.show();
        QTreeWidget* tree = editor.TreeView1();
        QVERIFY(Test::clickNode(tree, QStringLiteral("Mestre")));

        // Another entry clicked in the repository window, then "Configurar Fields".
        onNextWindow([](QWidget* modal) {
            auto* list = Test::control<QListWidget>(*modal, "ListBox1");
            QTest::mouseClick(
                list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
            QCOMPARE(list->currentItem()->text(), QStringLiteral("Outro"));
        });
        Test::clickButton(Test::control<TFrameButton>(editor, "btnConfigSQL"));
        QString shownEntry;
        onNextWindow([&shownEntry](QWidget* modal) {
            shownEntry = Test::control<QComboBox>(*modal, "ComboBox1")->currentText();
        });
        Test::clickButton(Test::control<TFrameButton>(editor, "btnConfigFields"));
        QCOMPARE(shownEntry, QStringLiteral("Clientes"));
        QVERIFY(script->boxes.isEmpty());
        QCOMPARE(configured(), before);

        // A relink through the field window's own list and question, then the node clicked again:
        // the tree still carries the old entry, the field window does not go back to it.
        script->answers = { true };
        onNextWindow([](QWidget* modal) {
            auto* combo = Test::control<QComboBox>(*modal, "ComboBox1");
            combo->setFocus();
            QTest::keyClick(combo, Qt::Key_Down);
            QCOMPARE(combo->currentText(), QStringLiteral("Outro"));
        });
        Test::clickButton(Test::control<TFrameButton>(editor, "btnConfigFields"));
        QCOMPARE(script->boxes.size(), 1);
        QVERIFY(script->boxes.at(0).text.contains(QLatin1String("'Outro'")));
        QCOMPARE(
            cell(QStringLiteral("SELECT id_reposql FROM qelvo_reports WHERE id_report = %1").arg(master)),
            outro);
        Test::exec(*m_connection,
            QStringLiteral("UPDATE qelvo_fields SET field_title = 'Cidade', posicao = 1 WHERE id_report = %1")
                .arg(master));
        QVERIFY(Test::clickNode(tree, QStringLiteral("Mestre")));
        onNextWindow([&shownEntry](QWidget* modal) {
            shownEntry = Test::control<QComboBox>(*modal, "ComboBox1")->currentText();
        });
        Test::clickButton(Test::control<TFrameButton>(editor, "btnConfigFields"));
        QCOMPARE(shownEntry, QStringLiteral("Outro"));
        QCOMPARE(script->boxes.size(), 1);
        QCOMPARE(configured(), outro + QStringLiteral("/Cidade/"));
    }
};

QTEST_MAIN(tst_EditorSelection)
#include "tst_editorselection.moc"
