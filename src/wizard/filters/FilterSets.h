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
 *
 * Names are unique per report and compare exactly, on every family:
 * "Mensal", "mensal" and "Mensál" are three sets (the program asks before
 * saving one of them beside another, see lookalikeOf()). The comparison is
 * made here, whatever the column's collation says.
 */
class FilterSets
{
public:
    FilterSets(Connection& connection, qint32 reportId);

    /** The report's set names, in alphabetical order (letter case aside); none while the table does not
     * exist. */
    QStringList names() const;
    bool contains(const QString& name) const;
    /**
     * Another set's name that differs from \a name only in letter case or
     * accents ("mensal" for "Mensal", "Relatorio" for "Relatório"); empty
     * when there is none.
     */
    QString lookalikeOf(const QString& name) const;
    /**
     * The filter pages of a set; nothing when there is no such set. Raises a
     * ConversionError naming the set and what is wrong when its text cannot
     * be read: a set is never taken as "no filter".
     */
    std::optional<QList<FilterPage>> load(const QString& name) const;
    /**
     * Saves a set under \a name (see filterSetName()), replacing one of that
     * exact name. The table is made if missing, and brought up to date.
     */
    void save(const QString& name, const QList<FilterPage>& pages);
    /** Deletes a set; nothing happens when there is none of that name. */
    void remove(const QString& name);

private:
    struct Stored
    {
        qint32 id = 0;
        QString name;
        QString filters;
    };
    /** The report's stored sets, names as stored. */
    QList<Stored> stored(bool withFilters) const;
    /** The stored set of \a name (compared exactly, outer blanks aside). */
    std::optional<Stored> find(const QString& name, bool withFilters) const;
    /** Whether the table exists; asked of the server until it does. */
    bool hasTable() const;

    Connection& m_connection;
    qint32 m_reportId;
    mutable bool m_tableSeen = false;
    bool m_tableReady = false;
};

/**
 * A set's name as it is stored: trimmed. Raises an Error for a name that is
 * empty or holds a line break or another control character (it would list as
 * two names, or as one that cannot be typed back).
 */
QString filterSetName(const QString& name);

/**
 * Raises a ConversionError naming set \a name when none of \a saved's rows
 * can filter the report whose pages (and sections) are \a pages: every field
 * it filters is gone, or no row has an operator and a value. A set of which
 * some rows apply passes; fieldsMissingFrom() names the rest.
 */
void requireApplicableRows(
    const QString& name, const QList<FilterPage>& saved, const QList<FilterPage>& pages);

} // namespace Qelvo
