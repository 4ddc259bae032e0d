#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QIcon>

#include <initializer_list>

class QLabel;

namespace Qelvo::Ui {

/** A rounded rectangle (outline and fill) or, with a radius of half its size, a disc. */
class TFrameShape final : public QWidget
{
    Q_OBJECT
public:
    explicit TFrameShape(QWidget* parent = nullptr);

    QColor penColor() const { return m_pen; }
    QColor brushColor() const { return m_brush; }
    void setPenColor(const QColor& color);
    void setBrushColor(const QColor& color);
    void setOutlined(bool outlined);
    void setCircle(bool circle);
    /** A thicker outline while the owning button has the keyboard focus. */
    void setEmphasised(bool emphasised);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_pen;
    QColor m_brush = Qt::white;
    bool m_outlined = true;
    bool m_circle = false;
    bool m_emphasised = false;
};

/**
 * The wizard's button: a 200 x 45 white frame with a rounded outline, a
 * centred caption and an icon on the left. Hovering fills the frame with the
 * outline colour and turns the caption white; leaving restores white and
 * black.
 *
 * The parts are children drawn bottom first: Shape1 (outline), Label1
 * (caption, fills the frame), Shape2 (white disc under the icon) and Image1.
 * The frame itself is the button: it takes the keyboard focus, is activated
 * with Space or Enter as well as the mouse, and shows up as a push button to
 * accessibility tools, while the children only draw.
 */
class TFrameButton final : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int Width = 200;
    static constexpr int Height = 45;
    static QColor defaultOutline() { return QColor(0x00, 0x80, 0xFF); }

    explicit TFrameButton(QWidget* parent = nullptr);

    // Declared in the order of the original frame.
    QLabel* Image1;
    QLabel* Label1;
    TFrameShape* Shape1;
    TFrameShape* Shape2;

    void setCaption(const QString& caption);
    QString caption() const;
    /** Outline colour of Shape1, also the hover fill. */
    void setOutlineColor(const QColor& color);
    QColor outlineColor() const { return m_outline; }
    void setIcon(const QIcon& icon);
    bool isHovered() const { return m_hovered; }

    QSize sizeHint() const override { return { Width, Height }; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    void Label1MouseEnter();
    void Label1MouseLeave();

    bool m_hovered = false;
    QColor m_outline = defaultOutline();
};

/** What a window sets on one of its frame buttons. */
struct FrameButtonLook
{
    TFrameButton* frame;
    QString caption;
    QIcon icon;
    QColor outline {}; ///< invalid: the button keeps the outline it has
};

/** Sets each button's caption, icon and (where given) outline colour. */
void setUpFrameButtons(std::initializer_list<FrameButtonLook> looks);

} // namespace Qelvo::Ui
