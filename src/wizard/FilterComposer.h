#pragma once

#include "wizard/WizardState.h"

#include <QList>
#include <QString>

namespace Qelvo {

/** One filter row as the user left it: the field, the operator text and the two values as typed. */
struct FilterRow
{
    QString title; ///< the row's caption (field_title)
    QString field; ///< the field's expression in the select list (field)
    QString fieldName; ///< the result column's name (field_name), to find the row by name
    QString op; ///< operator text, empty for none ("Igual A", "Entre", ...)
    QString text1;
    QString text2;
    bool isDate = false; ///< a date row: the texts are dates as typed (dd/mm/yyyy)
};

/** The filter page of one master data source. */
struct FilterPage
{
    qint32 idReport = 0;
    QString caption; ///< the page's caption: the data source's name
    QString useFilterOf = QStringLiteral("-"); ///< "-" or the caption of the page whose rows serve
    QList<FilterRow> rows;
};

/** Rows each data source of a run reads at most, as the filter window composes it; 0 means no limit. */
constexpr qint32 kDefaultRowLimit = 100;

/** The filter operators, the empty one first, in the order the filter rows offer them. */
QStringList filterOperators();

/** SQL and display values of one row value: dates become yyyy-mm-dd and the locale's short date. */
struct FilterValue
{
    QString sql;
    QString display;
};
FilterValue filterValue(const QString& typed, bool isDate);

/** The condition a row appends after its field, e.g. " BETWEEN '1' AND '2'"; empty for an unknown operator. */
QString conditionFor(const QString& op, const QString& a, const QString& b);

/**
 * Composes the final SQL of every data source of a report: the repository SQL
 * with the page's conditions in place of "-- WHERE" (masters only), the sort
 * terms in place of "-- ORDER BY", a limit of \a rowLimit rows (none for 0) and, in front, the
 * readable filter description and "|". Writes each text to
 * temp/<data source name>.sql and returns the entries (id -> text).
 *
 * Every master applies its own page (or the page it borrows through
 * useFilterOf); masters and pages pair by id_report. A text that holds "|"
 * itself always gets the separator, so the report splits it correctly.
 */
TFilterTexts ComporFiltros(
    const QList<FilterPage>& pages, const QString& reportIdList, qint32 rowLimit = kDefaultRowLimit);

/** A file name made from user text: no path separators, no "..", nothing Windows refuses. */
QString safeFileName(const QString& text);

} // namespace Qelvo
