// A window held by OwnedWindow goes with its owner, once, also when it deleted itself first.

#include "core/ui/OwnedWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

namespace kembrix::test {
namespace {

// A window that deletes itself when it is closed, as the options dialog and the preview do.
QWidget* SelfDeletingWindow()
{
    auto* window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

TEST(OwnedWindowTest, ownerGoing_deletesTheWindow)
{
    QPointer<QWidget> seen;
    {
        OwnedWindow<QWidget> owned;
        EXPECT_FALSE(owned);
        owned.Reset(SelfDeletingWindow());
        seen = owned.get();
        EXPECT_TRUE(owned);
    }
    EXPECT_TRUE(seen.isNull());
}

TEST(OwnedWindowTest, windowClosedFirst_isNotDeletedAgain)
{
    OwnedWindow<QWidget> owned;
    owned.Reset(SelfDeletingWindow());
    owned->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(owned);
    EXPECT_EQ(owned.get(), nullptr);
    // Going out of scope now must not delete the window a second time (the sanitizer build
    // reports a double delete; the normal build usually crashes).
}

TEST(OwnedWindowTest, reset_deletesTheFormerWindow_butKeepsTheSameOne)
{
    OwnedWindow<QWidget> owned;
    QPointer<QWidget> first = SelfDeletingWindow();
    owned.Reset(first);
    owned.Reset(first);  // found again: the same window stays
    EXPECT_FALSE(first.isNull());
    QPointer<QWidget> second = SelfDeletingWindow();
    owned.Reset(second);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(owned.get(), second.data());
}

}  // namespace
}  // namespace kembrix::test
