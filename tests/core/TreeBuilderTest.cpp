/*
 * Pins down how the parameter table turns into the main tree: the heading, the node keys, the
 * parameter lines and the grouping. Two helpers build a numeric record and its dotted name, so
 * that the expected lines can be spelled out column by column. The later tests fill a Globals with
 * records, select an installation type and compare the nodes from BuildTreeNodes, in order, by
 * key, parent and flags.
 */
#include "core/TreeBuilder.h"
#include "core/Globals.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kembrix;

namespace {
ParamRec Numeric(const QString& name, qint32 wert, qint16 nachKomma, qint16 skala)
{
    ParamRec p;
    p.Name = name;
    p.Wert = wert;
    p.NachKomma = nachKomma;
    p.Skala = skala;
    p.Einheit = QStringLiteral("°C  ");
    p.Typ = QStringLiteral("int     ");
    return p;
}

QString Dotted(const QString& name)
{
    // Name and dots together fill 50 columns: "Vorlauf" has 7 characters and gets 43 dots.
    return name + QString(50 - name.size(), QLatin1Char('.'));
}
}  // namespace

TEST(TreeBuilder, headingLine_is107CharactersInItsColumns)
{
    const QString h = HeadingLine();
    EXPECT_EQ(h.size(), 107);
    EXPECT_TRUE(h.startsWith("Anlage "));
    EXPECT_EQ(h.indexOf("Wert"), 63);
    EXPECT_EQ(h.indexOf("Min."), 77);
    EXPECT_EQ(h.indexOf("Max."), 88);
    // Eight characters from column 99, counted from 0, end in column 106, the last of the 107.
    EXPECT_EQ(h.indexOf("Standard"), 99);
}

TEST(TreeBuilder, keysCarryTheSignPosition)
{
    // The blank holds the place of the sign: "K" and " 3" make the key "K 3", "sK" and "-4" make
    // "sK -4", and NumberFromKey reads both back.
    EXPECT_EQ(SignedNumberText(3), " 3");
    EXPECT_EQ(SignedNumberText(0), " 0");
    EXPECT_EQ(SignedNumberText(-3), "-3");
    EXPECT_EQ(SignedNumberText(2000), " 2000");
    struct Case { const char* key; int n; };
    const Case cases[] = {{"K 3", 3}, {"sK 12", 12}, {"sK 2000", 2000}, {"K12", 12}, {"R", 0},
                          {"K", 0}, {"sK", 0}, {"K x", 0}, {"sK -4", -4}};
    for (const Case& c : cases)
        EXPECT_EQ(NumberFromKey(c.key), c.n) << c.key;
}

// The selection is looked up as one piece of text, and case counts: "B C" is found inside "XB CX",
// and an empty selection is found everywhere.
TEST(TreeBuilder, isForAnlage_isASubstringMatch)
{
    struct Case { const char* anlagen; const char* art; bool shown; };
    const Case cases[] = {
        {"A1 A10", "A1", true}, {"A10", "A1", true},  // A1 also matches A10
        {"A1", "A10", false}, {"B C", "A1", false}, {"a1", "A1", false},
        {"B C", "", true}, {"", "", true}, {"", "A1", false}, {"XB CX", "B C", true},
    };
    for (const Case& c : cases) {
        ParamRec p;
        p.Anlagen = c.anlagen;
        EXPECT_EQ(IsForAnlage(p, c.art), c.shown) << c.anlagen << " / " << c.art;
    }
}

TEST(TreeBuilder, paramLine_numericColumnsAndTextValue)
{
    ParamRec p = Numeric("Vorlauf", 1234, 2, 0);
    p.Min = -500;
    p.Max = 9000;
    p.Std = 0;
    // NachKomma 2 sets the point before the last two digits: 1234 shows as 12.34 and -500 as
    // -5.00, right-aligned in nine columns.
    EXPECT_EQ(ParamLine(p), Dotted("Vorlauf") + "    12.34 °C  |    -5.00 |    90.00 |     0.00 ");
    EXPECT_EQ(ParamLineShort(p), Dotted("Vorlauf") + "    12.34 °C  ");

    p.Typ = "string08";
    p.WertStr = "Kessel";
    EXPECT_EQ(ParamLine(p), Dotted("Vorlauf") + " Kessel");
    EXPECT_EQ(ParamLineShort(p), Dotted("Vorlauf") + " Kessel");

    p.Typ = "str     ";  // only "string" makes a text line
    EXPECT_EQ(ParamLineShort(p), Dotted("Vorlauf") + "    12.34 °C  ");

    const QString longName(60, QLatin1Char('n'));
    // A name longer than 50 is neither cut nor dotted. Without decimals three blanks stand in for
    // the point and two digits, so the 7 keeps the column of the 2 in 12.34.
    EXPECT_TRUE(ParamLine(Numeric(longName, 7, 0, 0)).startsWith(longName + "     7    °C  |"));
}

