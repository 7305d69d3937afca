// What the last exchange found shows in the tree: after Vergleichen the parameters that differ
// and those that failed are marked, the next exchange starts clean, and the status bar explains
// the marks.

#include "params/ui/ValueStateLook.h"
#include "shell/ui/MainFixture.h"
#include "support/FakeController.h"

#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <gtest/gtest.h>

namespace kembrix::test {
namespace {

// Small table, A1: VlSoll (record 0100) differs, Steig (0102) agrees, WwSoll (0104) fails,
// the text parameter is left unchecked.
class TreeStatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.port.UseClock(f.engine.timers);
        controller.SetCommandLetters("WR");
        controller.versionData = "TST-000A";  // TST-001.0
        controller.anyRecord = true;
        controller.SetRecord(0x0010, 0);      // installation type A1
        controller.SetRecord(0x0100, 500);    // PC: 450
        controller.SetRecord(0x0102, 12);
        controller.errorRecords.insert(0x0104, "07");
        f.Start();
        (void)f.engine.SetUpLink();
        f.UserCheck("sK 4", false);
    }
    QString Mark(const char* key)
    {
        return f.Node(key).siblingAtColumn(ParamTreeModel::StateColumn).data().toString();
    }
    bool Marked(const char* key) { return f.Node(key).data(Qt::BackgroundRole).isValid(); }
    void Press(const char* button) { QTest::mouseClick(f.main.findChild<QPushButton*>(button), Qt::LeftButton); }

    MainFixture f;
    FakeController controller{f.port};
};

TEST_F(TreeStatesTest, vergleichen_marksTheDifferentAndTheFailed_andTheNextExchangeStartsClean)
{
    Press("CommandVergleichen");
    ASSERT_TRUE(f.engine.log.Text().contains("Vergleich beendet")) << f.engine.log.Text().toStdString();
    const QString different = QString(QChar(0x2260));
    EXPECT_EQ(Mark("sK 1"), "S" + different);
    EXPECT_EQ(Mark("sK 2"), "S");
    EXPECT_EQ(Mark("sK 3"), "S!");
    EXPECT_EQ(Mark("sK 4"), "S");  // not compared
    EXPECT_TRUE(Marked("sK 1"));
    EXPECT_FALSE(Marked("sK 2"));
    EXPECT_TRUE(Marked("sK 3"));
    // The view shows the marks in front of the lines, whose text stays as it is.
    EXPECT_LT(f.Tree().columnViewportPosition(ParamTreeModel::StateColumn),
              f.Tree().columnViewportPosition(ParamTreeModel::LineColumn));
    EXPECT_EQ(f.Text("sK 1"), ParamLine(f.g->Param[1]));

    Press("CommandEmpfangen");
    ASSERT_TRUE(f.engine.log.Text().contains("Empfangen beendet")) << f.engine.log.Text().toStdString();
    EXPECT_EQ(Mark("sK 1"), "G");
    EXPECT_FALSE(Marked("sK 1"));
    EXPECT_EQ(Mark("sK 3"), "?!");  // read again, failed again: not known
}

TEST_F(TreeStatesTest, statusBar_explainsEveryMark)
{
    const QString legend = f.main.statusBar()->toolTip();
    EXPECT_EQ(legend, StateLegend());
    EXPECT_EQ(f.main.statusBar()->findChild<QLabel*>("panelBusy")->toolTip(), legend);
    for (const ValueState s : {ValueState::Read, ValueState::Loaded, ValueState::Edited, ValueState::Default,
                               ValueState::Unknown}) {
        for (const ExchangeOutcome o : {ExchangeOutcome::None, ExchangeOutcome::Failed, ExchangeOutcome::Different}) {
            for (const QChar c : StateMark(s, o))
                EXPECT_TRUE(legend.contains(QStringLiteral("  ") + c + QStringLiteral("  "))) << QString(c).toStdString();
        }
    }
}

}  // namespace
}  // namespace kembrix::test
