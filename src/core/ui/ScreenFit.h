#pragma once
// Window placement within the screen the person can see.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace kembrix {

// The rectangle moved (and, when larger, shrunk) into the available area.
QRect FitInto(const QRect& wanted, const QRect& available);

// Where a window of this size goes so that it does not cover `keepVisible`: below it, else
// above, else right of it, else left of it; when none fits, the corner that fits the area.
QPoint PlaceBeside(const QRect& keepVisible, const QSize& size, const QRect& available);

// The area of the screen the widget is on (or the primary screen) without task bars.
QRect AvailableArea(const QWidget* widget);

// Keeps `window` above `owner` on the desktop (the window manager's transient hint), without
// making it a child whose input follows the owner's.
void KeepAbove(QWidget* window, QWidget* owner);

}  // namespace kembrix
