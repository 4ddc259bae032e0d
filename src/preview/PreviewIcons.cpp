/*
 * Supplies the preview toolbar's icons: previewIcon asks the desktop theme for a named icon and
 * falls back to pictures drawn here. The fallback is painted by draw on a 16 x 16 grid and scaled
 * into pixmaps of 16, 24 and 32 pixels. The helpers drawPage, drawLines and drawMagnifier set
 * their own pen and brush before drawing. themeName and draw each switch over the same PreviewIcon
 * values, so a new value needs a case in both.
 */
#include "preview/PreviewIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace Qelvo {

namespace {

// Ink is used for outlines and strokes, the accent for highlights, and paper for page fills; the
// painter keeps whichever pen or brush was set last, so each shape sets its own.
const QColor kInk(0x3B, 0x3B, 0x3B);
const QColor kAccent(0x1F, 0x6F, 0xC5);
const QColor kPaper(Qt::white);

// Each drawing works on a 16 x 16 grid; the painter scales it to the size asked.
void drawPage(QPainter& p, const QRectF& page)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(page);
}

// Lines are spaced 2.5 grid units apart, starting at top; for example, count 3 at top 7.5 gives
// lines at 7.5, 10 and 12.5.
void drawLines(QPainter& p, qreal left, qreal right, qreal top, int count)
{
    p.setPen(QPen(kInk, 1));
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(left, top + i * 2.5), QPointF(right, top + i * 2.5));
}

// Draws a lens centred at (6.5, 6.5) with a round-capped handle towards the lower right. The
// accent horizontal bar appears for either plus or minus, and only plus adds the vertical bar, so
// (false, true) draws a minus and (true, false) a plus.
void drawMagnifier(QPainter& p, bool plus, bool minus)
{
    p.setPen(QPen(kInk, 1.6));
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
    p.setPen(QPen(kInk, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 10), QPointF(14.2, 14.2));
    p.setPen(QPen(kAccent, 1.6));
    if (plus || minus)
        p.drawLine(QPointF(4.2, 6.5), QPointF(8.8, 6.5));
    if (plus)
        p.drawLine(QPointF(6.5, 4.2), QPointF(6.5, 8.8));
}

