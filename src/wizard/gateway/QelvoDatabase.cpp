#include "wizard/gateway/QelvoDatabase.h"

#include "core/Errors.h"
#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/TableListing.h"
#include "db/Transaction.h"
#include "wizard/state/QelvoComponents.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/WizardState.h"

#include <QCoreApplication>

namespace Qelvo {

namespace {
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::Gateway)
};

void logSql(const QString& command)
{
    ReportWizard().QelvoComponents()->SaveSQL(command);
}
} // namespace

std::shared_ptr<IQelvoDatabase> TQelvoDatabase::New()
{
    return std::make_shared<TQelvoDatabase>();
}

TQelvoDatabase::TQelvoDatabase() = default;
TQelvoDatabase::~TQelvoDatabase() = default;

std::unique_ptr<DataSet> TQelvoDatabase::newQuery() const
{
    return std::make_unique<DataSet>(wizardState().ActiveConnection);
}

IQelvoDatabase& TQelvoDatabase::OpenQuery(DataSet* AQuery, const QString& AComando)
{
    logSql(AComando);
    AQuery->close();
    AQuery->setSql(AComando);
    AQuery->open();
    return *this;
}

IQelvoDatabase& TQelvoDatabase::ExecSQL(const QString& AComando)
{
    DataSet query(&activeConnection());
    Transaction transaction(activeConnection());
    query.setSql(AComando);
    query.execute();
    transaction.commit();
    return *this;
}

IQelvoDatabase& TQelvoDatabase::IndexaPosicoes(DataSet* ADataSet, bool AOrdenar)
{
    ADataSet->setIndexFieldNames(
        AOrdenar ? QStringLiteral("posicao") : QStringLiteral("agrupar DESC; posicao"));
    return *this;
}

std::unique_ptr<DataSet> TQelvoDatabase::CreateQuery(const QString& AComando, bool ACachedUpd, bool AAbrir)
{
    auto query = newQuery();
    query->setCachedUpdates(ACachedUpd);
    if (AComando.isEmpty())
        return query;
    logSql(AComando);
    query->setSql(AComando);
    if (AAbrir)
        query->open();
    return query;
}

IQelvoDatabase& TQelvoDatabase::CreateQueryParams(const QString& AComando)
{
    auto query = newQuery();
    query->setSql(AComando);
    FQueryParams = std::move(query);
    logSql(AComando);
    return *this;
}

IQelvoDatabase& TQelvoDatabase::SetParam(const QString& AParamName, const QString& AParamValue)
{
    if (!FQueryParams)
        throw DatabaseError(Texts::tr("Nenhum comando com parâmetros foi preparado."));
    FQueryParams->setParam(AParamName, AParamValue);
    return *this;
}

MasterLink masterLinkOf(const QStringList& sqlLines)
{
    MasterLink link;
    for (const QString& line : sqlLines) {
        const qsizetype w = line.toUpper().indexOf(QLatin1String("WHERE"));
        if (w < 0)
            continue;
        const QString rest = line.mid(w + 6).trimmed();
        // A WHERE with nothing after it (the "-- WHERE" filter marker a
        // generated SELECT ends with) names no link: it must not wipe out the
        // condition above it, or the detail runs unlinked and prints nothing.
        if (rest.isEmpty())
            continue;
        const qsizetype eq = rest.indexOf(u'=');
        QString detail = (eq < 0 ? rest : rest.left(eq)).trimmed();
        const qsizetype dot = detail.indexOf(u'.');
        if (dot >= 0)
            detail = detail.mid(dot + 1);
        link.detailFields = eq < 0 ? QString() : detail;
        const qsizetype colon = rest.indexOf(u':');
        link.masterFields = (colon < 0 ? rest : rest.mid(colon + 1)).trimmed();
    }
    return link;
}

IQelvoDatabase& TQelvoDatabase::SetMaster(DataSet* ADataSet, DataSet* ADataSource)
{
    if (!ADataSource)
        return *this;
    const MasterLink link = masterLinkOf(ADataSet->sqlLines());
    ADataSet->setMasterSource(ADataSource);
    ADataSet->setMasterFields(link.masterFields);
    ADataSet->setDetailFields(link.detailFields);
    return *this;
}

IQelvoDatabase& TQelvoDatabase::ExecuteQueryParams()
{
    if (!FQueryParams)
        throw DatabaseError(Texts::tr("Nenhum comando com parâmetros foi preparado."));
    FQueryParams->execute();
    FQueryParams.reset();
    return *this;
}

IQelvoDatabase& TQelvoDatabase::ApplyUpdates(DataSet* ADataSet)
{
    ADataSet->applyUpdates();
    return *this;
}

IQelvoDatabase& TQelvoDatabase::Refresh(DataSet* ADataset)
{
    ADataset->cancelUpdates();
    ADataset->close();
    ADataset->open();
    return *this;
}

IQelvoDatabase& TQelvoDatabase::ListTablesAndViews(QStringList& ALista)
{
    const auto keep = [](const QString& name) { return !name.toUpper().contains(QLatin1String("QELVO_")); };
    Connection& connection = activeConnection();
    if (wizardState().ServerKind == skMySQL) {
        DataSet query(&connection);
        query.setSql(QStringLiteral("SHOW TABLES"));
        query.open();
        for (query.first(); !query.eof(); query.next()) {
            const QString name = query.field(0).asString();
            if (keep(name))
                ALista << name;
        }
        return *this;
    }
    ALista.clear();
    for (const TableKind kind : { TableKind::Tables, TableKind::Views }) {
        for (const QString& name : listUserTables(connection, kind)) {
            if (keep(name))
                ALista << name;
        }
    }
    return *this;
}

void TQelvoDatabase::StartTransaction()
{
    activeConnection().startTransaction();
}

void TQelvoDatabase::Commit()
{
    activeConnection().commit();
}

void TQelvoDatabase::RollBack()
{
    activeConnection().rollback();
}

} // namespace Qelvo
