/*
 * Filters a combo box's events and withholds wheel events unless the box has the focus and its
 * list is open.
 */
#include "core/ui/WheelGuard.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>

namespace kembrix {

namespace {
class WheelFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel)
            return false;
        auto* combo = qobject_cast<QComboBox*>(watched);
        if (!combo || (combo->hasFocus() && combo->view()->isVisible()))
            return false;
        // Ignored as well as filtered, so Qt can offer the wheel to the parent, such as a
        // scrolling area.
        event->ignore();
        return true;
    }
};
}  // namespace

void IgnoreWheelWhenClosed(QComboBox* combo)
{
    combo->setFocusPolicy(Qt::StrongFocus);
    combo->installEventFilter(new WheelFilter(combo));
}

}  // namespace kembrix
