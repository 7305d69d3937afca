// What the person does in the tree: check boxes passed down (never up), expansions
// remembered across rebuilds, clicks opening the edit dialogs, "Standard".

#include "core/ValueStates.h"
#include "params/ui/DialogEdit.h"
#include "params/ui/DialogEditString.h"
#include "shell/ui/MainFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace kembrix::test {
namespace {

// Under installation type A1 of the small table: group "K 1" Heizkreis with sK 1 and sK 2,
// group "K 2" Warmwasser with sK 3 and the text parameter sK 4.
class TreeInteractionTest : public ::testing::Test {
protected:
    // Each test acts as the person on a started main window, naming nodes by their keys, and then
    // reads the result in the tree, in the dialogs and in the flags of g behind them. The check
    // for sK 4 stops a test early if the table or installation type is not the expected one.
    void SetUp() override
    {
        f.Start();
        ASSERT_TRUE(f.Node("sK 4").isValid());
    }
    void UserCheck(const QString& key, bool checked) { f.UserCheck(key, checked); }
    void Click(const QString& key) { f.Click(key); }
    QStringList CheckedNodes() { return f.CheckedNodes(); }
    MainFixture f;
};

TEST_F(TreeInteractionTest, root_clearsAndSetsEveryNodeAndFlag)
{
    UserCheck("R", false);
    EXPECT_TRUE(CheckedNodes().isEmpty());
    // Flag 0 goes with the root, 1 to 4 with the parameters. Groups have no flag of their own, so
    // seven nodes stand over five flags.
    for (int n = 0; n <= 4; ++n)
        EXPECT_FALSE(f.g->NodeChecked[n]) << n;
    UserCheck("R", true);
    EXPECT_EQ(CheckedNodes().size(), 7);
    for (int n = 0; n <= 4; ++n)
        EXPECT_TRUE(f.g->NodeChecked[n]) << n;
}

TEST_F(TreeInteractionTest, group_clearsExactlyItsParameters)
{
    UserCheck("K 1", false);
    EXPECT_EQ(CheckedNodes(), QStringList({"R", "K 2", "sK 3", "sK 4"}));
    EXPECT_FALSE(f.g->NodeChecked[1]);
    EXPECT_FALSE(f.g->NodeChecked[2]);
    EXPECT_TRUE(f.g->NodeChecked[3]);
    EXPECT_TRUE(f.g->NodeChecked[0]);
}

TEST_F(TreeInteractionTest, parameter_changesOnlyItselfAndRebuildShowsFirstParameterOnGroup)
{
    UserCheck("sK 1", false);
    EXPECT_EQ(CheckedNodes(), QStringList({"R", "K 1", "sK 2", "K 2", "sK 3", "sK 4"}));
    EXPECT_FALSE(f.g->NodeChecked[1]);
    // Level 2 rebuilds the tree but keeps the flags, so the cleared flag 1 now reaches the heading
    // K 1, which had stayed checked until here.
    f.engine.core.ReInit(2);
    EXPECT_FALSE(f.Checked("K 1"));  // the group shows its first parameter
    EXPECT_FALSE(f.Checked("sK 1"));
    EXPECT_TRUE(f.Checked("sK 2"));

    // Setting every child again does not set the group.
    UserCheck("sK 1", true);
    // Flag 1 is true again, but the heading keeps what the last rebuild gave it.
    EXPECT_FALSE(f.Checked("K 1"));
}

TEST_F(TreeInteractionTest, clickOnCheckBox_togglesWithoutOpeningTheDialog)
{
    f.SetExpanded("K 1", true);
    f.Click("sK 2", 10);
    EXPECT_FALSE(f.Checked("sK 2"));
    EXPECT_FALSE(f.g->NodeChecked[2]);
    EXPECT_FALSE(f.main.Edit().isVisible());
    // A busy tree would no longer remember groups being opened, so a mere toggle must leave this
    // flag alone.
    EXPECT_FALSE(f.g->TreeBusy);
}

TEST_F(TreeInteractionTest, expansion_isKeptAtLevel2AndResetAtLevel3)
{
    f.SetExpanded("K 2", true);
    // NodeExpanded is indexed by the group number, not by the node's place in the tree.
    EXPECT_TRUE(f.g->NodeExpanded[2]);
    f.engine.core.ReInit(2);
    EXPECT_TRUE(f.Expanded("K 2"));
    EXPECT_FALSE(f.Expanded("K 1"));

    f.SetExpanded("K 2", false);
    f.engine.core.ReInit(2);
    EXPECT_FALSE(f.Expanded("K 2"));

    f.SetExpanded("K 1", true);
    // Gives level 3 something to undo: it closes the groups and also sets the check boxes again.
    UserCheck("sK 3", false);
    f.engine.core.ReInit(3);
    EXPECT_FALSE(f.Expanded("K 1"));
    EXPECT_TRUE(f.Checked("sK 3"));
}

TEST_F(TreeInteractionTest, expandWhileDialogOpen_isForgottenButCollapseIsKept)
{
    f.SetExpanded("K 1", true);
    Click("sK 1");  // opens the numeric dialog: TreeBusy
    ASSERT_TRUE(f.g->TreeBusy);
    // While TreeBusy is set, opening K 2 changes the view but is not remembered, whereas closing K
    // 1 is. K 1 was stored as open before the dialog came up, so it would return open if the
    // closing were lost as well.
    f.SetExpanded("K 2", true);
    f.SetExpanded("K 1", false);
    f.engine.core.ReInit(2);
    EXPECT_FALSE(f.g->TreeBusy);
    EXPECT_FALSE(f.Expanded("K 2"));
    EXPECT_FALSE(f.Expanded("K 1"));
}

TEST_F(TreeInteractionTest, click_opensDialogByTypAndRetargets)
{
    f.SetExpanded("K 1", true);
    f.SetExpanded("K 2", true);
    Click("R");
    EXPECT_FALSE(f.main.Edit().isVisible());
    EXPECT_FALSE(f.main.EditString().isVisible());
    EXPECT_FALSE(f.g->TreeBusy);

    Click("sK 1");
    EXPECT_TRUE(f.main.Edit().isVisible());
    EXPECT_TRUE(f.g->TreeBusy);
    EXPECT_EQ(f.main.Edit().findChild<QLineEdit*>("Nr")->text(), "1");
    Click("sK 2");  // another parameter refills the same dialog
    EXPECT_EQ(f.main.Edit().findChild<QLineEdit*>("Nr")->text(), "2");
    // Treedex holds the node's index in the tree, which also counts the root and the headings,
    // while Nr holds the parameter number 2.
    EXPECT_EQ(f.main.Edit().findChild<QLineEdit*>("Treedex")->text(),
              QString::number(f.NodeIndex("sK 2")));

    // The Typ of parameter 4 begins with "string", which selects the text dialog instead of the
    // numeric one.
    Click("sK 4");  // "string08"
    EXPECT_TRUE(f.main.EditString().isVisible());
    EXPECT_EQ(f.main.EditString().findChild<QLineEdit*>("TextWert")->text(), "Kessel");
}

TEST_F(TreeInteractionTest, clickOnTheStateMark_opensTheDialogOfItsParameter)
{
    f.SetExpanded("K 1", true);
    const QModelIndex mark = f.Shown("sK 2").siblingAtColumn(ParamTreeModel::StateColumn);
    const QRect rect = f.Tree().visualRect(mark);
    // visualRect is empty for a line that is not on view, as in a closed group; the click would
    // then miss the mark.
    ASSERT_FALSE(rect.isEmpty());
    QTest::mouseClick(f.Tree().viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_TRUE(f.main.Edit().isVisible());
    EXPECT_EQ(f.main.Edit().findChild<QLineEdit*>("Nr")->text(), "2");
}

TEST_F(TreeInteractionTest, enterAndF2_openTheDialogOfTheCurrentParameterOnly)
{
    struct Case {
        const char* key;
        Qt::Key press;
        bool numeric, text;
    };
    const Case cases[] = {
        {"sK 1", Qt::Key_Return, true, false},
        {"sK 2", Qt::Key_F2, true, false},
        {"sK 3", Qt::Key_Enter, true, false},
        {"sK 4", Qt::Key_Return, false, true},
        {"K 1", Qt::Key_F2, false, false},  // a group has no dialog
        {"R", Qt::Key_Return, false, false},
    };
    f.SetExpanded("K 1", true);
    f.SetExpanded("K 2", true);
    for (const Case& c : cases) {
        // Both dialogs are hidden before every key, so a dialog seen afterwards was opened by this
        // key and is not left over from the case before.
        f.main.Edit().hide();
        f.main.EditString().hide();
        f.Tree().setCurrentIndex(f.Shown(c.key));
        QTest::keyClick(&f.Tree(), c.press);
        EXPECT_EQ(f.main.Edit().isVisible(), c.numeric) << c.key;
        EXPECT_EQ(f.main.EditString().isVisible(), c.text) << c.key;
        if (c.numeric) {
            // "sK 3" cut at position 3 leaves "3", the parameter number.
            EXPECT_EQ(f.main.Edit().findChild<QLineEdit*>("Nr")->text(), QString(c.key).mid(3)) << c.key;
        }
    }
}

// Right and Left open, enter, leave and close a group, in a window narrower than the lines:
// the view never moves into the mark column nor scrolls sideways.
TEST_F(TreeInteractionTest, rightAndLeft_stepThroughGroupsWithoutScrollingSideways)
{
    f.main.resize(300, f.main.height());
    // Lets the resize take effect, so that the scroll bar has its new range before it is read.
    QCoreApplication::processEvents();
    QScrollBar* across = f.Tree().horizontalScrollBar();
    // With nothing to scroll, the value would stay 0 in any case and the check in the loop would
    // prove nothing.
    ASSERT_GT(across->maximum(), 0);
    f.SetExpanded("K 2", false);
    f.Tree().setCurrentIndex(f.Shown("K 2"));
    across->setValue(0);
    struct Case {
        Qt::Key press;
        const char* current;
        bool groupOpen;
    };
    const Case cases[] = {
        {Qt::Key_Right, "K 2", true},   // opens
        {Qt::Key_Right, "sK 3", true},  // steps to the first line
        {Qt::Key_Right, "sK 3", true},  // a line has nothing to open
        {Qt::Key_Left, "K 2", true},    // up to its group
        {Qt::Key_Left, "K 2", false},   // closes
    };
    // The cases form one walk: each key starts where the one before ended, from K 2 closed through
    // sK 3 and back to K 2 closed.
    for (const Case& c : cases) {
        QTest::keyClick(&f.Tree(), c.press);
        EXPECT_EQ(f.Tree().currentIndex(), f.Shown(c.current)) << c.current;
        EXPECT_EQ(f.Expanded("K 2"), c.groupOpen) << c.current;
        // Opening and closing by key must be remembered just as SetExpanded is.
        EXPECT_EQ(f.g->NodeExpanded[2], c.groupOpen) << c.current;
        EXPECT_EQ(across->value(), 0) << c.current;
    }
}

TEST_F(TreeInteractionTest, typSpeltWithCapitalS_opensTheNumericDialog)
{
    // The comparison minds capitals: "String08" does not count as a text type, so the parameter
    // gets the numeric dialog.
    f.g->Param[4].Typ = "String08";
    f.SetExpanded("K 2", true);
    Click("sK 4");
    EXPECT_TRUE(f.main.Edit().isVisible());
    EXPECT_FALSE(f.main.EditString().isVisible());
}

TEST_F(TreeInteractionTest, numericOk_replacesOneLineAndChecksIt)
{
    // Clears sK 1 along with its group, so that the check mark seen after OK can only come from
    // the dialog.
    UserCheck("K 1", false);
    f.SetExpanded("K 1", true);
    Click("sK 1");
    auto* value = f.main.Edit().findChild<QLineEdit*>("TextWert");
    // The parameter has one decimal and Wert is kept as a whole number without the point, so 50.5
    // is stored as 505.
    value->setText("50.5");
    f.main.Edit().findChild<QPushButton*>("OKButton")->click();
    EXPECT_EQ(f.g->Param[1].Wert, 505);
    EXPECT_EQ(f.Text("sK 1"), ParamLine(f.g->Param[1]));
    EXPECT_TRUE(f.Checked("sK 1"));
    EXPECT_TRUE(f.g->NodeChecked[1]);
    EXPECT_FALSE(f.Checked("K 1"));  // the group is not touched
    EXPECT_FALSE(f.main.Edit().isVisible());
}

// "Standard" does what its tool tip says: the checked parameters only, after a question;
// check boxes and expansions stay as they were either way.
TEST_F(TreeInteractionTest, standard_asksThenResetsTheCheckedParametersOnly)
{
    struct Case {
        const char* answer;
        bool reset;
    };
    const Case cases[] = {{"Nein", false}, {"Ja", true}};
    for (const Case& c : cases) {
        // Values are set anew in each pass, so the "Ja" pass does not depend on what "Nein" left.
        // Parameter 1 is unchecked and must keep 800 under either answer.
        SetNumber(f.g->Param[1], 800, ValueState::Edited);  // unchecked below
        SetNumber(f.g->Param[2], 30, ValueState::Edited);
        MarkUnknown(f.g->Param[4]);
        f.g->ParamsChanged = false;
        UserCheck("sK 1", false);
        f.SetExpanded("K 2", true);
        QString question;
        // The click further down does not return until the question is answered, so the answer is
        // queued first and runs in the message box's own event loop.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // If no box is open, the question stays empty and the comparison below fails, instead
            // of a null pointer being used here.
            if (!box)
                return;
            question = box->text();
            box->findChild<QPushButton*>(QString::fromLatin1(c.answer))->click();
        });
        f.main.findChild<QPushButton*>("CommandStandard")->click();
        // Three of the four parameters are checked: sK 2, sK 3 and sK 4. Headings and the root are
        // not counted.
        EXPECT_EQ(question, "Die 3 angekreuzten Parameter auf ihren Standardwert setzen?") << c.answer;
        EXPECT_EQ(f.g->Param[1].Wert, 800) << c.answer;
        EXPECT_EQ(f.g->Param[1].State, ValueState::Edited) << c.answer;
        // 12 is the default of parameter 2; after "Nein" the edited 30 must still be there.
        EXPECT_EQ(f.g->Param[2].Wert, c.reset ? 12 : 30) << c.answer;
        EXPECT_EQ(f.g->Param[4].WertStr, c.reset ? "Kessel" : f.g->Param[4].WertStr) << c.answer;
        EXPECT_EQ(f.g->Param[4].State, c.reset ? ValueState::Default : ValueState::Unknown) << c.answer;
        EXPECT_EQ(f.g->ParamsChanged, c.reset) << c.answer;
        if (c.reset) {
            EXPECT_EQ(f.Text("sK 2"), ParamLine(f.g->Param[2]));
        }
        EXPECT_FALSE(f.Checked("sK 1")) << c.answer;
        EXPECT_TRUE(f.Expanded("K 2")) << c.answer;
    }
}

TEST_F(TreeInteractionTest, nummer_readsTheKeyOfANodeIndex)
{
    // Nummer takes an index in the tree and returns the number in the key, or 0 for the root.
    EXPECT_EQ(f.main.Nummer(f.NodeIndex("R")), 0);
    EXPECT_EQ(f.main.Nummer(f.NodeIndex("K 2")), 2);
    EXPECT_EQ(f.main.Nummer(f.NodeIndex("sK 3")), 3);
    // Creation order: each group directly followed by its parameters.
    EXPECT_EQ(f.NodeIndex("sK 3"), f.NodeIndex("K 2") + 1);
}

}  // namespace
}  // namespace kembrix::test
