#pragma once

#include "wizard/filters/FilterComposer.h"

#include <QByteArray>
#include <QList>

namespace Qelvo {

/**
 * The filter rows of a report's pages as a small JSON text, to keep them
 * beyond the window (the last run's filters): per page its data source id and
 * "Usar Filtro de" choice, and the rows the user touched, each by field name
 * with its operator (the system's name, whatever the interface language) and
 * its two values as typed. Rows with neither operator nor value are left out.
 */
QByteArray filterRowsToJson(const QList<FilterPage>& pages);

/**
 * Reads a text of filterRowsToJson(); rows carry only field name, operator and
 * values. Text that is not such a document (damaged settings) gives no pages.
 */
QList<FilterPage> filterRowsFromJson(const QByteArray& json);

/**
 * The fields of kept rows with an operator that their data source's page or
 * section in \a pages no longer has (by field name); rows of a page \a pages
 * does not have are looked for on the masters' pages.
 */
QStringList fieldsMissingFrom(const QList<FilterPage>& kept, const QList<FilterPage>& pages);

} // namespace Qelvo
