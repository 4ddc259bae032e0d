#pragma once

// Helpers of the editing windows' tests: finding and clicking tree nodes and
// grid cells as a user does, and the demo table the SQL is generated from.
#include "support/TestDatabases.h"

#include <QAbstractItemView>
#include <QTest>
#include <QTreeWidget>

namespace Qelvo::Test {

/** The first tree node with \a text, or nullptr. */
inline QTreeWidgetItem* nodeWithText(QTreeWidget* tree, const QString& text)
{
    const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

/** Clicks the node with \a text; false when there is none. */
inline bool clickNode(QTreeWidget* tree, const QString& text)
{
    QTreeWidgetItem* item = nodeWithText(tree, text);
    if (!item)
        return false;
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    return true;
}

/** Row of the grid whose cell in \a column shows \a text (ignoring case), or -1. */
inline int rowWithText(QAbstractItemView* grid, int column, const QString& text)
{
    const QAbstractItemModel* model = grid->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, column).data(Qt::EditRole).toString().compare(text, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

inline void clickCell(QAbstractItemView* grid, int row, int column)
{
    const QModelIndex index = grid->model()->index(row, column);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

inline void doubleClickCell(QAbstractItemView* grid, int row, int column)
{
    clickCell(grid, row, column);
    const QModelIndex index = grid->model()->index(row, column);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

/** The user table the scenarios generate their SQL from, with two rows. */
inline void createDemoTable(Connection& c)
{
    dropTables(c, { QStringLiteral("qt_ed_clientes") });
    exec(c,
        QStringLiteral("CREATE TABLE qt_ed_clientes (id INTEGER, nome VARCHAR(40), cidade VARCHAR(40), "
                       "valor NUMERIC(10,2))"));
    exec(c,
        QStringLiteral(
            "INSERT INTO qt_ed_clientes (id, nome, cidade, valor) VALUES (1, 'Ana', 'Recife', 10.5)"));
    exec(c,
        QStringLiteral("INSERT INTO qt_ed_clientes (id, nome, cidade, valor) VALUES (2, 'Rui', 'Natal', 3)"));
}

} // namespace Qelvo::Test
