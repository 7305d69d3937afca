// The text edit dialog: the length bound from Typ, blanks kept, OK rebuilding the tree.

#include "params/ui/DialogEditString.h"
#include "shell/ui/MainFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace kembrix::test {
namespace {

// Parameter 4 of the small table: "Name", Typ "string08", default "Kessel".
class DialogEditStringTest : public ::testing::Test {
protected:
    void SetUp() override { f.Start(); }
    DialogEditString& Dialog() { return f.main.EditString(); }
    QLineEdit* Text() { return Dialog().findChild<QLineEdit*>("TextWert"); }
    // Fill reads the record at the moment of the call, so a test changes Param[4] before calling
    // this. The whole text is selected so that typed keys replace it instead of adding to it.
    void Open()
    {
        Dialog().Fill(4);
        Dialog().show();
        Text()->selectAll();
    }
    void Ok() { Dialog().findChild<QPushButton*>("OKButton")->click(); }
    MainFixture f;
};

TEST_F(DialogEditStringTest, lengthBound_comesFromTyp)
{
    struct Case {
        const char* typ;
        // How many of the 30 typed characters arrive. For the Typ without digits the 30 is also
        // the number of keys pressed, so that case shows that at least 30 fit, not where the bound
        // lies.
        int typeable;
    };
    const Case cases[] = {{"string08", 8}, {"string  ", 30}, {"string 3", 3}};
    for (const Case& c : cases) {
        f.g->Param[4].Typ = c.typ;
        Open();
        QTest::keyClicks(Text(), QString(30, QLatin1Char('x')));
        EXPECT_EQ(Text()->text().size(), c.typeable) << c.typ;
    }
}

TEST_F(DialogEditStringTest, longerStoredText_isShownWholeButCannotGrow)
{
    // Twelve characters, four more than "string08" lets a person type.
    f.g->Param[4].WertStr = "Zwoelf Zeich";
    Open();
    EXPECT_EQ(Text()->text(), "Zwoelf Zeich");
    // Drops the selection made by Open. Otherwise the first key would replace the stored text, and
    // the test would no longer show that an overlong text refuses more characters.
    Text()->end(false);
    QTest::keyClicks(Text(), "abc");
    EXPECT_EQ(Text()->text(), "Zwoelf Zeich");
}

// A new table behind the open dialog (here: TST-002.0, which has no parameter 4 of that
// name): its rebuild closes the dialog, and a stale OK stores nothing.
TEST_F(DialogEditStringTest, openAcrossANewTable_isClosedAndStoresNothing)
{
    Open();
    Text()->setText("Heizraum");
    f.engine.core.SelectVersion(1);
    EXPECT_FALSE(Dialog().isVisible());
    const QString before = f.g->Param[4].WertStr;
    Ok();
    EXPECT_EQ(f.g->Param[4].WertStr, before);
    EXPECT_FALSE(f.g->ParamsChanged);
}

TEST_F(DialogEditStringTest, ok_storesTextWithBlanksAndRebuilds)
{
    f.g->Param[4].WertStr = QStringLiteral("Kessel").leftJustified(20);
    f.g->NodeChecked[4] = false;
    f.engine.core.ReInit(2);
    Open();
    EXPECT_EQ(Text()->text(), QStringLiteral("Kessel").leftJustified(20));
    EXPECT_EQ(Dialog().windowTitle(), "Edit Parameter");
    Ok();
    EXPECT_EQ(f.g->Param[4].WertStr, QStringLiteral("Kessel").leftJustified(20));

    Open();
    Text()->setText(" ab ");
    Ok();
    EXPECT_EQ(f.g->Param[4].WertStr, " ab ");
    EXPECT_EQ(f.g->Param[4].State, ValueState::Edited);
    EXPECT_EQ(f.Text("sK 4"), ParamLine(f.g->Param[4]));
    EXPECT_TRUE(f.Text("sK 4").endsWith(" ab "));
    EXPECT_FALSE(f.Checked("sK 4"));  // the check box is left as it was
    EXPECT_FALSE(f.g->NodeChecked[4]);
    EXPECT_FALSE(Dialog().isVisible());

    Open();
    Text()->clear();
    Ok();
    EXPECT_EQ(f.g->Param[4].WertStr, "");
}

TEST_F(DialogEditStringTest, cancel_leavesTextAndTree)
{
    const QString line = f.Text("sK 4");
    Open();
    Text()->setText("Neu");
    Dialog().findChild<QPushButton*>("CancelButton")->click();
    EXPECT_EQ(f.g->Param[4].WertStr, "Kessel");
    EXPECT_EQ(f.Text("sK 4"), line);
    EXPECT_FALSE(Dialog().isVisible());
}

TEST_F(DialogEditStringTest, esc_closesWithoutChange_okMarksOnlyARealChange)
{
    Open();
    Text()->setText("Neu");
    QTest::keyClick(&Dialog(), Qt::Key_Escape);
    EXPECT_FALSE(Dialog().isVisible());
    EXPECT_EQ(f.g->Param[4].WertStr, "Kessel");
    Open();
    Ok();  // the same text again
    // This has to come before the real change, because nothing in this test clears the flag again
    // once it is set.
    EXPECT_FALSE(f.g->ParamsChanged);
    Open();
    Text()->setText("Neu");
    Ok();
    EXPECT_TRUE(f.g->ParamsChanged);
}

}  // namespace
}  // namespace kembrix::test
