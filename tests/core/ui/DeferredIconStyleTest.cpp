// The extension button's icon: made at its first use, once, and the same picture as the
// style's own.

#include "core/ui/DeferredIconStyle.h"

#include <QImage>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleOption>
#include <gtest/gtest.h>

namespace kembrix::test {
namespace {

// Draws icons as 16 by 16 images so that two of them can be compared pixel by pixel. The first
// test counts how often the loader behind a deferred icon runs. The second sets a
// DeferredIconStyle over Fusion against a plain Fusion style, with the same option passed to both.
QImage Picture(const QIcon& icon)
{
    return icon.pixmap(QSize(16, 16)).toImage();
}

TEST(DeferredIconEngineTest, makesTheIconAtItsFirstUse_once)
{
    int loads = 0;
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const QIcon real = fusion->standardIcon(QStyle::SP_ArrowRight);
    const QIcon icon(new DeferredIconEngine([&] {
        ++loads;
        return real;
    }));
    // Copied before anything is drawn, so the copy has to share the single load: loads is still 1
    // after both icons have been rendered and measured.
    const QIcon copy = icon;
    EXPECT_FALSE(icon.isNull());  // what a tool button asks when it is made
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(Picture(icon), Picture(real));
    EXPECT_EQ(Picture(copy), Picture(real));
    EXPECT_EQ(icon.actualSize(QSize(16, 16)), real.actualSize(QSize(16, 16)));
    EXPECT_EQ(loads, 1);
}

TEST(DeferredIconStyleTest, extensionIcons_lookAsTheStylesOwn_inEitherDirection)
{
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    DeferredIconStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    // The OK button's icon is no extension icon; it shows that other icons come through the style
    // unchanged too.
    const QStyle::StandardPixmap icons[] = {QStyle::SP_ToolBarHorizontalExtensionButton,
                                            QStyle::SP_ToolBarVerticalExtensionButton,
                                            QStyle::SP_DialogOkButton};
    for (const auto direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QStyleOption option;
        option.direction = direction;
        for (const auto icon : icons) {
            EXPECT_EQ(Picture(style.standardIcon(icon, &option)), Picture(fusion->standardIcon(icon, &option)))
                << "icon " << icon << ", direction " << direction;
        }
    }
}

}  // namespace
}  // namespace kembrix::test
