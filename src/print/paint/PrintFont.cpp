/*
 * Chooses the print font and measures texts with it: widths are taken at 100 pixels and scaled, so
 * an advance of 600 at 10 points gives about 2.12 cm.
 */
#include "print/paint/PrintFont.h"

#include "core/paint/Fonts.h"

#include <QFontMetricsF>
#include <memory>

namespace kembrix {

QFont PrintFont()
{
    return FixedPitchFont(10);
}

TextWidthCm PrintTextWidth()
{
    constexpr int referencePixels = 100;  // large enough that hinting does not bend the widths
    QFont font = PrintFont();
    font.setPixelSize(referencePixels);
    const auto metrics = std::make_shared<QFontMetricsF>(font);
    return [metrics](const QString& text, double pointSize) {
        return metrics->horizontalAdvance(text) / referencePixels * pointSize * CmPerPoint;
    };
}

}  // namespace kembrix
