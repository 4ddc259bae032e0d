// The only place where the user's filter choices become SQL. The SQL is text
// (no statement parameters); every value goes in through the one literal rule.
#include "wizard/filters/FilterComposer.h"

#include "core/Errors.h"
#include "db/DataSet.h"
#include "db/SqlLiteral.h"
#include "layout/CatalogueKind.h"
#include "wizard/catalogue/QelvoRepoSQL.h"
#include "wizard/gateway/QelvoDatabase.h"
#include "wizard/gateway/QelvoGetSQL.h"
#include "wizard/state/QelvoComponents.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/TextIds.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace Qelvo {

namespace {

struct FilterComposerTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::Filters)
};

QString Q(const QString& value)
{
    return quotedLiteral(value, wizardState().ServerKind);
}

/** A value as the description shows it: in quotes, inner quotes doubled, nothing else changed. */
QString shownQuoted(const QString& value)
{
    return u'\'' + QString(value).replace(u'\'', QLatin1String("''")) + u'\'';
}

/**
 * A LIKE condition that matches \a text literally inside \a before and
 * \a after wildcards. "!" escapes the pattern characters: unlike a backslash,
 * it means the same in the string literals of every family. Plain text keeps
 * the plain form.
 */
QString likeCondition(const QString& field, const QString& before, const QString& text, const QString& after)
{
    const auto isSpecial = [](QChar c) { return c == u'%' || c == u'_' || c == u'!'; };
    // PostgreSQL and MySQL read a backslash in a pattern as their default
    // escape; naming "!" as the escape makes it an ordinary character there too.
    if (std::none_of(text.cbegin(), text.cend(), isSpecial) && !text.contains(u'\\'))
        return field + QStringLiteral(" LIKE ") + Q(before + text + after);
    QString escaped;
    for (const QChar c : text) {
        if (isSpecial(c))
            escaped += u'!';
        escaped += c;
    }
    return field + QStringLiteral(" LIKE ") + Q(before + escaped + after) + QStringLiteral(" ESCAPE '!'");
}

QString nextDay(const FilterValue& value)
{
    return value.date.addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
}

/**
 * A date compared as whole days: a timestamp or a text date at any time of
 * the day typed counts as that day ("= 30/06" finds 30/06 14:00).
 */
QString dateCondition(
    const FilterOperator& o, const QString& field, const FilterValue& a, const FilterValue& b)
{
    const QString ge = field + QStringLiteral(" >= ");
    const QString lt = field + QStringLiteral(" < ");
    switch (o.op) {
    case FilterOp::Equal:
        return ge + Q(a.sql) + QStringLiteral(" AND ") + lt + Q(nextDay(a));
    case FilterOp::NotEqual:
        return u'(' + lt + Q(a.sql) + QStringLiteral(" OR ") + ge + Q(nextDay(a)) + u')';
    case FilterOp::Greater:
        return ge + Q(nextDay(a));
    case FilterOp::LessOrEqual:
        return lt + Q(nextDay(a));
    case FilterOp::Between:
        return ge + Q(a.sql) + QStringLiteral(" AND ") + lt + Q(nextDay(b));
    default:
        return {};
    }
}

QString conditionFor(const FilterOperator& o, const QString& field, FilterValueKind kind,
    const FilterValue& a, const FilterValue& b)
{
    if (kind == FilterValueKind::Date) {
        const QString whole = dateCondition(o, field, a, b);
        if (!whole.isEmpty())
            return whole;
    }
    // A number goes in as a numeric literal (its value is checked digits with
    // a point): quoted, it is text to SQLite, which then never finds a
    // computed amount (price * quantity) greater than it.
    const auto literal
        = [kind](const FilterValue& v) { return kind == FilterValueKind::Number ? v.sql : Q(v.sql); };
    switch (o.op) {
    case FilterOp::StartsWith:
        return likeCondition(field, {}, a.sql, QStringLiteral("%"));
    case FilterOp::Contains:
        return likeCondition(field, QStringLiteral("%"), a.sql, QStringLiteral("%"));
    case FilterOp::EndsWith:
        return likeCondition(field, QStringLiteral("%"), a.sql, {});
    case FilterOp::Between:
        return field + QStringLiteral(" BETWEEN ") + literal(a) + QStringLiteral(" AND ") + literal(b);
    default:
        return field + u' ' + o.sql + u' ' + literal(a);
    }
}