namespace {
struct Tree : ::testing::Test {
    std::unique_ptr<Globals> owned = std::make_unique<Globals>();
    Globals& g = *owned;

    // The record's index is also its name and value (index 2 gives "P2" with Wert 2), so the count
    // may go up only after the record is filled. Entry 0 stays outside the groups.
    void Add(const QString& rubrik, const QString& anlagen)
    {
        ParamRec& p = g.Param[g.ParamCount];
        p = Numeric(QStringLiteral("P%1").arg(g.ParamCount), g.ParamCount, 0, 0);
        p.Rubrik = rubrik;
        p.Anlagen = anlagen;
        ++g.ParamCount;
    }
    void Select(const QString& art)
    {
        g.ComboArt.items = QStringList{art};
        g.ComboArt.index = 0;
    }
    QStringList Keys() const
    {
        QStringList keys;
        for (const TreeNode& n : BuildTreeNodes(g, g, g))
            keys << n.key;
        return keys;
    }
};
}  // namespace

// Parameter 3 is passed over before its Rubrik is compared, so 4 still joins group 1. Group keys
// count the groups, while parameter keys carry the index in the table.
TEST_F(Tree, groupsFollowTheRubrik_skippedParametersDoNotEndAGroup)
{
    g.Param[0].Rubrik = "NoRubrik";
    g.Param[0].Anlagen = "A1";
    Add("G1", "A1");      // 1
    Add("G1", "A1 A10");  // 2
    Add("G2", "B");       // 3: not for A1
    Add("G1", "A10");     // 4: A1 occurs in A10
    Add("G2", "A1");      // 5
    Add("G1", "A1");      // 6: G1 again opens a third group
    Select("A1");
    // Only 0 and 5 are cleared. NodeChecked(2) stays true, so group K 2 would show as checked if
    // its flag were read by group number instead of from parameter 5.
    g.NodeChecked.fill(true);
    g.NodeChecked[0] = false;
    g.NodeChecked[5] = false;
    g.NodeExpanded[2] = true;

    const QVector<TreeNode> nodes = BuildTreeNodes(g, g, g);
    QStringList keys, parents;
    for (const TreeNode& n : nodes) {
        keys << n.key;
        parents << n.parentKey;
    }
    EXPECT_EQ(keys, QStringList({"R", "K 1", "sK 1", "sK 2", "sK 4", "K 2", "sK 5", "K 3", "sK 6"}));
    EXPECT_EQ(parents, QStringList({"", "R", "K 1", "K 1", "K 1", "R", "K 2", "R", "K 3"}));
    ASSERT_EQ(nodes.size(), 9);
    EXPECT_EQ(nodes[0].text, HeadingLine());
    EXPECT_TRUE(nodes[0].expanded);
    EXPECT_FALSE(nodes[0].checked);          // from NodeChecked(0)
    EXPECT_EQ(nodes[1].text, "G1");
    EXPECT_FALSE(nodes[1].expanded);
    EXPECT_TRUE(nodes[5].expanded);          // NodeExpanded(2)
    EXPECT_FALSE(nodes[5].checked);          // its first shown parameter, 5, is unchecked
    EXPECT_FALSE(nodes[6].checked);
    EXPECT_EQ(nodes[6].text, ParamLine(g.Param[5]));
    EXPECT_EQ(nodes[6].level, 2);
    EXPECT_EQ(nodes[5].level, 1);
}

TEST_F(Tree, noParameterForTheType_leavesOnlyTheRoot)
{
    Add("G1", "A1");
    Select("B");
    EXPECT_EQ(Keys(), QStringList({"R"}));
    g.ComboArt.Clear();  // no selection: every parameter belongs
    EXPECT_EQ(Keys(), QStringList({"R", "K 1", "sK 1"}));
}

// The first parameter must open a group even though its Rubrik equals an empty starting value;
// otherwise its node would have no parent. The second one joins that group, which makes four
// nodes.
TEST_F(Tree, emptyRubrikOfTheFirstParameter_stillOpensAGroup)
{
    Add("", "A");
    Add("", "A");
    Select("A");
    const QVector<TreeNode> nodes = BuildTreeNodes(g, g, g);
    ASSERT_EQ(nodes.size(), 4);
    EXPECT_EQ(nodes[1].key, "K 1");
    EXPECT_EQ(nodes[1].text, "");
    EXPECT_EQ(nodes[3].parentKey, "K 1");
}
