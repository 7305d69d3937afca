/*
 * Checks the lines MakePrintLines makes from the parameter table: their order, keys, texts and
 * levels. The tests fill a table through the fixtures, ask for the portrait (false) or landscape
 * (true) list and compare it. In the keys, R is the root, K counts the printed headings and sK
 * carries the parameter's index in the table. Heading numbers therefore run without gaps, while
 * parameter numbers jump where entries are left out.
 */
#include "print/PrintList.h"

#include "core/TreeBuilder.h"
#include "print/PrintFixtures.h"

#include <gtest/gtest.h>

namespace kembrix {
namespace {

using test::AddParam;
using test::AddTextParam;
using test::MakeGlobals;

// Reducing the lines to their keys lets one comparison cover count, order and grouping.
QStringList Keys(const QVector<PrintLine>& lines)
{
    QStringList keys;
    for (const PrintLine& l : lines)
        keys << l.key;
    return keys;
}

TEST(PrintList, landscapeHeader_putsCaptionsAtTheirColumns)
{
    const QString h = LandscapeHeaderLine();
    // The last caption ends the line: Standard starts at 96 and has 8 characters, 96 + 8 = 104.
    EXPECT_EQ(h.size(), 104);
    EXPECT_EQ(h.indexOf(QLatin1String("Wert")), 60);
    EXPECT_EQ(h.indexOf(QLatin1String("Min.")), 75);
    EXPECT_EQ(h.indexOf(QLatin1String("Max.")), 86);
    EXPECT_EQ(h.indexOf(QLatin1String("Standard")), 96);
    EXPECT_TRUE(h.startsWith(QLatin1String("Anlage ")));
}

TEST(PrintList, emptyTable_printsOnlyTheRootLine)
{
    auto g = MakeGlobals();
    const auto portrait = MakePrintLines(*g, false);
    ASSERT_EQ(portrait.size(), 1);
    EXPECT_EQ(portrait[0].key, QStringLiteral("R"));
    EXPECT_EQ(portrait[0].text, QStringLiteral("Anlage"));
    EXPECT_EQ(portrait[0].level, 0);
    EXPECT_EQ(MakePrintLines(*g, true)[0].text, LandscapeHeaderLine());
}

TEST(PrintList, recurringHeading_opensGroupWithNewNumber)
{
    auto g = MakeGlobals();
    AddParam(*g, "Heizung", "Vorlauf");
    AddParam(*g, "Heizung", "Ruecklauf");
    AddParam(*g, "Lueftung", "Zuluft");
    AddParam(*g, "Heizung", "Pumpe");
    const auto lines = MakePrintLines(*g, false);
    // A heading opens whenever the Rubrik changes from the parameter before, not once per name, so
    // Heizung comes back as K 3 after Lueftung.
    EXPECT_EQ(Keys(lines), QStringList({"R", "K 1", "sK 1", "sK 2", "K 2", "sK 3", "K 3", "sK 4"}));
    EXPECT_EQ(lines[1].text, QStringLiteral("Heizung"));
    EXPECT_EQ(lines[6].text, QStringLiteral("Heizung"));
    EXPECT_EQ(lines[1].level, 1);
    EXPECT_EQ(lines[2].level, 2);
}

TEST(PrintList, uncheckedAndOtherTypes_areLeftOutWithoutEndingTheGroup)
{
    auto g = MakeGlobals("V1", "A2");
    AddParam(*g, "Heizung", "Vorlauf", "A1 A2");
    AddParam(*g, "Lueftung", "Nur A1", "A1");         // another installation type
    AddParam(*g, "Kuehlung", "Aus", "A2", false);     // unchecked: its heading goes too
    AddParam(*g, "Heizung", "Pumpe", "A2");
    const auto lines = MakePrintLines(*g, false);
    // The two entries left out open no heading and do not break the run, so Pumpe joins K 1. Its
    // key is sK 4 because it is the fourth entry added, not the second one printed.
    EXPECT_EQ(Keys(lines), QStringList({"R", "K 1", "sK 1", "sK 4"}));
}

TEST(PrintList, entryZeroIsNeverPrinted)
{
    auto g = MakeGlobals();
    g->Param[0].Rubrik = "NoRubrik";
    g->Param[0].Anlagen = "A1";
    // Entry 0 now matches the chosen type A1 and is checked, so nothing but its index keeps it
    // out.
    g->NodeChecked[0] = true;
    AddParam(*g, "Heizung", "Vorlauf");
    EXPECT_EQ(Keys(MakePrintLines(*g, true)), QStringList({"R", "K 1", "sK 1"}));
}

TEST(PrintList, orientationChoosesTheLineText)
{
    auto g = MakeGlobals();
    const int numeric = AddParam(*g, "Heizung", "Vorlauf");
    AddTextParam(*g, "Heizung", "Standort", "Keller Nord");
    const auto portrait = MakePrintLines(*g, false);
    const auto landscape = MakePrintLines(*g, true);
    // Root and heading take indexes 0 and 1, so 2 is the numeric line and 3 the text line.
    EXPECT_EQ(portrait[2].text, ParamLineShort(g->Param[numeric]));
    EXPECT_EQ(landscape[2].text, ParamLine(g->Param[numeric]));
    EXPECT_NE(portrait[2].text, landscape[2].text);
    // A portrait numeric line ends with value and unit; a text line is name, blank, text.
    EXPECT_TRUE(portrait[2].text.endsWith(QLatin1String("bar ")));
    EXPECT_FALSE(portrait[2].text.contains('|'));
    // Three bars part the four columns: value, minimum, maximum and standard.
    EXPECT_EQ(landscape[2].text.count('|'), 3);
    // Standort has 8 characters and gets 42 dots to reach 50; the line is the same in both
    // orientations.
    EXPECT_EQ(portrait[3].text, QStringLiteral("Standort").leftJustified(50, '.') + " Keller Nord");
    EXPECT_EQ(landscape[3].text, portrait[3].text);
}

}  // namespace
}  // namespace kembrix
