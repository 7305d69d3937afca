/*
 * Checks how a printed list is split into pages and which header, footer, font size and tree lines
 * a page gets, without painting anything. A test fills a Globals table from the fixtures, then
 * calls Layout for the orientation and MakeTree for the lines and the page count. Tests that look
 * at one page set CurrentPage and call SelectPage after that. Text width and date come from
 * functions passed to PrintPage, so results depend neither on installed fonts nor on the clock.
 */
#include "print/Pagination.h"
#include "print/PreviewScale.h"
#include "print/PrintPage.h"

#include "print/PrintFixtures.h"

#include <QDir>
#include <gtest/gtest.h>

namespace kembrix {
namespace {

// Every character 0.6 em wide, as in the fixed-width print fonts.
double FixedWidth(const QString& text, double pointSize)
{
    // 2.54 / 72 turns points into centimetres: at 10 points a character takes 0.6 * 10 * 2.54 /
    // 72, about 0.212 cm.
    return text.size() * 0.6 * pointSize * 2.54 / 72.0;
}

PrintPage MakePage()
{
    // A fixed date lets the footer be compared as a whole string.
    PrintPage page(FixedWidth, [] { return QStringLiteral("Freitag, 18 Dezember 2026"); });
    page.FillFontTables();
    return page;
}

struct PageCase {
    int lines;
    bool landscape;
    int pages;
};

// The cases sit on both sides of a page's end: 57 lines fill one portrait sheet and 58 open a
// second. No case has 2 lines, because FillLines cannot make a list of that length.
TEST(Pagination, pageCount_roundsUpPerOrientation)
{
    const PageCase cases[] = {
        {1, false, 1},  {57, false, 1}, {58, false, 2}, {114, false, 2}, {115, false, 3},
        {1, true, 1},   {34, true, 1},  {35, true, 2},  {68, true, 2},   {69, true, 3},
    };
    for (const PageCase& c : cases) {
        auto g = test::MakeGlobals();
        test::FillLines(*g, c.lines);
        PrintPage page = MakePage();
        page.Layout(*g, c.landscape);
        page.MakeTree(*g);
        ASSERT_EQ(page.Lines().size(), c.lines);
        EXPECT_EQ(page.PageCount, c.pages) << c.lines << " lines, landscape " << c.landscape;
        EXPECT_EQ(page.LinesPerPage, c.landscape ? 34 : 57);
    }
}

TEST(Pagination, lastPage_startsWithItsFirstLineAndShowsTheRest)
{
    auto g = test::MakeGlobals();
    test::FillLines(*g, 58);
    PrintPage page = MakePage();
    page.Layout(*g, false);
    page.MakeTree(*g);
    // CurrentPage counts from 1, FirstShown from 0: page 2 starts at index (2 - 1) * 57 = 57,
    // which leaves 58 - 57 = 1 line.
    page.CurrentPage = 2;
    page.SelectPage(*g);
    EXPECT_EQ(page.FirstShown(), 57);  // line 58
    EXPECT_EQ(page.ShownCount(), 1);
    page.CurrentPage = 1;
    page.SelectPage(*g);
    EXPECT_EQ(page.FirstShown(), 0);
    EXPECT_EQ(page.ShownCount(), 57);
}

TEST(Pagination, pageText_hasTwoBlanksBeforeTheNumber)
{
    EXPECT_EQ(PageText(1, 3), QStringLiteral("Seite  1 von 3"));
    EXPECT_EQ(PageText(12, 12), QStringLiteral("Seite  12 von 12"));
}

TEST(Pagination, turningThePage_recomputesTheCount)
{
    auto g = test::MakeGlobals();
    test::FillLines(*g, 100);
    PrintPage page = MakePage();
    page.Layout(*g, false);
    page.MakeTree(*g);
    EXPECT_EQ(page.PageCount, 2);
    // 100 lines need two pages of 57 but three of 34. The list is made again after Layout because
    // its texts depend on the orientation too: the root line becomes the caption line of 104
    // characters.
    page.Layout(*g, true);
    page.MakeTree(*g);
    EXPECT_EQ(page.PageCount, 3);
    EXPECT_EQ(page.Lines()[0].text.size(), 104);
}

TEST(PrintPageTest, layout_writesHeaderAndFooterOfTheCurrentPage)
{
    auto g = test::MakeGlobals("V2.07", "Kessel");
    test::FillLines(*g, 120);
    // AddParam marks parameters for A1 and A2, but the chosen type is Kessel. Without this loop
    // they would be left out of the list and there would be no page 3.
    for (int i = 1; i < g->ParamCount; ++i)
        g->Param[i].Anlagen = "Kessel";
    g->ParamFileName = "/daten/k.lpf";
    PrintPage page = MakePage();
    page.Layout(*g, false);
    page.MakeTree(*g);
    page.CurrentPage = 3;
    page.SelectPage(*g);
    EXPECT_EQ(page.Header(), QStringLiteral("V2.07 Anlagenart: Kessel"));
    EXPECT_EQ(page.Footer(), QStringLiteral("Freitag, 18 Dezember 2026   Seite  3 von 3   ")
                                 + QDir::toNativeSeparators("/daten/k.lpf"));
}

TEST(PrintPageTest, fontTable_givesTheSizeOfTheScale)
{
    PrintPage page = MakePage();
    page.Zoom = 1;
    EXPECT_EQ(page.FontSize(), 10);
    EXPECT_DOUBLE_EQ(page.SheetPointSize(), 10);
    // At scale 2 the size 4 corresponds to 4 * 2 = 8 points on the sheet, not to the 10 of scale
    // 1.
    page.Zoom = 2;
    EXPECT_EQ(page.FontSize(), 4);
    EXPECT_DOUBLE_EQ(page.SheetPointSize(), 8);
    page.Zoom = 3;
    EXPECT_EQ(page.FontSize(), 0);
}

TEST(PrintPageTest, treeLines_joinSiblingsOnly)
{
    auto g = test::MakeGlobals();
    test::AddParam(*g, "A", "a1");
    test::AddParam(*g, "A", "a2");
    test::AddParam(*g, "B", "b1");
    PrintPage page = MakePage();
    page.Layout(*g, false);
    page.MakeTree(*g);
    // R, K 1, sK 1, sK 2, K 2, sK 3
    const bool expected[] = {false, true, true, false, false, false};
    // sK 2 has no later sibling although K 2 follows, since that line is one level higher; K 1 has
    // one because K 2 comes later on its own level.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(page.HasLaterSibling(i), expected[i]) << "line " << i + 1;
}

TEST(PreviewScaleTest, stepTwiceReturnsToTheStart)
{
    EXPECT_EQ(NextScale(2), 1.0);
    EXPECT_EQ(NextScale(1), 2.0);
    EXPECT_EQ(NextScale(NextScale(2)), 2.0);
    // A scale of 4 steps back to 1 just as 2 does.
    EXPECT_EQ(NextScale(4), 1.0);
    EXPECT_EQ(ScaleCaption(1), QStringLiteral("1:1  "));
    EXPECT_EQ(ScaleCaption(2), QStringLiteral("1:2  "));
}

}  // namespace
}  // namespace kembrix
