// The windows' front end: the message box the engine's messages appear in.

#include "core/Globals.h"
#include "shell/ui/WindowsFrontend.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace kembrix::test {
namespace {

// Reads a modal message box while it is still open. The zero-delay timer is queued before the
// blocking call, so its callback runs in the box's own event loop, copies title, text and buttons,
// and clicks OK; that click lets the call return and the copies be compared.
TEST(WindowsFrontendTest, messageBox_hasTheApplicationTitleAndOnlyOk)
{
    auto g = std::make_unique<Globals>();
    WindowsFrontend frontend(*g);
    QString title, text;
    QList<QAbstractButton*> buttons;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        buttons = box->buttons();
        box->button(QMessageBox::Ok)->click();
    });
    frontend.MessageBox("Fehler beim Lesen von\r\nX\r\n");
    EXPECT_EQ(title, "KEMBRIX");
    EXPECT_EQ(text, "Fehler beim Lesen von\r\nX\r\n");
    EXPECT_EQ(buttons.size(), 1);
}

}  // namespace
}  // namespace kembrix::test
