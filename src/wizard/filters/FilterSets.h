#pragma once

#include "wizard/filters/FilterComposer.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace Qelvo {

class Connection;

/**
 * Named filters of a report, kept in the catalogue's database
 * (qelvo_filter_sets) so that everyone who shares the catalogue shares them.
 * A set holds the report's filter rows as filterRowsToJson() writes them.
 * Names are unique per report, compared as stored (trimmed).
 */
class FilterSets
{
public:
    FilterSets(Connection& connection, qint32 reportId);

    /** The report's set names, in alphabetical order; none while the table does not exist. */
    QStringList names() const;
    bool contains(const QString& name) const;
    /** The filter pages of a set; nothing when there is no such set. */
    std::optional<QList<FilterPage>> load(const QString& name) const;
    /** Saves a set under \a name, replacing one of that name (the table is made if missing). */
    void save(const QString& name, const QList<FilterPage>& pages);
    /** Deletes a set; nothing happens when there is none of that name. */
    void remove(const QString& name);

private:
    /** Whether the table exists; asked of the server until it does. */
    bool hasTable() const;

    Connection& m_connection;
    qint32 m_reportId;
    mutable bool m_tableSeen = false;
};

} // namespace Qelvo
