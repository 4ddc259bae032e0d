/*
 * The catalogue editor's buttons, kept apart from any widget: catalogueRowRule turns a kind into
 * what its button needs selected, the name prompt and the tipo it inserts, and canCreate and
 * novoItem both go by that rule. novoItem and excluirItem read the selection from the wizard
 * state, ask the user through the dialog seam and the components' message boxes, write inside one
 * transaction on the active connection, and then rewrite or clear that selection. The checks at
 * the end only tell whether the selection fits an action, and tell the user when it does not.
 */
#include "wizard/catalogue/CatalogueEditing.h"

#include "core/Errors.h"
#include "db/DataSet.h"
#include "db/SqlLiteral.h"
#include "db/Transaction.h"
#include "wizard/catalogue/CatalogueSchema.h"
#include "wizard/gateway/QelvoDatabase.h"
#include "wizard/state/DialogSeam.h"
#include "wizard/state/QelvoComponents.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/WizardState.h"

#include <QCoreApplication>

namespace Qelvo {

namespace {
// The translation context is the same string the QT_TRANSLATE_NOOP marks below use, so tr finds
// the texts marked in the table.
struct CatalogueEditingTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::CatalogueEditing)
};

// Zeroes all five selection fields together, so no stale caption, tipo or repository id outlives
// the deleted row.
void clearSelection(WizardState& state)
{
    state.SelectedNodeId = 0;
    state.SelectedParentId = 0;
    state.SelectedNodeType.clear();
    state.SelectedNodeCaption.clear();
    state.SelectedRepoSqlId = 0;
}
} // namespace

CatalogueRowRule catalogueRowRule(CatalogueRowKind kind)
{
    // The messages are translated on each call, in the language of the moment;
    // what the button needs selected and what it inserts come from the kind's table.
    struct Messages
    {
        const char* refusal;
        const char* inputCaption;
    };
    // One row per kind, read by the kind's numeric value: the rows must keep the order of the
    // kind's enumerators, six of them. The first has no refusal, since its button needs no
    // selection.
    static constexpr Messages messages[] = {
        { nullptr, QT_TRANSLATE_NOOP("Qelvo::CatalogueEditing", "Novo Módulo") },
        { QT_TRANSLATE_NOOP("Qelvo::CatalogueEditing", "Selecione um módulo."),
            QT_TRANSLATE_NOOP("Qelvo::CatalogueEditing", "Novo Sub-Módulo") },
        { QT_TRANSLATE_NOOP("Qelvo::CatalogueEditing", "Selecione um sub-módulo."),
            QT_TRANSLATE_NOOP("Qelvo::CatalogueEditing", "Novo Relatório") },
        { QT_TRANSLATE_NOOP("Qelvo::CatalogueEditing", "Selecione um relatório."),
            QT_TRANSLATE_NOOP("Qelvo::CatalogueEditing", "Nova fonte de Dados") },
        { QT_TRANSLATE_NOOP("Qelvo::CatalogueEditing", "Selecione um master."),
            QT_TRANSLATE_NOOP("Qelvo::CatalogueEditing", "Nova fonte detalhe") },
        { QT_TRANSLATE_NOOP("Qelvo::CatalogueEditing", "Selecione um detail."),
            QT_TRANSLATE_NOOP("Qelvo::CatalogueEditing", "Nova fonte detalhe") },
    };
    // For example, the second row gives the refusal "Selecione um módulo." and the caption "Novo
    // Sub-Módulo".
    const Messages& text = messages[size_t(kind)];
    const QString tipo = tipoOf(kind);
    // A null refusal becomes an empty QString rather than being passed to tr.
    return { parentKindOf(tipo), text.refusal ? CatalogueEditingTexts::tr(text.refusal) : QString(),
        CatalogueEditingTexts::tr(text.inputCaption), tipo };
}

