#pragma once

#include <QStringList>

namespace Qelvo {

/**
 * The names a select-layout text gives its items, in order: the alias after
 * " AS " where there is one, else the column after the last ".".
 */
QStringList selectItemNames(const QStringList& sql);

/**
 * A detail follows its master through named parameters: its SQL filters on
 * columns of the master, each written as :name. For a SELECT just generated
 * for a detail or subdetail, proposes that line: a column named after the
 * master's table and one of its keys (customer_id for customers.id) first,
 * else a column of the same name in both (a key first) that is not one of the
 * detail's own key columns \a ownKey. The proposal is a comment saying what
 * it is and the line itself, commented out, inserted after the FROM line,
 * for the user to keep (taking out the "--") or delete. Returns \a generated
 * unchanged when nothing fits.
 */
QStringList withMasterLinkProposal(const QStringList& generated, const QString& table,
    const QStringList& masterSql, const QStringList& ownKey = {});

/** The primary key columns of \a table on the wizard's connection; empty when it has none. */
QStringList primaryKeyOf(const QString& table);

/**
 * The SQL of the master of the data source selected in the catalogue, when
 * that is a detail or subdetail linked to a repository entry; else empty.
 */
QStringList masterSqlOfSelection();

} // namespace Qelvo
