/*
 * Drives the wizard's field step for the selected catalogue node. Free functions cycle the
 * ordenar, agrupar and totalizar flags, read a typed width, and check whether a report has what a
 * totals chart needs. FieldConfiguration owns two datasets over qelvo_fields: every field by
 * title, and the shown ones by posicao. linkRepository opens and publishes them, and the
 * destructor withdraws them. Edits change a row, write it back through QelvoTrataDados, renumber
 * with CorrigePosicoes where order may change, and reread the lists.
 */
#include "wizard/fields/FieldConfiguration.h"

#include "core/Errors.h"
#include "db/DataSet.h"
#include "db/SqlLiteral.h"
#include "db/Transaction.h"
#include "layout/CatalogueKind.h"
#include "layout/LayoutField.h"
#include "wizard/catalogue/QelvoRepoSQL.h"
#include "wizard/fields/QelvoTrataDados.h"
#include "wizard/gateway/QelvoDatabase.h"
#include "wizard/run/DataSourceWalk.h"
#include "wizard/state/DialogSeam.h"
#include "wizard/state/QelvoComponents.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/WizardState.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>

namespace Qelvo {

namespace {
struct FieldConfigurationTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::Fields)
};

// Flag texts as stored in qelvo_fields: agrupar and totalizar hold N or S, ordenar holds N, A or
// D.
const QString kN = QStringLiteral("N");
const QString kS = QStringLiteral("S");
const QString kA = QStringLiteral("A");
const QString kD = QStringLiteral("D");

// recNo counts from 1, so 0 means no current row. A null or closed dataset also counts as having
// none.
bool hasRow(const DataSet* dataSet)
{
    return dataSet && dataSet->active() && dataSet->recNo() > 0;
}

// Column index for value and setValue, which address fields by position.
int column(DataSet& dataSet, const char* name)
{
    return dataSet.fieldByName(QLatin1String(name)).index();
}

QString text(DataSet& dataSet, const char* name)
{
    return dataSet.fieldByName(QLatin1String(name)).asString();
}

/** posicao of the current row; 0 when empty or not a number. */
qint32 posicaoOf(DataSet& dataSet)
{
    bool ok = false;
    const qint32 value = text(dataSet, "posicao").trimmed().toInt(&ok);
    return ok ? value : 0;
}

// Doubles each apostrophe and encloses the text: it's becomes 'it''s'. The question below uses it
// for the repository title.
QString quotedForText(const QString& text)
{
    return u'\'' + QString(text).replace(u'\'', QLatin1String("''")) + u'\'';
}
} // namespace

// Cycles the sort: N or empty goes to A, A goes to D, and D goes back to N. A field whose agrupar
// is not N goes from D to A instead, so it never loses its sort. Any other text stays as it is.
QString nextOrdenar(const QString& ordenar, const QString& agrupar)
{
    if (ordenar == kN || ordenar.isEmpty())
        return kA;
    if (ordenar == kA)
        return kD;
    if (ordenar == kD)
        return agrupar == kN ? kN : kA;
    return ordenar;
}

// Flips agrupar: N becomes S, anything else becomes N. Turning grouping on leaves an unsorted
// field unsorted and makes any other sort A. So (D, N) gives (A, S), (N, N) gives (N, S), and (A,
// S) gives (A, N).
GroupingFlags toggledAgrupar(const QString& ordenar, const QString& agrupar)
{
    GroupingFlags flags { ordenar, agrupar == kN ? kS : kN };
    if (flags.agrupar == kS && ordenar.trimmed() != kN)
        flags.ordenar = kA;
    return flags;
}

// S becomes N; any other text, empty included, becomes S.
QString nextTotalizar(const QString& totalizar)
{
    return totalizar == kS ? kN : kS;
}

bool isTextField(const QString& fieldType)
{
    return fieldDisplayOf(fieldType) == FieldDisplay::Text;
}

