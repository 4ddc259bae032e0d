/*
 * FieldGridModel lays the window's per-column look over DataSetModel's data and passes every role
 * it does not answer to the base model. Edits made in place are not written by the model but
 * reported through typedIn. FlagIcons::make paints the flag pictures at run time. FlagIconDelegate
 * draws the cell normally, then the picture chosen from the cell's column, counted from the
 * ordenar column, and from its raw value. The model blanks the text of icon columns while the
 * delegate reads their value through EditRole, so a flag shows as a picture only with both.
 */
#include "ui/fields/FieldGrids.h"

#include "db/DataSet.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace Qelvo::Ui {

QVariant FieldGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // Icon columns show no text, which leaves room for the delegate's picture; other roles,
        // EditRole among them, still reach the base model.
        if (m_icons.contains(index.column()))
            return QString();
        break;
    case Qt::BackgroundRole:
        // Grey columns return their colour and all others return nothing here, so the base model's
        // background is never used.
        if (m_grey.contains(index.column()))
            return QColor(235, 235, 235);
        return {};
    case Qt::ForegroundRole:
        if (m_blueWhenShown && dataSet()) {
            // The posicao field is looked up for each cell. A row whose posicao holds any
            // non-blank text is painted blue; without that field, nothing changes.
            const int posicao = dataSet()->fieldIndex(QStringLiteral("posicao"));
            if (posicao >= 0 && !dataSet()->valueAt(index.row(), posicao).toString().trimmed().isEmpty())
                return QColor(Qt::blue);
        }
        return {};
    case Qt::ToolTipRole:
        if (m_tips.contains(index.column()))
            return m_tips.value(index.column());
        return {};
    case Qt::TextAlignmentRole:
        if (m_alignment.contains(index.column()))
            return QVariant::fromValue(m_alignment.value(index.column()) | Qt::AlignVCenter);
        return {};
    default:
        break;
    }
    return DataSetModel::data(index, role);
}

QVariant FieldGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole && m_alignment.contains(section))
        return QVariant::fromValue(m_alignment.value(section) | Qt::AlignVCenter);
    if (orientation == Qt::Horizontal && role == Qt::ToolTipRole && m_tips.contains(section))
        return m_tips.value(section);
    return DataSetModel::headerData(section, orientation, role);
}

Qt::ItemFlags FieldGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = DataSetModel::flags(index);
    if (index.isValid() && m_typed.contains(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool FieldGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !m_typed.contains(index.column()))
        return false;
    const QString text = value.toString();
    // The new text is compared with the cell's EditRole text; an unchanged value emits nothing and
    // reports no change.
    if (text == data(index, Qt::EditRole).toString())
        return false; // left as it was: nothing to write
    // Returns true although the model holds nothing new; the cell shows the text only once the
    // receiver of typedIn writes it into the data set.
    Q_EMIT typedIn(index.row(), index.column(), text);
    return true;
}

namespace {
QPixmap blank()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap drawn(const std::function<void(QPainter&)>& draw)
{
    QPixmap pixmap = blank();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return pixmap;
}

QPixmap sortArrow(bool ascending)
{
    return drawn([ascending](QPainter& p) {
        const QColor colour(0x1F, 0x6F, 0xC5);
        p.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5, 2.5), QPointF(5, 13.5));
        QPainterPath head;
        if (ascending) {
            head.moveTo(1.5, 6);
            head.lineTo(5, 2);
            head.lineTo(8.5, 6);
        } else {
            head.moveTo(1.5, 10);
            head.lineTo(5, 14);
            head.lineTo(8.5, 10);
        }
        p.drawPath(head);
        // Bars from short to long (ascending) or long to short.
        p.setPen(QPen(colour, 1.4, Qt::SolidLine, Qt::FlatCap));
        for (int i = 0; i < 3; ++i) {
            // Ascending bars are 2, 4 and 6 pixels long and descending ones 6, 4 and 2. They sit
            // at heights 4.5, 8 and 11.5 and all start at x 10, right of the arrow.
            const double length = ascending ? 2.0 + 2 * i : 6.0 - 2 * i;
            p.drawLine(QPointF(10, 4.5 + 3.5 * i), QPointF(10 + length, 4.5 + 3.5 * i));
        }
    });
}
} // namespace

FlagIcons FlagIcons::make()
{
    FlagIcons icons;
    icons.imgBranco = blank();
    icons.imgSortAsc = sortArrow(true);
    icons.imgSortDesc = sortArrow(false);
    icons.imgAgrupar = drawn([](QPainter& p) {
        // Nested boxes: rows gathered under a heading.
        p.setPen(QPen(QColor(0x2E, 0x7D, 0x32), 1.3));
        p.setBrush(QColor(0xC8, 0xE6, 0xC9));
        p.drawRect(QRectF(1.5, 1.5, 13, 4));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(4, 6), QPointF(4, 14));
        p.drawLine(QPointF(4, 9.5), QPointF(13.5, 9.5));
        p.drawLine(QPointF(4, 13.5), QPointF(13.5, 13.5));
    });
    icons.imgTotal = drawn([](QPainter& p) {
        QFont font = p.font();
        font.setPixelSize(15);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(0xC6, 0x28, 0x28));
        p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("Σ"));
    });
    return icons;
}

FlagIconDelegate::FlagIconDelegate(FlagIcons icons, int ordenarColumn, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_icons(std::move(icons))
    , m_ordenarColumn(ordenarColumn)
{
}

const QPixmap& FlagIconDelegate::iconFor(int column, const QString& value) const
{
    // The offset from the ordenar column picks the flag: with ordenarColumn 3, column 5 holding S
    // gives imgTotal. Other values, and columns outside the three, give the blank picture.
    switch (column - m_ordenarColumn) {
    case 0:
        if (value == QLatin1String("A"))
            return m_icons.imgSortAsc;
        if (value == QLatin1String("D"))
            return m_icons.imgSortDesc;
        break;
    case 1:
        if (value == QLatin1String("S"))
            return m_icons.imgAgrupar;
        break;
    case 2:
        if (value == QLatin1String("S"))
            return m_icons.imgTotal;
        break;
    default:
        break;
    }
    return m_icons.imgBranco;
}

void FlagIconDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const QString value = index.data(Qt::EditRole).toString();
    // The picture goes 17 pixels right of and 1 below the cell's corner. It is chosen from the
    // EditRole value because the display text of icon columns is empty.
    painter->drawPixmap(option.rect.topLeft() + QPoint(17, 1), iconFor(index.column(), value));
}

} // namespace Qelvo::Ui

#include "moc_FieldGrids.cpp"
