// The SQL repository window keeps the user's work and data: trying a text
// never changes the database, the highlighted entry is the one the buttons
// act on, unsaved text is never dropped without a question, and deleting an
// entry that data sources use says so. Driven offscreen on every family.
#include "EditorTesting.h"

#include "db/DataSet.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabases.h"
#include "support/WindowTest.h"
#include "support/WizardTesting.h"
#include "ui/WizardUi.h"
#include "ui/reposql/SqlEditor.h"
#include "ui/reposql/SqlResultWindow.h"
#include "ui/reposql/TViewRepoSQL.h"
#include "wizard/catalogue/QelvoRepoSQL.h"
#include "wizard/gateway/QelvoDatabase.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/WizardState.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTableView>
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

const QString kRefusal = QStringLiteral(
    "\"Testar SQL\" só executa uma consulta (SELECT) e nunca altera o banco de dados. Este comando não foi "
    "executado.");
} // namespace

class tst_RepositoryWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Connection> m_connection;
    std::optional<Test::WizardScope> m_scope;
    std::unique_ptr<Ui::TViewRepoSQL> m_window;

    void prepare(const QString& family)
    {
        m_connection = Test::openWizardCatalogue(family);
        Test::createDemoTable(*m_connection);
    }

    /** The window as ShowView opens it, on the repository as it is now. */
    Ui::TViewRepoSQL& openWindow()
    {
        m_window = std::make_unique<Ui::TViewRepoSQL>(ReportWizard().QelvoRepoSQL());
        m_window->fillEntryList();
        m_window->FormShow();
        m_window->show();
        return *m_window;
    }

    /** A repository entry; returns its id. */
    QString entry(const QString& title, const QString& sql)
    {
        ReportWizard().QelvoRepoSQL()->Salvar(0, title, sql);
        return cell(QStringLiteral("SELECT MAX(id_reposql) FROM qelvo_reposql"));
    }

    QString titleAndSql(const QString& id)
    {
        return cell(QStringLiteral("SELECT titulo FROM qelvo_reposql WHERE id_reposql = ") + id) + u'|'
            + ReportWizard().QelvoRepoSQL()->GetSQL(id.toInt());
    }

    /** A left click on the entry in \a row, as the user picks it. */
    void clickEntry(int row)
    {
        QTest::mouseClick(
            list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(list()->item(row)).center());
    }

    void click(const char* button) { Test::clickButton(Test::control<TFrameButton>(*m_window, button)); }
    Ui::SqlEditor* memo() { return Test::control<Ui::SqlEditor>(*m_window, "Memo1"); }
    QListWidget* list() { return Test::control<QListWidget>(*m_window, "ListBox1"); }

