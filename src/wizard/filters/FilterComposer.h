#pragma once

#include "wizard/filters/FilterOperators.h"
#include "wizard/filters/FilterValues.h"
#include "wizard/state/WizardState.h"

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
    QString fieldType; ///< field_type: how the values are read ("DATA" dates, "NUMERO"/"VALOR" numbers)
};

/**
 * The filter rows of one data source. A master has a page of its own; a
 * detail or subdetail with fields is a section of its master's page, under
 * a heading with its name (masterId names that master).
 */
struct FilterPage
{
    qint32 idReport = 0;
    QString caption; ///< the page's caption (or the section's heading): the data source's name
    QString useFilterOf = QStringLiteral("-"); ///< masters: "-" or the caption of the page whose rows serve
    QList<FilterRow> rows;
    qint32 masterId = 0; ///< 0: a master's own page; else the master whose page shows this section

    bool isSection() const { return masterId != 0; }
};

/** What one row adds to its data source's SQL and to the printed description. */
struct RowFilter
{
    bool takesPart = false;
    QString condition; ///< e.g. "c.nome LIKE '%Silva%'"
    QString description; ///< e.g. "Cliente contém 'Silva' - "
};

/**
 * The condition and description of one row. A row takes part when it has an
 * operator and a value. Values are read by the field's type (see
 * readFilterValue); "Entre" needs both values. On dates, comparisons take
 * whole days, so timestamp columns and text dates match the days typed.
 * LIKE operators match the typed text literally. Raises a ConversionError
 * naming the field for a value that cannot be used.
 */
RowFilter composeRow(const FilterRow& row);

/** The default row limit of a report run's data sources; 0 means no limit. */
constexpr qint32 kDefaultRowLimit = 100;

/**
 * Composes the final SQL of every data source of a report: the repository SQL
 * with its rows' conditions in place of "-- WHERE" (joined by AND to a WHERE
 * the text already has, such as a detail's link), the sort terms in place of
 * "-- ORDER BY", the row limit, and apart from it the readable filter
 * description. Writes each entry to temp/<data source name>.sql and returns
 * the entries.
 *
 * Every master applies its own page (or the page it borrows through
 * useFilterOf); a detail or subdetail applies its own section. Data sources
 * and pages pair by id_report.
 */
TFilterTexts ComporFiltros(
    const QList<FilterPage>& pages, const QString& reportIdList, qint32 rowLimit = kDefaultRowLimit);

/**
 * The filter description a master's box prints: its own, as composed, when
 * none of its details has filters; else one line per data source that has
 * filters ("Faturas: DATA entre '01/01/2023' & '31/12/2023'"), separated by
 * "\n", the master's first.
 */
QString printedDescription(const TFilterTexts& texts, qint32 masterId);

/**
 * Places the WHERE and ORDER BY texts into a repository SQL text and limits
 * its rows. The markers and the limit are found in the repository text
 * before anything is placed, so nothing a value holds can move them.
 */
QString placeClauses(
    const QString& repositorySql, const QString& where, const QString& orderBy, qint32 rowLimit);

/** A file name made from user text: no path separators, no "..", nothing Windows refuses. */
QString safeFileName(const QString& text);

} // namespace Qelvo
