// The catalogue tree in a tree widget, on every database family: nodes and
// their data, pictures, the report's data-source ids and the facade's hooks.
#include "core/Errors.h"
#include "core/Language.h"
#include "support/RecordingResponder.h"
#include "support/TestDatabases.h"
#include "support/WizardTesting.h"
#include "ui/WizardUi.h"
#include "ui/tree/MontaTreeView.h"
#include "ui/tree/TMyTreeNode.h"
#include "wizard/catalogue/QelvoTreeViewInterfaces.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/WindowHooks.h"
#include "wizard/state/WizardState.h"

#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>
#include <optional>

using namespace Qelvo;

namespace {
// Builds the INSERT by string formatting, so name and tipo must hold no single quote. repo goes in
// as SQL text, which is why its default is the literal NULL.
void addRow(Connection& c, int id, const QString& name, const QString& tipo, int parent,
    const QString& repo = QStringLiteral("NULL"))
{
    Test::exec(c,
        QStringLiteral("INSERT INTO qelvo_reports (id_report, relatorio, tipo, id_report_pai, id_reposql) "
                       "VALUES (%1, '%2', '%3', %4, %5)")
            .arg(QString::number(id), name, tipo, QString::number(parent), repo));
}

// Walks every item in pre-order and returns the first one whose node fields carry the catalogue
// id, or nullptr when none does.
QTreeWidgetItem* itemWithId(QTreeWidget& tree, qint32 id)
{
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        if (TMyTreeNode::fieldsOf(*it).ID == id)
            return *it;
    }
    return nullptr;
}

// Captions of the item's direct children in display order, so the tests can check how the builder
// sorts them.
QStringList childTexts(QTreeWidgetItem* item)
{
    QStringList texts;
    for (int i = 0; i < item->childCount(); ++i)
        texts << item->child(i)->text(0);
    return texts;
}
} // namespace

class tst_CatalogueTree : public QObject
{
    Q_OBJECT

    std::unique_ptr<Connection> m_connection;
    // Held in an optional so that init() can build a fresh scope for each test and cleanup() can
    // destroy it before the next one.
    std::optional<Test::WizardScope> m_scope;

private Q_SLOTS:
    void initTestCase() { Ui::installWizardUi(); }
    void init() { m_scope.emplace(); }
    void cleanup()
    {
        // The scope goes before the connection, so the wizard state is reset while the connection
        // it was given still exists.
        m_scope.reset();
        m_connection.reset();
    }