// Returns empty text when every master of the report can chart totals, or else the reason for the
// first one that cannot. The masters are the report's direct Master children. Grouping must be on
// one of the master's own fields, while the total may be on the master or on any data source below
// it.
QString totalsChartProblem(qint32 reportId)
{
    IQelvoDatabase& database = ReportWizard().QelvoDatabase();
    struct Master
    {
        qint32 id;
        QString name;
    };
    QList<Master> masters;
    QHash<qint32, qint32> masterOf; // every data source of the report -> its master
    // Down the catalogue a level at a time from the report; a row seen
    // before (a malformed catalogue) is not walked again.
    QList<qint32> level { reportId };
    // Breadth-first: each pass reads the children of the whole previous level in one query, with
    // at most kMaxDataSourceDepth + 1 passes.
    for (int depth = 0; !level.isEmpty() && depth <= kMaxDataSourceDepth; ++depth) {
        QStringList ids;
        for (qint32 id : std::as_const(level))
            ids << QString::number(id);
        const std::unique_ptr<DataSet> rows = database.CreateQuery(
            QStringLiteral("SELECT id_report, id_report_pai, tipo, relatorio FROM qelvo_reports "
                           "WHERE id_report_pai IN (%1) ORDER BY id_report")
                .arg(ids.join(u',')),
            false, true);
        level.clear();
        for (rows->first(); !rows->eof(); rows->next()) {
            const qint32 id = rows->fieldByName(QStringLiteral("id_report")).asInteger();
            const std::optional<CatalogueKind> kind
                = catalogueKindOf(rows->fieldByName(QStringLiteral("tipo")).asString());
            // Rows that are not data sources are not added to the next level, so nothing under
            // them is reached.
            if (!kind || !catalogueKindRow(*kind).dataSource || masterOf.contains(id) || id == reportId)
                continue;
            const qint32 parent = rows->fieldByName(QStringLiteral("id_report_pai")).asInteger();
            if (depth == 0) {
                if (*kind != CatalogueKind::Master)
                    continue;
                masters.append({ id, rows->fieldByName(QStringLiteral("relatorio")).asString() });
                masterOf.insert(id, id);
            } else {
                // The parent came from the previous level, so it already maps to a master: a
                // detail of a detail of master 7 maps to 7.
                masterOf.insert(id, masterOf.value(parent));
            }
            level << id;
        }
    }
    if (masters.isEmpty())
        return {};

    // Covers every data source found, masters and details, so one query reads the fields of the
    // whole report.
    QStringList ids;
    for (auto it = masterOf.cbegin(); it != masterOf.cend(); ++it)
        ids << QString::number(it.key());
    // What the layout places: the shown fields. A text "total" totals nothing.
    const std::unique_ptr<DataSet> fields = database.CreateQuery(
        QStringLiteral("SELECT id_report, field_type, agrupar, totalizar FROM qelvo_fields "
                       "WHERE id_report IN (%1) AND posicao IS NOT NULL")
            .arg(ids.join(u',')),
        false, true);
    QSet<qint32> grouped;
    QSet<qint32> totalled;
    // Per data source: grouped if any shown field has agrupar S, and totalled if any shown
    // non-text field has totalizar S.
    for (fields->first(); !fields->eof(); fields->next()) {
        const qint32 id = fields->fieldByName(QStringLiteral("id_report")).asInteger();
        if (fields->fieldByName(QStringLiteral("agrupar")).asString() == kS)
            grouped << id;
        if (fields->fieldByName(QStringLiteral("totalizar")).asString() == kS
            && !isTextField(fields->fieldByName(QStringLiteral("field_type")).asString()))
            totalled << id;
    }
    for (const Master& master : std::as_const(masters)) {
        const bool group = grouped.contains(master.id);
        bool total = totalled.contains(master.id);
        for (auto it = masterOf.cbegin(); !total && it != masterOf.cend(); ++it)
            total = it.value() == master.id && totalled.contains(it.key());
        // Only the first master lacking both is reported, and the message names what it lacks.
        if (group && total)
            continue;
        if (!group && !total)
            return FieldConfigurationTexts::tr(
                "Sem gráfico para \"%1\": falta um field em \"Agrupar\" e um numérico em \"Totalizar\".")
                .arg(master.name);
        if (!group)
            return FieldConfigurationTexts::tr("Sem gráfico para \"%1\": falta um field em \"Agrupar\".")
                .arg(master.name);
        return FieldConfigurationTexts::tr(
            "Sem gráfico para \"%1\": falta um field numérico em \"Totalizar\" (nele ou num detail).")
            .arg(master.name);
    }
    return {};
}

