/*
 * Computes window positions inside a screen area and ties one window above another. PlaceBeside
 * relies on FitInto to test its candidates; AvailableArea supplies a suitable area for both.
 */
#include "core/ui/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace kembrix {

QRect FitInto(const QRect& wanted, const QRect& available)
{
    // Shrinking comes first: it keeps the upper clamp limit from falling below the lower one,
    // which std::clamp requires.
    QRect r(wanted.topLeft(), wanted.size().boundedTo(available.size()));
    // QRect::right() is left + width - 1, hence the + 1: in an area from 0 to 1919, a width of 400
    // allows left up to 1520.
    r.moveLeft(std::clamp(r.left(), available.left(), available.right() - r.width() + 1));
    r.moveTop(std::clamp(r.top(), available.top(), available.bottom() - r.height() + 1));
    return r;
}

QPoint PlaceBeside(const QRect& keepVisible, const QSize& size, const QRect& available)
{
    const QRect candidates[] = {
        QRect(QPoint(keepVisible.left(), keepVisible.bottom() + 1), size),
        QRect(QPoint(keepVisible.left(), keepVisible.top() - size.height()), size),
        QRect(QPoint(keepVisible.right() + 1, keepVisible.top()), size),
        QRect(QPoint(keepVisible.left() - size.width(), keepVisible.top()), size),
    };
    for (const QRect& candidate : candidates) {
        const QRect fitted = FitInto(candidate, available);
        // Fitting may push a candidate back over keepVisible or shrink it; either rules it out.
        // With an area 800 high, keepVisible at 700 to 749 and a window 200 high, below is moved
        // up to 600 and overlaps, so above at 500 wins.
        if (!fitted.intersects(keepVisible) && fitted.size() == size)
            return fitted.topLeft();
    }
    return FitInto(candidates[0], available).topLeft();
}

QRect AvailableArea(const QWidget* widget)
{
    QScreen* screen = widget ? widget->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void KeepAbove(QWidget* window, QWidget* owner)
{
    if (!window || !owner)
        return;
    window->winId();  // makes the native windows, so that the hint can be set before showing
    owner->winId();
    if (window->windowHandle() && owner->windowHandle())
        window->windowHandle()->setTransientParent(owner->windowHandle());
}

}  // namespace kembrix
