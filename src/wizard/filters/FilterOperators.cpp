#include "wizard/filters/FilterOperators.h"

#include "core/Errors.h"

namespace Qelvo {

const QList<FilterOperator>& filterOperatorTable()
{
    static const QList<FilterOperator> table {
        { FilterOp::Equal, QStringLiteral("Igual A"), QStringLiteral("="), { "=", "eq" } },
        { FilterOp::NotEqual, QStringLiteral("Diferente de"), QStringLiteral("<>"), { "<>", "!=", "ne" } },
        { FilterOp::Greater, QStringLiteral("Maior que"), QStringLiteral(">"), { ">", "gt" } },
        { FilterOp::Less, QStringLiteral("Menor que"), QStringLiteral("<"), { "<", "lt" } },
        { FilterOp::GreaterOrEqual, QStringLiteral("Maior ou igual a"), QStringLiteral(">="),
            { ">=", "ge" } },
        { FilterOp::LessOrEqual, QStringLiteral("Menor ou igual a"), QStringLiteral("<="), { "<=", "le" } },
        { FilterOp::StartsWith, QStringLiteral("Inicia com"), QStringLiteral("LIKE"), { "starts" } },
        { FilterOp::Contains, QStringLiteral("Contém"), QStringLiteral("LIKE"), { "contains", "contem" } },
        { FilterOp::EndsWith, QStringLiteral("Termina com"), QStringLiteral("LIKE"), { "ends" } },
        { FilterOp::Between, QStringLiteral("Entre"), QStringLiteral("BETWEEN"), { "between" } },
    };
    return table;
}

QStringList filterOperators()
{
    QStringList names { QString() };
    for (const FilterOperator& o : filterOperatorTable())
        names << o.name;
    return names;
}

const FilterOperator* operatorNamed(const QString& name)
{
    for (const FilterOperator& o : filterOperatorTable()) {
        if (o.name == name)
            return &o;
    }
    return nullptr;
}

QString operatorFromWord(const QString& word)
{
    const QString w = word.trimmed();
    for (const FilterOperator& o : filterOperatorTable()) {
        if (o.name.compare(w, Qt::CaseInsensitive) == 0 || o.aliases.contains(w, Qt::CaseInsensitive))
            return o.name;
    }
    QStringList known = filterOperators();
    known.removeFirst();
    throw ConversionError(QStringLiteral("Operador desconhecido: \"%1\". Use um destes: %2.")
                              .arg(w, known.join(QStringLiteral(", "))));
}

} // namespace Qelvo
