// The search above the tree: by name or identifier, case-insensitive with umlauts as typed,
// groups of the matches kept, Strg+F and Esc, combined with "Nur geänderte anzeigen".

#include "params/ui/DialogEdit.h"
#include "shell/ui/MainFixture.h"

#include <QAction>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace kembrix::test {
namespace {

const QStringList AllKeys = {"R", "K 1", "sK 1", "sK 2", "K 2", "sK 3", "sK 4"};

// Small table, A1: group 1 Heizkreis with "Vorlauf Soll" (VlSoll) and "Übertemperatur"
// (Steig), group 2 Warmwasser with "WW Soll" (WwSoll) and "Name" (AnlName).
class TreeSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.Start();
        f.g->Param[2].Name = QStringLiteral("Übertemperatur");
        f.main.RebuildTree();
        field = f.main.findChild<QLineEdit*>("searchField");
        ASSERT_NE(field, nullptr);
    }
    QStringList ShownKeys()
    {
        QStringList keys;
        for (const QString& key : AllKeys) {
            if (!f.Hidden(key))
                keys << key;
        }
        return keys;
    }
    // Key by key as typed (keyClicks knows no umlauts).
    void Type(const QString& text)
    {
        field->clear();
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    MainFixture f;
    QLineEdit* field = nullptr;
};

TEST_F(TreeSearchTest, nameOrIdentifier_keepsTheGroupsOfTheMatches)
{
    struct Case {
        const char* typed;
        QStringList shown;
    };
    const Case cases[] = {
        {"soll", {"R", "K 1", "sK 1", "K 2", "sK 3"}},      // two names, either case
        {"VORLAUF", {"R", "K 1", "sK 1"}},
        {"steig", {"R", "K 1", "sK 2"}},                    // the identifier only
        {"anlname", {"R", "K 2", "sK 4"}},
        {"über", {"R", "K 1", "sK 2"}},
        {"ÜBERTEMP", {"R", "K 1", "sK 2"}},                 // an umlaut in either case
        {"ueber", {"R"}},                                   // umlauts as typed, not spelt out
        {"Warmwasser", {"R"}},                              // a heading is no parameter
        {"  soll ", {"R", "K 1", "sK 1", "K 2", "sK 3"}},   // blanks around it do not count
        {"", AllKeys},
    };
    for (const Case& c : cases) {
        Type(QString::fromUtf8(c.typed));
        EXPECT_EQ(ShownKeys(), c.shown) << c.typed;
        // Every group shown is open, so each match is in view.
        for (const char* group : {"K 1", "K 2"}) {
            if (!f.Hidden(group) && !QString::fromUtf8(c.typed).isEmpty())
                EXPECT_TRUE(f.Expanded(group)) << c.typed << " " << group;
        }
    }
}

TEST_F(TreeSearchTest, strgF_goesToTheField_escClearsIt_andTheExpansionsComeBack)
{
    f.SetExpanded("K 2", true);
    f.main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.main));
    f.Tree().setFocus();
    QTest::keyClick(&f.main, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(field->hasFocus());
    QTest::keyClicks(field, "soll");
    EXPECT_TRUE(f.Expanded("K 1"));
    EXPECT_FALSE(f.g->NodeExpanded[1]);  // opened for the search, not by the person

    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(ShownKeys(), AllKeys);
    EXPECT_FALSE(f.Expanded("K 1"));
    EXPECT_TRUE(f.Expanded("K 2"));
}

TEST_F(TreeSearchTest, combinesWithOnlyChanged_andAClickOpensTheParameterShown)
{
    f.g->Param[1].Wert = 455;  // Vorlauf Soll: default 450
    f.main.RebuildTree();
    QAction* onlyChanged = f.main.findChild<QAction*>("mnuExtrasOnlyChanged");
    Type("soll");
    onlyChanged->trigger();
    EXPECT_EQ(ShownKeys(), QStringList({"R", "K 1", "sK 1"}));
    Type("temperatur");
    EXPECT_EQ(ShownKeys(), QStringList({"R"}));  // matches, but unchanged
    onlyChanged->trigger();
    EXPECT_EQ(ShownKeys(), QStringList({"R", "K 1", "sK 2"}));

    // The row shown is the parameter opened, though rows above it are filtered out.
    f.Click("sK 2");
    ASSERT_TRUE(f.main.Edit().isVisible());
    EXPECT_EQ(f.main.Edit().findChild<QLineEdit*>("Nr")->text(), "2");
}

}  // namespace
}  // namespace kembrix::test
