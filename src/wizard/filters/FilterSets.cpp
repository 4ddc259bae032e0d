/*
 * Keeps named filter sets per report in the qelvo_filter_sets table and compares names in the
 * program, never in SQL. stored() runs the only SELECT, fetching all of the report's rows; find,
 * names, contains, lookalikeOf and load build on its result. save replaces a set inside a
 * transaction by deleting the row find() picks and inserting the new text. filterSetName() checks
 * a name before anything is written, and requireApplicableRows() checks a loaded set against the
 * report's current pages.
 */
#include "wizard/filters/FilterSets.h"

#include "core/Errors.h"
#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/Transaction.h"
#include "wizard/catalogue/CatalogueSchema.h"
#include "wizard/filters/FilterRowsJson.h"

#include <QCoreApplication>

#include <algorithm>

namespace Qelvo {

namespace {
struct FilterSetsTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::Filters)
};

/** A name as people read it: letter case and accents aside ("Relatório" reads as "relatorio"). */
QString looks(const QString& name)
{
    // Decomposes to NFD, drops the non-spacing marks the accents became, then case-folds: "Mensál"
    // and "MENSAL" both give "mensal".
    QString plain;
    for (const QChar c : name.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            plain += c;
    return plain.toCaseFolded();
}

bool breaksTheLine(QChar c)
{
    // Control characters include tab and newline, and Unicode line and paragraph separators are
    // refused too.
    return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
        || c.category() == QChar::Separator_Paragraph;
}
} // namespace

QString filterSetName(const QString& name)
{
    const QString stored = name.trimmed();
    if (stored.isEmpty())
        throw ConversionError(FilterSetsTexts::tr("Dê um nome ao filtro salvo."));
    if (std::any_of(stored.cbegin(), stored.cend(), breaksTheLine))
        throw ConversionError(FilterSetsTexts::tr(
            "O nome de um filtro salvo não pode ter quebras de linha nem outros caracteres de controle."));
    return stored;
}

void requireApplicableRows(
    const QString& name, const QList<FilterPage>& saved, const QList<FilterPage>& pages)
{
    // A single applicable row is enough to pass.
    if (applicableRowCount(saved, pages) > 0)
        return;
    const QStringList missing = fieldsMissingFrom(saved, pages);
    // With nothing missing, no row filters at all; otherwise every filtering row names a field
    // that is gone.
    if (missing.isEmpty())
        throw ConversionError(FilterSetsTexts::tr(
            "O filtro salvo \"%1\" não pode ser usado: nenhuma linha dele tem operador e valor.")
                                  .arg(name));
    throw ConversionError(
        FilterSetsTexts::tr("O filtro salvo \"%1\" não pode ser usado: o relatório não tem mais "
                            "nenhum dos campos que ele filtra (%2).")
            .arg(name, missing.join(QStringLiteral(", "))));
}

FilterSets::FilterSets(Connection& connection, qint32 reportId)
    : m_connection(connection)
    , m_reportId(reportId)
{
}

bool FilterSets::hasTable() const
{
    // Once the table has been seen the server is not asked again; while it has not, each call
    // asks.
    m_tableSeen = m_tableSeen || hasFilterSetTable(m_connection);
    return m_tableSeen;
}

QList<FilterSets::Stored> FilterSets::stored(bool withFilters) const
{
    QList<Stored> sets;
    if (!hasTable())
        return sets;
    DataSet query(&m_connection);
    // The filtros column, the JSON text, is fetched only when asked for, so listing names does not
    // read every set's filters; the report id is bound as a parameter.
    query.setSql(
        QStringLiteral("SELECT id_filter_set, nome%1 FROM qelvo_filter_sets WHERE id_report = :id_report")
            .arg(withFilters ? QStringLiteral(", filtros") : QString()));
    query.setParam(QStringLiteral("id_report"), m_reportId);
    query.open();
    for (query.first(); !query.eof(); query.next())
        sets << Stored { query.fieldByName(QStringLiteral("id_filter_set")).asInteger(),
            query.fieldByName(QStringLiteral("nome")).asString(),
            withFilters ? query.fieldByName(QStringLiteral("filtros")).asString() : QString() };
    return sets;
}