namespace CatalogueEditing {

bool canCreate(CatalogueRowKind kind, const QString& selectedTipo)
{
    const CatalogueRowRule rule = catalogueRowRule(kind);
    // An empty required tipo, as the first row's rule has, accepts any selection, including none.
    return rule.requiredTipo.isEmpty() || selectedTipo == rule.requiredTipo;
}

bool novoItem(CatalogueRowKind kind)
{
    const CatalogueRowRule rule = catalogueRowRule(kind);
    const WizardState& state = wizardState();
    // The same test as canCreate, but this one tells the user why the button did nothing.
    if (!rule.requiredTipo.isEmpty() && state.SelectedNodeType != rule.requiredTipo) {
        ReportWizard().QelvoComponents()->Mensagem(rule.refusal);
        return false;
    }
    QString name;
    if (!dialogResponder().input(rule.inputCaption, CatalogueEditingTexts::tr("Digite descrição"), name))
        return false;
    const TServerKind server = state.ServerKind;
    // Only the first kind is inserted at the root (parent 0); every other kind hangs under the
    // selected node.
    const qint32 parent = kind == CatalogueRowKind::Modulo ? 0 : state.SelectedNodeId;
    const QString statement = kind == CatalogueRowKind::Modulo
        ? QStringLiteral("INSERT INTO qelvo_reports(relatorio, tipo, id_report_pai) VALUES (%1, %2, 0)")
              .arg(quotedLiteral(name, server), quotedLiteral(rule.tipo, server))
        : QStringLiteral("INSERT INTO qelvo_reports(relatorio, tipo, id_report_pai) VALUES (%1, %2, %3)")
              .arg(quotedLiteral(name, server), quotedLiteral(rule.tipo, server), QString::number(parent));
    // The new row becomes the selection, so the tree shows it selected after
    // its rebuild and the next button acts on what the user sees. Its key is
    // the newest of its parent's rows of its kind: the database made it just now.
    Transaction transaction(activeConnection());
    IQelvoDatabase& database = ReportWizard().QelvoDatabase();
    database.ExecSQL(statement);
    // Read inside the same transaction as the insert, so the row just written counts toward the
    // MAX.
    const std::unique_ptr<DataSet> created = database.CreateQuery(
        QStringLiteral("SELECT MAX(id_report) FROM qelvo_reports WHERE id_report_pai = %1 AND tipo = %2")
            .arg(QString::number(parent), quotedLiteral(rule.tipo, server)),
        false, true);
    created->first();
    // This value becomes the new selection's id.
    const qint32 id = created->field(0).asInteger();
    transaction.commit();
    // Taken again as a writable reference; the state above was read through a const one.
    WizardState& selection = wizardState();
    selection.SelectedNodeId = id;
    selection.SelectedParentId = parent;
    selection.SelectedNodeType = rule.tipo;
    selection.SelectedNodeCaption = name;
    selection.SelectedRepoSqlId = 0;
    return true;
}

// With id 0 this counts the roots, the rows whose parent is 0.
qint32 countChildren(qint32 id)
{
    const std::unique_ptr<DataSet> query = ReportWizard().QelvoDatabase().CreateQuery(
        QStringLiteral("SELECT COUNT(*) FROM qelvo_reports WHERE id_report_pai = ") + QString::number(id),
        false, true);
    query->first();
    return query->field(0).asInteger();
}

bool excluirItem()
{
    WizardState& state = wizardState();
    const qint32 id = state.SelectedNodeId;
    if (id == 0) {
        ReportWizard().QelvoComponents()->Mensagem(CatalogueEditingTexts::tr("Selecione um item."));
        return false;
    }
    // Any child blocks the delete; sub-items are never deleted along with their parent.
    if (countChildren(id) >= 1) {
        ReportWizard().QelvoComponents()->Mensagem(
            CatalogueEditingTexts::tr("Existem sub-itens ligados ao item selecionado."));
        return false;
    }
    // The final false is passed with the question (presumably the default answer) and the selected
    // caption is shown in it.
    if (!ReportWizard().QelvoComponents()->Pergunta(CatalogueEditingTexts::tr("Excluir"),
            CatalogueEditingTexts::tr("Deseja excluir %1?").arg(state.SelectedNodeCaption), false))
        return false;
    // All or nothing: a row must not lose what hangs on it and stay. A
    // report's saved filters and options go with it, rather than stay behind
    // for no report (catalogues made before those tables have none).
    Transaction transaction(activeConnection());
    IQelvoDatabase& database = ReportWizard().QelvoDatabase();
    const QString row = QString::number(id);
    // The rows that depend on the node go first and the node's own row goes last, all under one
    // commit.
    database.ExecSQL(QStringLiteral("DELETE FROM qelvo_fields WHERE id_report = ") + row);
    // The table of filter sets or options may be absent, so each is looked up before its delete
    // runs.
    if (hasFilterSetTable(activeConnection()))
        database.ExecSQL(QStringLiteral("DELETE FROM qelvo_filter_sets WHERE id_report = ") + row);
    if (hasReportOptionsTable(activeConnection()))
        database.ExecSQL(QStringLiteral("DELETE FROM qelvo_report_options WHERE id_report = ") + row);
    database.ExecSQL(QStringLiteral("DELETE FROM qelvo_reports WHERE id_report = ") + row);
    transaction.commit();
    // The selection is cleared only after the commit; a failed delete leaves it as it was.
    clearSelection(state);
    return true;
}

bool dataSourceSelected()
{
    if (isDataSourceTipo(wizardState().SelectedNodeType))
        return true;
    ReportWizard().QelvoComponents()->Mensagem(CatalogueEditingTexts::tr("Selecione uma fonte de dados."));
    return false;
}

bool reportSelected()
{
    const QString& tipo = wizardState().SelectedNodeType;
    // A data source also counts as a report selection, not only a node of the Relatorio kind.
    if (catalogueKindOf(tipo) == CatalogueKind::Relatorio || isDataSourceTipo(tipo))
        return true;
    ReportWizard().QelvoComponents()->Mensagem(CatalogueEditingTexts::tr("Selecione um relatório."));
    return false;
}

} // namespace CatalogueEditing

} // namespace Qelvo
