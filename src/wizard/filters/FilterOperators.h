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
    QString name; ///< as the filter rows offer it ("Igual A", "Contém", ...)
    QString sql; ///< "=", "<>", ">", "<", ">=", "<=", "LIKE" or "BETWEEN"
    QStringList aliases; ///< ASCII forms: "=", "eq", "contains", ...

    bool isLike() const { return sql == QLatin1String("LIKE"); }
    bool takesTwoValues() const { return op == FilterOp::Between; }
};

/** Every operator, in the order the filter rows offer them. */
const QList<FilterOperator>& filterOperatorTable();

/** The operator names with the empty one ("no filter") first, for the rows' lists. */
QStringList filterOperators();

/** The operator with exactly this name, or nullptr (the empty name and unknown names alike). */
const FilterOperator* operatorNamed(const QString& name);

/**
 * The operator name for a word: the system's own names in any letter case or
 * an ASCII alias (=, <>, >, <, >=, <=, eq, ne, gt, lt, ge, le, starts,
 * contains, ends, between). Raises a ConversionError listing the valid words.
 */
QString operatorFromWord(const QString& word);

} // namespace Qelvo
