#pragma once

#include <QDate>
#include <QString>

namespace Qelvo {

/** How a filter reads its values: by the field's type in the metadata. */
enum class FilterValueKind { Text, Number, Date };

/** "DATA" is a date, "NUMERO" and "VALOR" are numbers, anything else is text. */
FilterValueKind filterValueKind(const QString& fieldType);

/** A filter value as the SQL gets it and as the filter description shows it. */
struct FilterValue
{
    QString sql; ///< text as typed; a number with a point and no grouping; a date as yyyy-mm-dd
    QString display; ///< as typed; a date as dd/mm/yyyy, whatever the locale
    QDate date; ///< the date of a date value

    bool isEmpty() const { return sql.isEmpty(); }
};

/**
 * Reads what the user typed in a filter row. Text passes as typed. A number is
 * read in the user's locale ("1.234,56" under pt_BR). A date is dd/mm/yyyy (the
 * row's mask) or the locale's short date. Blank text gives an empty value
 * (the filter window reads an untouched date mask as blank). Anything else
 * that is not a valid number or date, such as "-", "." or "//", raises a
 * ConversionError naming \a fieldTitle and the text.
 */
FilterValue readFilterValue(const QString& typed, FilterValueKind kind, const QString& fieldTitle);

} // namespace Qelvo
