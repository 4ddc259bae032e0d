#include "wizard/filters/FilterSets.h"

#include "core/Errors.h"
#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/Transaction.h"
#include "wizard/catalogue/CatalogueSchema.h"
#include "wizard/filters/FilterRowsJson.h"

#include <QCoreApplication>

namespace Qelvo {

namespace {
struct FilterSetsTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::Filters)
};
} // namespace

FilterSets::FilterSets(Connection& connection, qint32 reportId)
    : m_connection(connection)
    , m_reportId(reportId)
{
}

bool FilterSets::hasTable() const
{
    m_tableSeen = m_tableSeen || hasFilterSetTable(m_connection);
    return m_tableSeen;
}

QStringList FilterSets::names() const
{
    QStringList names;
    if (!hasTable())
        return names;
    DataSet query(&m_connection);
    query.setSql(
        QStringLiteral("SELECT nome FROM qelvo_filter_sets WHERE id_report = :id_report ORDER BY nome"));
    query.setParam(QStringLiteral("id_report"), m_reportId);
    query.open();
    for (query.first(); !query.eof(); query.next())
        names << query.fieldByName(QStringLiteral("nome")).asString();
    return names;
}

bool FilterSets::contains(const QString& name) const
{
    return names().contains(name.trimmed());
}

std::optional<QList<FilterPage>> FilterSets::load(const QString& name) const
{
    if (!hasTable())
        return std::nullopt;
    DataSet query(&m_connection);
    query.setSql(QStringLiteral(
        "SELECT filtros FROM qelvo_filter_sets WHERE id_report = :id_report AND nome = :nome"));
    query.setParam(QStringLiteral("id_report"), m_reportId);
    query.setParam(QStringLiteral("nome"), name.trimmed());
    query.open();
    if (query.isEmpty())
        return std::nullopt;
    query.first();
    return filterRowsFromJson(query.fieldByName(QStringLiteral("filtros")).asString().toUtf8());
}

void FilterSets::save(const QString& name, const QList<FilterPage>& pages)
{
    const QString stored = name.trimmed();
    if (stored.isEmpty())
        throw Error(FilterSetsTexts::tr("Dê um nome ao filtro salvo."));
    if (!hasTable()) {
        ensureFilterSetTable(m_connection);
        m_tableSeen = true;
    }
    Transaction transaction(m_connection);
    remove(stored);
    DataSet insert(&m_connection);
    insert.setSql(QStringLiteral("INSERT INTO qelvo_filter_sets (id_report, nome, filtros) "
                                 "VALUES (:id_report, :nome, :filtros)"));
    insert.setParam(QStringLiteral("id_report"), m_reportId);
    insert.setParam(QStringLiteral("nome"), stored);
    insert.setParam(QStringLiteral("filtros"), QString::fromUtf8(filterRowsToJson(pages)));
    insert.execute();
    transaction.commit();
}

void FilterSets::remove(const QString& name)
{
    if (!hasTable())
        return;
    DataSet statement(&m_connection);
    statement.setSql(
        QStringLiteral("DELETE FROM qelvo_filter_sets WHERE id_report = :id_report AND nome = :nome"));
    statement.setParam(QStringLiteral("id_report"), m_reportId);
    statement.setParam(QStringLiteral("nome"), name.trimmed());
    statement.execute();
}

} // namespace Qelvo