private Q_SLOTS:
    void initTestCase() { Ui::installWizardUi(); }
    void init() { m_scope.emplace(); }
    void cleanup()
    {
        m_window.reset();
        m_scope.reset();
        m_connection.reset();
    }

    // "Testar SQL" runs queries only, read-only; anything else is refused before it runs.
    void testNeverChangesData_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("query");
        const struct
        {
            const char* name;
            const char* sql;
            bool query;
        } texts[] = {
            { "select", "SELECT id, nome FROM qt_ed_clientes", true },
            { "comment and a quoted word",
                "-- todos\nselect id, nome from qt_ed_clientes where nome <> 'DELETE'", true },
            { "delete", "DELETE FROM qt_ed_clientes", false },
            { "delete after a comment", "/* limpeza */ delete from qt_ed_clientes where id > 0", false },
            { "update", "UPDATE qt_ed_clientes SET nome = 'x'", false },
            { "ddl", "CREATE TABLE qt_ed_novo (a INTEGER)", false },
            { "drop", "DROP TABLE qt_ed_clientes", false },
            { "second statement", "SELECT id FROM qt_ed_clientes; DELETE FROM qt_ed_clientes", false },
            { "select into", "SELECT id INTO qt_ed_novo FROM qt_ed_clientes", false },
            { "write in a cte", "WITH d AS (DELETE FROM qt_ed_clientes RETURNING id) SELECT * FROM d",
                false },
        };
        for (const QString& family : Test::families()) {
            for (const auto& t : texts)
                QTest::newRow(qPrintable(family + u'/' + QLatin1String(t.name)))
                    << family << QString::fromLatin1(t.sql) << t.query;
        }
    }
    void testNeverChangesData()
    {
        QFETCH(QString, family);
        QFETCH(QString, sql);
        QFETCH(bool, query);
        prepare(family);
        ReportWizard().QelvoRepoSQL()->Salvar(0, QStringLiteral("clientes"), QStringLiteral("SELECT 1"));
        Test::ScopedScript script;
        openWindow();
        memo()->setPlainText(sql);
        click("btnTestarSQL");
        QCOMPARE(script->boxes.size(), 1);
        if (query) {
            QCOMPARE(script->texts(), QStringList { "OK" });
            QVERIFY(m_window->resultWindow() && m_window->resultWindow()->isVisible());
            QCOMPARE(m_window->resultWindow()->grid()->model()->rowCount(), 2);
        } else {
            QCOMPARE(script->boxes.at(0).icon, DialogResponder::Icon::Error);
            QCOMPARE(script->texts(), QStringList { kRefusal });
            QVERIFY(!m_window->resultWindow());
        }
        // The user's table is as it was, and nothing was created.
        QVERIFY(!activeConnection().inTransaction());
        QCOMPARE(cell(QStringLiteral("SELECT COUNT(*) FROM qt_ed_clientes WHERE nome IN ('Ana', 'Rui')")),
            QStringLiteral("2"));
        QStringList tables;
        ReportWizard().QelvoDatabase().ListTablesAndViews(tables);
        QVERIFY(!tables.contains(QStringLiteral("qt_ed_novo"), Qt::CaseInsensitive));
        // And the connection writes again afterwards (no read-only switch left on).
        list()->setCurrentRow(0);
        memo()->setPlainText(QStringLiteral("SELECT 2"));
        script->boxes.clear();
        click("btnSalvarSQL");
        QCOMPARE(script->texts(), QStringList { "Comando SQL salvo." });
        QCOMPARE(ReportWizard().QelvoRepoSQL()->GetSQL(wizardState().SelectedRepoSqlId),
            QStringLiteral("SELECT 2\r\n"));
    }

    // A text with parameters runs with them empty: the box says which, so
    // that an empty result is not taken for what the report will print.
    void testNamesEmptyParameters_data() { Test::addFamilyRows(); }
    void testNamesEmptyParameters()
    {
        QFETCH(QString, family);
        prepare(family);
        ReportWizard().QelvoRepoSQL()->Salvar(0, QStringLiteral("clientes"), QStringLiteral("SELECT 1"));
        Test::ScopedScript script;
        openWindow();
        memo()->setPlainText(QStringLiteral(
            "SELECT id, nome FROM qt_ed_clientes\nWHERE id = :id OR nome = :Nome OR id = :ID"));
        click("btnTestarSQL");
        QCOMPARE(script->texts(),
            QStringList {
                QStringLiteral("OK. Parâmetros executados vazios (NULL): :id, :Nome. No relatório, cada "
                               "um recebe o valor da coluna de mesmo nome da fonte de dados acima.") });
        QVERIFY(m_window->resultWindow() && m_window->resultWindow()->isVisible());
        QCOMPARE(m_window->resultWindow()->grid()->model()->rowCount(), 0);
    }

    // The window says what to do first, refuses blank text as no query, and
    // shows the rows of "Testar SQL" beside the editor, not over it.
    void guidesTheWay_data() { Test::addFamilyRows(); }
    void guidesTheWay()
    {
        QFETCH(QString, family);
        prepare(family);
        const QString blank = entry(QStringLiteral("vazia"), QStringLiteral("\r\n"));
        Test::ScopedScript script;
        openWindow();
        QVERIFY2(memo()->placeholderText().contains(QStringLiteral("Novo Reposit.")),
            qPrintable(memo()->placeholderText()));
        for (const char* button :
            { "FrameButton4", "FrameButton5", "btnGerarSQL", "btnTestarSQL", "btnSalvarSQL" })
            QVERIFY2(!Test::control<TFrameButton>(*m_window, button)->toolTip().isEmpty(), button);
        QVERIFY(Test::control<TFrameButton>(*m_window, "btnGerarSQL")
                    ->toolTip()
                    .contains(QStringLiteral("Tables & View")));
        QVERIFY(!Test::control<QLabel>(*m_window, "lblDica")->isVisible()); // no detail selected

        // An entry holding one empty line opens as that line, not as an empty text,
        // and counts as left alone: picking another entry asks nothing.
        clickEntry(0);
        QVERIFY(memo()->placeholderText().contains(QStringLiteral("Gerar SQL")));
        QCOMPARE(memo()->lines(), QStringList { QString() });
        QCOMPARE(memo()->text(), QStringLiteral("\r\n"));
        click("btnSalvarSQL");
        QCOMPARE(script->texts(), QStringList { QStringLiteral("Comando SQL salvo.") });
        QCOMPARE(ReportWizard().QelvoRepoSQL()->GetSQL(blank.toInt()), QStringLiteral("\r\n"));
        entry(QStringLiteral("zz"), QStringLiteral("SELECT 1"));
        m_window.reset();
        openWindow();
        clickEntry(0);
        clickEntry(1);
        QCOMPARE(memo()->lines(), QStringList { QStringLiteral("SELECT 1") });
        QCOMPARE(script->boxes.size(), 1);

        // The rows open beside the editor, leaving its text and the buttons above it in sight.
        memo()->setPlainText(QStringLiteral("SELECT id, nome FROM qt_ed_clientes"));
        script->boxes.clear();
        click("btnTestarSQL");
        QCOMPARE(script->texts(), QStringList { "OK" });
        QVERIFY(m_window->resultWindow() && m_window->resultWindow()->isVisible());
        const QRect editor(memo()->mapToGlobal(QPoint(0, 0)), memo()->size());
        const QRect result = m_window->resultWindow()->frameGeometry();
        QVERIFY2(!result.intersects(editor),
            qPrintable(QStringLiteral("%1,%2 %3x%4")
                           .arg(result.x())
                           .arg(result.y())
                           .arg(result.width())
                           .arg(result.height())));
        for (const char* name : { "btnGerarSQL", "btnTestarSQL", "btnSalvarSQL" }) {
            const TFrameButton* button = Test::control<TFrameButton>(*m_window, name);
            QVERIFY2(!result.intersects(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())), name);
        }
        QVERIFY(m_window->resultWindow()->screen()->availableGeometry().intersects(result));
    }

    // A detail follows its master through :name: the window says so, and the
    // SELECT generated for a detail proposes the line on a column both share.
    void detailProposesMasterLink_data() { Test::addFamilyRows(); }
    void detailProposesMasterLink()
    {
        QFETCH(QString, family);
        prepare(family);
        Test::dropTables(*m_connection, { QStringLiteral("qt_ed_itens") });
        Test::exec(*m_connection,
            QStringLiteral("CREATE TABLE qt_ed_itens (item INTEGER, id INTEGER, qtd INTEGER)"));
        const QString master = entry(QStringLiteral("clientes"),
            QStringLiteral("SELECT\r\n  c.id AS id,\r\n  c.nome\r\nFROM qt_ed_clientes c\r\n-- WHERE\r\n-- "
                           "ORDER BY\r\n"));
        Test::exec(*m_connection,
            QStringLiteral(
                "INSERT INTO qelvo_reports (id_report, relatorio, tipo, id_report_pai, id_reposql) "
                "VALUES (5, 'Clientes', '1-master', 0, %1)")
                .arg(master));
        const bool upper = family == QLatin1String("firebird");
        const QString table = upper ? QStringLiteral("QT_ED_ITENS") : QStringLiteral("qt_ed_itens");
        const auto generate = [&] {
            Test::ScopedScript script;
            script->inputs = QStringList { QStringLiteral("itens") };
            openWindow();
            click("FrameButton4");
            auto* combo = Test::control<QComboBox>(*m_window, "comboTabelas");
            combo->setCurrentIndex(combo->findText(table));
            click("btnGerarSQL");
            return memo()->lines();
        };

        wizardState().SelectedNodeType = QStringLiteral("2-detail");
        wizardState().SelectedParentId = 5;
        const QStringList lines = generate();
        auto* hint = Test::control<QLabel>(*m_window, "lblDica");
        QVERIFY(hint->isVisible());
        QVERIFY2(hint->text().contains(QStringLiteral(":campo")), qPrintable(hint->text()));
        QVERIFY(hint->toolTip().contains(QStringLiteral(":nome")));
        QVERIFY(hint->geometry().bottom() < m_window->height() - 1);
        // The whole line is seen: it is not cut at the window's edge.
        QVERIFY2(
            hint->fontMetrics().horizontalAdvance(hint->text()) <= hint->width(), qPrintable(hint->text()));
        const qsizetype from = lines.indexOf(QStringLiteral("FROM ") + table);
        QVERIFY2(from > 0, qPrintable(lines.join(u'\n')));
        QVERIFY(lines.at(from + 1).startsWith(QLatin1String("-- ")));
        QCOMPARE(lines.at(from + 2),
            QStringLiteral("--  WHERE %1.%2 = :%2")
                .arg(table, upper ? QStringLiteral("ID") : QStringLiteral("id")));
        QCOMPARE(
            lines.mid(from + 3), (QStringList { QStringLiteral("-- WHERE"), QStringLiteral("-- ORDER BY") }));
        m_window.reset();

        // A master gets the plain SELECT, and no hint.
        wizardState().SelectedNodeType = QStringLiteral("1-master");
        wizardState().SelectedParentId = 0;
        const QStringList plain = generate();
        QVERIFY(!Test::control<QLabel>(*m_window, "lblDica")->isVisible());
        QCOMPARE(plain.mid(plain.indexOf(QStringLiteral("FROM ") + table) + 1),
            (QStringList { QStringLiteral("-- WHERE"), QStringLiteral("-- ORDER BY") }));
        Test::dropTables(*m_connection, { QStringLiteral("qt_ed_itens") });
    }

    // A right or middle click highlights nothing: "Salvar SQL" writes the entry the editor holds, under its
    // own title.
    void otherButtonsPickNothing_data() { Test::addFamilyRows(); }
    void otherButtonsPickNothing()
    {
        QFETCH(QString, family);
        prepare(family);
        const QString a = entry(QStringLiteral("A"), QStringLiteral("SELECT 1"));
        const QString b = entry(QStringLiteral("B"), QStringLiteral("SELECT 2"));
        Test::ScopedScript script;
        openWindow();
        clickEntry(0);
        for (Qt::MouseButton button : { Qt::RightButton, Qt::MiddleButton }) {
            const QPoint onB = list()->visualItemRect(list()->item(1)).center();
            QTest::mouseClick(list()->viewport(), button, {}, onB);
            QTest::mouseDClick(list()->viewport(), button, {}, onB);
            QCOMPARE(list()->currentItem()->text(), QStringLiteral("A"));
            QCOMPARE(list()->selectedItems().size(), 1);
            QCOMPARE(list()->selectedItems().first()->text(), QStringLiteral("A"));
        }
        QCOMPARE(QString::number(wizardState().SelectedRepoSqlId), a);
        memo()->setPlainText(QStringLiteral("SELECT 10"));
        click("btnSalvarSQL");
        QCOMPARE(script->texts(), QStringList { "Comando SQL salvo." });
        QCOMPARE(titleAndSql(a), QStringLiteral("A|SELECT 10\r\n"));
        QCOMPARE(titleAndSql(b), QStringLiteral("B|SELECT 2"));
    }

    // Unsaved text is never dropped without "Salvar as alterações?": on picking another entry, on a new
    // entry and on closing; "Cancelar" keeps the editor, the highlight and the window as they were.
    void unsavedTextAsks_data() { Test::addFamilyRows(); }
    void unsavedTextAsks()
    {
        QFETCH(QString, family);
        prepare(family);
        const QString a = entry(QStringLiteral("A"), QStringLiteral("SELECT 1"));
        const QString b = entry(QStringLiteral("B"), QStringLiteral("SELECT 2"));
        Test::ScopedScript script;
        openWindow();
        using Choice = DialogResponder::Choice;

        // Loading and clicking around without typing asks nothing.
        clickEntry(0);
        clickEntry(1);
        clickEntry(0);
        QVERIFY(script->boxes.isEmpty());

        // Cancel: still on A with the typed text; clicking A itself keeps it too.
        memo()->setPlainText(QStringLiteral("SELECT 10"));
        script->choices = { Choice::Cancel };
        clickEntry(1);
        QCOMPARE(script->texts(), QStringList { "Salvar as alterações?" });
        QCOMPARE(script->boxes.at(0).caption, QStringLiteral("Repositório SQL"));
        QCOMPARE(list()->currentItem()->text(), QStringLiteral("A"));
        QCOMPARE(QString::number(wizardState().SelectedRepoSqlId), a);
        clickEntry(0);
        QCOMPARE(memo()->lines(), QStringList { "SELECT 10" });
        QCOMPARE(script->boxes.size(), 1);

        // No: B opens, A stays as stored. Yes: B's change is saved, then A opens.
        script->choices = { Choice::No };
        clickEntry(1);
        QCOMPARE(memo()->lines(), QStringList { "SELECT 2" });
        QCOMPARE(titleAndSql(a), QStringLiteral("A|SELECT 1"));
        memo()->setPlainText(QStringLiteral("SELECT 20"));
        script->choices = { Choice::Yes };
        clickEntry(0);
        QCOMPARE(titleAndSql(b), QStringLiteral("B|SELECT 20\r\n"));
        QCOMPARE(memo()->lines(), QStringList { "SELECT 1" });
        QCOMPARE(script->texts().mid(1),
            QStringList({ "Salvar as alterações?", "Salvar as alterações?", "Comando SQL salvo." }));

        // A new entry with text pending: Cancel asks no name.
        memo()->setPlainText(QStringLiteral("SELECT 11"));
        script->boxes.clear();
        script->choices = { Choice::Cancel };
        click("FrameButton4");
        QCOMPARE(script->texts(), QStringList { "Salvar as alterações?" });

        // Closing: Cancel keeps the window open; Yes saves and closes.
        script->boxes.clear();
        script->choices = { Choice::Cancel, Choice::Yes };
        QVERIFY(!m_window->close());
        QVERIFY(m_window->isVisible());
        QVERIFY(m_window->close());
        QVERIFY(!m_window->isVisible());
        QCOMPARE(script->texts(),
            QStringList({ "Salvar as alterações?", "Salvar as alterações?", "Comando SQL salvo." }));
        QCOMPARE(titleAndSql(a), QStringLiteral("A|SELECT 11\r\n"));
    }

    // Deleting an entry says how many data sources use it, and then "No" is the default.
    void deleteNamesItsUsers_data() { Test::addFamilyRows(); }
    void deleteNamesItsUsers()
    {
        QFETCH(QString, family);
        prepare(family);
        const QString a = entry(QStringLiteral("A"), QStringLiteral("SELECT 1"));
        const QString b = entry(QStringLiteral("B"), QStringLiteral("SELECT 2"));
        entry(QStringLiteral("C"), QStringLiteral("SELECT 3"));
        const struct
        {
            const char* name;
            const QString& entry;
        } users[] = { { "M1", a }, { "M2", a }, { "M3", b } };
        for (const auto& user : users)
            Test::exec(*m_connection,
                QStringLiteral(
                    "INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai, id_reposql) VALUES "
                    "('%1', '1-master', 0, %2)")
                    .arg(QLatin1String(user.name), user.entry));
        Test::ScopedScript script;
        openWindow();
        script->answers = { false, false, false };
        for (int row = 0; row < 3; ++row) {
            clickEntry(row);
            click("FrameButton5");
        }
        QCOMPARE(script->texts(),
            QStringList(
                { "Deseja excluir o repositório 'A'?\n\nEle é usado por 2 fontes de dados, que ficarão "
                  "sem repositório SQL.",
                    "Deseja excluir o repositório 'B'?\n\nEle é usado por 1 fonte de dados, que ficará sem "
                    "repositório SQL.",
                    "Deseja excluir o repositório 'C'?" }));
        QVERIFY(script->boxes.at(0).defaultNo);
        QVERIFY(script->boxes.at(1).defaultNo);
        QVERIFY(!script->boxes.at(2).defaultNo);
        QCOMPARE(list()->count(), 3);
    }
};

QTEST_MAIN(tst_RepositoryWindow)
#include "tst_repositorywindow.moc"
