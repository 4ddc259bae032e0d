/*
 * Carries out the wizard's database work on the wizard state's connection. Queries come from
 * newQuery on ActiveConnection, and their text goes to SaveSQL before it is set. A parameterised
 * command is kept in FQueryParams from CreateQueryParams, through SetParam, to ExecuteQueryParams,
 * and the calls must come in that order. SetMaster links a detail query to the query above it and
 * refuses any parameter that no column can fill. masterLinkOf works out, from the detail's text,
 * which parameters and which compared columns form that link.
 */
#include "wizard/gateway/QelvoDatabase.h"

#include "core/Errors.h"
#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/SqlParams.h"
#include "db/TableListing.h"
#include "db/Transaction.h"
#include "wizard/state/QelvoComponents.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/WizardState.h"

#include <QCoreApplication>

namespace Qelvo {

namespace {
struct QelvoDatabaseTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::Gateway)
};

// Hands the text to the wizard components' SaveSQL; callers call this before the query opens, so
// the text reaches SaveSQL even when opening then throws.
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

// The query is closed before its text changes and opened after, so it always comes back open on
// AComando.
IQelvoDatabase& TQelvoDatabase::OpenQuery(DataSet* AQuery, const QString& AComando)
{
    logSql(AComando);
    AQuery->close();
    AQuery->setSql(AComando);
    AQuery->open();
    return *this;
}

// Unlike the other commands, the statement does not go to logSql. commit is reached only when
// execute returns; if execute throws, the Transaction leaves scope uncommitted.
IQelvoDatabase& TQelvoDatabase::ExecSQL(const QString& AComando)
{
    DataSet query(&activeConnection());
    Transaction transaction(activeConnection());
    query.setSql(AComando);
    query.execute();
    transaction.commit();
    return *this;
}

// True orders by posicao alone; false puts the higher agrupar values first, then orders by
// posicao.
IQelvoDatabase& TQelvoDatabase::IndexaPosicoes(DataSet* ADataSet, bool AOrdenar)
{
    ADataSet->setIndexFieldNames(
        AOrdenar ? QStringLiteral("posicao") : QStringLiteral("agrupar DESC; posicao"));
    return *this;
}

// An empty AComando returns before logSql and setSql. With text and AAbrir false, the query is
// logged and given its text but left closed for the caller to open.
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

// Replaces any command that was prepared but not executed; the earlier query is destroyed when the
// new one is moved in.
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
        throw DatabaseError(QelvoDatabaseTexts::tr("Nenhum comando com parâmetros foi preparado."));
    FQueryParams->setParam(AParamName, AParamValue);
    return *this;
}

namespace {
// Accepts a table prefix (.) and quoting marks as part of the name, so c."id" is read as one
// piece.
bool isColumnChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'.' || c == u'"' || c == u'`';
}

/** The column in "column = :parameter" whose ":" is at \a colon in \a sql; empty for any other form. */
QString columnComparedAt(const QString& sql, qsizetype colon)
{
    // Walks back from the ':' over spaces. In "WHERE c.id_cliente = :id" it reaches '=', skips the
    // spaces before it, collects c.id_cliente and returns id_cliente. In "x >= :id" the '>' before
    // '=' gives an empty text.
    qsizetype i = colon - 1;
    while (i >= 0 && sql.at(i).isSpace())
        --i;
    // "=" alone: "<=", ">=" and "!=" compare, they do not link.
    if (i < 0 || sql.at(i) != u'=' || (i > 0 && QStringLiteral("<>!").contains(sql.at(i - 1))))
        return {};
    --i;
    while (i >= 0 && sql.at(i).isSpace())
        --i;
    const qsizetype end = i + 1;
    while (i >= 0 && isColumnChar(sql.at(i)))
        --i;
    QString column = sql.mid(i + 1, end - i - 1);
    // lastIndexOf gives -1 when there is no dot, so mid(0) keeps the whole name.
    column = column.mid(column.lastIndexOf(u'.') + 1);
    column.remove(u'"');
    column.remove(u'`');
    return column;
}

QString quotedNames(const QStringList& names)
{
    QStringList quoted;
    for (const QString& name : names)
        quoted << QStringLiteral("\":%1\"").arg(name);
    return quoted.join(QLatin1String(", "));
}

