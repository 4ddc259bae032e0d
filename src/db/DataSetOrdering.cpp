// Client-side sort order, record filter and locate of DataSet.
#include "db/DataSet.h"

#include "core/Errors.h"

#include <QRegularExpression>

#include <algorithm>

namespace Qelvo {

namespace {

// Bool counts as a number here, so true and 1 compare equal in compareValues.
bool isNumeric(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

/** Orders two values of one column: NULL first, numbers by value, dates by time, texts by code points. */
int compareValues(const QVariant& a, const QVariant& b, bool caseInsensitive = false)
{
    const bool an = a.isNull(), bn = b.isNull();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    if (isNumeric(a) && isNumeric(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // One side numeric and the other not, as in Int 2 against the text "10": both are tried as
    // doubles, and only if both convert are they ordered by value (2 < 10 gives -1).
    if (isNumeric(a) != isNumeric(b)) {
        bool ok1 = false, ok2 = false;
        const double x = a.toDouble(&ok1), y = b.toDouble(&ok2);
        if (ok1 && ok2)
            return x < y ? -1 : (x > y ? 1 : 0);
    }
    const QPartialOrdering order = QVariant::compare(a, b);
    // Two values of the same non-text type, such as two dates, use QVariant's own ordering. Texts,
    // mixed types and unordered results fall through to text comparison.
    if (a.typeId() == b.typeId() && a.typeId() != QMetaType::QString) {
        if (order == QPartialOrdering::Less)
            return -1;
        if (order == QPartialOrdering::Greater)
            return 1;
        if (order == QPartialOrdering::Equivalent)
            return 0;
    }
    return a.toString().compare(b.toString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

QVariant parseLiteral(const QString& text)
{
    const QString t = text.trimmed();
    // A quoted literal loses its quotes and its doubled quotes become single ones, so 'O''Brien'
    // gives O'Brien.
    if (t.size() >= 2 && t.startsWith(u'\'') && t.endsWith(u'\'')) {
        QString inner = t.mid(1, t.size() - 2);
        inner.replace(QLatin1String("''"), QLatin1String("'"));
        return inner;
    }
    // The bare word null, in any case, becomes a null QVariant, which rowPassesFilter treats
    // specially.
    if (t.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
        return {};
    bool ok = false;
    // Integer first, then double, so 42 stays a whole number and 3.5 a double; anything else is
    // kept as text.
    const qlonglong i = t.toLongLong(&ok);
    if (ok)
        return i;
    const double d = t.toDouble(&ok);
    if (ok)
        return d;
    return t;
}

} // namespace

// The name list is stored even on an inactive data set, and sortView applies it when the view is
// next built.
void DataSet::setIndexFieldNames(const QString& names)
{
    m_indexFieldNames = names;
    if (!active())
        return;
    if (m_state != State::Browse)
        post();
    // Remembers the record index, not the position, because sorting moves positions around.
    const int current = m_view.empty() ? -1 : m_view[m_pos];
    sortView();
    // Keep the same row current when it is still there.
    const auto it = std::find(m_view.begin(), m_view.end(), current);
    // If the current record is gone, the first row becomes current; an empty view gives -1.
    m_pos = it == m_view.end() ? (m_view.empty() ? -1 : 0) : int(it - m_view.begin());
    notifyReset();
}

void DataSet::sortView()
{
    struct Key
    {
        int field;
        bool descending;
    };
    std::vector<Key> keys;
    // Keys are separated by ';' and may end in ASC or DESC, so "Name DESC; Code" sorts by Name
    // descending, then Code ascending.
    for (const QString& part : m_indexFieldNames.split(u';', Qt::SkipEmptyParts)) {
        QString name = part.trimmed();
        bool descending = false;
        static const QRegularExpression order(
            QStringLiteral("\\s+(ASC|DESC)$"), QRegularExpression::CaseInsensitiveOption);
        const auto m = order.match(name);
        if (m.hasMatch()) {
            descending = m.captured(1).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
            name = name.left(m.capturedStart()).trimmed();
        }
        if (name.isEmpty())
            continue;
        const int field = fieldIndex(name);
        // An unknown key name throws before the view is touched, so a bad list leaves the order as
        // it was.
        if (field < 0)
            throw DatabaseError(tr("Campo \"%1\" do índice não encontrado.").arg(name));
        keys.push_back({ field, descending });
    }
    // With no keys the view keeps its current order.
    if (keys.empty())
        return;
    // A stable sort keeps rows with equal keys in their earlier order. Text keys compare
    // case-sensitively.
    std::stable_sort(m_view.begin(), m_view.end(), [&](int a, int b) {
        for (const Key& k : keys) {
            const int c = compareValues(m_rows[a].values[k.field], m_rows[b].values[k.field]);
            if (c != 0)
                return k.descending ? c > 0 : c < 0;
        }
        return false;
    });
}

void DataSet::setFilter(const QString& filter)
{
    // Terms "field op value" joined by AND; values are numbers or quoted texts.
    static const QRegularExpression term(
        QStringLiteral("^\\s*([A-Za-z_][\\w$]*)\\s*(<=|>=|<>|=|<|>)\\s*('(?:[^']|'')*'|[^\\s]+)\\s*$"));
    // The lookahead accepts an AND only when an even number of quotes follow it, so "Name = 'A AND
    // B' AND Age > 3" splits into two terms and not three.
    static const QRegularExpression andSplit(
        QStringLiteral("\\s+AND\\s+(?=(?:[^']*'[^']*')*[^']*$)"), QRegularExpression::CaseInsensitiveOption);
    std::vector<Internal::FilterTerm> terms;
    if (!filter.trimmed().isEmpty()) {
        for (const QString& part : filter.split(andSplit)) {
            const auto m = term.match(part);
            if (!m.hasMatch())
                throw DatabaseError(tr("Filtro inválido: \"%1\".").arg(filter));
            // The field index is left at -1 here; resolveFilterFields fills it in once the fields
            // are known.
            terms.push_back({ m.captured(1), -1, m.captured(2), parseLiteral(m.captured(3)) });
        }
    }
    // A filter that fails to parse throws before this point, so the previous filter and its terms
    // stay in place.
    m_filter = filter;
    m_filterTerms = std::move(terms);
    // A new filter text changes the view only while filtering is on; otherwise it just waits to be
    // used.
    if (active() && m_filtered) {
        if (m_state != State::Browse)
            post();
        rebuildView();
        notifyReset();
    }
}

void DataSet::setFiltered(bool filtered)
{
    if (m_filtered == filtered)
        return;
    m_filtered = filtered;
    if (active()) {
        if (m_state != State::Browse)
            post();
        rebuildView();
        notifyReset();
    }
}

void DataSet::resolveFilterFields()
{
    for (auto& t : m_filterTerms) {
        t.field = fieldIndex(t.fieldName);
        // Unknown names throw only when filtering is on; otherwise they keep -1, and
        // rowPassesFilter must not be reached with them.
        if (t.field < 0 && m_filtered)
            throw DatabaseError(tr("Campo \"%1\" do filtro não encontrado.").arg(t.fieldName));
    }
}

bool DataSet::rowPassesFilter(const Row& row) const
{
    for (const auto& t : m_filterTerms) {
        const QVariant& v = row.values[t.field];
        // NULL matches only through = null, and <> null passes unless both sides are NULL. Every
        // other comparison with a NULL rejects the row.
        if (v.isNull() || t.value.isNull()) {
            const bool bothNull = v.isNull() && t.value.isNull();
            if (!((t.op == QLatin1String("=") && bothNull) || (t.op == QLatin1String("<>") && !bothNull)))
                return false;
            continue;
        }
        const int c = compareValues(v, t.value);
        bool pass = false;
        if (t.op == QLatin1String("="))
            pass = c == 0;
        else if (t.op == QLatin1String("<>"))
            pass = c != 0;
        else if (t.op == QLatin1String("<"))
            pass = c < 0;
        else if (t.op == QLatin1String(">"))
            pass = c > 0;
        else if (t.op == QLatin1String("<="))
            pass = c <= 0;
        else if (t.op == QLatin1String(">="))
            pass = c >= 0;
        if (!pass)
            return false;
    }
    return true;
}

// Searches the rows in view order, so with a sort or filter set it finds the first match as
// currently shown.
bool DataSet::locate(const QString& fields, const QVariantList& values, bool caseInsensitive, bool partialKey)
{
    requireActive("Locate");
    if (m_state != State::Browse)
        post();
    std::vector<int> indexes;
    for (const QString& name : fields.split(u';', Qt::SkipEmptyParts)) {
        const int i = fieldIndex(name);
        if (i < 0)
            throw DatabaseError(tr("Campo \"%1\" não encontrado.").arg(name.trimmed()));
        indexes.push_back(i);
    }
    // The field and value counts must match, since values are paired with fields by position.
    if (int(indexes.size()) != values.size())
        throw DatabaseError(tr("Locate: o número de campos e de valores difere."));
    for (int r = 0; r < int(m_view.size()); ++r) {
        const Row& row = m_rows[m_view[r]];
        bool match = true;
        for (size_t k = 0; k < indexes.size() && match; ++k) {
            const QVariant& v = row.values[indexes[k]];
            const QVariant& wanted = values.at(int(k));
            // A partial key is a prefix match, used only for a text value against a non-NULL
            // field. Otherwise it is a full compareValues equality, with the case option applied
            // only to text comparison.
            if (partialKey && !v.isNull() && wanted.typeId() == QMetaType::QString)
                match = v.toString().startsWith(
                    wanted.toString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
            else
                match = compareValues(v, wanted, caseInsensitive) == 0;
        }
        if (match) {
            m_pos = r;
            m_eof = m_bof = false;
            notifyCurrent();
            return true;
        }
    }
    // When nothing matches, the current row and the bof/eof flags are left unchanged.
    return false;
}

} // namespace Qelvo
