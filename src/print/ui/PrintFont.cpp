/*
 * Chooses the fixed-pitch font of the printout and supplies the function that measures text in
 * centimetres. Widths are taken once at a large pixel size and scaled in proportion to the point
 * size.
 */
#include "print/ui/PrintFont.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <memory>

namespace kembrix {

QFont PrintFont()
{
    const QString lucida = QStringLiteral("Lucida Console");
    QFont font = QFontDatabase::families().contains(lucida, Qt::CaseInsensitive)
        ? QFont(lucida)
        : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

TextWidthCm PrintTextWidth()
{
    constexpr int referencePixels = 100;  // large enough that hinting does not bend the widths
    QFont font = PrintFont();
    font.setPixelSize(referencePixels);
    // Shared ownership keeps the metrics alive as long as a copy of the returned function exists.
    const auto metrics = std::make_shared<QFontMetricsF>(font);
    return [metrics](const QString& text, double pointSize) {
        // An advance of 60 reference pixels is 0.6 of the font size, so 10-point text is 6 points
        // wide before the conversion to centimetres.
        return metrics->horizontalAdvance(text) / referencePixels * pointSize * CmPerPoint;
    };
}

}  // namespace kembrix
