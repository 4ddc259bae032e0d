#include "wizard/run/DataSourceWalk.h"

#include "core/Errors.h"
#include "db/DataSet.h"
#include "wizard/gateway/QelvoDatabase.h"
#include "wizard/run/RunInputs.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/TextIds.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>

#include <optional>

namespace Qelvo {

namespace {

struct DataSourceWalkTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::ReportRun)
};

QString text(DataSet* rows, const char* name)
{
    return rows->fieldByName(QLatin1String(name)).asString();
}

/** tamanho as the user typed it, in the user's locale (2,5 under pt_BR); empty when it is no number. */
std::optional<double> widthOf(const QString& tamanho)
{
    bool ok = false;
    const double value = QLocale().toDouble(tamanho.trimmed(), &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

/** The shown fields of a data source (posicao set), in posicao order, as the fields query holds them. */
QList<LayoutField> layoutFields(DataSet* fields)
{
    QList<LayoutField> result;
    for (fields->first(); !fields->eof(); fields->next()) {
        result.append({ text(fields, "field_name"), text(fields, "field_title"), text(fields, "field_type"),
            widthOf(text(fields, "tamanho")), text(fields, "agrupar"), text(fields, "totalizar") });
    }
    return result;
}

} // namespace

void forEachDataSource(
    const RunInputs& run, qint32 parentId, const std::function<void(const DataSourceStep&)>& visit)
{
    if (parentId == 0)
        return;
    IQelvoDatabase& db = ReportWizard().QelvoDatabase();
    auto fields = db.CreateQuery(QString(), false, false);
    auto children = db.CreateQuery(
        QStringLiteral("SELECT * FROM qelvo_reports WHERE id_report_pai = %1").arg(parentId), false, true);
    for (children->first(); !children->eof(); children->next()) {
        DataSourceStep step;
        step.source.tipo = text(children.get(), "tipo");
        step.source.relatorio = text(children.get(), "relatorio");
        const QString idText = text(children.get(), "id_report");
        step.idReport = integerOrZero(idText);
        db.OpenQuery(fields.get(),
            QStringLiteral(
                "SELECT * FROM qelvo_fields WHERE id_report = %1 AND posicao IS NOT NULL ORDER BY posicao")
                .arg(idText));
        step.source.fields = layoutFields(fields.get());
        const TFilterText* entry = run.filterTextOf(step.idReport);
        step.sql = entry ? entry->sql : QString();
        step.hasCommand = !entry || entry->hasCommand;
        // A master's box prints its details' filters too, each on its line.
        if (step.source.isMaster())
            step.source.description = printedDescription(run.filterTexts, step.idReport);
        // The visitor may walk further down with queries of its own; this
        // level's row stays where it is.
        visit(step);
    }
}

QSet<qint32> sourcesAboveFilteredDetails(const RunInputs& run)
{
    QSet<qint32> above;
    if (!run.filtersDetails() || run.wantsEmptyMasters())
        return above;
    auto rows = ReportWizard().QelvoDatabase().CreateQuery(
        QStringLiteral("SELECT id_report, id_report_pai FROM qelvo_reports WHERE id_report IN (%1)")
            .arg(run.idList),
        false, true);
    QHash<qint32, qint32> parentOf;
    for (rows->first(); !rows->eof(); rows->next())
        parentOf.insert(
            integerOrZero(text(rows.get(), "id_report")), integerOrZero(text(rows.get(), "id_report_pai")));
    for (const TFilterText& entry : run.filterTexts) {
        if (entry.masterId == 0 || entry.description.isEmpty())
            continue;
        // Up to the master: every level keeps only the rows that lead to a passing one.
        qint32 id = parentOf.value(integerOrZero(entry.id));
        for (int depth = 0; parentOf.contains(id) && depth <= kMaxDataSourceDepth; ++depth) {
            above.insert(id);
            id = parentOf.value(id);
        }
    }
    return above;
}

qint32 reportRowOfDataSources(const QString& idList)
{
    auto rows = ReportWizard().QelvoDatabase().CreateQuery(
        QStringLiteral("SELECT * FROM qelvo_reports WHERE id_report IN (%1) ORDER BY tipo, id_report")
            .arg(idList),
        false, true);
    return integerOrZero(rows->fieldByName(QStringLiteral("id_report_pai")).asString());
}

namespace {
[[noreturn]] void refuseDepth(const QString& name, int depth)
{
    throw Error(DataSourceWalkTexts::tr(
        "A fonte de dados \"%1\" está no nível %2 de fontes encadeadas (master, detail, "
        "detail de detail...); um relatório aceita até %3 níveis.")
                    .arg(name, QString::number(depth), QString::number(kMaxDataSourceDepth)));
}
} // namespace

void checkDataSourceDepth(const QString& idList)
{
    if (idList.isEmpty())
        return;
    auto rows = ReportWizard().QelvoDatabase().CreateQuery(
        QStringLiteral(
            "SELECT id_report, id_report_pai, relatorio FROM qelvo_reports WHERE id_report IN (%1)")
            .arg(idList),
        false, true);
    QHash<qint32, qint32> parentOf;
    QHash<qint32, QString> nameOf;
    for (rows->first(); !rows->eof(); rows->next()) {
        const qint32 id = integerOrZero(text(rows.get(), "id_report"));
        parentOf.insert(id, integerOrZero(text(rows.get(), "id_report_pai")));
        nameOf.insert(id, text(rows.get(), "relatorio"));
    }
    // Depths within the list, each found once: a source's depth is its parent's plus one.
    QHash<qint32, int> depthOf;
    for (auto it = parentOf.cbegin(); it != parentOf.cend(); ++it) {
        QList<qint32> path;
        qint32 id = it.key();
        while (parentOf.contains(id) && !depthOf.contains(id) && path.size() <= parentOf.size()) {
            path << id;
            id = parentOf.value(id);
        }
        int depth = depthOf.value(id, 0);
        for (qsizetype i = path.size() - 1; i >= 0; --i) {
            depthOf.insert(path.at(i), ++depth);
            if (depth > kMaxDataSourceDepth)
                refuseDepth(nameOf.value(path.at(i)), depth);
        }
    }
}

std::unique_ptr<DataSet> createDataQuery(const DataSourceStep& step, DataSet* master)
{
    // Every detail re-reads when any source above it moves: a chain far
    // deeper than a report can show costs the square of its length.
    int depth = 0;
    for (const DataSet* above = master; above; above = above->masterSource())
        ++depth;
    if (depth >= kMaxDataSourceDepth)
        refuseDepth(step.source.relatorio, depth + 1);
    // A data source made but never given a command would send the server a
    // bare "LIMIT 100", and the user its syntax error: say what is missing.
    if (!step.hasCommand)
        throw ConversionError(DataSourceWalkTexts::tr(
            "A fonte de dados \"%1\" ainda não tem comando SQL: selecione-a no catálogo, clique em "
            "\"Configurar Fields\" e escolha o comando em \"Repositório SQL\".")
                                  .arg(step.source.relatorio));
    IQelvoDatabase& db = ReportWizard().QelvoDatabase();
    std::unique_ptr<DataSet> query = db.CreateQuery(step.sql, false, false);
    query->setDisplayName(step.source.relatorio);
    // A master is linked to nothing, and a parameter in its text is refused
    // here like one its master cannot fill: before anything runs or prints.
    db.SetMaster(query.get(), step.source.isMaster() ? nullptr : master);
    return query;
}

void openDataQuery(DataSet* query, const DataSourceStep& step)
{
    try {
        query->open();
    } catch (const SilentAbort&) {
        throw; // "Cancelar" while it ran: the run ends without a message
    } catch (const Error& e) {
        const QString reason
            = e.message().isEmpty() ? DataSourceWalkTexts::tr("erro desconhecido") : e.message();
        throw DatabaseError(DataSourceWalkTexts::tr("A fonte de dados \"%1\" não pôde ser aberta: %2")
                                .arg(step.source.relatorio, reason),
            {}, step.sql);
    }
}

} // namespace Qelvo
