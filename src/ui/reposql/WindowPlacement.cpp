#include "ui/reposql/WindowPlacement.h"

#include <QList>

#include <algorithm>

namespace Qelvo::Ui {

QRect placeBeside(const QRect& keep, const QSize& size, const QRect& screen)
{
    constexpr int gap = 8; // room for the window frames between the two
    // The free strips of the screen on each side of what must stay in sight, in the order tried.
    const QRect sides[] = {
        QRect(QPoint(keep.right() + 1 + gap, screen.top()), screen.bottomRight()),
        QRect(QPoint(screen.left(), keep.bottom() + 1 + gap), screen.bottomRight()),
        QRect(screen.topLeft(), QPoint(keep.left() - 1 - gap, screen.bottom())),
        QRect(screen.topLeft(), QPoint(screen.right(), keep.top() - 1 - gap)),
    };
    // Beside keep: level with its top, or with its left edge when above or below, moved inside the strip.
    const auto placeIn = [&](const QRect& strip, bool horizontal) {
        const QSize fitted = size.boundedTo(strip.size());
        QPoint at = horizontal
            ? QPoint(
                strip.left() == screen.left() ? strip.right() + 1 - fitted.width() : strip.left(), keep.top())
            : QPoint(keep.left(),
                strip.top() == screen.top() ? strip.bottom() + 1 - fitted.height() : strip.top());
        at.setX(std::clamp(at.x(), strip.left(), strip.right() + 1 - fitted.width()));
        at.setY(std::clamp(at.y(), strip.top(), strip.bottom() + 1 - fitted.height()));
        return QRect(at, fitted);
    };
    QRect roomiest;
    qint64 roomiestArea = -1;
    for (int i = 0; i < 4; ++i) {
        const QRect& strip = sides[i];
        if (strip.width() <= 0 || strip.height() <= 0)
            continue;
        const QRect placed = placeIn(strip, i == 0 || i == 2);
        if (placed.size() == size)
            return placed;
        const qint64 area = qint64(placed.width()) * placed.height();
        if (area > roomiestArea) {
            roomiestArea = area;
            roomiest = placed;
        }
    }
    // No room at all around it (keep fills the screen): the screen's corner.
    return roomiestArea > 0 ? roomiest
                            : QRect(screen.bottomRight() - QPoint(size.width(), size.height()), size);
}

} // namespace Qelvo::Ui