// Always throws ConversionError. A null master means nothing is above the detail; otherwise the
// message names the master that lacks the columns. One name or several picks the singular or
// plural text.
[[noreturn]] void refuseUnbound(const DataSet& detail, const DataSet* master, const QStringList& names)
{
    const QString params = quotedNames(names);
    if (!master) {
        throw ConversionError(names.size() == 1
                ? QelvoDatabaseTexts::tr("A fonte de dados \"%1\" usa o parâmetro %2, mas não há fonte de "
                                         "dados acima dela de onde tirar o valor: um master não recebe "
                                         "parâmetros. Tire o parâmetro do SQL dela no Repositório SQL.")
                      .arg(detail.displayName(), params)
                : QelvoDatabaseTexts::tr("A fonte de dados \"%1\" usa os parâmetros %2, mas não há fonte "
                                         "de dados acima dela de onde tirar os valores: um master não recebe "
                                         "parâmetros. Tire os parâmetros do SQL dela no Repositório SQL.")
                      .arg(detail.displayName(), params));
    }
    throw ConversionError(names.size() == 1
            ? QelvoDatabaseTexts::tr("A fonte de dados \"%1\" usa o parâmetro %2, mas \"%3\", a fonte acima "
                                     "dela, não tem coluna com esse nome. Cada parâmetro recebe o valor da "
                                     "coluna de mesmo nome da fonte acima: corrija o SQL no Repositório SQL.")
                  .arg(detail.displayName(), params, master->displayName())
            : QelvoDatabaseTexts::tr("A fonte de dados \"%1\" usa os parâmetros %2, mas \"%3\", a fonte "
                                     "acima dela, não tem colunas com esses nomes. Cada parâmetro recebe o "
                                     "valor da coluna de mesmo nome da fonte acima: corrija o SQL no "
                                     "Repositório SQL.")
                  .arg(detail.displayName(), params, master->displayName()));
}
} // namespace

// The offsets from parseNamedParameters are read as each parameter's ':' position. For example,
// "WHERE a.x = :id AND y = :id OR z > :n" gives masterFields "id;n" and detailFields "x". :n is
// compared by '>' and adds no column, and the second :id is already linked. Names are compared
// ignoring case, so :ID after :id adds nothing.
MasterLink masterLinkOf(const QStringList& sqlLines)
{
    const QString sql = sqlLines.join(u'\n');
    const ParsedSql parsed = parseNamedParameters(sql);
    QStringList params;
    QStringList linked;
    QStringList columns;
    for (qsizetype i = 0; i < parsed.names.size(); ++i) {
        const QString& name = parsed.names.at(i);
        if (!params.contains(name, Qt::CaseInsensitive))
            params << name;
        // A parameter written twice is one value: the first "column = :name" names its column.
        const QString column = columnComparedAt(sql, parsed.offsets.at(i));
        if (!column.isEmpty() && !linked.contains(name, Qt::CaseInsensitive)) {
            linked << name;
            columns << column;
        }
    }
    return { params.join(u';'), columns.join(u';') };
}

IQelvoDatabase& TQelvoDatabase::SetMaster(DataSet* ADataSet, DataSet* ADataSource)
{
    // A parameter bound from nowhere runs as NULL, and "column = NULL" holds
    // for no row: the report would print the data source empty and say nothing.
    const QStringList params = ADataSet->paramNames();
    if (!ADataSource) {
        if (!params.isEmpty())
            refuseUnbound(*ADataSet, nullptr, params);
        return *this;
    }
    // The columns of a closed query are not known yet: checking against none
    // would refuse every parameter.
    if (!params.isEmpty() && !ADataSource->active())
        throw Error(QelvoDatabaseTexts::tr(
            "A fonte de dados \"%1\" não pode ser ligada a \"%2\" antes de \"%2\" ser aberta.")
                        .arg(ADataSet->displayName(), ADataSource->displayName()));
    // A fieldIndex below zero means the master has no column of that name; all such names are
    // gathered so one error lists them together.
    QStringList unbound;
    for (const QString& name : params) {
        if (ADataSource->fieldIndex(name) < 0)
            unbound << name;
    }
    if (!unbound.isEmpty())
        refuseUnbound(*ADataSet, ADataSource, unbound);
    // The link is set only after every parameter has passed the checks, so a refused detail keeps
    // whatever master settings it had.
    const MasterLink link = masterLinkOf(ADataSet->sqlLines());
    ADataSet->setMasterSource(ADataSource);
    ADataSet->setMasterFields(link.masterFields);
    ADataSet->setDetailFields(link.detailFields);
    return *this;
}

// reset runs only after execute returns. After success, SetParam and ExecuteQueryParams throw
// until CreateQueryParams is called again.
IQelvoDatabase& TQelvoDatabase::ExecuteQueryParams()
{
    if (!FQueryParams)
        throw DatabaseError(QelvoDatabaseTexts::tr("Nenhum comando com parâmetros foi preparado."));
    FQueryParams->execute();
    FQueryParams.reset();
    return *this;
}

IQelvoDatabase& TQelvoDatabase::ApplyUpdates(DataSet* ADataSet)
{
    ADataSet->applyUpdates();
    return *this;
}

// Cached changes are cancelled before closing, so they are discarded, not applied.
IQelvoDatabase& TQelvoDatabase::Refresh(DataSet* ADataset)
{
    ADataset->cancelUpdates();
    ADataset->close();
    ADataset->open();
    return *this;
}

// On MySQL the names from SHOW TABLES are appended to what ALista already holds. Other servers
// clear ALista first, then add tables and then views from listUserTables.
IQelvoDatabase& TQelvoDatabase::ListTablesAndViews(QStringList& ALista)
{
    // For example, qelvo_reports and X_QELVO_LOG are left out, because the upper-cased name
    // contains QELVO_.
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
