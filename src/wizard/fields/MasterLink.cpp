/*
 * Proposes a link between a detail data source's generated SELECT and its master. It reads the
 * result names of select-layout texts, one item per line. It then looks for a detail column that
 * names the master's key, or failing that a column both texts share. It inserts a commented-out
 * WHERE with a :parameter after the FROM line. masterSqlOfSelection supplies the master's SQL
 * through the parent's stored repository link, and primaryKeyOf supplies the detail's own key so
 * the proposal never pairs on it.
 */
#include "wizard/fields/MasterLink.h"

#include "db/Connection.h"

#include "db/DataSet.h"
#include "layout/CatalogueKind.h"
#include "wizard/catalogue/QelvoRepoSQL.h"
#include "wizard/gateway/QelvoDatabase.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/WizardState.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlIndex>

#include <optional>
#include <utility>

namespace Qelvo {

namespace {
struct MasterLinkTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::Fields)
};

// The test looks only at the name and ignores case, so "ID", "customer_id" and "codigo" all count
// as keys.
bool isKeyName(const QString& name)
{
    const QString lower = name.toLower();
    return lower.startsWith(QLatin1String("id")) || lower.endsWith(QLatin1String("id"))
        || lower.startsWith(QLatin1String("cod"));
}
} // namespace

// Only lines after a line that is exactly SELECT are items, so "SELECT FIRST 10" starts none. A
// line beginning with FROM ends the scan. For example, "  c.name AS customer_name," gives
// customer_name and "  c.city," gives city.
QStringList selectItemNames(const QStringList& sql)
{
    static const QRegularExpression as(
        QStringLiteral("\\s+AS\\s+(\\S+)\\s*$"), QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    bool inItems = false;
    for (const QString& line : sql) {
        const QString item = line.trimmed();
        if (item.compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0) {
            inItems = true;
            continue;
        }
        if (item.startsWith(QLatin1String("FROM"), Qt::CaseInsensitive))
            break;
        if (!inItems || item.isEmpty() || item.startsWith(QLatin1String("--")))
            continue;
        QString name = item.endsWith(u',') ? item.chopped(1).trimmed() : item;
        const auto alias = as.match(name);
        // The alias counts only as the last token of the item. Without one, the text after the
        // last dot names the item, or the whole item when it has no dot.
        name = alias.hasMatch() ? alias.captured(1) : name.mid(name.lastIndexOf(u'.') + 1);
        name.remove(u'"');
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

namespace {
/** "qt_store_customers" -> customers, customer, qt_store_customers, qt_store_customer: how a key may name it.
 */
QStringList tableStems(const QString& table)
{
    QString name = table.toLower();
    name.remove(u'"');
    name = name.mid(name.lastIndexOf(u'.') + 1);
    QStringList stems { name, name.mid(name.lastIndexOf(u'_') + 1) };
    // Only the first two stems are widened because n stays 2, and added stems are not chopped
    // again. "boxes" gives both "box" and "boxe".
    for (qsizetype i = 0, n = stems.size(); i < n; ++i) {
        if (stems.at(i).endsWith(QLatin1String("es")))
            stems << stems.at(i).chopped(2);
        if (stems.at(i).endsWith(u's'))
            stems << stems.at(i).chopped(1);
    }
    // A table name without an underscore yields the same stem twice.
    stems.removeDuplicates();
    return stems;
}

/** The table a select-layout text reads: the first name after FROM. */
QString fromTable(const QStringList& sql)
{
    for (const QString& line : sql) {
        const QString item = line.trimmed();
        // The prefix is "FROM " with a space, so a bare FROM line gives no table. Only the first
        // word after it is kept, which drops any alias.
        if (item.startsWith(QLatin1String("FROM "), Qt::CaseInsensitive))
            return item.mid(5).trimmed().section(u' ', 0, 0);
    }
    return {};
}

/**
 * The detail's column that names the master's key and that key:
 * customer_id (or id_customer) for the key id of customers.
 */
std::optional<std::pair<QString, QString>> namedReference(
    const QStringList& detailNames, const QStringList& masterNames, const QString& masterTable)
{
    const QStringList stems = tableStems(masterTable);
    // Master names are tried in select order, so the first key-like master column with a matching
    // detail column wins. For key id of customers, the detail columns customer_id, id_customer,
    // customerid or idcustomer match.
    for (const QString& key : masterNames) {
        if (!isKeyName(key))
            continue;
        for (const QString& column : detailNames) {
            const QString lower = column.toLower();
            for (const QString& stem : stems) {
                const QString k = key.toLower();
                if (lower == stem + u'_' + k || lower == k + u'_' + stem || lower == stem + k
                    || lower == k + stem)
                    return std::pair { column, key };
            }
        }
    }
    return std::nullopt;
}
} // namespace

QStringList withMasterLinkProposal(const QStringList& generated, const QString& table,
    const QStringList& masterSql, const QStringList& ownKey)
{
    const QStringList masterNames = selectItemNames(masterSql);
    const QStringList detailNames = selectItemNames(generated);
    QString column;
    QString parameter;
    // A detail column that names the master's table takes precedence over a column that merely has
    // the same name in both texts.
    if (const auto reference = namedReference(detailNames, masterNames, fromTable(masterSql))) {
        column = reference->first;
        parameter = reference->second;
    } else {
        // A column of the same name in both, but never the detail's own key:
        // invoices.id = :id would pair each customer with the invoice of its number.
        QStringList shared;
        for (const QString& name : detailNames) {
            if (masterNames.contains(name, Qt::CaseInsensitive)
                && !ownKey.contains(name, Qt::CaseInsensitive))
                shared << name;
        }
        if (shared.isEmpty())
            return generated;
        column = shared.first();
        // The first key-like shared name is chosen, otherwise the first shared name; the parameter
        // then carries the same name.
        for (const QString& name : shared) {
            if (isKeyName(name)) {
                column = name;
                break;
            }
        }
        parameter = column;
    }
    QStringList lines = generated;
    qsizetype from = 0;
    while (from < lines.size()
        && !lines.at(from).trimmed().startsWith(QLatin1String("FROM"), Qt::CaseInsensitive))
        ++from;
    // Without a FROM line there is no place for the WHERE, so nothing is proposed.
    if (from == lines.size())
        return generated;
    // Two blanks after "--": the line must not read as the "-- WHERE" marker the filters replace.
    lines.insert(from + 1, QStringLiteral("--  WHERE %1.%2 = :%3").arg(table, column, parameter));
    // Both inserts go at from + 1, so the explanation ends up directly after FROM, above the
    // commented WHERE.
    lines.insert(from + 1,
        QStringLiteral("-- ")
            + MasterLinkTexts::tr("Ligação com o master: tire o \"--\" da linha abaixo para mostrar só as "
                                  "linhas do registro master atual, ou apague as duas linhas. Pode usar mais "
                                  ":parâmetros, cada um com o nome de uma coluna do master."));
    return lines;
}

QStringList primaryKeyOf(const QString& table)
{
    // The key columns come from the Qt SQL driver in index order; a table without a reported key
    // gives an empty list.
    const QSqlIndex key = activeConnection().sqlDatabase().primaryIndex(table);
    QStringList names;
    for (int i = 0; i < key.count(); ++i)
        names << key.fieldName(i);
    return names;
}

QStringList masterSqlOfSelection()
{
    const WizardState& state = wizardState();
    const std::optional<CatalogueKind> kind = catalogueKindOf(state.SelectedNodeType);
    // Only details and subdetails have a master; an unknown node type (no kind) also returns
    // empty.
    if (kind != CatalogueKind::Detail && kind != CatalogueKind::SubDetail)
        return {};
    const std::unique_ptr<DataSet> master = ReportWizard().QelvoDatabase().CreateQuery(
        QStringLiteral("SELECT id_reposql FROM qelvo_reports WHERE id_report = %1")
            .arg(state.SelectedParentId),
        false, true);
    master->first();
    // When the parent has no row, or a null or non-positive id_reposql, it has no linked entry and
    // no master text exists.
    if (master->eof() || master->field(0).isNull() || master->field(0).asInteger() <= 0)
        return {};
    QString sql = ReportWizard().QelvoRepoSQL()->GetSQL(master->field(0).asInteger());
    // Normalizing CRLF first keeps a trailing \r off each line, which would otherwise spoil the
    // exact SELECT match in selectItemNames.
    sql.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return sql.split(u'\n');
}

} // namespace Qelvo