const FilterPage* servingPage(const FilterPage& page, const QList<FilterPage>& pages)
{
    if (page.isSection() || page.useFilterOf == QLatin1String("-") || page.useFilterOf.isEmpty())
        return &page;
    // Only a master's page can serve another master: a section's rows name a detail's fields.
    for (const FilterPage& other : pages) {
        if (!other.isSection() && other.caption == page.useFilterOf)
            return &other;
    }
    return &page;
}

/**
 * Whether \a sql already has a WHERE of its own before \a end (a detail's
 * link to its master): one at the outer level, outside comments, literals,
 * quoted names and parenthesised subqueries.
 */
bool hasOuterWhere(const QString& sql, qsizetype end)
{
    int depth = 0;
    for (qsizetype i = 0; i < end; ++i) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"' || c == u'`') {
            const qsizetype close = sql.indexOf(c, i + 1);
            i = close < 0 ? end : close;
        } else if (c == u'-' && i + 1 < end && sql.at(i + 1) == u'-') {
            const qsizetype close = sql.indexOf(u'\n', i);
            i = close < 0 ? end : close;
        } else if (c == u'/' && i + 1 < end && sql.at(i + 1) == u'*') {
            const qsizetype close = sql.indexOf(QLatin1String("*/"), i + 2);
            i = close < 0 ? end : close + 1;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (depth == 0 && (c == u'W' || c == u'w')
            && (i == 0 || !(sql.at(i - 1).isLetterOrNumber() || sql.at(i - 1) == u'_'))
            && QStringView(sql).mid(i, 5).compare(QLatin1String("WHERE"), Qt::CaseInsensitive) == 0
            && (i + 5 >= sql.size() || !(sql.at(i + 5).isLetterOrNumber() || sql.at(i + 5) == u'_'))) {
            return true;
        }
    }
    return false;
}

/**
 * The WHERE text and the description of the rows that take part. After a
 * WHERE the text already has (\a joinWithAnd), the conditions join it by AND.
 */
RowFilter whereClause(const QList<FilterRow>& rows, bool joinWithAnd)
{
    RowFilter clause;
    for (const FilterRow& row : rows) {
        const RowFilter part = composeRow(row);
        if (!part.takesPart)
            continue;
        clause.takesPart = true;
        clause.description += part.description;
        if (clause.condition.isEmpty())
            clause.condition = joinWithAnd ? QStringLiteral("AND ") : QStringLiteral("WHERE ");
        else
            clause.condition += QStringLiteral("\r\n  AND ");
        clause.condition += part.condition;
    }
    return clause;
}

/** The sort terms of a data source's fields (ordenar "A" or "D"), in posicao order; empty without any. */
QString orderByClause(DataSet* fields, qint32 idReport)
{
    QStringList terms;
    fields->setFilter(QStringLiteral("id_report = %1").arg(idReport));
    fields->setFiltered(true);
    for (fields->first(); !fields->eof(); fields->next()) {
        const QString order = fields->fieldByName(QStringLiteral("ordenar")).asString();
        if (order == QLatin1String("A") || order == QLatin1String("D"))
            terms << QStringLiteral("  ") + fields->fieldByName(QStringLiteral("field")).asString()
                    + (order == QLatin1String("A") ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    }
    fields->setFiltered(false);
    return terms.isEmpty() ? QString() : QStringLiteral("ORDER BY\r\n") + terms.join(QStringLiteral(",\r\n"));
}

} // namespace