// Every case sets the pen and brush it needs before each shape, because a shape otherwise inherits
// whatever the one before it left on the painter.
void draw(QPainter& p, PreviewIcon which)
{
    switch (which) {
    case PreviewIcon::Print:
        // Draws paper at the top, the printer body, the printed sheet below it, and an accent dot
        // on the body.
        drawPage(p, QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(0xD8, 0xD8, 0xD8));
        p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1, 1);
        drawPage(p, QRectF(4.5, 10.5, 7, 4));
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawEllipse(QPointF(12.5, 8.5), 0.8, 0.8);
        break;
    case PreviewIcon::Pdf:
        drawPage(p, QRectF(2.5, 0.5, 11, 15));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xC6, 0x28, 0x28));
        p.drawRect(QRectF(1, 8, 14, 5.5));
        p.setPen(QPen(kPaper, 1));
        // "PDF" in three strokes small enough for 16 pixels.
        p.drawLine(QPointF(3, 9.5), QPointF(3, 12.5));
        p.drawLine(QPointF(3, 9.5), QPointF(4.8, 9.5));
        p.drawLine(QPointF(4.8, 9.5), QPointF(4.8, 11));
        p.drawLine(QPointF(3, 11), QPointF(4.8, 11));
        p.drawLine(QPointF(6.8, 9.5), QPointF(6.8, 12.5));
        // Qt measures arc angles in sixteenths of a degree, so a start of -90 degrees and a span
        // of 180 draws the right half of the ellipse, which forms the bowl of the D.
        p.drawArc(QRectF(5.3, 9.5, 3.2, 3), -90 * 16, 180 * 16);
        p.drawLine(QPointF(10.5, 9.5), QPointF(10.5, 12.5));
        p.drawLine(QPointF(10.5, 9.5), QPointF(13, 9.5));
        p.drawLine(QPointF(10.5, 11), QPointF(12.4, 11));
        drawLines(p, 4.5, 11.5, 3, 2);
        break;
    case PreviewIcon::Data:
        // Draws a table frame with a coloured header band, three row lines and two column lines.
        p.setPen(QPen(kInk, 1));
        p.setBrush(kPaper);
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2E, 0x8B, 0x57));
        p.drawRect(QRectF(2, 3, 12, 2.5));
        p.setPen(QPen(kInk, 1));
        for (qreal y : { 5.5, 8.5, 11.0 })
            p.drawLine(QPointF(1.5, y), QPointF(14.5, y));
        for (qreal x : { 6.0, 10.0 })
            p.drawLine(QPointF(x, 2.5), QPointF(x, 13.5));
        break;
    case PreviewIcon::PageSetup:
        drawPage(p, QRectF(2.5, 0.5, 11, 15));
        // Draws a dashed frame inside the page, inset two units on every side.
        p.setPen(QPen(kAccent, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(4.5, 2.5, 7, 11));
        break;
    case PreviewIcon::Find:
        drawMagnifier(p, false, false);
        break;
    case PreviewIcon::Copy:
        drawPage(p, QRectF(1.5, 1.5, 9, 11));
        drawPage(p, QRectF(5.5, 4.5, 9, 11));
        drawLines(p, 7.5, 12.5, 7.5, 3);
        break;
    case PreviewIcon::Outline:
        p.setPen(QPen(kInk, 1));
        p.setBrush(kPaper);
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xD8, 0xE6, 0xF5));
        p.drawRect(QRectF(2, 3, 4, 10));
        p.setPen(QPen(kInk, 1));
        p.drawLine(QPointF(6.5, 2.5), QPointF(6.5, 13.5));
        p.setPen(QPen(kAccent, 1));
        for (qreal y : { 5.0, 7.5, 10.0 })
            p.drawLine(QPointF(3, y), QPointF(5, y));
        break;
    case PreviewIcon::ZoomOut:
        drawMagnifier(p, false, true);
        break;
    case PreviewIcon::ZoomIn:
        drawMagnifier(p, true, false);
        break;
    case PreviewIcon::Designer: {
        drawPage(p, QRectF(1.5, 1.5, 10, 13));
        drawLines(p, 3.5, 9.5, 4.5, 2);
        // A pencil across the page's corner.
        QPainterPath pencil;
        // The pencil is one closed outline. Its upper end reaches x 16, the grid's right edge, and
        // its tip points to (6.5, 14.5) near the page's lower left.
        pencil.moveTo(14.5, 5);
        pencil.lineTo(8, 11.5);
        pencil.lineTo(6.5, 14.5);
        pencil.lineTo(9.5, 13);
        pencil.lineTo(16, 6.5);
        pencil.closeSubpath();
        p.setPen(QPen(kInk, 0.8));
        p.setBrush(QColor(0xF2, 0xB1, 0x34));
        p.drawPath(pencil);
        break;
    }
    }
}

QIcon drawnIcon(PreviewIcon which)
{
    QIcon icon;
    // Each size gets its own pixmap drawn at that size, with a scale of size / 16 (1, 1.5 and 2),
    // so each image is sharp rather than stretched. The transparent fill keeps everything outside
    // the drawing see-through.
    for (int size : { 16, 24, 32 }) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 16.0, size / 16.0);
        draw(painter, which);
        // Painting has to be finished before the pixmap is handed to the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// Maps each action to a name from the freedesktop icon naming scheme.
const char* themeName(PreviewIcon which)
{
    switch (which) {
    case PreviewIcon::Print:
        return "document-print";
    case PreviewIcon::Pdf:
        return "application-pdf";
    case PreviewIcon::Data:
        return "x-office-spreadsheet";
    case PreviewIcon::PageSetup:
        return "document-page-setup";
    case PreviewIcon::Find:
        return "edit-find";
    case PreviewIcon::Copy:
        return "edit-copy";
    case PreviewIcon::Outline:
        return "view-list-tree";
    case PreviewIcon::ZoomOut:
        return "zoom-out";
    case PreviewIcon::ZoomIn:
        return "zoom-in";
    case PreviewIcon::Designer:
        return "document-edit";
    }
    return "";
}

} // namespace

QIcon previewIcon(PreviewIcon which)
{
    // The drawn fallback is built on every call, even when the theme has the icon, because it is
    // an argument evaluated before fromTheme runs.
    return QIcon::fromTheme(QLatin1String(themeName(which)), drawnIcon(which));
}

} // namespace Qelvo
