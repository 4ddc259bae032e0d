#pragma once

#include <QString>

#include <optional>

namespace Qelvo {

class Connection;

/**
 * A report's options, kept in the catalogue's database (qelvo_report_options,
 * a key and a value per report) so that everyone who shares the catalogue
 * runs the report the same way. A catalogue made before the table has every
 * option at its default; the table is made when an option is first set.
 */
class ReportOptions
{
public:
    ReportOptions(Connection& connection, qint32 reportId);

    /** The stored value of \a key; nothing when it was never set. */
    std::optional<QString> value(const QString& key) const;
    void setValue(const QString& key, const QString& value);

    /** "Gráfico dos totais": a chart of each master's totals after its grand total. Off by default. */
    bool totalsChart() const;
    void setTotalsChart(bool on);

    /**
     * "Mostrar masters sem detalhes": when a detail has a filter, masters
     * none of whose detail rows pass print anyway. Off by default: they are
     * left out (the customers who bought in the period).
     */
    bool showEmptyMasters() const;
    void setShowEmptyMasters(bool on);

private:
    Connection& m_connection;
    qint32 m_reportId;
};

} // namespace Qelvo