// The user's locale is tried first, then the C locale. Zero, negatives and NaN (which fails value
// > 0) are refused, and width changes only on success.
bool parseFieldWidth(const QString& text, double& width)
{
    const QString typed = text.trimmed();
    bool ok = false;
    double value = QLocale().toDouble(typed, &ok);
    if (!ok)
        value = QLocale::c().toDouble(typed, &ok);
    if (!ok || !(value > 0))
        return false;
    width = value;
    return true;
}

FieldConfiguration::FieldConfiguration() = default;

// Withdraws each published pointer only while it still names this object's dataset, so a newer
// configuration's datasets stay published.
FieldConfiguration::~FieldConfiguration()
{
    WizardState& state = wizardState();
    if (state.FieldsDataSet == m_fields.get())
        state.FieldsDataSet = nullptr;
    if (state.SelectedFieldsDataSet == m_selected.get())
        state.SelectedFieldsDataSet = nullptr;
}

void FieldConfiguration::publish()
{
    wizardState().FieldsDataSet = m_fields.get();
    wizardState().SelectedFieldsDataSet = m_selected.get();
}

// With ask, the user confirms first and the node's existing fields are deleted; without it,
// neither happens. Linked means both lists are open and published. Refused and Declined leave the
// previous repository id in the state.
LinkResult FieldConfiguration::linkRepository(qint32 repoId, const QString& repoTitle, bool ask)
{
    WizardState& state = wizardState();
    const qint32 nodeId = state.SelectedNodeId;
    if (ask
        && !ReportWizard().QelvoComponents()->Pergunta(FieldConfigurationTexts::tr("Repositório SQL"),
            FieldConfigurationTexts::tr(
                "Deseja gerar os fields com base no repositório %1?\n\nOs fields atuais serão "
                "excluídos.\n\nDeseja continuar?")
                .arg(quotedForText(repoTitle)),
            true))
        return LinkResult::Declined;

    const qint32 previousRepo = state.SelectedRepoSqlId;
    IQelvoDatabase& database = ReportWizard().QelvoDatabase();
    // Deleting the old fields, the new link and the new fields stand or fall
    // together: an entry whose SQL fails must not cost the user the fields.
    Transaction transaction(activeConnection());
    try {
        if (ask)
            database.ExecSQL(
                QStringLiteral("DELETE FROM qelvo_fields WHERE id_report = ") + QString::number(nodeId));
        // Set before generation. Every path that ends without a link, whether by refusal or by
        // exception, puts the old id back.
        state.SelectedRepoSqlId = repoId;
        database.ExecSQL(QStringLiteral("UPDATE qelvo_reports SET id_reposql = %1 WHERE id_report = %2")
                             .arg(QString::number(repoId), QString::number(nodeId)));
        // Any line-break style splits the repository SQL into the lines GenerateFields reads.
        const QStringList lines = ReportWizard().QelvoRepoSQL()->GetSQL(repoId).split(
            QRegularExpression(QStringLiteral("\r\n|\n|\r")));
        auto controller = ReportWizard().QelvoTrataDados();
        controller->GenerateFields(nodeId, lines);
        // The return comes before commit, so the deletion and the link written above are not
        // committed.
        if (!hasSelectLine(lines)) {
            // GenerateFields has told the user the text is not in the layout.
            state.SelectedRepoSqlId = previousRepo;
            return LinkResult::Refused;
        }
        // N is quoted for the current server kind; only rows whose field_filtro is N enter either
        // list.
        const QString filtroN = quotedLiteral(kN, state.ServerKind);
        m_fields = database.CreateQuery(
            QStringLiteral(
                "SELECT * FROM qelvo_fields WHERE id_report = %1 AND field_filtro = %2 ORDER BY field_title")
                .arg(QString::number(nodeId), filtroN),
            true, true);
        m_selected = database.CreateQuery(
            QStringLiteral("SELECT * FROM qelvo_fields WHERE id_report = %1 AND "
                           "field_filtro = %2 AND posicao IS NOT NULL ORDER BY posicao")
                .arg(QString::number(nodeId), filtroN),
            true, true);
        transaction.commit();
    } catch (...) {
        state.SelectedRepoSqlId = previousRepo;
        throw;
    }
    // Published only after the commit, so the wizard state never points at lists from a link that
    // was undone.
    publish();
    return LinkResult::Linked;
}

