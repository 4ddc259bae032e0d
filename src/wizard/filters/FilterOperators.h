#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace Qelvo {

/** What a filter operator compares. */
enum class FilterOp {
    Equal,
    NotEqual,
    Greater,
    Less,
    GreaterOrEqual,
    LessOrEqual,
    StartsWith,
    Contains,
    EndsWith,
    Between
};

/** One filter operator: the system's word for it, its SQL and the short forms the command line accepts. */
struct FilterOperator
{
    FilterOp op;
    /**
     * The system's word, also the key filter rows store and compare ("Igual A",
     * "Contém", ...); never translated. shownName() is what the user reads.
     */
    QString name;
    QString sql; ///< "=", "<>", ">", "<", ">=", "<=", "LIKE" or "BETWEEN"
    QStringList aliases; ///< ASCII forms: "=", "eq", "contains", ...

    /** The name in the interface language (the filter description, lists, messages). */
    QString shownName() const;
    bool isLike() const { return sql == QLatin1String("LIKE"); }
    bool takesTwoValues() const { return op == FilterOp::Between; }
};

/** Every operator, in the order the filter rows offer them. */
const QList<FilterOperator>& filterOperatorTable();

/**
 * The operator names (keys) with the empty one ("no filter") first, for the
 * rows' lists; a list shows shownOperatorName() of each and keeps the key.
 */
QStringList filterOperators();

/** The shown name of the operator keyed \a name; anything else (the empty name) as given. */
QString shownOperatorName(const QString& name);

/** The operator with exactly this name, or nullptr (the empty name and unknown names alike). */
const FilterOperator* operatorNamed(const QString& name);

/**
 * The operator name (key) for a word: the system's own names or their shown
 * names in any letter case, or an ASCII alias (=, <>, >, <, >=, <=, eq, ne,
 * gt, lt, ge, le, starts, contains, ends, between). Raises a ConversionError
 * listing the shown names.
 */
QString operatorFromWord(const QString& word);

} // namespace Qelvo
