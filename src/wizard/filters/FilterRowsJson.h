#pragma once

#include "wizard/filters/FilterComposer.h"

#include <QByteArray>
#include <QList>

namespace Qelvo {

/**
 * The filter rows of a report's pages as a small JSON text, to keep them
 * beyond the window (the last run's filters, saved sets): per page its data
 * source id and "Usar Filtro de" choice, and the rows the user touched, each
 * by field name with its operator (the system's name, whatever the interface
 * language) and its two values as typed. Rows with neither operator nor value
 * are left out.
 */
QByteArray filterRowsToJson(const QList<FilterPage>& pages);

/** A kept filter text as readFilterRows() found it. */
struct FilterRowsReading
{
    QList<FilterPage> pages;
    QString problem; ///< empty when the text was read; else what is wrong with it, for a message

    bool ok() const { return problem.isEmpty(); }
};

/**
 * Reads a text of filterRowsToJson() strictly: every text the program wrote
 * (masters' pages only, or with detail sections) reads back; anything else
 * (no text, not JSON, cut short, a value that is no text, an unknown
 * operator, a row with neither operator nor value) gives no pages and says
 * what is wrong. Pages of data source id 0 (a data source a copied catalogue
 * did not have) are left out, as they name nothing.
 */
FilterRowsReading readFilterRows(const QByteArray& json);

/** The pages of readFilterRows(); a text it cannot read (damaged settings) gives none. */
QList<FilterPage> filterRowsFromJson(const QByteArray& json);

/** Whether a kept row filters anything: it has an operator and a value that is not blank. */
bool keptRowFilters(const FilterRow& row);

/**
 * The fields of kept rows that filter something (keptRowFilters) and that
 * their data source's page or section in \a pages no longer has (by field
 * name); rows of a page \a pages does not have are looked for on the
 * masters' pages.
 */
QStringList fieldsMissingFrom(const QList<FilterPage>& kept, const QList<FilterPage>& pages);

/** How many of \a kept's rows filter something and name a field \a pages still has. */
qsizetype applicableRowCount(const QList<FilterPage>& kept, const QList<FilterPage>& pages);

} // namespace Qelvo