qint32 FieldConfiguration::storedRepository(qint32 nodeId)
{
    const std::unique_ptr<DataSet> query = ReportWizard().QelvoDatabase().CreateQuery(
        QStringLiteral("SELECT id_reposql FROM qelvo_reports WHERE id_report = ") + QString::number(nodeId),
        false, true);
    // A negative stored id also reads as 0, through qMax below.
    query->first();
    // A NULL link (never linked) and no row at all are both "not linked".
    return query->eof() ? 0 : qMax(0, query->field(0).asInteger());
}

void FieldConfiguration::AtualizaGrids()
{
    if (!isOpen())
        return;
    // Both lists are read for the node currently selected in the wizard state, not for one
    // remembered here.
    const qint32 nodeId = wizardState().SelectedNodeId;
    ReportWizard().QelvoTrataDados()->ListaTodosFields(m_fields.get(), nodeId, false);
    ReportWizard().QelvoTrataDados()->ListaFieldsSelecionados(m_selected.get(), nodeId);
}

// Shows the current field of the all-fields list. A field without a position gets one, and either
// way the shown list moves to it.
void FieldConfiguration::addCurrentField()
{
    if (!hasRow(m_fields.get()))
        return;
    const QVariant id = m_fields->value(column(*m_fields, "id_field"));
    if (posicaoOf(*m_fields) == 0) {
        // After the last shown field, then numbered 1..n with the rest: the
        // positions never tie or leave gaps, whatever they were before.
        qint32 last = 0;
        const int posicao = column(*m_selected, "posicao");
        // Finds the highest position among shown rows: with positions 1, 2, 3 the new field gets
        // 4, with grouping and totals off.
        for (int row = 0; row < m_selected->recordCount(); ++row)
            last = qMax(last, m_selected->valueAt(row, posicao).toInt());
        Transaction transaction(activeConnection());
        ReportWizard().QelvoDatabase().ExecSQL(QStringLiteral(
            "UPDATE qelvo_fields SET agrupar = 'N', totalizar = 'N', posicao = %1 WHERE id_field = %2")
                                                   .arg(QString::number(last + 1), id.toString()));
        // The lists are read again before CorrigePosicoes and again after the commit, so the grids
        // end up showing the renumbered positions.
        AtualizaGrids();
        ReportWizard().QelvoTrataDados()->CorrigePosicoes();
        transaction.commit();
        AtualizaGrids();
    }
    m_selected->locate(QStringLiteral("id_field"), { id });
}

// Takes the current shown field out of the report by clearing its position. The shown list selects
// posicao IS NOT NULL, so the field drops out of it.
void FieldConfiguration::removeCurrentField()
{
    if (!hasRow(m_selected.get()))
        return;
    // The fields after it move up one place: positions stay 1..n.
    Transaction transaction(activeConnection());
    ReportWizard().QelvoDatabase().ExecSQL(
        QStringLiteral("UPDATE qelvo_fields SET posicao = null  WHERE id_field = ")
        + text(*m_selected, "id_field"));
    AtualizaGrids();
    ReportWizard().QelvoTrataDados()->CorrigePosicoes();
    transaction.commit();
    AtualizaGrids();
}

