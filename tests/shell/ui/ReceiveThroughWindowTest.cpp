// One receive as the person starts it: the button, the report window, the new values in the
// tree, busy and ready.

#include "dialogs/ui/DialogReport.h"
#include "shell/ui/MainFixture.h"
#include "support/FakeController.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace kembrix::test {
namespace {

TEST(ReceiveThroughWindowTest, empfangen_readsCheckedParametersIntoTheTree)
{
    MainFixture f;
    f.port.UseClock(f.engine.timers);
    FakeController controller(f.port);
    controller.SetCommandLetters("WR");
    controller.versionData = "TST-000A";  // TST-001.0
    controller.anyRecord = true;
    controller.SetRecord(0x0010, 0);       // installation type A1
    controller.SetRecord(0x0100, 555);     // Vorlauf Soll 55.5
    controller.SetRecord(0x0102, 33);      // Steigung 3.3, but not checked
    f.Start();
    (void)f.engine.SetUpLink();
    f.UserCheck("sK 2", false);

    QTest::mouseClick(f.main.findChild<QPushButton*>("CommandEmpfangen"), Qt::LeftButton);

    EXPECT_TRUE(f.messages.isEmpty()) << f.messages.join("|").toStdString();
    const QString log = f.main.Report().findChild<QPlainTextEdit*>("TextBox")->toPlainText();
    EXPECT_TRUE(log.startsWith("Empfangen..")) << log.toStdString();
    EXPECT_TRUE(log.endsWith("Empfangen beendet")) << log.toStdString();
    EXPECT_TRUE(f.main.Report().isVisible());
    EXPECT_EQ(f.g->Param[1].Wert, 555);
    EXPECT_EQ(f.g->Param[2].Wert, 12);  // unchecked: left at its default
    EXPECT_EQ(f.Text("sK 1"), ParamLine(f.g->Param[1]));
    EXPECT_TRUE(f.Text("sK 1").contains("55.5"));
    EXPECT_FALSE(f.Checked("sK 2"));
    EXPECT_EQ(f.main.findChild<QLabel*>("panelBusy")->text(), "Ready");
    EXPECT_TRUE(f.main.isEnabled());
    EXPECT_TRUE(f.main.Report().findChild<QPushButton*>("OKButton")->isEnabled());
    EXPECT_GT(controller.ReadsOf(0x0100), 0);
    EXPECT_EQ(controller.ReadsOf(0x0102), 0);
}

}  // namespace
}  // namespace kembrix::test