RowFilter composeRow(const FilterRow& row)
{
    const FilterOperator* o = operatorNamed(row.op);
    if (!o)
        return {};
    const FilterValueKind kind = filterValueKind(row.fieldType);
    const FilterValue a = readFilterValue(row.text1, kind, row.title);
    // A relative date of several days ("mês anterior") ends where it ends in
    // the second box, and fills both ends of an "Entre" on its own.
    const bool spansAlone = o->takesTwoValues() && row.text2.trimmed().isEmpty() && a.lastDate != a.date;
    const FilterValue b = spansAlone ? a.lastDay() : readFilterValue(row.text2, kind, row.title).lastDay();
    if (a.isEmpty() && b.isEmpty())
        return {};
    if (o->takesTwoValues() && (a.isEmpty() || b.isEmpty()))
        throw ConversionError(FilterComposerTexts::tr("O filtro \"%1\" de \"%2\" precisa de dois valores.")
                                  .arg(o->shownName(), row.title));
    // A number or a date has no empty value to compare with: a value left in
    // the second box by an earlier "Entre" is no filter on its own.
    if (a.isEmpty() && kind != FilterValueKind::Text)
        return {};

    RowFilter result;
    result.takesPart = true;
    const QString second = b.display.isEmpty() ? QString() : QStringLiteral(" & ") + shownQuoted(b.display);
    // Relative dates print the days they gave this run and, after them, what was typed.
    QStringList relatives;
    if (!a.relative.isEmpty())
        relatives << a.relative;
    if (!b.relative.isEmpty() && !spansAlone)
        relatives << b.relative;
    const QString typed = relatives.isEmpty()
        ? QString()
        : QStringLiteral(" (%1)").arg(relatives.join(QStringLiteral(" & ")));
    // The description is for reading: the operator in the interface language, the SQL keeps its key.
    result.description
        = QStringLiteral("%1 %2 %3%4 - ")
              .arg(row.title, o->shownName().toLower(), shownQuoted(a.display) + second, typed);
    result.condition = conditionFor(*o, row.field, kind, a, b);
    return result;
}

QString printedDescription(const TFilterTexts& texts, qint32 masterId)
{
    const QString id = QString::number(masterId);
    QString own;
    QString ownName;
    QStringList sections;
    // A description's rows each end in " - "; on a line of its own the last one is noise.
    const auto line = [](const QString& name, QString description) {
        description = description.trimmed();
        if (description.endsWith(u'-'))
            description = description.chopped(1).trimmed();
        return QStringLiteral("%1: %2").arg(name, description);
    };
    for (const TFilterText& entry : texts) {
        if (entry.id == id) {
            own = entry.description;
            ownName = entry.name;
        } else if (entry.masterId == masterId && !entry.description.isEmpty()) {
            sections << line(entry.name, entry.description);
        }
    }
    // Only the master filtered: its description as it always printed.
    if (sections.isEmpty())
        return own;
    if (!own.isEmpty())
        sections.prepend(line(ownName, own));
    return sections.join(u'\n');
}

QString placeClauses(
    const QString& repositorySql, const QString& where, const QString& orderBy, qint32 rowLimit)
{
    QStringList lines = repositorySql.split(QRegularExpression(QStringLiteral("\r?\n")));
    QString text = rowLimit > 0 ? TQelvoGetSQL::New()->AddLimit(lines, rowLimit) : lines.join(u'\n');
    text.replace(u'\n', QLatin1String("\r\n"));
    struct Splice
    {
        qsizetype at;
        qsizetype length;
        QString text;
    };
    QList<Splice> splices;
    if (!where.isEmpty()) {
        const qsizetype at = text.indexOf(QLatin1String("-- WHERE"));
        if (at >= 0)
            splices.append({ at, 8, where });
    }
    if (!orderBy.isEmpty()) {
        const qsizetype at = text.indexOf(QLatin1String("-- ORDER BY"));
        if (at >= 0)
            splices.append({ at, 11, orderBy });
    }
    // The later marker first, so the earlier one's position still holds.
    std::sort(splices.begin(), splices.end(), [](const Splice& x, const Splice& y) { return x.at > y.at; });
    for (const Splice& s : std::as_const(splices))
        text.replace(s.at, s.length, s.text);
    return text + QLatin1String("\r\n");
}

