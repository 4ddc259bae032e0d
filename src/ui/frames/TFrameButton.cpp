/*
 * Builds a clickable frame button out of stacked child widgets: TFrameShape paints the rounded
 * outline and the disc behind the icon, two QLabels hold the caption and the icon, and
 * TFrameButton itself receives the mouse, keyboard and focus. Hover, enable changes and focus
 * never paint the button directly; they recolour or thicken the children instead. m_hovered and
 * m_outline hold the state these handlers share. setUpFrameButtons applies a caption, an icon and
 * an optional outline to several buttons at once.
 */
#include "ui/frames/TFrameButton.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace Qelvo::Ui {

namespace {
// Only the WindowText role is changed, on a copy of the label's palette, so its other colours stay
// as they were.
void setTextColor(QLabel* label, const QColor& color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}
} // namespace

TFrameShape::TFrameShape(QWidget* parent)
    : QWidget(parent)
    , m_pen(TFrameButton::defaultOutline())
{
    // Shapes let mouse events through to the button beneath, so they never take clicks or hover
    // away from it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TFrameShape::setPenColor(const QColor& color)
{
    m_pen = color;
    update();
}

void TFrameShape::setBrushColor(const QColor& color)
{
    m_brush = color;
    update();
}

void TFrameShape::setOutlined(bool outlined)
{
    m_outlined = outlined;
    update();
}

void TFrameShape::setCircle(bool circle)
{
    m_circle = circle;
    update();
}

void TFrameShape::setEmphasised(bool emphasised)
{
    m_emphasised = emphasised;
    update();
}

void TFrameShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is 2.5 wide while focused, 1.0 otherwise, and 0 when unoutlined.
    const qreal penWidth = m_outlined ? (m_emphasised ? 2.5 : 1.0) : 0.0;
    if (m_outlined)
        painter.setPen(QPen(m_pen, penWidth));
    else
        painter.setPen(Qt::NoPen);
    painter.setBrush(m_brush);
    // The shape is inset by half the pen so the stroke stays inside the widget: a 200 x 45 shape
    // with a 2.5 pen draws QRectF(1.25, 1.25, 197.5, 42.5); without the inset, half the stroke
    // would be clipped at the edges.
    const qreal inset = penWidth / 2.0;
    const QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    if (m_circle)
        painter.drawEllipse(r);
    else
        painter.drawRoundedRect(r, 8, 8);
}

TFrameButton::TFrameButton(QWidget* parent)
    : QAbstractButton(parent)
    , Image1(nullptr)
    , Label1(nullptr)
    , Shape1(new TFrameShape(this))
    , Shape2(new TFrameShape(this))
{
    setFixedSize(Width, Height);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    Shape1->setGeometry(0, 0, Width, Height);

    Label1 = new QLabel(this);
    Label1->setGeometry(0, 0, Width, Height);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setAttribute(Qt::WA_TransparentForMouseEvents);
    setTextColor(Label1, Qt::black);

    // The disc and the icon share a centre: (5 + 15, 7 + 15) and (10 + 10, 12 + 10) both give (20,
    // 22).
    Shape2->setGeometry(5, 7, 30, 30);
    Shape2->setOutlined(false);
    Shape2->setCircle(true);

    Image1 = new QLabel(this);
    Image1->setGeometry(10, 12, 20, 20);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Children are stacked in creation order; make the drawing order explicit.
    Shape1->lower();
    Label1->raise();
    Shape2->raise();
    Image1->raise();
}

void TFrameButton::setCaption(const QString& caption)
{
    // The text is kept in three places: QAbstractButton's own text, the visible label (which
    // caption() reads back), and the accessible name.
    setText(caption);
    Label1->setText(caption);
    setAccessibleName(caption);
}

QString TFrameButton::caption() const
{
    return Label1->text();
}

