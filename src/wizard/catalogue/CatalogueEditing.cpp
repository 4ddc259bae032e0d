#include "wizard/catalogue/CatalogueEditing.h"

#include "core/Errors.h"
#include "db/DataSet.h"
#include "db/SqlLiteral.h"
#include "db/Transaction.h"
#include "wizard/gateway/QelvoDatabase.h"
#include "wizard/state/DialogSeam.h"
#include "wizard/state/QelvoComponents.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/WizardState.h"

#include <array>

namespace Qelvo {

namespace {
bool isDataSourceTipo(const QString& tipo)
{
    return tipo == QLatin1String("1-master") || tipo == QLatin1String("2-detail")
        || tipo == QLatin1String("3-subdetail");
}

void clearSelection(WizardState& state)
{
    state.SelectedNodeId = 0;
    state.SelectedParentId = 0;
    state.SelectedNodeType.clear();
    state.SelectedNodeCaption.clear();
    state.SelectedRepoSqlId = 0;
}
} // namespace

const CatalogueRowRule& catalogueRowRule(CatalogueRowKind kind)
{
    static const std::array<CatalogueRowRule, 6> rules { {
        { {}, {}, QStringLiteral("Novo Módulo"), QStringLiteral("modulo") },
        { QStringLiteral("modulo"), QStringLiteral("Selecione um módulo."), QStringLiteral("Novo Sub-Módulo"),
            QStringLiteral("submodulo") },
        { QStringLiteral("submodulo"), QStringLiteral("Selecione um sub-módulo."),
            QStringLiteral("Novo Relatório"), QStringLiteral("relatorio") },
        { QStringLiteral("relatorio"), QStringLiteral("Selecione um relatório."),
            QStringLiteral("Nova fonte de Dados"), QStringLiteral("1-master") },
        { QStringLiteral("1-master"), QStringLiteral("Selecione um master."),
            QStringLiteral("Nova fonte detalhe"), QStringLiteral("2-detail") },
        { QStringLiteral("2-detail"), QStringLiteral("Selecione um detail."),
            QStringLiteral("Nova fonte detalhe"), QStringLiteral("3-subdetail") },
    } };
    return rules.at(size_t(kind));
}

namespace CatalogueEditing {

bool novoItem(CatalogueRowKind kind)
{
    const CatalogueRowRule& rule = catalogueRowRule(kind);
    const WizardState& state = wizardState();
    if (!rule.requiredTipo.isEmpty() && state.SelectedNodeType != rule.requiredTipo) {
        ReportWizard().QelvoComponents()->Mensagem(rule.refusal);
        return false;
    }
    QString name;
    if (!dialogResponder().input(rule.inputCaption, QStringLiteral("Digite descrição"), name))
        return false;
    const TServerKind server = state.ServerKind;
    const QString statement = kind == CatalogueRowKind::Modulo
        ? QStringLiteral("INSERT INTO qelvo_reports(relatorio, tipo, id_report_pai) VALUES (%1, %2, 0)")
              .arg(quotedLiteral(name, server), quotedLiteral(rule.tipo, server))
        : QStringLiteral("INSERT INTO qelvo_reports(relatorio, tipo, id_report_pai) VALUES (%1, %2, %3)")
              .arg(quotedLiteral(name, server), quotedLiteral(rule.tipo, server),
                  QString::number(state.SelectedNodeId));
    ReportWizard().QelvoDatabase().ExecSQL(statement);
    return true;
}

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
        ReportWizard().QelvoComponents()->Mensagem(QStringLiteral("Selecione um item."));
        return false;
    }
    if (countChildren(id) >= 1) {
        ReportWizard().QelvoComponents()->Mensagem(
            QStringLiteral("Existem sub-itens ligados ao item selecionado."));
        return false;
    }
    if (!ReportWizard().QelvoComponents()->Pergunta(QStringLiteral("Excluir"),
            QStringLiteral("Deseja excluir ") + state.SelectedNodeCaption + u'?', false))
        return false;
    // Both or neither: a data source must not lose its fields and stay.
    Transaction transaction(activeConnection());
    IQelvoDatabase& database = ReportWizard().QelvoDatabase();
    database.ExecSQL(QStringLiteral("DELETE FROM qelvo_fields WHERE id_report = ") + QString::number(id));
    database.ExecSQL(QStringLiteral("DELETE FROM qelvo_reports WHERE id_report = ") + QString::number(id));
    transaction.commit();
    clearSelection(state);
    return true;
}

bool dataSourceSelected()
{
    if (isDataSourceTipo(wizardState().SelectedNodeType))
        return true;
    ReportWizard().QelvoComponents()->Mensagem(QStringLiteral("Selecione uma fonte de dados."));
    return false;
}

bool reportSelected()
{
    const QString& tipo = wizardState().SelectedNodeType;
    if (tipo == QLatin1String("relatorio") || isDataSourceTipo(tipo))
        return true;
    ReportWizard().QelvoComponents()->Mensagem(QStringLiteral("Selecione um relatório."));
    return false;
}

} // namespace CatalogueEditing

} // namespace Qelvo