QString safeFileName(const QString& text)
{
    QString name;
    for (const QChar c : text) {
        if (c < u' ' || QStringView(u"<>:\"/\\|?*").contains(c))
            name += u'_';
        else
            name += c;
    }
    name = name.trimmed();
    while (name.endsWith(u'.') || name.endsWith(u' '))
        name.chop(1);
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    if (name.isEmpty())
        name = QStringLiteral("fonte");
    static const QStringList reserved { "CON", "PRN", "AUX", "NUL", "COM1", "COM2", "COM3", "COM4", "LPT1",
        "LPT2", "LPT3" };
    if (reserved.contains(name.section(u'.', 0, 0).toUpper()))
        name.prepend(u'_');
    return name;
}

TFilterTexts ComporFiltros(const QList<FilterPage>& pages, const QString& reportIdList, qint32 rowLimit)
{
    IQelvoDatabase& db = ReportWizard().QelvoDatabase();
    auto rows = db.CreateQuery(QStringLiteral("SELECT * FROM qelvo_reports WHERE id_report IN (")
            + reportIdList + QStringLiteral(") ORDER BY tipo"),
        false, true);
    auto fields = db.CreateQuery(
        QStringLiteral("SELECT * FROM qelvo_fields WHERE id_report IN (%1) ORDER BY id_report, field_name")
            .arg(reportIdList),
        false, true);
    db.IndexaPosicoes(fields.get(), true);

    TFilterTexts texts;
    for (rows->first(); !rows->eof(); rows->next()) {
        const qint32 id = rows->fieldByName(QStringLiteral("id_report")).asInteger();
        const QString tipo = rows->fieldByName(QStringLiteral("tipo")).asString();
        const QString name = rows->fieldByName(QStringLiteral("relatorio")).asString();
        // A data source without a linked entry may hold NULL there: it is simply unlinked.
        const qint32 idRepoSql = integerOrZero(rows->fieldByName(QStringLiteral("id_reposql")).asString());

        const QString repositorySql = ReportWizard().QelvoRepoSQL()->GetSQL(idRepoSql);
        const qsizetype marker = repositorySql.indexOf(QLatin1String("-- WHERE"));
        const bool joinWithAnd = marker >= 0 && hasOuterWhere(repositorySql, marker);
        RowFilter filter;
        qint32 masterId = 0;
        const bool isMaster = catalogueKindOf(tipo) == CatalogueKind::Master;
        for (const FilterPage& page : pages) {
            if (page.idReport != id || page.isSection() == isMaster)
                continue;
            filter = whereClause(servingPage(page, pages)->rows, joinWithAnd);
            masterId = page.masterId;
        }
        const QString orderBy = orderByClause(fields.get(), id);
        // A filter or a sort that has nowhere to go would print as if it
        // applied: the run stops instead and says which line is missing. A
        // data source with no command at all is refused when the run opens
        // it (hasCommand), for that reason rather than a missing line.
        const bool hasCommand = !repositorySql.trimmed().isEmpty();
        if (hasCommand && !filter.condition.isEmpty() && !repositorySql.contains(QLatin1String("-- WHERE")))
            throw ConversionError(FilterComposerTexts::tr(
                "O SQL da fonte de dados \"%1\" não tem a linha \"-- WHERE\": o filtro "
                "não pode ser aplicado. Acrescente a linha \"-- WHERE\" depois do "
                "FROM no Repositório SQL.")
                                      .arg(name));
        if (hasCommand && !orderBy.isEmpty() && !repositorySql.contains(QLatin1String("-- ORDER BY")))
            throw ConversionError(
                FilterComposerTexts::tr("O SQL da fonte de dados \"%1\" não tem a linha \"-- ORDER BY\": a "
                                        "ordenação dos campos não pode ser aplicada. Acrescente a linha "
                                        "\"-- ORDER BY\" ao fim do SQL no Repositório SQL.")
                    .arg(name));
        TFilterText entry;
        entry.id = QString::number(id);
        entry.description = filter.description;
        entry.name = name;
        entry.masterId = masterId;
        entry.sql = placeClauses(repositorySql, filter.condition, orderBy, rowLimit);
        entry.hasCommand = hasCommand;
        writeTextFile(QDir(tempDir()).filePath(safeFileName(name) + QStringLiteral(".sql")), entry.stored());
        texts.append(entry);
    }
    return texts;
}

} // namespace Qelvo
