/*
 * Gives a widget an event filter that it owns. The filter lets wheel events reach the widget only
 * while it has the focus; otherwise they go to the viewport of the nearest enclosing scroll area,
 * or are dropped when there is none.
 */
#include "ui/common/FocusedWheel.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace Qelvo::Ui {

namespace {

class FocusedWheelFilter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel)
            return false;
        const auto* widget = static_cast<QWidget*>(watched);
        if (widget->hasFocus())
            return false;
        // The page around it scrolls, as if the list were not there.
        for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
            if (auto* area = qobject_cast<QAbstractScrollArea*>(up)) {
                QCoreApplication::sendEvent(area->viewport(), event);
                return true;
            }
        }
        event->ignore();
        return true;
    }
};

} // namespace

void takeWheelOnlyWhenFocused(QWidget* widget)
{
    // StrongFocus takes the focus on Tab and on a click but, unlike WheelFocus, not on the wheel.
    widget->setFocusPolicy(Qt::StrongFocus);
    widget->installEventFilter(new FocusedWheelFilter(widget));
}

} // namespace Qelvo::Ui
