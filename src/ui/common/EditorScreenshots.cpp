/*
 * Opens a SQLite file in the working directory, creating it if missing, fills it with the demo
 * data and points the wizard state at it. Each window then lives in its own block, so it is shown,
 * handed to save and destroyed before the next one opens. The first Master node of the catalogue
 * tree supplies the repository entry and the node that the later windows start from. The guard is
 * declared after the connection, so it resets the state before the connection is destroyed, on
 * return or on a throw.
 */
#include "ui/common/EditorScreenshots.h"

#include "db/Connection.h"
#include "layout/CatalogueKind.h"
#include "ui/catalogue/TViewConfigRelatorios.h"
#include "ui/fields/TViewConfigFields.h"
#include "ui/reposql/TViewRepoSQL.h"
#include "ui/tree/TMyTreeNode.h"
#include "wizard/catalogue/DemoDatabase.h"
#include "wizard/catalogue/QelvoRepoSQL.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/WizardState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QTableView>
#include <QTreeWidget>

namespace Qelvo::Ui {

namespace {
/** Puts the wizard state back however the pictures end: it must not point at the local connection. */
struct StateGuard
{
    ~StateGuard() { wizardState().reset(); }
};

// Walks every item in depth-first tree order and returns the first whose node Tipo matches, or
// nullptr when none does.
QTreeWidgetItem* firstOfType(QTreeWidget* tree, const QString& tipo)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (TMyTreeNode::fieldsOf(*it).Tipo == tipo)
            return *it;
    }
    return nullptr;
}
} // namespace

void editorWindowPictures(const std::function<void(QWidget&, const QString&)>& save)
{
    Connection connection;
    connection.setProviderName(QStringLiteral("SQLite"));
    connection.setDatabase(QDir::current().filePath(QStringLiteral("qelvo_editors_tour.db")));
    connection.setCreateIfMissing(true);
    connection.open();
    buildDemoDatabase(connection);
    QDir().mkpath(QStringLiteral("temp"));
    const StateGuard guard;
    // Cleared before the connection is set, so no selection from an earlier use of the state
    // carries into the tour.
    wizardState().reset();
    wizardState().useConnection(&connection);

    // Stays default-constructed when the tree has no Master node, and the later blocks then use
    // its default ID and ID_RepoSQL.
    TMyTreeNodeFields master;
    {
        TViewConfigRelatorios editor;
        editor.FormShow();
        QTreeWidgetItem* node = firstOfType(editor.TreeView1(), tipoOf(CatalogueKind::Master));
        if (node) {
            editor.TreeView1()->setCurrentItem(node);
            master = TMyTreeNode::fieldsOf(node);
        }
        save(editor, QStringLiteral("TViewConfigRelatorios"));
        editor.close();
    }
    {
        TViewRepoSQL repository(ReportWizard().QelvoRepoSQL());
        repository.fillEntryList();
        repository.FormShow();
        auto* list = repository.findChild<QListWidget*>(QStringLiteral("ListBox1"));
        const QList<QListWidgetItem*> linked
            = list->findItems(QStringLiteral("*"), Qt::MatchWildcard); // every entry, in list order
        // There is no break, so when several entries carry the id, the last one in list order ends
        // up current.
        for (QListWidgetItem* item : linked) {
            if (item->data(Qt::UserRole).toInt() == master.ID_RepoSQL)
                list->setCurrentItem(item);
        }
        // The click handler is called directly because setting the current item does not run it.
        repository.ListBox1Click();
        auto* tables = repository.findChild<QComboBox*>(QStringLiteral("comboTabelas"));
        tables->setCurrentIndex(tables->findText(QStringLiteral("clientes")));
        save(repository, QStringLiteral("TViewRepoSQL"));
        repository.close();
    }
    {
        wizardState().SelectedNodeId = master.ID;
        wizardState().SelectedRepoSqlId = master.ID_RepoSQL;
        TViewConfigFields fields;
        fields.FormShow();
        auto* shown = fields.findChild<QTableView*>(QStringLiteral("gridFieldsSelecionados"));
        // The title cell of the second shown field is selected only when the grid has at least two
        // rows.
        if (shown->model()->rowCount() > 1)
            shown->setCurrentIndex(shown->model()->index(1, 1));
        save(fields, QStringLiteral("TViewConfigFields"));
        // "Gráfico dos totais" asked of a report that totals nothing: said right above the box.
        fields.chkGraficoTotais->setChecked(true);
        save(fields, QStringLiteral("TViewConfigFields-grafico"));
        // Each toggle runs the window's handler, which stores the option for the report, so the
        // box is turned off again once the picture is taken.
        fields.chkGraficoTotais->setChecked(false);
        fields.close();
    }
}

} // namespace Qelvo::Ui