    // One data row per database family, so tree() runs once for each.
    void tree_data() { Test::addFamilyRows(); }
    void tree()
    {
        QFETCH(QString, family);
        m_connection = Test::openWizardCatalogue(family);

        QTreeWidget widget;
        auto tree = ReportWizard().QelvoTreeView();
        tree->SetTreeView(&widget);
        // First build, on the empty catalogue: only the fixed root node appears.
        tree->MontaTreeView()->SetTreeView(&widget).Execute();
        QCOMPARE(widget.topLevelItemCount(), 1);
        QCOMPARE(widget.topLevelItem(0)->text(0), QStringLiteral("Relatórios"));
        QCOMPARE(widget.topLevelItem(0)->childCount(), 0);

        Connection& c = *m_connection;
        addRow(c, 1, QStringLiteral("Vendas"), QStringLiteral("modulo"), 0);
        addRow(c, 2, QStringLiteral("Mensal"), QStringLiteral("submodulo"), 1);
        addRow(c, 3, QStringLiteral("R"), QStringLiteral("relatorio"), 2);
        // Rows are inserted out of id order, and report B carries repository 5. This checks that
        // children are sorted by caption and that the repository id is read.
        addRow(c, 13, QStringLiteral("B"), QStringLiteral("1-master"), 3, QStringLiteral("5"));
        addRow(c, 12, QStringLiteral("A"), QStringLiteral("1-master"), 3);
        addRow(c, 15, QStringLiteral("A itens"), QStringLiteral("2-detail"), 12);
        addRow(c, 20, QStringLiteral("A itens lote"), QStringLiteral("3-subdetail"), 15);
        addRow(c, 4, QStringLiteral("Vazio"), QStringLiteral("relatorio"), 2);
        // A module captioned like the root, so the getters must tell the root from a catalogue row
        // by id, not by text.
        addRow(c, 5, QStringLiteral("Relatórios"), QStringLiteral("modulo"), 0);
        // tipo grafico placed under the root. The images list expects it drawn with picture 0, the
        // same as the root.
        addRow(c, 6, QStringLiteral("Outro"), QStringLiteral("grafico"), 0);
        auto builder = tree->MontaTreeView();
        builder->SetTreeView(&widget).Execute();

        QTreeWidgetItem* root = widget.topLevelItem(0);
        QCOMPARE(widget.topLevelItemCount(), 1);
        QCOMPARE(root->type(), TMyTreeNode::Type);
        QCOMPARE(static_cast<TMyTreeNode*>(root)->imageIndex(), 0);
        // The root's children are sorted by caption, whatever their insertion order.
        QCOMPARE(childTexts(root), QStringList({ "Outro", "Relatórios", "Vendas" }));
        QCOMPARE(childTexts(itemWithId(widget, 3)), QStringList({ "A", "B" }));
        for (QTreeWidgetItemIterator it(&widget); *it; ++it) {
            QVERIFY((*it)->type() == TMyTreeNode::Type);
            QVERIFY2((*it)->childCount() == 0 || (*it)->isExpanded(), qPrintable((*it)->text(0)));
        }
        // Expected picture per tipo: modulo 1, submodulo 2, relatorio 3, 1-master 4, 2-detail 5,
        // 3-subdetail 6, grafico 0.
        const QList<std::pair<int, int>> images { { 1, 1 }, { 2, 2 }, { 3, 3 }, { 12, 4 }, { 15, 5 },
            { 20, 6 }, { 6, 0 } };
        for (const auto& [id, image] : images)
            QCOMPARE(static_cast<TMyTreeNode*>(itemWithId(widget, id))->imageIndex(), image);

        // The getters read the node given; a fresh builder needs no tree.
        auto getters = TMontaTreeView::New();
        QTreeWidgetItem* detail = itemWithId(widget, 15);
        QCOMPARE(getters->GetId(detail), 15);
        QCOMPARE(getters->GetIdPai(detail), 12);
        QCOMPARE(getters->GetTipo(detail), QStringLiteral("2-detail"));
        QCOMPARE(getters->GetCaption(detail), QStringLiteral("A itens"));
        // The NULL repository of row 12 reads as 0, and row 13 gives its 5.
        QCOMPARE(getters->GetIdRepoSQL(itemWithId(widget, 12)), 0);
        QCOMPARE(getters->GetIdRepoSQL(itemWithId(widget, 13)), 5);
        // The root, the module named like it and a null item all give id 0.
        QCOMPARE(getters->GetId(root), 0);
        QCOMPARE(getters->GetId(itemWithId(widget, 5)), 0); // a module named like the root
        QCOMPARE(getters->GetId(nullptr), 0);
        QCOMPARE(getters->GetTipo(nullptr), QString());

        // From the report or any of its data sources: the same list, the report selected.
        for (const qint32 selected : { 3, 12, 13, 15, 20 }) {
            QTreeWidgetItem* item = itemWithId(widget, selected);
            widget.setCurrentItem(item);
            // Master A comes first, followed by its detail and subdetail depth-first, then master
            // B. Masters are in caption order.
            QCOMPARE(ReportWizard().QelvoTreeView()->SetTreeView(&widget).GetChildListID(),
                QStringLiteral("12,15,20,13"));
            QCOMPARE(widget.currentItem(), itemWithId(widget, 3));
            QCOMPARE(wizardState().SelectedReportTitle, item->text(0));
        }
        widget.setCurrentItem(itemWithId(widget, 4));
        // A report with no data sources yields an empty list.
        QCOMPARE(tree->GetChildListID(), QString());

        // Without a selection the user is told and the list is empty.
        widget.setCurrentItem(nullptr);
        Test::ScopedRecorder recorder;
        QCOMPARE(tree->GetChildListID(), QString());
        QCOMPARE(recorder->shown,
            QStringList({ QStringLiteral("Qelvo Report Wizard Demo|Selecione um relatório.") }));

        // A failing read leaves the tree as it was.
        const int before = widget.topLevelItem(0)->childCount();
        // Dropping the table makes the next Execute fail while reading. The tree must keep the
        // children it had.
        Test::dropTables(c, { QStringLiteral("qelvo_reports") });
        QVERIFY_THROWS_EXCEPTION(DatabaseError, builder->Execute());
        QCOMPARE(widget.topLevelItem(0)->childCount(), before);
    }

    void logo()
    {
        // The logo file is named relative to the current directory, so the test first moves to a
        // scratch one.
        Test::enterScratchDir();
        QFile::remove(QStringLiteral("qelvorptwzrd.png"));
        QLabel label;
        ReportWizard().LoadLogo(&label).LoadLogo(&label); // the facade chains
        QVERIFY(!label.pixmap().isNull()); // built-in picture when the file is missing
        const QImage portuguese = label.pixmap().toImage();
        // English has its own built-in picture (the tagline), of the same size.
        installLanguage(InterfaceLanguage::English);
        ReportWizard().LoadLogo(&label);
        // Portuguese is restored right after each English load, before any comparison, so a
        // failing check cannot leave the language switched for later tests.
        installLanguage(InterfaceLanguage::Portuguese);
        QCOMPARE(label.pixmap().size(), portuguese.size());
        QVERIFY(label.pixmap().toImage() != portuguese);

        QPixmap file(3, 2);
        file.fill(Qt::red);
        QVERIFY(file.save(QStringLiteral("qelvorptwzrd.png")));
        installLanguage(InterfaceLanguage::English); // the user's own picture, whatever the language
        ReportWizard().LoadLogo(&label);
        installLanguage(InterfaceLanguage::Portuguese);
        QCOMPARE(label.pixmap().size(), QSize(3, 2));

        // The file is written again and loaded in Portuguese, to show that a file on disk is used
        // in either language.
        file = QPixmap(3, 2);
        file.fill(Qt::red);
        QVERIFY(file.save(QStringLiteral("qelvorptwzrd.png")));
        ReportWizard().LoadLogo(&label);
        QCOMPARE(label.pixmap().size(), QSize(3, 2));
        QFile::remove(QStringLiteral("qelvorptwzrd.png"));
    }
};

QTEST_MAIN(tst_CatalogueTree)
#include "tst_cataloguetree.moc"
