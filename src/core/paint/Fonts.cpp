/*
 * Looks the preferred family up in the font database without regard to case, then gives whichever
 * font results the same size, normal weight and typewriter hint.
 */
#include "core/paint/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace kembrix {

QFont FixedPitchFont(double pointSize)
{
    const QString preferred = QStringLiteral("Lucida Console");
    QFont font = QFontDatabase::families().contains(preferred, Qt::CaseInsensitive)
                     ? QFont(preferred)
                     : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(pointSize);
    font.setWeight(QFont::Normal);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

}  // namespace kembrix
