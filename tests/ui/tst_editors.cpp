// The wizard's editing windows driven as a user drives them, offscreen, on
// every database family: the catalogue editor, the SQL repository window and
// the field configuration window, what they write to the catalogue and the
// SQL they log under temp/.
#include "EditorTesting.h"

#include "db/DataSet.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabases.h"
#include "support/WindowTest.h"
#include "support/WizardTesting.h"
#include "ui/WizardUi.h"
#include "ui/catalogue/TViewConfigRelatorios.h"
#include "ui/fields/FieldGrids.h"
#include "ui/fields/TViewConfigFields.h"
#include "ui/grids/DataSetTableView.h"
#include "ui/reposql/SqlEditor.h"
#include "ui/reposql/SqlHighlighter.h"
#include "ui/reposql/SqlResultWindow.h"
#include "ui/reposql/TViewRepoSQL.h"
#include "wizard/catalogue/QelvoRepoSQL.h"
#include "wizard/catalogue/ReportOptions.h"
#include "wizard/fields/QelvoTrataDados.h"
#include "wizard/gateway/QelvoDatabase.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/WindowHooks.h"
#include "wizard/state/WizardState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QSet>
#include <QTableView>
#include <QTextBlock>
#include <QToolButton>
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

/** Every SQL text logged under temp/ (the hhmmsszzz.sql files). */
QSet<QString> loggedSql()
{
    QSet<QString> texts;
    const QDir temp(QStringLiteral("temp"));
    for (const QString& name : temp.entryList({ QStringLiteral("*.sql") }, QDir::Files)) {
        if (name == QLatin1String("limit.sql") || name == QLatin1String("update.sql"))
            continue;
        QFile file(temp.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            texts << QString::fromUtf8(file.readAll());
    }
    return texts;
}

void clearTemp()
{
    QDir temp(QStringLiteral("temp"));
    for (const QString& name : temp.entryList(QDir::Files))
        temp.remove(name);
}

/** Runs \a steps on the next modal window, then closes it (also when a check failed). */
void onNextWindow(const std::function<void(QWidget*)>& steps)
{
    Test::whenModalOpens([steps](QWidget* modal) {
        steps(modal);
        modal->close();
    });
}
} // namespace

class tst_Editors : public QObject
{
    Q_OBJECT

    std::unique_ptr<Connection> m_connection;
    std::optional<Test::WizardScope> m_scope;

    void prepare(const QString& family)
    {
        m_connection = Test::openWizardCatalogue(family);
        Test::createDemoTable(*m_connection);
        clearTemp();
    }

    /** SQLite with a master (id 5) linked to an entry selecting \a columns (c.id, c.nome ...). */
    void prepareLinkedMaster(const QString& columns = QStringLiteral("  c.id,\n  c.nome,\n  c.cidade"))
    {
        prepare(QStringLiteral("sqlite"));
        ReportWizard().QelvoRepoSQL()->Salvar(
            0, QStringLiteral("C"), QStringLiteral("SELECT\n%1\nFROM qt_ed_clientes c").arg(columns));
        Test::exec(*m_connection,
            QStringLiteral("INSERT INTO qelvo_reports (id_report, relatorio, tipo, "
                           "id_report_pai, id_reposql) VALUES (5, 'M', '1-master', 0, 1)"));
        wizardState().SelectedNodeId = 5;
        wizardState().SelectedRepoSqlId = 1;
    }

private Q_SLOTS:
    void initTestCase() { Ui::installWizardUi(); }
    void init() { m_scope.emplace(); }
    void cleanup()
    {
        m_scope.reset();
        m_connection.reset();
    }

