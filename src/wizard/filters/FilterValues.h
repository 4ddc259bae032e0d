#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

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
    /**
     * For a relative date ("hoje", "mês anterior"): its name as the
     * description prints it, and the last day it covers (the same day but for
     * a month); date is its first day.
     */
    QString relative;
    QDate lastDate;

    bool isEmpty() const { return sql.isEmpty(); }
    /** The value for the last day a relative date covers (itself otherwise). */
    FilterValue lastDay() const;
};

/** A relative date resolved for one day: the days it covers and its name in the interface language. */
struct RelativeDate
{
    QDate first;
    QDate last;
    QString name;
};

/**
 * Reads a relative date for \a today: "hoje", "ontem", "início do mês",
 * "fim do mês", "mês anterior" (its first to last day), "início do ano",
 * "hoje-30" / "hoje+7" (days), and the English forms ("today", "yesterday",
 * "start of month", "end of month", "previous month", "start of year",
 * "today-30"), in either language, any case, accents optional. Nothing for
 * text that is none of these.
 */
std::optional<RelativeDate> readRelativeDate(const QString& text, const QDate& today);

/** The relative dates' names in the interface language, as a list to choose from offers them. */
QStringList relativeDateNames();

/**
 * Reads what the user typed in a filter row. Text passes as typed. A number is
 * read in the user's locale ("1.234,56" under pt_BR). A date is dd/mm/yyyy (the
 * row's mask), the locale's short date or a relative date (readRelativeDate,
 * resolved for the local date of the run). Blank text gives an empty value
 * (the filter window reads an untouched date mask as blank). Anything else
 * that is not a valid number or date, such as "-", "." or "//", raises a
 * ConversionError naming \a fieldTitle and the text.
 */
FilterValue readFilterValue(const QString& typed, FilterValueKind kind, const QString& fieldTitle);

} // namespace Qelvo
