/*
 * Runs a modal editor for the report catalogue, shown as a tree of modules, submodules, reports
 * and data sources, with buttons that create, configure, filter and delete nodes. TreeView1Change
 * copies the selected node's id, parent, type, caption and SQL id into the shared wizard state,
 * and every button acts on that state rather than on the tree. After a button changes the
 * catalogue, rebuildTree refills the tree and reselects the node the state names, so the highlight
 * and the state never drift apart. Each handler runs through guarded or runGuarded, so an error
 * shows in a box instead of reaching Qt's event loop.
 */
#include "ui/catalogue/TViewConfigRelatorios.h"

#include "ui_TViewConfigRelatorios.h"

#include "ui/app/ErrorHandling.h"
#include "ui/common/WindowLook.h"
#include "ui/tree/CatalogueIcons.h"
#include "ui/tree/TMyTreeNode.h"
#include "wizard/catalogue/QelvoRepoSQL.h"
#include "wizard/catalogue/QelvoTreeViewInterfaces.h"
#include "wizard/fields/QelvoTrataDados.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/WizardState.h"

#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidgetItemIterator>

namespace Qelvo::Ui {

TViewConfigRelatorios::TViewConfigRelatorios(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui_ViewConfigRelatorios>())
{
    // setupUi must run first, because setUpLook and connectHandlers both use the widgets it
    // creates.
    ui->setupUi(this);
    setUpLook();
    connectHandlers();
}

TViewConfigRelatorios::~TViewConfigRelatorios() = default;

void TViewConfigRelatorios::showModal()
{
    // The window lives on the stack for a single exec(). FormShow fills the tree before the dialog
    // blocks, and done() empties it on every close.
    TViewConfigRelatorios window(wizardWindowOwner());
    window.FormShow();
    window.exec();
}

QTreeWidget* TViewConfigRelatorios::TreeView1() const
{
    return ui->TreeView1;
}

void TViewConfigRelatorios::setUpLook()
{
    setUpWizardWindow(*this, 571, 599, pixelFont(QStringLiteral("Segoe UI"), 12));
    ui->TreeView1->setIconSize(QSize(16, 16));
    ui->TreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Mouse events reach the viewport, not the tree widget itself. A click on the item that is
    // already current emits no currentItemChanged, so this filter lets that click refresh the
    // state anyway.
    ui->TreeView1->viewport()->installEventFilter(this);

    const QColor standard = TFrameButton::defaultOutline();
    const QColor red(255, 106, 106);
    const QColor green(67, 182, 133);
    const QStyle* look = style();
    // A creating button shows the picture of the kind it adds, as the tree does.
    const auto kindIcon = [](CatalogueKind kind) { return catalogueIcon(catalogueKindRow(kind).imageIndex); };
    setUpFrameButtons({
        { ui->btnConfigSQL, tr("Repositório SQL"), look->standardIcon(QStyle::SP_DriveHDIcon), standard },
        { ui->btnNovoModulo, tr("Novo Módulo"), kindIcon(CatalogueKind::Modulo), standard },
        { ui->btnNovoSubModulo, tr("Novo Sub-módulo"), kindIcon(CatalogueKind::SubModulo), red },
        { ui->btnNovoRelatorio, tr("Novo Relatório"), kindIcon(CatalogueKind::Relatorio), green },
        { ui->btnMaster, tr("Nova Fonte de Dados"), kindIcon(CatalogueKind::Master), standard },
        { ui->btnDetail, tr("Nova Fonte Detail"), kindIcon(CatalogueKind::Detail), red },
        { ui->btnSubDetail, tr("Nova Fonte Subdetail"), kindIcon(CatalogueKind::SubDetail), green },
        { ui->btnConfigFields, tr("Configurar Fields"), look->standardIcon(QStyle::SP_FileDialogInfoView),
            red },
        { ui->btnFiltrosPreview, tr("Filtros / Preview"),
            look->standardIcon(QStyle::SP_FileDialogContentsView), green },
        { ui->btnExcluirItem, tr("Excluir"), look->standardIcon(QStyle::SP_TrashIcon), red },
    });
    // What each button does and what it needs selected: the order module,
    // submodule, report, data source is read here, not learned from refusals.
    const std::pair<TFrameButton*, QString> tips[] = {
        { ui->btnConfigSQL,
            tr("Abre o repositório de comandos SQL: crie, gere e teste os SELECT que as fontes de dados "
               "usam.") },
        { ui->btnNovoModulo, tr("Cria um módulo na raiz do catálogo. Não precisa de seleção.") },
        { ui->btnNovoSubModulo, tr("Cria um sub-módulo dentro do módulo selecionado. Selecione um módulo.") },
        { ui->btnNovoRelatorio,
            tr("Cria um relatório dentro do sub-módulo selecionado. Selecione um sub-módulo.") },
        { ui->btnMaster,
            tr("Cria a fonte de dados principal (master) do relatório selecionado. Selecione um "
               "relatório.") },
        { ui->btnDetail,
            tr("Cria uma fonte detail do master selecionado: o SQL dela filtra por um campo do master "
               "escrito como :nome. Selecione um master.") },
        { ui->btnSubDetail,
            tr("Cria uma fonte subdetail do detail selecionado: o SQL dela filtra por um campo do "
               "detail escrito como :nome. Selecione um detail.") },
        { ui->btnConfigFields,
            tr("Liga a fonte de dados a um comando do repositório e escolhe os campos do relatório. "
               "Selecione uma fonte de dados (master, detail ou subdetail).") },
        { ui->btnFiltrosPreview,
            tr("Abre os filtros do relatório para visualizar ou exportar em PDF. Selecione um relatório "
               "ou uma das suas fontes de dados.") },
        { ui->btnExcluirItem,
            tr("Exclui o item selecionado. Selecione um item sem sub-itens (exclua antes os de dentro).") },
    };
    // The tips only describe what each button needs; enableButtons is what actually enforces it.
    for (const auto& [button, tip] : tips)
        button->setToolTip(tip);
}

// A creating button is enabled when CatalogueEditing::canCreate accepts the selected type. Delete
// needs a stored id, a node and no children. For example, a module with id 5 and two submodules
// keeps Excluir disabled until both submodules are gone.
void TViewConfigRelatorios::enableButtons(QTreeWidgetItem* node)
{
    const WizardState& state = wizardState();
    const QString& tipo = state.SelectedNodeType;
    using namespace CatalogueEditing;
    ui->btnNovoModulo->setEnabled(canCreate(CatalogueRowKind::Modulo, tipo));
    ui->btnNovoSubModulo->setEnabled(canCreate(CatalogueRowKind::SubModulo, tipo));
    ui->btnNovoRelatorio->setEnabled(canCreate(CatalogueRowKind::Relatorio, tipo));
    ui->btnMaster->setEnabled(canCreate(CatalogueRowKind::Master, tipo));
    ui->btnDetail->setEnabled(canCreate(CatalogueRowKind::Detail, tipo));
    ui->btnSubDetail->setEnabled(canCreate(CatalogueRowKind::SubDetail, tipo));
    ui->btnConfigFields->setEnabled(isDataSourceTipo(tipo));
    ui->btnFiltrosPreview->setEnabled(
        catalogueKindOf(tipo) == CatalogueKind::Relatorio || isDataSourceTipo(tipo));
    ui->btnExcluirItem->setEnabled(state.SelectedNodeId != 0 && node && node->childCount() == 0);
}

void TViewConfigRelatorios::connectHandlers()
{
    // The previous item that the signal carries is ignored; only the new current item matters.
    connect(ui->TreeView1, &QTreeWidget::currentItemChanged, this,
        guarded([this](QTreeWidgetItem* current, QTreeWidgetItem*) { TreeView1Change(current); }));
    const std::pair<TFrameButton*, void (TViewConfigRelatorios::*)()> handlers[] = {
        { ui->btnConfigSQL, &TViewConfigRelatorios::btnConfigSQLClick },
        { ui->btnNovoModulo, &TViewConfigRelatorios::btnNovoModuloClick },
        { ui->btnNovoSubModulo, &TViewConfigRelatorios::btnNovoSubModuloClick },
        { ui->btnNovoRelatorio, &TViewConfigRelatorios::btnNovoRelatorioClick },
        { ui->btnMaster, &TViewConfigRelatorios::btnMasterClick },
        { ui->btnDetail, &TViewConfigRelatorios::btnDetailClick },
        { ui->btnSubDetail, &TViewConfigRelatorios::btnSubDetailClick },
        { ui->btnConfigFields, &TViewConfigRelatorios::btnConfigFieldsClick },
        { ui->btnFiltrosPreview, &TViewConfigRelatorios::btnFiltrosPreviewClick },
        { ui->btnExcluirItem, &TViewConfigRelatorios::btnExcluirItemClick },
    };
    // The init-capture copies the member pointer into each lambda, so every button keeps its own
    // handler after the loop's bindings end.
    for (const auto& [button, handler] : handlers)
        connect(
            button, &TFrameButton::clicked, this, guarded([this, handler = handler] { (this->*handler)(); }));
}

bool TViewConfigRelatorios::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release on the viewport triggers the refresh. The event is then passed on
    // to the base class as usual, so the tree still handles the click.
    if (watched == ui->TreeView1->viewport() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        runGuarded([this] { TreeView1Click(); });
    return QDialog::eventFilter(watched, event);
}

void TViewConfigRelatorios::rebuildTree()
{
    // Emptying the tree is no change of selection: the state keeps describing
    // the node selected last (a creating button puts its new row there, a
    // delete clears it).
    {
        // Execute empties and refills the tree. Without the blocker, currentItemChanged would call
        // TreeView1Change for intermediate items and overwrite SelectedNodeId before showStateNode
        // reads it.
        const QSignalBlocker blocker(ui->TreeView1);
        ReportWizard().QelvoTreeView()->MontaTreeView()->SetTreeView(ui->TreeView1).Execute();
    }
    showStateNode();
}

void TViewConfigRelatorios::showStateNode()
{
    // The highlighted node and the one the buttons act on are always the
    // same: select and show the node the state names. Selecting it reads its
    // values afresh, as stored now; a node that is gone leaves nothing selected.
    const qint32 id = wizardState().SelectedNodeId;
    QTreeWidgetItem* node = nullptr;
    // An id of 0 means nothing is selected, so the search is skipped. Otherwise it stops at the
    // first node whose ID matches.
    for (QTreeWidgetItemIterator it(ui->TreeView1); id != 0 && *it && !node; ++it) {
        if (TMyTreeNode::fieldsOf(*it).ID == id)
            node = *it;
    }
    if (!node) {
        // With a null node, enableButtons keeps Excluir disabled.
        TreeView1Change(nullptr);
        return;
    }
    // Now that signals are no longer blocked, setCurrentItem may itself call TreeView1Change. The
    // explicit call below makes sure the values are read even when no signal fires.
    ui->TreeView1->setCurrentItem(node);
    ui->TreeView1->scrollToItem(node);
    TreeView1Change(node);
}

void TViewConfigRelatorios::FormShow()
{
    // The logo is loaded again each time the window is shown.
    ReportWizard().LoadLogo(ui->Image1);
    rebuildTree();
}

void TViewConfigRelatorios::FormClose()
{
    // Emptying the tree is no change of selection: the wizard state keeps
    // describing the node selected last.
    const QSignalBlocker blocker(ui->TreeView1);
    ui->TreeView1->clear();
}

void TViewConfigRelatorios::done(int result)
{
    // Every way of closing the dialog (accept, reject, Escape, the close button) ends in done(),
    // so the tree is always emptied with its signals blocked.
    FormClose();
    QDialog::done(result);
}

void TViewConfigRelatorios::TreeView1Change(QTreeWidgetItem* node)
{
    // Each value from a fresh tree helper, in this order.
    auto tree = [] { return ReportWizard().QelvoTreeView()->MontaTreeView(); };
    WizardState& state = wizardState();
    // Each Get* reads the value from the given node. A null node is passed on to the helper as it
    // is.
    state.SelectedNodeId = tree()->GetId(node);
    state.SelectedParentId = tree()->GetIdPai(node);
    state.SelectedNodeType = tree()->GetTipo(node);
    state.SelectedNodeCaption = tree()->GetCaption(node);
    state.SelectedRepoSqlId = tree()->GetIdRepoSQL(node);
    // The buttons are refreshed from the state just written.
    enableButtons(node);
}

void TViewConfigRelatorios::TreeView1Click()
{
    // currentItem() may be null when nothing is selected; TreeView1Change takes null as well.
    TreeView1Change(ui->TreeView1->currentItem());
}

void TViewConfigRelatorios::btnConfigSQLClick()
{
    ReportWizard().QelvoRepoSQL()->ShowView();
    // The tree is rebuilt after the repository window closes, so it shows the catalogue as that
    // window left it.
    rebuildTree();
}

void TViewConfigRelatorios::novoItem(CatalogueRowKind kind)
{
    // The tree is rebuilt only when the row was created. That new row is already in the state, so
    // rebuildTree selects it.
    if (CatalogueEditing::novoItem(kind))
        rebuildTree();
}

void TViewConfigRelatorios::btnNovoModuloClick()
{
    novoItem(CatalogueRowKind::Modulo);
}

void TViewConfigRelatorios::btnNovoSubModuloClick()
{
    novoItem(CatalogueRowKind::SubModulo);
}

void TViewConfigRelatorios::btnNovoRelatorioClick()
{
    novoItem(CatalogueRowKind::Relatorio);
}

void TViewConfigRelatorios::btnMasterClick()
{
    novoItem(CatalogueRowKind::Master);
}

void TViewConfigRelatorios::btnDetailClick()
{
    novoItem(CatalogueRowKind::Detail);
}

void TViewConfigRelatorios::btnSubDetailClick()
{
    novoItem(CatalogueRowKind::SubDetail);
}

void TViewConfigRelatorios::btnConfigFieldsClick()
{
    // The fields window opens only once the guard has checked that a data source is selected.
    if (CatalogueEditing::dataSourceSelected())
        ReportWizard().QelvoTrataDados()->ConfigFields();
}

void TViewConfigRelatorios::btnFiltrosPreviewClick()
{
    if (!CatalogueEditing::reportSelected())
        return;
    auto treeView = ReportWizard().QelvoTreeView();
    // The helper is pointed at this tree first, so GetChildListID reads its nodes from it.
    treeView->SetTreeView(ui->TreeView1);
    wizardState().ReportIdList = treeView->GetChildListID();
    // No report node found (the user was told): there is nothing to filter.
    if (!ui->TreeView1->currentItem())
        return;
    ReportWizard().QelvoTrataDados()->ConfigFiltros();
}

void TViewConfigRelatorios::btnExcluirItemClick()
{
    // After a delete, the state no longer names a node that exists, so the rebuilt tree has
    // nothing selected and the buttons match that.
    if (CatalogueEditing::excluirItem())
        rebuildTree();
}

} // namespace Qelvo::Ui

#include "moc_TViewConfigRelatorios.cpp"