    // From an empty catalogue to a configured report, through the windows alone.
    void scenario_data() { Test::addFamilyRows(); }
    void scenario()
    {
        QFETCH(QString, family);
        prepare(family);
        QLocale::setDefault(QLocale(QStringLiteral("pt_BR")));
        const bool upper
            = family == QLatin1String("firebird"); // Firebird names tables and columns in capitals
        const QString table = upper ? QStringLiteral("QT_ED_CLIENTES") : QStringLiteral("qt_ed_clientes");
        Test::ScopedScript script;

        Ui::TViewConfigRelatorios editor;
        editor.FormShow();
        editor.show();
        QTreeWidget* tree = editor.TreeView1();
        QCOMPARE(tree->topLevelItemCount(), 1);
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Relatórios"));

        // Module, submodule, report, master and detail, each under the one before.
        const QString module = QStringLiteral("Vendas d'Oeste \\ | 100%");
        const struct
        {
            const char* button;
            QString name;
        } steps[] = { { "btnNovoModulo", module }, { "btnNovoSubModulo", QStringLiteral("Mensal") },
            { "btnNovoRelatorio", QStringLiteral("Resumo") }, { "btnMaster", QStringLiteral("Clientes") },
            { "btnDetail", QStringLiteral("Pedidos") } };
        for (const auto& step : steps) {
            script->inputs = QStringList { step.name };
            Test::clickButton(Test::control<TFrameButton>(editor, step.button));
            QVERIFY2(Test::clickNode(tree, step.name), qPrintable(step.name));
        }
        QCOMPARE(script->texts(), QStringList({ "", "", "", "", "" })); // five input boxes, empty at first
        QCOMPARE(script->boxes.at(3).caption, QStringLiteral("Nova fonte de Dados"));

        // The repository: a new entry, a SELECT generated from the table, tested and saved.
        QVERIFY(Test::clickNode(tree, QStringLiteral("Clientes")));
        script->boxes.clear();
        script->inputs = QStringList { QStringLiteral("Clientes SQL") };
        QString generated;
        onNextWindow([&](QWidget* modal) {
            auto* repo = qobject_cast<Ui::TViewRepoSQL*>(modal);
            QVERIFY(repo);
            QCOMPARE(repo->windowTitle(), QStringLiteral("Repositório SQL"));
            Test::clickButton(Test::control<TFrameButton>(*repo, "FrameButton4"));
            auto* combo = Test::control<QComboBox>(*repo, "comboTabelas");
            QVERIFY(combo->findText(table) >= 0);
            combo->setCurrentIndex(combo->findText(table));
            Test::clickButton(Test::control<TFrameButton>(*repo, "btnGerarSQL"));
            generated = Test::control<Ui::SqlEditor>(*repo, "Memo1")->text();
            Test::clickButton(Test::control<TFrameButton>(*repo, "btnTestarSQL"));
            QVERIFY(repo->resultWindow() && repo->resultWindow()->isVisible());
            QCOMPARE(repo->resultWindow()->grid()->model()->rowCount(), 2);
            Test::clickButton(Test::control<TFrameButton>(*repo, "btnSalvarSQL"));
        });
        Test::clickButton(Test::control<TFrameButton>(editor, "btnConfigSQL"));
        QSet<QString> logged = loggedSql(); // before this test's own queries
        QCOMPARE(script->texts(), QStringList({ "", "OK", "Comando SQL salvo." }));
        const QString expectedSql = QStringLiteral(
            "SELECT\r\n  %1.%2,\r\n  %1.%3,\r\n  %1.%4,\r\n  %1.%5\r\nFROM %1\r\n-- WHERE\r\n-- ORDER BY\r\n")
                                        .arg(table, upper ? QStringLiteral("ID") : QStringLiteral("id"),
                                            upper ? QStringLiteral("NOME") : QStringLiteral("nome"),
                                            upper ? QStringLiteral("CIDADE") : QStringLiteral("cidade"),
                                            upper ? QStringLiteral("VALOR") : QStringLiteral("valor"));
        QCOMPARE(generated, expectedSql);
        const qint32 entry
            = cell(QStringLiteral("SELECT id_reposql FROM qelvo_reposql WHERE titulo = 'Clientes SQL'"))
                  .toInt();
        QVERIFY(entry > 0);
        QCOMPARE(ReportWizard().QelvoRepoSQL()->GetSQL(entry), expectedSql);
        // The rebuilt tree shows the data source selected, and the state describes it: not linked yet.
        QCOMPARE(wizardState().SelectedRepoSqlId, 0);
        QCOMPARE(editor.TreeView1()->currentItem()->text(0), QStringLiteral("Clientes"));

        // The field window: link the entry, show three fields, order, title, width and flags.
        clearTemp();
        QVERIFY(Test::clickNode(tree, QStringLiteral("Clientes")));
        const qint32 master = wizardState().SelectedNodeId;
        QCOMPARE(wizardState().SelectedNodeType, QStringLiteral("1-master"));
        script->boxes.clear();
        script->answers = { true };
        script->inputs = QStringList { QStringLiteral("Nome do cliente"), QStringLiteral("2,5") };
        onNextWindow([&](QWidget* modal) {
            auto* window = qobject_cast<Ui::TViewConfigFields*>(modal);
            QVERIFY(window);
            auto* combo = Test::control<QComboBox>(*window, "ComboBox1");
            QCOMPARE(combo->currentIndex(), -1); // the data source is not linked yet
            combo->setFocus();
            QTest::keyClick(combo, Qt::Key_Down); // the user picks the entry
            auto* available = Test::control<Ui::DataSetTableView>(*window, "gridFieldsDisponiveis");
            auto* shown = Test::control<Ui::DataSetTableView>(*window, "gridFieldsSelecionados");
            QCOMPARE(available->model()->rowCount(), 4);
            QCOMPARE(
                available->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Tam (cm)"));
            for (const char* name : { "nome", "cidade", "id" }) {
                Test::clickCell(available, Test::rowWithText(available, 1, QString::fromLatin1(name)), 1);
                QTest::mouseClick(Test::control<QToolButton>(*window, "imgAdd"), Qt::LeftButton);
            }
            QCOMPARE(shown->model()->rowCount(), 3);
            Test::clickCell(shown, Test::rowWithText(shown, 1, QStringLiteral("ID")), 1);
            QTest::mouseClick(Test::control<QToolButton>(*window, "imgUp"), Qt::LeftButton);
            QCOMPARE(shown->model()->index(1, 1).data().toString(), QStringLiteral("ID"));
            // Shown fields are painted blue on the left.
            const int nomeRow = Test::rowWithText(available, 1, QStringLiteral("nome"));
            QCOMPARE(available->model()->index(nomeRow, 0).data(Qt::ForegroundRole).value<QColor>(),
                QColor(Qt::blue));
            QVERIFY(!available->model()
                         ->index(Test::rowWithText(available, 1, QStringLiteral("valor")), 0)
                         .data(Qt::ForegroundRole)
                         .isValid());
            Test::doubleClickCell(available, nomeRow, 0); // title
            Test::doubleClickCell(
                available, Test::rowWithText(available, 1, QStringLiteral("nome")), 3); // width
            Test::doubleClickCell(shown, Test::rowWithText(shown, 1, QStringLiteral("CIDADE")), 4); // group
            Test::doubleClickCell(shown, Test::rowWithText(shown, 1, QStringLiteral("ID")), 5); // total
            QCOMPARE(shown->model()->index(0, 1).data().toString(), QStringLiteral("CIDADE"));
            QCOMPARE(shown->currentIndex().column(), 1);
        });
        Test::clickButton(Test::control<TFrameButton>(editor, "btnConfigFields"));
        logged += loggedSql();
        QCOMPARE(script->boxes.size(), 3);
        QCOMPARE(script->boxes.at(0).caption, QStringLiteral("Repositório SQL"));
        QCOMPARE(script->boxes.at(0).text,
            QStringLiteral(
                "Deseja gerar os fields com base no repositório 'Clientes SQL'?\n\nOs fields atuais "
                "serão excluídos.\n\nDeseja continuar?"));
        QVERIFY(script->boxes.at(0).defaultNo);
        QCOMPARE(script->boxes.at(1).text, QStringLiteral("NOME")); // the input box starts from the title
        QCOMPARE(wizardState().FieldsDataSet, nullptr);

        // What the catalogue holds now.
        const auto row = [](const QString& name) {
            return cell(QStringLiteral("SELECT tipo FROM qelvo_reports WHERE relatorio = '%1'").arg(name))
                + u'/'
                + cell(QStringLiteral("SELECT id_report_pai FROM qelvo_reports WHERE relatorio = '%1'")
                           .arg(name));
        };
        const QString moduleId
            = cell(QStringLiteral("SELECT id_report FROM qelvo_reports WHERE tipo = 'modulo'"));
        QCOMPARE(cell(QStringLiteral("SELECT relatorio FROM qelvo_reports WHERE id_report = ") + moduleId),
            module);
        QCOMPARE(row(QStringLiteral("Mensal")), QStringLiteral("submodulo/") + moduleId);
        QCOMPARE(row(QStringLiteral("Clientes")).section(u'/', 0, 0), QStringLiteral("1-master"));
        QCOMPARE(row(QStringLiteral("Pedidos")), QStringLiteral("2-detail/") + QString::number(master));
        QCOMPARE(
            cell(QStringLiteral("SELECT id_reposql FROM qelvo_reports WHERE id_report = %1").arg(master)),
            QString::number(entry));
        const auto field = [master](const char* name, const char* column) {
            return cell(QStringLiteral(
                "SELECT %1 FROM qelvo_fields WHERE id_report = %2 AND UPPER(field_name) = '%3'")
                            .arg(QLatin1String(column), QString::number(master), QLatin1String(name)));
        };
        QCOMPARE(cell(QStringLiteral("SELECT COUNT(*) FROM qelvo_fields WHERE id_report = %1").arg(master)),
            QStringLiteral("4"));
        QCOMPARE(field("CIDADE", "posicao") + field("NOME", "posicao") + field("ID", "posicao")
                + field("VALOR", "posicao"),
            QStringLiteral("123"));
        QCOMPARE(field("CIDADE", "agrupar") + field("CIDADE", "ordenar"), QStringLiteral("SA"));
        QCOMPARE(field("ID", "totalizar"), QStringLiteral("S"));
        QCOMPARE(field("NOME", "field_title"), QStringLiteral("Nome do cliente"));
        QCOMPARE(
            cell(QStringLiteral("SELECT COUNT(*) FROM qelvo_fields WHERE id_report = %1 AND tamanho = 2.5")
                     .arg(master)),
            QStringLiteral("1"));

        // Every query the windows logged is one of their own texts.
        const QString id = QString::number(master);
        const QSet<QString> known {
            QStringLiteral("SELECT * FROM qelvo_reports ORDER BY relatorio"),
            QStringLiteral("SELECT * FROM qelvo_reposql ORDER BY titulo"),
            QStringLiteral("SELECT comando FROM qelvo_reposql WHERE id_reposql = 0"),
            QStringLiteral("SELECT comando FROM qelvo_reposql WHERE id_reposql = %1").arg(entry),
            expectedSql,
            QStringLiteral("SELECT * FROM qelvo_fields WHERE id_report = ") + id,
            QStringLiteral(
                "SELECT * FROM qelvo_fields WHERE id_report = %1 AND field_filtro = 'N' ORDER BY field_title")
                .arg(id),
            QStringLiteral(
                "SELECT * FROM qelvo_fields WHERE id_report = %1 AND field_filtro = 'N' AND posicao IS NOT "
                "NULL ORDER BY posicao")
                .arg(id),
            QStringLiteral(
                "SELECT * FROM qelvo_fields WHERE posicao is not null AND id_report = %1 ORDER BY posicao")
                .arg(id),
            QStringLiteral("SELECT id_reposql FROM qelvo_reports WHERE id_report = ") + id,
        };
        QVERIFY(logged.contains(QStringLiteral("SELECT * FROM qelvo_reports ORDER BY relatorio")));
        for (const QString& text : logged) {
            // The describe and probe queries of generation are the dialect's; the rest must be known.
            if (text.contains(QLatin1String("LIMIT")) || text.contains(QLatin1String("FIRST"))
                || text.startsWith(QLatin1String("SELECT * FROM ") + table))
                continue;
            // The key of each new catalogue row, read after its insert.
            if (text.startsWith(
                    QLatin1String("SELECT MAX(id_report) FROM qelvo_reports WHERE id_report_pai = ")))
                continue;
            QVERIFY2(known.contains(text), qPrintable(text));
        }
        QFile update(QStringLiteral("temp/update.sql"));
        QVERIFY(update.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(update.readAll())
                    .startsWith(QLatin1String("UPDATE qelvo_fields SET\r\nID_REPORT = ") + id));
    }

    // The editor's refusals and the report selection of "Filtros / Preview".
    void catalogueChecks_data() { Test::addFamilyRows(); }
    void catalogueChecks()
    {
        QFETCH(QString, family);
        prepare(family);
        Connection& c = *m_connection;
        Test::exec(c,
            QStringLiteral("INSERT INTO qelvo_reports (id_report, relatorio, tipo, id_report_pai) VALUES "
                           "(1, 'Vendas', 'modulo', 0)"));
        Test::exec(c,
            QStringLiteral("INSERT INTO qelvo_reports (id_report, relatorio, tipo, id_report_pai) VALUES "
                           "(2, 'Mensal', 'submodulo', 1)"));
        Test::exec(c,
            QStringLiteral("INSERT INTO qelvo_reports (id_report, relatorio, tipo, id_report_pai) VALUES "
                           "(3, 'R', 'relatorio', 2)"));
        Test::exec(c,
            QStringLiteral("INSERT INTO qelvo_reports (id_report, relatorio, tipo, id_report_pai) VALUES "
                           "(12, 'A', '1-master', 3)"));
        Test::exec(c,
            QStringLiteral("INSERT INTO qelvo_reports (id_report, relatorio, tipo, id_report_pai) VALUES "
                           "(15, 'A itens', '2-detail', 12)"));
        Test::exec(c,
            QStringLiteral("INSERT INTO qelvo_reports (id_report, relatorio, tipo, id_report_pai) VALUES "
                           "(20, 'A lote', '3-subdetail', 15)"));
        Test::exec(c,
            QStringLiteral("INSERT INTO qelvo_reports (id_report, relatorio, tipo, id_report_pai) VALUES "
                           "(13, 'B', '1-master', 3)"));
        Test::ScopedScript script;
        Ui::TViewConfigRelatorios editor;
        editor.FormShow();
        editor.show();
        QTreeWidget* tree = editor.TreeView1();
        const auto click = [&editor](const char* button) {
            Test::clickButton(Test::control<TFrameButton>(editor, button));
        };

        // Each button is enabled only where it can act on the highlighted node,
        // so a click never ends in a refusal box; a greyed button does nothing.
        const char* const buttons[] = { "btnNovoModulo", "btnNovoSubModulo", "btnNovoRelatorio", "btnMaster",
            "btnDetail", "btnSubDetail", "btnConfigFields", "btnFiltrosPreview", "btnExcluirItem" };
        const auto enabled = [&] {
            QString on;
            for (const char* button : buttons)
                on += Test::control<TFrameButton>(editor, button)->isEnabled() ? u'1' : u'0';
            return on;
        };
        const std::pair<QString, QString> expected[] = {
            { QStringLiteral("Relatórios"), QStringLiteral("100000000") },
            { QStringLiteral("Vendas"), QStringLiteral("110000000") },
            { QStringLiteral("Mensal"), QStringLiteral("101000000") },
            { QStringLiteral("R"), QStringLiteral("100100010") },
            { QStringLiteral("A"), QStringLiteral("100010110") },
            { QStringLiteral("A itens"), QStringLiteral("100001110") },
            { QStringLiteral("A lote"), QStringLiteral("100000111") },
            { QStringLiteral("B"), QStringLiteral("100010111") },
        };
        for (const auto& [node, on] : expected) {
            QVERIFY(Test::clickNode(tree, node));
            QCOMPARE(enabled(), on);
        }
        for (const char* button : buttons)
            QVERIFY2(!Test::control<TFrameButton>(editor, button)->toolTip().isEmpty(), button);
        QVERIFY(Test::clickNode(tree, QStringLiteral("Vendas")));
        click("btnExcluirItem");
        click("btnFiltrosPreview");
        QVERIFY(script->boxes.isEmpty());

        // A subdetail selected: its report's data sources, the selection on the report, its own name as
        // title.
        // The filter window is its own test's business: here only what it is handed.
        QVERIFY(Test::clickNode(tree, QStringLiteral("A lote")));
        script->boxes.clear();
        const auto filterWindow = windowHooks().showConfigFiltros;
        QString handedIds;
        windowHooks().showConfigFiltros = [&handedIds] { handedIds = wizardState().ReportIdList; };
        click("btnFiltrosPreview");
        windowHooks().showConfigFiltros = filterWindow;
        QCOMPARE(handedIds, QStringLiteral("12,15,20,13"));
        QCOMPARE(wizardState().SelectedReportTitle, QStringLiteral("A lote"));
        QCOMPARE(tree->currentItem()->text(0), QStringLiteral("R"));
        QCOMPARE(wizardState().SelectedNodeType, QStringLiteral("relatorio"));
        QVERIFY(script->boxes.isEmpty());

        // Deleting a data source with fields after the question; the state names nothing afterwards.
        Test::exec(c,
            QStringLiteral(
                "INSERT INTO qelvo_fields (id_report, field_name, field_filtro) VALUES (20, 'x', 'N')"));
        QVERIFY(Test::clickNode(tree, QStringLiteral("A lote")));
        script->boxes.clear();
        script->answers = { false, true };
        click("btnExcluirItem");
        QVERIFY(Test::nodeWithText(tree, QStringLiteral("A lote")));
        click("btnExcluirItem");
        QCOMPARE(script->texts(), QStringList({ "Deseja excluir A lote?", "Deseja excluir A lote?" }));
        QVERIFY(!Test::nodeWithText(tree, QStringLiteral("A lote")));
        QCOMPARE(cell(QStringLiteral("SELECT COUNT(*) FROM qelvo_fields WHERE id_report = 20")),
            QStringLiteral("0"));
        QCOMPARE(wizardState().SelectedNodeId, 0);

        // Closing empties the tree and keeps the selection state.
        QVERIFY(Test::clickNode(tree, QStringLiteral("B")));
        editor.close();
        QCOMPARE(tree->topLevelItemCount(), 0);
        QCOMPARE(wizardState().SelectedNodeId, 13);
    }

    // The repository window's checks and its SQL editor.
    void repositoryChecks_data() { Test::addFamilyRows(); }
    void repositoryChecks()
    {
        QFETCH(QString, family);
        prepare(family);
        ReportWizard().QelvoRepoSQL()->Salvar(0, QStringLiteral("clientes"), QStringLiteral("SELECT 1"));
        Test::ScopedScript script;
        Ui::TViewRepoSQL window(ReportWizard().QelvoRepoSQL());
        window.fillEntryList();
        window.FormShow();
        window.show();
        auto* memo = Test::control<Ui::SqlEditor>(window, "Memo1");
        auto* list = Test::control<QListWidget>(window, "ListBox1");
        const auto click = [&window](const char* button) {
            Test::clickButton(Test::control<TFrameButton>(window, button));
        };

        for (const char* button : { "btnGerarSQL", "btnSalvarSQL", "FrameButton5" })
            click(button);
        click("btnTestarSQL");
        memo->setPlainText(QStringLiteral("SELECT nada FROM tabela_que_nao_existe"));
        click("btnTestarSQL");
        QCOMPARE(script->texts().mid(0, 4),
            QStringList({ "Selecione um repositorio.", "Selecione um repositorio.",
                "Selecione um repositorio.", "Não há consulta para executar." }));
        QVERIFY(script->texts().at(4).startsWith(QLatin1String("Erro: ")));
        QVERIFY(script->texts().at(4).size() > 6);

        // A click on an entry opens its SQL.
        const QRect first = list->visualItemRect(list->item(0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
        QCOMPARE(window.texto(), QStringLiteral("clientes"));
        QCOMPARE(memo->lines(), QStringList { "SELECT 1" });
        memo->clear();

        // A new entry named like an older one (ignoring case) selects the first of that name
        // (the emptied editor is let go first).
        script->boxes.clear();
        script->choices = { DialogResponder::Choice::No };
        script->inputs = QStringList { QStringLiteral("Clientes") };
        click("FrameButton4");
        QCOMPARE(list->count(), 2);
        QCOMPARE(window.texto().compare(QStringLiteral("clientes"), Qt::CaseInsensitive), 0);
        QCOMPARE(wizardState().SelectedRepoSqlId, list->currentItem()->data(Qt::UserRole).toInt());

        // Text in the editor and no table: the question first, then the table.
        script->boxes.clear();
        memo->setPlainText(QStringLiteral("SELECT 1"));
        script->answers = { true };
        click("btnGerarSQL");
        QCOMPARE(script->texts(),
            QStringList({ "Já existe um comando sql. Deseja substituir?", "Selecione uma tabela" }));
        // Only blanks and line breaks: replaced without asking.
        script->boxes.clear();
        memo->setPlainText(QStringLiteral("  \n\n "));
        auto* combo = Test::control<QComboBox>(window, "comboTabelas");
        combo->setCurrentIndex(0);
        click("btnGerarSQL");
        QVERIFY(script->boxes.isEmpty());
        QCOMPARE(memo->lines().first(), QStringLiteral("SELECT"));
        QCOMPARE(memo->lines().at(memo->lines().size() - 2), QStringLiteral("-- WHERE"));

        // One empty line counts as a text; the delete question quotes the title.
        memo->setPlainText(QStringLiteral("\n"));
        QCOMPARE(memo->lines(), QStringList { QString() });
        QCOMPARE(memo->text(), QStringLiteral("\r\n"));
        const QString title = window.texto();
        script->answers = { false };
        click("FrameButton5");
        QCOMPARE(script->boxes.last().text, QStringLiteral("Deseja excluir o repositório '%1'?").arg(title));
        QCOMPARE(list->count(), 2);
        script->boxes.clear();
        click("btnSalvarSQL");
        QCOMPARE(script->texts(), QStringList { "Comando SQL salvo." });
        QCOMPARE(
            ReportWizard().QelvoRepoSQL()->GetSQL(wizardState().SelectedRepoSqlId), QStringLiteral("\r\n"));
    }

    // The field window on a data source whose entry was deleted: it opens, unlinked.
    void deletedEntry()
    {
        prepare(QStringLiteral("sqlite"));
        Test::exec(*m_connection,
            QStringLiteral("INSERT INTO qelvo_reports (id_report, relatorio, tipo, "
                           "id_report_pai, id_reposql) VALUES (5, 'M', '1-master', 0, 77)"));
        Test::ScopedScript script;
        wizardState().SelectedNodeId = 5;
        wizardState().SelectedRepoSqlId = 77;
        Ui::TViewConfigFields window;
        window.FormShow();
        QVERIFY(!window.IsShowing);
        QCOMPARE(Test::control<QComboBox>(window, "ComboBox1")->currentIndex(), -1);
        QCOMPARE(Test::control<QTableView>(window, "gridFieldsDisponiveis")->model()->rowCount(), 0);
        QCOMPARE(script->boxes.size(), 1);
        // The image buttons need a linked entry; without one they do nothing.
        QTest::mouseClick(Test::control<QToolButton>(window, "imgAdd"), Qt::LeftButton);
        QCOMPARE(script->boxes.size(), 1);
    }

    // An entry whose SQL fails keeps the field window from opening; the editor shows why.
    void fieldWindowOnBrokenEntry()
    {
        prepare(QStringLiteral("sqlite"));
        ReportWizard().QelvoRepoSQL()->Salvar(
            0, QStringLiteral("Quebrado"), QStringLiteral("SELECT\n  x.y\nFROM nada x"));
        Test::exec(*m_connection,
            QStringLiteral("INSERT INTO qelvo_reports (id_report, relatorio, tipo, "
                           "id_report_pai, id_reposql) VALUES (5, 'M', '1-master', 0, 1)"));
        Test::ScopedScript script;
        Ui::TViewConfigRelatorios editor;
        editor.FormShow();
        editor.show();
        QVERIFY(Test::clickNode(editor.TreeView1(), QStringLiteral("M")));
        QCOMPARE(wizardState().SelectedRepoSqlId, 1);
        Test::clickButton(Test::control<TFrameButton>(editor, "btnConfigFields"));
        QCOMPARE(script->boxes.size(), 1);
        QCOMPARE(script->boxes.at(0).icon, DialogResponder::Icon::Error);
        QVERIFY(script->boxes.at(0).text.contains(QLatin1String("nada")));
        QCOMPARE(wizardState().FieldsDataSet, nullptr);
    }

    // The grids by keyboard: Enter adds, F2 toggles a flag, Delete takes the field out.
    void fieldGridKeys()
    {
        prepareLinkedMaster(QStringLiteral("  c.id,\n  c.nome"));
        Test::ScopedScript script;
        Ui::TViewConfigFields window;
        window.FormShow();
        window.show();
        auto* available = Test::control<Ui::DataSetTableView>(window, "gridFieldsDisponiveis");
        auto* shown = Test::control<Ui::DataSetTableView>(window, "gridFieldsSelecionados");
        QCOMPARE(available->model()->rowCount(), 2);
        // A number: a text field is not totalled (fieldWindowChartAndTextTotals).
        Test::clickCell(available, Test::rowWithText(available, 1, QStringLiteral("id")), 2);
        QTest::keyClick(available, Qt::Key_Return);
        QCOMPARE(shown->model()->rowCount(), 1);
        Test::clickCell(shown, 0, 5);
        QTest::keyClick(shown, Qt::Key_F2);
        QCOMPARE(cell(QStringLiteral("SELECT totalizar FROM qelvo_fields WHERE field_name = 'id'")),
            QStringLiteral("S"));
        QTest::keyClick(shown, Qt::Key_Delete);
        QCOMPARE(shown->model()->rowCount(), 0);
        QCOMPARE(cell(QStringLiteral("SELECT posicao FROM qelvo_fields WHERE field_name = 'id'")), QString());
        QVERIFY(script->boxes.isEmpty());
    }

    // The field window: what a double-click does is on each column, titles fit
    // their columns, a renamed field stays where it was under the mouse, and
    // the shown fields rename in place too.
    void fieldWindowGuides()
    {
        prepareLinkedMaster();
        Test::ScopedScript script;
        Ui::TViewConfigFields window;
        window.FormShow();
        window.show();
        auto* available = Test::control<Ui::DataSetTableView>(window, "gridFieldsDisponiveis");
        auto* shown = Test::control<Ui::DataSetTableView>(window, "gridFieldsSelecionados");
        for (int column : { 0, 1, 3 })
            QVERIFY(!available->model()
                         ->headerData(column, Qt::Horizontal, Qt::ToolTipRole)
                         .toString()
                         .isEmpty());
        for (int column : { 1, 3, 4, 5 })
            QVERIFY(
                !shown->model()->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString().isEmpty());
        const QFontMetrics header = shown->horizontalHeader()->fontMetrics();
        for (int column = 0; column < shown->model()->columnCount(); ++column) {
            const QString title = shown->model()->headerData(column, Qt::Horizontal).toString();
            QVERIFY2(shown->columnWidth(column) >= header.horizontalAdvance(title) + 6, qPrintable(title));
        }

        // Renamed to a title that sorts last, the field keeps its row until the grid is read again.
        const QStringList before = { QStringLiteral("cidade"), QStringLiteral("id"), QStringLiteral("nome") };
        const auto names = [available] {
            QStringList list;
            for (int row = 0; row < available->model()->rowCount(); ++row)
                list << available->model()->index(row, 1).data().toString();
            return list;
        };
        QCOMPARE(names(), before);
        script->inputs = QStringList { QStringLiteral("Zona") };
        Test::doubleClickCell(available, 0, 0);
        QCOMPARE(names(), before);
        QCOMPARE(available->model()->index(0, 0).data().toString(), QStringLiteral("Zona"));
        QCOMPARE(available->currentIndex().row(), 0);
        QCOMPARE(cell(QStringLiteral("SELECT field_title FROM qelvo_fields WHERE field_name = 'cidade'")),
            QStringLiteral("Zona"));

        // A shown field's title, double-clicked there.
        Test::clickCell(available, 0, 1);
        QTest::mouseClick(Test::control<QToolButton>(window, "imgAdd"), Qt::LeftButton);
        QCOMPARE(shown->model()->rowCount(), 1);
        script->inputs = QStringList { QStringLiteral("Bairro") };
        Test::doubleClickCell(shown, 0, 1);
        QCOMPARE(script->boxes.last().text, QStringLiteral("Zona")); // the box starts from the title
        QCOMPARE(shown->model()->index(0, 1).data().toString(), QStringLiteral("Bairro"));
        QCOMPARE(cell(QStringLiteral("SELECT field_title FROM qelvo_fields WHERE field_name = 'cidade'")),
            QStringLiteral("Bairro"));
        QCOMPARE(available->model()
                     ->index(Test::rowWithText(available, 1, QStringLiteral("cidade")), 0)
                     .data()
                     .toString(),
            QStringLiteral("Bairro"));
    }

    // "Gráfico dos totais" is the option of the data source's report: shown
    // with its stored value, stored at once, not offered for a data source
    // that hangs under no report.
    void fieldWindowReportOption()
    {
        prepareLinkedMaster();
        {
            Ui::TViewConfigFields window;
            window.FormShow();
            QVERIFY(window.chkGraficoTotais->isHidden());
        }
        Test::exec(*m_connection,
            QStringLiteral("INSERT INTO qelvo_reports (id_report, relatorio, tipo, id_report_pai) VALUES "
                           "(4, 'R', 'relatorio', 0)"));
        Test::exec(
            *m_connection, QStringLiteral("UPDATE qelvo_reports SET id_report_pai = 4 WHERE id_report = 5"));
        for (const bool expected : { false, true }) {
            Ui::TViewConfigFields window;
            window.FormShow();
            window.show();
            QVERIFY(window.chkGraficoTotais->isVisible());
            QCOMPARE(window.chkGraficoTotais->isChecked(), expected);
            if (!expected) {
                QTest::mouseClick(window.chkGraficoTotais, Qt::LeftButton, {},
                    QPoint(window.chkGraficoTotais->width() - 8, window.chkGraficoTotais->height() / 2));
                QVERIFY(ReportOptions(*m_connection, 4).totalsChart());
            }
        }
    }

    // "Mostrar masters sem detalhes" beside "Gráfico dos totais", stored at
    // once; the chart checked while the report cannot draw it says why beside
    // it (and in its tip) until the flags allow it; "Totalizar" on a text field
    // is refused with a box saying why, nothing stored.
    void fieldWindowChartAndTextTotals()
    {
        prepareLinkedMaster();
        Test::exec(*m_connection,
            QStringLiteral("INSERT INTO qelvo_reports (id_report, relatorio, tipo, id_report_pai) VALUES "
                           "(4, 'R', 'relatorio', 0)"));
        Test::exec(
            *m_connection, QStringLiteral("UPDATE qelvo_reports SET id_report_pai = 4 WHERE id_report = 5"));
        Test::ScopedScript script;
        const auto tick = [](QCheckBox* box) {
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 8, box->height() / 2));
        };
        {
            Ui::TViewConfigFields window;
            window.FormShow();
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QCheckBox* masters = window.chkMastersSemDetalhes;
            QCheckBox* chart = window.chkGraficoTotais;
            QLabel* warning = window.lblAvisoGrafico;
            QCOMPARE(masters->text(), QStringLiteral("Mostrar masters sem detalhes"));
            QVERIFY(masters->isVisible() && !masters->isChecked());
            QVERIFY(masters->toolTip().contains(QStringLiteral("nenhuma linha do detail passa")));
            // Side by side on the right, whole, clear of each other and of the grid below.
            for (QWidget* control : { static_cast<QWidget*>(masters), static_cast<QWidget*>(chart) }) {
                QVERIFY(control->width() >= control->sizeHint().width());
                QVERIFY(window.rect().contains(control->geometry()));
                QCOMPARE(control->geometry().right(), chart->geometry().right());
            }
            QVERIFY(!masters->geometry().intersects(chart->geometry()));
            QVERIFY(!masters->geometry().intersects(warning->geometry()));
            QVERIFY(!warning->geometry().intersects(chart->geometry()));
            QVERIFY(chart->geometry().bottom()
                < Test::control<Ui::DataSetTableView>(window, "gridFieldsSelecionados")->y());
            tick(masters);
            QVERIFY(ReportOptions(*m_connection, 4).showEmptyMasters());
            QVERIFY(!ReportOptions(*m_connection, 4).totalsChart());

            // Nothing grouped or totalled: unchecked, nothing said; checked, said beside it.
            QVERIFY(!warning->isVisible());
            tick(chart);
            QVERIFY(ReportOptions(*m_connection, 4).totalsChart());
            QVERIFY(warning->isVisible());
            QCOMPARE(warning->text(),
                QStringLiteral("⚠ Sem gráfico para \"M\": falta um field em \"Agrupar\" e um numérico em "
                               "\"Totalizar\"."));
            QVERIFY(warning->width() >= warning->sizeHint().width());
            QVERIFY(warning->palette().color(QPalette::WindowText).red() > 150);
            QVERIFY(warning->toolTip().contains(QStringLiteral("se ele não totaliza nada")));
            QVERIFY(chart->toolTip().contains(QStringLiteral("Sem gráfico para \"M\"")));
            QVERIFY(script->boxes.isEmpty()); // said in the window, not in a box

            auto* available = Test::control<Ui::DataSetTableView>(window, "gridFieldsDisponiveis");
            auto* shown = Test::control<Ui::DataSetTableView>(window, "gridFieldsSelecionados");
            for (const char* name : { "nome", "id" }) {
                Test::clickCell(available, Test::rowWithText(available, 1, QString::fromLatin1(name)), 1);
                QTest::mouseClick(Test::control<QToolButton>(window, "imgAdd"), Qt::LeftButton);
            }
            // "Totalizar" on the text field: refused, with a box; nothing stored.
            Test::doubleClickCell(shown, Test::rowWithText(shown, 1, QStringLiteral("nome")), 5);
            QCOMPARE(script->boxes.size(), 1);
            QCOMPARE(script->boxes.last().icon, DialogResponder::Icon::Error);
            QVERIFY2(script->boxes.last().text.contains(QStringLiteral("é um field de texto")),
                qPrintable(script->boxes.last().text));
            QCOMPARE(cell(QStringLiteral("SELECT totalizar FROM qelvo_fields WHERE field_name = 'nome'")),
                QStringLiteral("N"));
            QVERIFY(warning->isVisible());
            // Grouped by the name and totalling the number: the chart can be drawn, the warning goes.
            Test::doubleClickCell(shown, Test::rowWithText(shown, 1, QStringLiteral("nome")), 4);
            QVERIFY(warning->text().contains(QStringLiteral("\"Totalizar\" (nele ou num detail)")));
            Test::doubleClickCell(shown, Test::rowWithText(shown, 1, QStringLiteral("id")), 5);
            QCOMPARE(cell(QStringLiteral("SELECT totalizar FROM qelvo_fields WHERE field_name = 'id'")),
                QStringLiteral("S"));
            QVERIFY(!warning->isVisible());
            QVERIFY(!chart->toolTip().contains(QStringLiteral("Sem gráfico")));
            // The total taken out of the report: said again; unchecked: nothing to say.
            Test::clickCell(shown, Test::rowWithText(shown, 1, QStringLiteral("id")), 1);
            QTest::mouseClick(Test::control<QToolButton>(window, "imgDelete"), Qt::LeftButton);
            QVERIFY(warning->isVisible());
            tick(chart);
            QVERIFY(!warning->isVisible());
            tick(chart);
        }
        // Opened again: both options as stored, the warning as the fields are.
        Ui::TViewConfigFields again;
        again.FormShow();
        again.show();
        QVERIFY(again.chkMastersSemDetalhes->isChecked());
        QVERIFY(again.chkGraficoTotais->isChecked());
        QVERIFY(again.lblAvisoGrafico->isVisible());
        QCOMPARE(script->boxes.size(), 1);
    }

    // Titles and widths typed in place, as in a spreadsheet: written as the
    // boxes write them (a bad width refused with the same message), the row
    // staying where it is; columns that are not typed into open no editor.
    void fieldTypedInPlace()
    {
        // Widths typed as the program's users write them: 3,5.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
        prepareLinkedMaster();
        Test::ScopedScript script;
        Ui::TViewConfigFields window;
        window.FormShow();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* available = Test::control<Ui::DataSetTableView>(window, "gridFieldsDisponiveis");
        auto* shown = Test::control<Ui::DataSetTableView>(window, "gridFieldsSelecionados");
        // Goes to the cell, types over it and presses Enter; false when no editor opened.
        const auto typeInto = [](Ui::DataSetTableView* grid, int row, int column, const QString& text) {
            grid->setFocus();
            grid->setCurrentIndex(grid->model()->index(row, column));
            QTest::keyClick(grid, text.at(0).toLatin1());
            QWidget* editor = QApplication::focusWidget();
            if (!editor || editor == grid)
                return false;
            QTest::keyClicks(editor, text.mid(1));
            QTest::keyClick(editor, Qt::Key_Return);
            return true;
        };
        const auto stored = [this](const char* column, const char* field) {
            return cell(QStringLiteral("SELECT %1 FROM qelvo_fields WHERE field_name = '%2'")
                            .arg(QLatin1String(column), QLatin1String(field)));
        };
        const int nome = Test::rowWithText(available, 1, QStringLiteral("nome"));
        QVERIFY(typeInto(available, nome, 0, QStringLiteral("Cliente")));
        QTRY_COMPARE(stored("field_title", "nome"), QStringLiteral("Cliente"));
        QVERIFY(script->boxes.isEmpty()); // the Enter that ends the edit opens no box
        QCOMPARE(Test::rowWithText(available, 1, QStringLiteral("nome")), nome);

        QVERIFY(typeInto(available, nome, 3, QStringLiteral("3,5")));
        QTRY_COMPARE(QLocale().toDouble(stored("tamanho", "nome")), 3.5);
        QVERIFY(typeInto(available, nome, 3, QStringLiteral("x")));
        QTRY_VERIFY(!script->texts().filter(QStringLiteral("Tamanho inválido")).isEmpty());
        QCOMPARE(QLocale().toDouble(stored("tamanho", "nome")), 3.5);

        // The field name and type are the database's: no editor opens there.
        QVERIFY(!typeInto(available, nome, 1, QStringLiteral("z")));
        QCOMPARE(stored("field_name", "nome"), QStringLiteral("nome"));

        // A shown field's title, typed in the right grid, reaches both grids.
        Test::clickCell(available, nome, 1);
        QTest::mouseClick(Test::control<QToolButton>(window, "imgAdd"), Qt::LeftButton);
        QCOMPARE(shown->model()->rowCount(), 1);
        QVERIFY(typeInto(shown, 0, 1, QStringLiteral("Nome do cliente")));
        QTRY_COMPARE(stored("field_title", "nome"), QStringLiteral("Nome do cliente"));
        QTRY_COMPARE(shown->model()->index(0, 1).data().toString(), QStringLiteral("Nome do cliente"));
        QCOMPARE(available->model()
                     ->index(Test::rowWithText(available, 1, QStringLiteral("nome")), 0)
                     .data()
                     .toString(),
            QStringLiteral("Nome do cliente"));
        QVERIFY(!typeInto(shown, 0, 2, QStringLiteral("z")));

        // A click on the current title cell opens its editor too, with the title to change.
        Test::clickCell(shown, 0, 1);
        Test::clickCell(shown, 0, 1);
        QTRY_VERIFY(QApplication::focusWidget() != shown);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("Nome do cliente"));
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("Cliente final"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(stored("field_title", "nome"), QStringLiteral("Cliente final"));
    }

    // The controllers' launchers open each window modally, at its size and with its caption.
    void launchers_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        QTest::newRow("ConfigRelatorios") << 0 << "Configurar Relatórios" << QSize(571, 599);
        QTest::newRow("ShowView") << 1 << "Repositório SQL" << QSize(966, 596);
        QTest::newRow("ConfigFields") << 2 << "Configuração dos Fields" << QSize(871, 574);
    }
    void launchers()
    {
        QFETCH(int, window);
        QFETCH(QString, caption);
        QFETCH(QSize, size);
        prepare(QStringLiteral("sqlite"));
        Test::ScopedScript script;
        QString seen;
        QSize seenSize;
        bool modal = false;
        onNextWindow([&](QWidget* opened) {
            seen = opened->windowTitle();
            seenSize = opened->size();
            modal = opened->isModal();
        });
        if (window == 0)
            ReportWizard().QelvoTrataDados()->ConfigRelatorios();
        else if (window == 1)
            ReportWizard().QelvoRepoSQL()->ShowView();
        else
            ReportWizard().QelvoTrataDados()->ConfigFields();
        QCOMPARE(seen, caption);
        QCOMPARE(seenSize, size);
        QVERIFY(modal);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The flag pictures and the SQL editor's colours.
    void paintingRules()
    {
        const Ui::FlagIcons icons = Ui::FlagIcons::make();
        const Ui::FlagIconDelegate delegate(icons, 3);
        QCOMPARE(delegate.iconFor(3, QStringLiteral("A")).cacheKey(), icons.imgSortAsc.cacheKey());
        QCOMPARE(delegate.iconFor(3, QStringLiteral("D")).cacheKey(), icons.imgSortDesc.cacheKey());
        QCOMPARE(delegate.iconFor(3, QStringLiteral("a")).cacheKey(), icons.imgBranco.cacheKey());
        QCOMPARE(delegate.iconFor(4, QStringLiteral("S")).cacheKey(), icons.imgAgrupar.cacheKey());
        QCOMPARE(delegate.iconFor(5, QStringLiteral("S")).cacheKey(), icons.imgTotal.cacheKey());
        QCOMPARE(delegate.iconFor(5, QStringLiteral("N")).cacheKey(), icons.imgBranco.cacheKey());

        Ui::SqlEditor editor;
        editor.setText(QStringLiteral("SELECT\r\n  c.nome, -- FILTRO: c.uf\r\nFROM c\r\n-- WHERE\r\n"));
        QCOMPARE(
            editor.lines(), QStringList({ "SELECT", "  c.nome, -- FILTRO: c.uf", "FROM c", "-- WHERE" }));
        editor.show();
        QApplication::processEvents();
        const auto formatAt = [&editor](int line, int column) {
            const QTextBlock block = editor.document()->findBlockByNumber(line);
            for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
                if (column >= range.start && column < range.start + range.length)
                    return range.format;
            }
            return QTextCharFormat();
        };
        QCOMPARE(formatAt(0, 0).fontWeight(), int(QFont::Bold)); // keyword
        QCOMPARE(formatAt(3, 3).foreground(), editor.highlighter()->markerFormat().foreground());
        QVERIFY(formatAt(1, 20).foreground() != formatAt(1, 2).foreground()); // filter comment vs item
    }
};

QTEST_MAIN(tst_Editors)
#include "tst_editors.moc"
