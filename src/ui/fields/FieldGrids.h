#pragma once

#include "db/DataSet.h"
#include "db/DataSetModel.h"

#include <QPixmap>
#include <QSet>
#include <QStyledItemDelegate>

namespace Qelvo::Ui {

/**
 * The field window's grid model: the data set's fields plus the look the
 * window gives them: grey read-only columns, right-aligned or centred columns
 * and titles, blue text for a row that is shown in the report (it has a
 * posicao), and columns painted with icons instead of text.
 */
class FieldGridModel final : public DataSetModel
{
    Q_OBJECT
public:
    using DataSetModel::DataSetModel;

    void setGreyColumns(const QSet<int>& columns) { m_grey = columns; }
    void setAlignment(int column, Qt::Alignment alignment) { m_alignment.insert(column, alignment); }
    void setIconColumns(const QSet<int>& columns) { m_icons = columns; }
    /** Paints the text of a row with a posicao in pure blue. */
    void setBlueWhenShown(bool blue) { m_blueWhenShown = blue; }
    /** What a double-click on a column does, shown over its title and its cells. */
    void setColumnTips(const QHash<int, QString>& tips) { m_tips = tips; }
    /**
     * Columns whose cells can be typed into in place. The model writes
     * nothing itself: it says what was typed (typedIn), and the window writes
     * it as its input boxes do, so both ways keep one rule.
     */
    void setTypedColumns(const QSet<int>& columns) { m_typed = columns; }

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    /** A cell of a typed column was edited in place: the row, its column and the text. */
    void typedIn(int row, int column, const QString& text);

private:
    QSet<int> m_typed;
    QSet<int> m_grey;
    QSet<int> m_icons;
    QHash<int, Qt::Alignment> m_alignment;
    QHash<int, QString> m_tips;
    bool m_blueWhenShown = false;
};

/** The five 16 x 16 flag pictures: blank, group, total, sort ascending, sort descending. */
struct FlagIcons
{
    QPixmap imgBranco, imgAgrupar, imgTotal, imgSortAsc, imgSortDesc;
    static FlagIcons make();
};

/**
 * Paints the sort, group and total columns of the shown fields: the cell's
 * default painting, then the flag's picture 17 pixels right of and 1 below
 * the cell's corner.
 */
class FlagIconDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    FlagIconDelegate(FlagIcons icons, int ordenarColumn, QObject* parent = nullptr);

    /** The picture of a flag value in a column (ordenar, agrupar, totalizar, in this order). */
    const QPixmap& iconFor(int column, const QString& value) const;

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    FlagIcons m_icons;
    int m_ordenarColumn;
};

} // namespace Qelvo::Ui