std::optional<FilterSets::Stored> FilterSets::find(const QString& name, bool withFilters) const
{
    // The server's "=" may ignore letter case and accents (a MySQL collation):
    // the names are compared here. A name stored with outer blanks (written
    // before names were trimmed) answers to its trimmed form.
    const QString wanted = name.trimmed();
    std::optional<Stored> found;
    for (const Stored& set : stored(withFilters)) {
        // An exact match returns at once; the first trimmed-only match is used only if no stored
        // name equals the wanted one exactly.
        if (set.name == wanted)
            return set;
        if (!found && set.name.trimmed() == wanted)
            found = set;
    }
    return found;
}

QStringList FilterSets::names() const
{
    QStringList names;
    // Names are listed trimmed and once each, so "Mensal" and " Mensal" appear as one.
    for (const Stored& set : stored(false))
        if (!names.contains(set.name.trimmed()))
            names << set.name.trimmed();
    // One order on every family, whatever the server's collation sorts by.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        // Ties in the case-insensitive order go to the exact comparison: "Anual", "mensal",
        // "Mensal" sort as "Anual", "Mensal", "mensal".
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

bool FilterSets::contains(const QString& name) const
{
    // Exact comparison against the trimmed, deduplicated names.
    return names().contains(name.trimmed());
}

QString FilterSets::lookalikeOf(const QString& name) const
{
    const QString wanted = name.trimmed();
    // The first lookalike in sorted order is returned; the name itself is skipped by the exact
    // inequality.
    for (const QString& other : names())
        if (other != wanted && looks(other) == looks(wanted))
            return other;
    return {};
}

std::optional<QList<FilterPage>> FilterSets::load(const QString& name) const
{
    const std::optional<Stored> set = find(name, true);
    if (!set)
        return std::nullopt;
    // The stored text is read strictly; a failure raises rather than letting a damaged set act as
    // no filter.
    const FilterRowsReading reading = readFilterRows(set->filters.toUtf8());
    if (!reading.ok())
        throw ConversionError(FilterSetsTexts::tr("O filtro salvo \"%1\" não pode ser lido: %2.")
                                  .arg(name.trimmed(), reading.problem));
    return reading.pages;
}

void FilterSets::save(const QString& name, const QList<FilterPage>& pages)
{
    // The name is checked before the table is touched, so a bad name leaves the database
    // unchanged.
    const QString stored = filterSetName(name);
    // ensureFilterSetTable() runs once per object; it also settles m_tableSeen so later reads skip
    // asking the server.
    if (!m_tableReady) {
        ensureFilterSetTable(m_connection);
        m_tableReady = m_tableSeen = true;
    }
    Transaction transaction(m_connection);
    // remove() goes through find(), so when no exact name exists a set stored with outer blanks
    // that trims to this name is the one replaced.
    remove(stored);
    DataSet insert(&m_connection);
    insert.setSql(QStringLiteral("INSERT INTO qelvo_filter_sets (id_report, nome, filtros) "
                                 "VALUES (:id_report, :nome, :filtros)"));
    insert.setParam(QStringLiteral("id_report"), m_reportId);
    insert.setParam(QStringLiteral("nome"), stored);
    insert.setParam(QStringLiteral("filtros"), QString::fromUtf8(filterRowsToJson(pages)));
    insert.execute();
    // The commit is reached only after both the delete and the insert have run.
    transaction.commit();
}

void FilterSets::remove(const QString& name)
{
    const std::optional<Stored> set = find(name, false);
    if (!set)
        return;
    DataSet statement(&m_connection);
    // Deleting by id removes only the row find() chose, not others a collation's "=" might take
    // for the same name.
    statement.setSql(QStringLiteral("DELETE FROM qelvo_filter_sets WHERE id_filter_set = :id"));
    statement.setParam(QStringLiteral("id"), set->id);
    statement.execute();
}

} // namespace Qelvo