// Moves the current shown field one place up (-1) or down (+1). Any other step, or a move past
// either end, does nothing.
void FieldConfiguration::moveCurrentField(int step)
{
    DataSet* rows = m_selected.get();
    if (!hasRow(rows) || (step != -1 && step != 1))
        return;
    // By place in the list, not by the stored numbers, which may tie or
    // leave gaps in a catalogue written before they were kept 1..n.
    const int recNo = rows->recNo();
    const int target = recNo + step;
    if (target < 1 || target > rows->recordCount())
        return;
    const QString name = text(*rows, "field_name");
    const int posicao = column(*rows, "posicao");
    auto controller = ReportWizard().QelvoTrataDados();
    // Controls are disabled so bound views do not follow each setRecNo. They are enabled again on
    // success and on failure.
    rows->disableControls();
    try {
        // Every row numbered by its place, the two swapped; CorrigePosicoes
        // then writes them all, grouped fields first.
        Transaction transaction(activeConnection());
        for (int row = 1; row <= rows->recordCount(); ++row) {
            rows->setRecNo(row);
            rows->edit();
            // Example: moving row 2 down among four rows writes 1, 3, 2, 4.
            rows->setValue(posicao, row == recNo ? target : row == target ? recNo : row);
            rows->post();
        }
        controller->CorrigePosicoes();
        transaction.commit();
        AtualizaGrids();
        // Found again by name, since renumbering may put it anywhere.
        rows->locate(QStringLiteral("field_name"), { name });
    } catch (...) {
        rows->enableControls();
        throw;
    }
    rows->enableControls();
}

// Asks for a new title for the current all-fields row. A cancelled dialog changes nothing and
// returns false.
bool FieldConfiguration::editTitle()
{
    if (!hasRow(m_fields.get()))
        return false;
    QString title = text(*m_fields, "field_title");
    if (!dialogResponder().input(
            QStringLiteral("Report Wizard"), FieldConfigurationTexts::tr("Título do field"), title))
        return false;
    return setTitle(title);
}

bool FieldConfiguration::setTitle(const QString& title)
{
    if (!hasRow(m_fields.get()))
        return false;
    m_fields->edit();
    m_fields->setValue(column(*m_fields, "field_title"), title);
    m_fields->post();
    ReportWizard().QelvoTrataDados()->UpdateFields(m_fields.get());
    // The list of all fields keeps its order until it is read again: sorted
    // by title at once, the row would jump away from under the mouse and the
    // next double-click would edit another field. The shown fields carry the
    // title too, so they are read again.
    rereadShownFields();
    return true;
}

// Moves the all-fields list to the row of the current shown field. Returns false when either list
// has no row or the id is not found.
bool FieldConfiguration::locateShownInAll()
{
    if (!hasRow(m_selected.get()) || !hasRow(m_fields.get()))
        return false;
    const QVariant id = m_selected->value(column(*m_selected, "id_field"));
    return m_fields->locate(QStringLiteral("id_field"), { id });
}

// Title edits work on the all-fields list, so the shown field is first located there.
bool FieldConfiguration::editShownTitle()
{
    return locateShownInAll() && editTitle();
}

bool FieldConfiguration::setShownTitle(const QString& title)
{
    return locateShownInAll() && setTitle(title);
}

// The dialog opens with the stored width text. A cancel returns false; a bad entry is reported by
// setWidth.
bool FieldConfiguration::editWidth()
{
    if (!hasRow(m_fields.get()))
        return false;
    QString typed = text(*m_fields, "tamanho");
    if (!dialogResponder().input(
            QStringLiteral("Report Wizard"), FieldConfigurationTexts::tr("Tamanho do field em cm"), typed))
        return false;
    return setWidth(typed);
}