// The colour is always remembered, but it reaches Shape1 only while the button is enabled, since a
// disabled button shows a grey pen; changeEvent puts m_outline back when the button is enabled
// again. While hovered, the fill follows the new colour too.
void TFrameButton::setOutlineColor(const QColor& color)
{
    m_outline = color;
    if (!isEnabled())
        return;
    Shape1->setPenColor(color);
    if (m_hovered)
        Shape1->setBrushColor(color);
}

void TFrameButton::setIcon(const QIcon& icon)
{
    QAbstractButton::setIcon(icon);
    // The pixmap is rendered in the disabled mode when the button is disabled; changeEvent renders
    // it again on every enable change.
    Image1->setPixmap(
        icon.pixmap(QSize(20, 20), devicePixelRatio(), isEnabled() ? QIcon::Normal : QIcon::Disabled));
}

void TFrameButton::paintEvent(QPaintEvent*)
{
    // The children draw everything; the white background comes from the palette.
}

void TFrameButton::changeEvent(QEvent* event)
{
    // A button that cannot act now looks it: grey caption and outline, no hover fill.
    if (event->type() == QEvent::EnabledChange) {
        // The hover is left first, because Label1MouseLeave sets black text, which the next line
        // then overrides with grey.
        if (!isEnabled() && m_hovered)
            Label1MouseLeave();
        setTextColor(Label1, isEnabled() ? QColor(Qt::black) : QColor(0xA0, 0xA0, 0xA0));
        Shape1->setPenColor(isEnabled() ? m_outline : QColor(0xC8, 0xC8, 0xC8));
        Image1->setPixmap(
            icon().pixmap(QSize(20, 20), devicePixelRatio(), isEnabled() ? QIcon::Normal : QIcon::Disabled));
    }
    QAbstractButton::changeEvent(event);
}

void TFrameButton::Label1MouseEnter()
{
    // A disabled button ignores entering, so m_hovered stays false and the fill stays white.
    if (!isEnabled())
        return;
    m_hovered = true;
    // The fill copies Shape1's current pen, which is the outline colour while the button is
    // enabled.
    Shape1->setBrushColor(Shape1->penColor());
    setTextColor(Label1, Qt::white);
}

void TFrameButton::Label1MouseLeave()
{
    // This runs unconditionally, because changeEvent also calls it to drop the hover when the
    // button is disabled.
    m_hovered = false;
    Shape1->setBrushColor(Qt::white);
    setTextColor(Label1, Qt::black);
}

void TFrameButton::enterEvent(QEnterEvent* event)
{
    Label1MouseEnter();
    QAbstractButton::enterEvent(event);
}

void TFrameButton::leaveEvent(QEvent* event)
{
    Label1MouseLeave();
    QAbstractButton::leaveEvent(event);
}

void TFrameButton::keyPressEvent(QKeyEvent* event)
{
    // Space is handled by QAbstractButton (press and release); Enter clicks at once.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void TFrameButton::focusInEvent(QFocusEvent* event)
{
    // The focus ring is only the thicker outline, 2.5 instead of 1.0.
    Shape1->setEmphasised(true);
    QAbstractButton::focusInEvent(event);
}

void TFrameButton::focusOutEvent(QFocusEvent* event)
{
    Shape1->setEmphasised(false);
    QAbstractButton::focusOutEvent(event);
}

bool TFrameButton::hitButton(const QPoint& pos) const
{
    // The whole rectangle counts as a hit, including the area outside the rounded corners.
    return rect().contains(pos);
}

void setUpFrameButtons(std::initializer_list<FrameButtonLook> looks)
{
    for (const FrameButtonLook& look : looks) {
        look.frame->setCaption(look.caption);
        look.frame->setIcon(look.icon);
        // A default-constructed, invalid colour leaves the button's outline unchanged.
        if (look.outline.isValid())
            look.frame->setOutlineColor(look.outline);
    }
}

} // namespace Qelvo::Ui

#include "moc_TFrameButton.cpp"
