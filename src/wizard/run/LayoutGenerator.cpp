// The walk over a report's data sources at run time: each one's catalogue
// row and shown fields are read into plain layout values, its composed query
// is opened (details follow their master's current row), and the band placer
// lays it out. Nothing of the layout is stored; teste.fr3 is only a copy for
// the user to look at.
#include "wizard/run/QelvoFastReport.h"

#include "core/Errors.h"
#include "db/DataSet.h"
#include "report/TfrxDBDataset.h"
#include "report/TfrxReport.h"
#include "wizard/gateway/QelvoDatabase.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/TextIds.h"
#include "wizard/state/WizardState.h"

#include <QLocale>

namespace Qelvo {

namespace {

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

const TFilterText* filterTextOf(qint32 idReport)
{
    const QString key = QString::number(idReport);
    for (const TFilterText& entry : std::as_const(wizardState().FilterTexts)) {
        if (entry.id == key)
            return &entry;
    }
    return nullptr;
}

} // namespace

void TQelvoFastReport::MontaBandas(qint32 AParentId, DataSourceLink* AParentLink)
{
    if (AParentId == 0)
        return;
    IQelvoDatabase& db = ReportWizard().QelvoDatabase();
    auto fields = db.CreateQuery(QString(), false, false);
    auto children = db.CreateQuery(
        QStringLiteral("SELECT * FROM qelvo_reports WHERE id_report_pai = %1").arg(AParentId), false, true);

    for (children->first(); !children->eof(); children->next()) {
        LayoutSource source;
        source.tipo = text(children.get(), "tipo");
        source.relatorio = text(children.get(), "relatorio");
        const QString idText = text(children.get(), "id_report");
        const qint32 idReport = integerOrZero(idText);

        const QString linkName = linkNameOf(source);
        DataSourceLink* link = m_components.createLink(linkName);
        FListaComponents << linkName;

        db.OpenQuery(fields.get(),
                     QStringLiteral("SELECT * FROM qelvo_fields WHERE id_report = %1 AND posicao IS NOT NULL ORDER BY posicao")
                         .arg(idText));
        source.fields = layoutFields(fields.get());

        const TFilterText* entry = filterTextOf(idReport);
        const QString sql = entry ? entry->sql : QString();
        if (source.isMaster() && entry)
            source.description = entry->description;

        std::unique_ptr<DataSet> query = db.CreateQuery(sql, false, false);
        countRows(query.get(), source.relatorio, source.tipo);
        if (!source.isMaster())
            db.SetMaster(query.get(), AParentLink ? AParentLink->dataSet : nullptr);
        try {
            query->open();
        } catch (const Error& e) {
            // A report without the rows it was asked for must not look complete:
            // the run stops here, with the database's reason and the SQL.
            const QString reason = e.message().isEmpty() ? QStringLiteral("erro desconhecido") : e.message();
            throw DatabaseError(
                QStringLiteral("A fonte de dados \"%1\" não pôde ser aberta: %2").arg(source.relatorio, reason), {}, sql);
        }
        DataSet* data = query.get();
        m_queries.push_back(std::move(query));
        link->dataSet = data;
        TfrxDBDataset* reportDataSet = CriaDataSet(dataSetNameOf(source), data);

        m_placer->placeDataSource(source, reportDataSet, [&] { MontaBandas(idReport, link); });
    }
}

TfrxDBDataset* TQelvoFastReport::CriaDataSet(const QString& ADataSetName, DataSet* AQuery)
{
    const QString name = QStringLiteral("frx") + ADataSetName;
    TfrxDBDataset* dataSet = m_components.createReportDataSet(name, AQuery);
    FListaComponents << name;
    TfrxReport* report = wizardState().ReportComponent;
    report->DataSets().Add(dataSet);
    report->EnabledDataSets().Add(dataSet);
    return dataSet;
}

} // namespace Qelvo