bool FieldConfiguration::setWidth(const QString& typed)
{
    if (!hasRow(m_fields.get()))
        return false;
    double width = 0;
    // A refused text leaves the row unedited and tells the user the expected form.
    if (!parseFieldWidth(typed, width)) {
        ReportWizard().QelvoComponents()->MostraErro(FieldConfigurationTexts::tr(
            "Tamanho inválido: \"%1\". Digite um número maior que zero, em centímetros (por exemplo "
            "2,5).")
                                                         .arg(typed));
        return false;
    }
    m_fields->edit();
    m_fields->setValue(column(*m_fields, "tamanho"), width);
    m_fields->post();
    ReportWizard().QelvoTrataDados()->UpdateFields(m_fields.get());
    rereadShownFields();
    return true;
}

void FieldConfiguration::rereadShownFields()
{
    // The shown fields are written whole by the next flag or move; read them
    // again so that they carry the new value instead of writing the old one back.
    DataSet& shown = *m_selected;
    // The shown list's current field is kept by id across the reread; with no current row, nothing
    // is relocated.
    const QVariant current = shown.recNo() > 0 ? shown.value(column(shown, "id_field")) : QVariant();
    ReportWizard().QelvoTrataDados()->ListaFieldsSelecionados(&shown, wizardState().SelectedNodeId);
    if (current.isValid())
        shown.locate(QStringLiteral("id_field"), { current });
}

// Writes the given columns into the current shown row, saves it, renumbers when asked, and
// refreshes both lists.
void FieldConfiguration::setFlags(const QList<QPair<const char*, QString>>& flags, bool renumber)
{
    DataSet& rows = *m_selected;
    // Read before the refresh so the same field can be found afterwards.
    const QString id = text(rows, "id_field");
    rows.edit();
    for (const auto& [name, value] : flags)
        rows.setValue(column(rows, name), value);
    rows.post();
    auto controller = ReportWizard().QelvoTrataDados();
    controller->UpdateFields(&rows);
    if (renumber)
        controller->CorrigePosicoes();
    ReportWizard().QelvoDatabase().Refresh(m_fields.get());
    ReportWizard().QelvoDatabase().Refresh(m_selected.get());
    // The user goes on with the same field, wherever renumbering put it.
    for (rows.first(); !rows.eof(); rows.next()) {
        if (text(rows, "id_field") == id)
            return;
    }
    // When the field is no longer in the list, the first row becomes current.
    rows.first();
}

void FieldConfiguration::toggleOrdenar()
{
    if (!hasRow(m_selected.get()))
        return;
    setFlags(
        { { "ordenar", nextOrdenar(text(*m_selected, "ordenar"), text(*m_selected, "agrupar")) } }, false);
}

void FieldConfiguration::toggleAgrupar()
{
    if (!hasRow(m_selected.get()))
        return;
    const GroupingFlags flags = toggledAgrupar(text(*m_selected, "ordenar"), text(*m_selected, "agrupar"));
    // Renumbered because CorrigePosicoes puts grouped fields first, so grouping can move the
    // field.
    setFlags({ { "ordenar", flags.ordenar }, { "agrupar", flags.agrupar } }, true);
}

// Returns false when there is no row or when a text field would be totalled. Turning totals off is
// always allowed.
bool FieldConfiguration::toggleTotalizar()
{
    if (!hasRow(m_selected.get()))
        return false;
    const QString totalizar = nextTotalizar(text(*m_selected, "totalizar"));
    // Said now, where the choice is made: on paper it would be a row of zeros.
    if (totalizar == kS && isTextField(text(*m_selected, "field_type"))) {
        ReportWizard().QelvoComponents()->MostraErro(
            FieldConfigurationTexts::tr("\"%1\" é um field de texto: não há o que somar, e o total sairia 0 "
                                        "em cada subtotal. Totalize um field numérico.")
                .arg(text(*m_selected, "field_title")));
        return false;
    }
    setFlags({ { "totalizar", totalizar } }, false);
    return true;
}

} // namespace Qelvo
