/*
 * Stores a report's options as key/value rows in qelvo_report_options for one connection and
 * report id. value() and setValue() do the database work, and the boolean accessors map their keys
 * to "S" or "N" through them.
 */
#include "wizard/catalogue/ReportOptions.h"

#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/Transaction.h"
#include "wizard/catalogue/CatalogueSchema.h"

namespace Qelvo {

namespace {
const QString kTotalsChart = QStringLiteral("grafico_totais");
const QString kShowEmptyMasters = QStringLiteral("masters_sem_detalhes");
} // namespace

ReportOptions::ReportOptions(Connection& connection, qint32 reportId)
    : m_connection(connection)
    , m_reportId(reportId)
{
}

std::optional<QString> ReportOptions::value(const QString& key) const
{
    // Without the table, every key reads as never set, so options fall back to their defaults and
    // the table is not created.
    if (!hasReportOptionsTable(m_connection))
        return std::nullopt;
    DataSet query(&m_connection);
    query.setSql(QStringLiteral(
        "SELECT valor FROM qelvo_report_options WHERE id_report = :id_report AND chave = :chave"));
    query.setParam(QStringLiteral("id_report"), m_reportId);
    query.setParam(QStringLiteral("chave"), key);
    query.open();
    if (query.isEmpty())
        return std::nullopt;
    query.first();
    return query.fieldByName(QStringLiteral("valor")).asString();
}

void ReportOptions::setValue(const QString& key, const QString& value)
{
    // The table is made before the transaction begins, so the first option set on an older
    // catalogue has a table to go into.
    ensureReportOptionsTable(m_connection);
    Transaction transaction(m_connection);
    // Deleting and then inserting in one transaction leaves exactly one row for this report and
    // key, however many there were.
    DataSet remove(&m_connection);
    remove.setSql(
        QStringLiteral("DELETE FROM qelvo_report_options WHERE id_report = :id_report AND chave = :chave"));
    remove.setParam(QStringLiteral("id_report"), m_reportId);
    remove.setParam(QStringLiteral("chave"), key);
    remove.execute();
    DataSet insert(&m_connection);
    insert.setSql(QStringLiteral(
        "INSERT INTO qelvo_report_options (id_report, chave, valor) VALUES (:id_report, :chave, :valor)"));
    insert.setParam(QStringLiteral("id_report"), m_reportId);
    insert.setParam(QStringLiteral("chave"), key);
    insert.setParam(QStringLiteral("valor"), value);
    insert.execute();
    transaction.commit();
}

bool ReportOptions::totalsChart() const
{
    // Only a stored "S" turns the option on. A key never set gives nullopt, and "N" or any other
    // text also compares unequal, so the result is false.
    return value(kTotalsChart) == QStringLiteral("S");
}

void ReportOptions::setTotalsChart(bool on)
{
    setValue(kTotalsChart, on ? QStringLiteral("S") : QStringLiteral("N"));
}

bool ReportOptions::showEmptyMasters() const
{
    return value(kShowEmptyMasters) == QStringLiteral("S");
}

void ReportOptions::setShowEmptyMasters(bool on)
{
    setValue(kShowEmptyMasters, on ? QStringLiteral("S") : QStringLiteral("N"));
}

} // namespace Qelvo
