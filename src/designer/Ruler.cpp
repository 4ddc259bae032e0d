/*
 * Paints a ruler strip 20 pixels thick with millimetre ticks and centimetre numbers. setOrigin
 * gives the pixel of the page's edge and the zoom, and setStart moves 0 cm in by the margin. Each
 * setter schedules a repaint.
 */
#include "designer/Ruler.h"

#include "report/ReportTypes.h"

#include <QPainter>

#include <cmath>

namespace Qelvo {

Ruler::Ruler(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent)
    , m_orientation(orientation)
{
    if (orientation == Qt::Horizontal)
        setFixedHeight(20);
    else
        setFixedWidth(20);
}

QSize Ruler::sizeHint() const
{
    return { 20, 20 };
}

void Ruler::setOrigin(int pixels, double zoom)
{
    m_origin = pixels;
    m_zoom = zoom;
    update();
}

void Ruler::setStart(double units)
{
    m_start = units;
    update();
}

void Ruler::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0xf4, 0xf4, 0xf4));
    QFont font = p.font();
    font.setPixelSize(9);
    p.setFont(font);
    const bool horizontal = m_orientation == Qt::Horizontal;
    const int length = horizontal ? width() : height();
    // This is the pixel where 0 cm sits; for example, origin 10, start 20 units and zoom 1.5 give
    // 40.
    const double zero = m_origin + m_start * m_zoom;
    // The pixel length of one millimetre at the current zoom.
    const double mm = fr1mm * m_zoom;
    // Millimetre ticks when they are far enough apart, otherwise half centimetres.
    const int every = mm >= 4 ? 1 : 5;
    const int first = int(std::floor(-zero / mm));
    // These indices span the whole widget, including negative millimetres before the margin.
    const int last = int(std::ceil((length - zero) / mm));
    p.setPen(QColor(0x60, 0x60, 0x60));
    // Subtracting first % every moves the start onto a multiple of every, so the 5 mm ticks keep
    // to the centimetre grid: first -7 with every 5 starts at -5.
    for (int i = first - first % every; i <= last; i += every) {
        const double at = zero + i * mm;
        // Ticks are 10 pixels long at each centimetre, 6 at each half centimetre and 3 elsewhere.
        const int size = i % 10 == 0 ? 10 : (i % 5 == 0 ? 6 : 3);
        if (horizontal)
            p.drawLine(QPointF(at, 20), QPointF(at, 20 - size));
        else
            p.drawLine(QPointF(20, at), QPointF(20 - size, at));
        // Below half zoom only every second centimetre is numbered, so that the labels do not
        // crowd.
        if (i % 10 == 0 && (m_zoom >= 0.5 || i % 20 == 0)) {
            const QString label = QString::number(i / 10);
            if (horizontal)
                p.drawText(QPointF(at + 2, 9), label);
            else
                p.drawText(QPointF(2, at + 10), label);
        }
    }
    p.setPen(QColor(0xc0, 0xc0, 0xc0));
    if (horizontal)
        p.drawLine(0, 19, width(), 19);
    else
        p.drawLine(19, 0, 19, height());
}

} // namespace Qelvo

#include "moc_Ruler.cpp"
