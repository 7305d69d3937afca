/*
 * Switches the page scale between 1 and 2 and writes it as the scale button's caption.
 */
#include "print/PreviewScale.h"

namespace kembrix {

double NextScale(double zoom)
{
    const double next = zoom * 2;
    return next > 2 ? 1.0 : next;
}

QString ScaleCaption(double zoom)
{
    const QString number = QString::number(zoom);
    return QStringLiteral("1:") + number.right(1) + QStringLiteral("  ");
}

}  // namespace kembrix
