/*
 * Keeps one fixed table of the ten filter operators, each with an untranslated key, its SQL word
 * and its ASCII aliases, and answers every lookup from it. Lookups go by key, list the keys for
 * the rows, translate a key for display, and turn a typed word back into a key. The table is a
 * function-local static built on first use, so the pointers operatorNamed() returns into it stay
 * valid for the rest of the program.
 */
#include "wizard/filters/FilterOperators.h"

#include "core/Errors.h"

#include <QCoreApplication>

namespace Qelvo {

namespace {
// Gives tr() in the "Qelvo::Filters" context, used here only for the unknown-operator message.
struct FilterOperatorsTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::Filters)
};

/** An operator's name as the key it is stored and compared by; translated only where it is shown. */
QString key(const char* name)
{
    // QT_TRANSLATE_NOOP only marks the text for the translation tools and yields it unchanged, so
    // the table stores the source names; shownName() translates them when they are shown.
    return QString::fromUtf8(name);
}
} // namespace

const QList<FilterOperator>& filterOperatorTable()
{
    static const QList<FilterOperator> table {
        { FilterOp::Equal, key(QT_TRANSLATE_NOOP("Qelvo::FilterOperators", "Igual A")), QStringLiteral("="),
            { "=", "eq" } },
        { FilterOp::NotEqual, key(QT_TRANSLATE_NOOP("Qelvo::FilterOperators", "Diferente de")),
            QStringLiteral("<>"), { "<>", "!=", "ne" } },
        { FilterOp::Greater, key(QT_TRANSLATE_NOOP("Qelvo::FilterOperators", "Maior que")),
            QStringLiteral(">"), { ">", "gt" } },
        { FilterOp::Less, key(QT_TRANSLATE_NOOP("Qelvo::FilterOperators", "Menor que")), QStringLiteral("<"),
            { "<", "lt" } },
        { FilterOp::GreaterOrEqual, key(QT_TRANSLATE_NOOP("Qelvo::FilterOperators", "Maior ou igual a")),
            QStringLiteral(">="), { ">=", "ge" } },
        { FilterOp::LessOrEqual, key(QT_TRANSLATE_NOOP("Qelvo::FilterOperators", "Menor ou igual a")),
            QStringLiteral("<="), { "<=", "le" } },
        { FilterOp::StartsWith, key(QT_TRANSLATE_NOOP("Qelvo::FilterOperators", "Inicia com")),
            QStringLiteral("LIKE"), { "starts" } },
        { FilterOp::Contains, key(QT_TRANSLATE_NOOP("Qelvo::FilterOperators", "Contém")),
            QStringLiteral("LIKE"), { "contains", "contem" } },
        { FilterOp::EndsWith, key(QT_TRANSLATE_NOOP("Qelvo::FilterOperators", "Termina com")),
            QStringLiteral("LIKE"), { "ends" } },
        { FilterOp::Between, key(QT_TRANSLATE_NOOP("Qelvo::FilterOperators", "Entre")),
            QStringLiteral("BETWEEN"), { "between" } },
    };
    return table;
}

QString FilterOperator::shownName() const
{
    // The context must be the same "Qelvo::FilterOperators" the names were marked with, or no
    // translation is found; with none loaded the key itself comes back.
    return QCoreApplication::translate("Qelvo::FilterOperators", name.toUtf8().constData());
}

QStringList filterOperators()
{
    // The leading empty string is the "no filter" choice, so the list has one entry more than the
    // table.
    QStringList names { QString() };
    for (const FilterOperator& o : filterOperatorTable())
        names << o.name;
    return names;
}

QString shownOperatorName(const QString& name)
{
    const FilterOperator* o = operatorNamed(name);
    return o ? o->shownName() : name;
}

const FilterOperator* operatorNamed(const QString& name)
{
    for (const FilterOperator& o : filterOperatorTable()) {
        // Exact, case-sensitive comparison against the stored keys only; shown names and aliases
        // do not match here.
        if (o.name == name)
            return &o;
    }
    return nullptr;
}

QString operatorFromWord(const QString& word)
{
    // Trimmed first, so " ge " reads as "ge".
    const QString w = word.trimmed();
    for (const FilterOperator& o : filterOperatorTable()) {
        // The shown name too: a user of the English interface types the names it shows.
        if (o.name.compare(w, Qt::CaseInsensitive) == 0 || o.shownName().compare(w, Qt::CaseInsensitive) == 0
            || o.aliases.contains(w, Qt::CaseInsensitive))
            return o.name;
    }
    QStringList known;
    for (const FilterOperator& o : filterOperatorTable())
        known << o.shownName();
    // The list of choices is only built on this failure path, in table order and in shown names.
    throw ConversionError(FilterOperatorsTexts::tr("Operador desconhecido: \"%1\". Use um destes: %2.")
                              .arg(w, known.join(QStringLiteral(", "))));
}

} // namespace Qelvo
