/*
 * Drives the print preview window through its commands and mouse clicks and checks page, scale,
 * orientation, messages and printed sheets. The fixture's MakePage builds a window on a shared
 * table, frontend and printer, and directs the printing to a recording sink, so sheets can be
 * examined without reading a PDF. Tests that start on another page set CurrentPage and then call
 * selectPage. The last status text is kept in the fixture, as that is where the page text shows
 * up.
 */
#include "print/ui/FormPrintPreview.h"

#include "print/paint/PageRenderer.h"
#include "print/PrintFixtures.h"
#include "print/ui/PrintUiSupport.h"
#include "support/RecordingFrontend.h"

#include <QTest>
#include <gtest/gtest.h>

namespace kembrix {
namespace {

class FormPrintPreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        printer = test::PdfPrinter(dir.filePath("out.pdf"));
        // 161 lines: two full pages of 57 and a third with 47.
        test::FillLines(*g, 3 * 57 - 10);  // three portrait pages
    }
    // The window works on the fixture's table, frontend, printer and sink, so it must not outlive
    // the fixture. The status is connected after construction: texts sent by the constructor are
    // not recorded.
    std::unique_ptr<FormPrintPreview> MakePage()
    {
        auto page = std::make_unique<FormPrintPreview>(*g, frontend, *printer);
        QObject::connect(page.get(), &FormPrintPreview::statusChanged, [this](const QString& text) { status = text; });
        page->SetPrintTarget(&sink);
        return page;
    }

    QTemporaryDir dir;
    // Must stay above frontend, whose initialiser dereferences it; members are initialised in the
    // order of their declaration.
    std::unique_ptr<Globals> g = test::MakeGlobals();
    test::RecordingFrontend frontend{*g};
    std::unique_ptr<QPrinter> printer;
    test::RecordingSink sink;
    QString status;
};

TEST_F(FormPrintPreviewTest, initialize_showsPageOneAtHalfScale)
{
    auto page = MakePage();
    // Leaves page 1 first, so that the check below shows Initialize_fPP going back to it.
    page->Page().CurrentPage = 2;
    page->Initialize_fPP();
    EXPECT_EQ(page->Page().Zoom, 2);
    EXPECT_EQ(page->Page().CurrentPage, 1);
    EXPECT_EQ(page->Page().PageCount, 3);
    EXPECT_EQ(status, QStringLiteral("Seite  1 von 3"));
    EXPECT_TRUE(frontend.messages.isEmpty());
    EXPECT_FALSE(g->TreeBusy);
}

TEST_F(FormPrintPreviewTest, printAll_twoCopiesOfThreePages_printsSixSheetsInOrder)
{
    g->PrintCopies = 2;
    auto page = MakePage();
    page->CommandDrucken();
    // The whole list is printed once per copy, so each set is already in order.
    EXPECT_EQ(sink.Pages(), QVector<int>({1, 2, 3, 1, 2, 3}));
    ASSERT_EQ(sink.sheets.size(), 6);
    for (const auto& sheet : sink.sheets) {
        EXPECT_TRUE(sheet.footer.contains(QStringLiteral("   Seite  %1 von 3   ").arg(sheet.page)));
        EXPECT_EQ(sheet.zoom, 1);
    }
    // The second sheet starts with the line at index 57, which shows that the shown lines change
    // with the page and not just the footer.
    EXPECT_EQ(sink.sheets[1].firstKey, page->Page().Lines()[57].key);
    // Both copies belong to one document.
    EXPECT_EQ(sink.documentsEnded, 1);
    EXPECT_EQ(frontend.pumps, 6);  // the window repaints before each sheet
    // The preview stays on the last page printed, at 1:1.
    EXPECT_EQ(page->Page().CurrentPage, 3);
    EXPECT_EQ(page->Page().Zoom, 1);
    EXPECT_EQ(status, QStringLiteral("Seite  3 von 3"));
}

TEST_F(FormPrintPreviewTest, printCurrentPage_printsItCopiesTimes)
{
    g->PrintCopies = 3;
    auto page = MakePage();
    page->Page().CurrentPage = 2;
    // Setting CurrentPage alone changes just the number; selectPage brings the page's lines into
    // view.
    page->selectPage();
    page->CommandSeiteDrucken();
    EXPECT_EQ(sink.Pages(), QVector<int>({2, 2, 2}));
    EXPECT_EQ(page->Page().CurrentPage, 2);
    EXPECT_EQ(page->Page().Zoom, 1);
}

TEST_F(FormPrintPreviewTest, refusedSheet_stopsAndTellsThePerson)
{
    sink.refuse = true;
    auto page = MakePage();
    page->CommandDrucken();
    // Three pages were due, yet there is a single message: printing ends at the first refused
    // sheet. The document is still closed, as the next check shows.
    EXPECT_EQ(frontend.TakeMessages(), QStringList({QStringLiteral("Fehler beim Drucken")}));
    EXPECT_EQ(sink.documentsEnded, 1);
}

TEST_F(FormPrintPreviewTest, turning_onPageThree_showsPageOneOfTheLandscapeList)
{
    auto page = MakePage();
    page->Page().CurrentPage = 3;
    page->selectPage();
    page->CommandAusrichtung();
    EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(page->Page().LinesPerPage, 34);
    // Four landscape pages hold 4 * 34 = 136 lines, so the remaining 25 need a fifth.
    EXPECT_EQ(page->Page().PageCount, 5);  // 161 lines
    EXPECT_EQ(page->Page().CurrentPage, 1);
    // Page 3 of the portrait list would begin at index 114; after turning, the list is shown from
    // its top again.
    EXPECT_EQ(page->Page().FirstShown(), 0);
    EXPECT_EQ(status, QStringLiteral("Seite  1 von 5"));
    EXPECT_GT(page->width(), page->height());
    page->CommandAusrichtung();
    EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(page->Page().PageCount, 3);
}

TEST_F(FormPrintPreviewTest, paperOtherThanA4_isReportedOnceAndChanged)
{
    printer->setPageSize(QPageSize(QPageSize::Letter));
    auto page = MakePage();
    page->DoLayout();
    page->Initialize_fPP();
    // Both calls above deal with the paper, but the first correction to A4 leaves nothing more to
    // report, so there is one message and not two.
    EXPECT_EQ(frontend.TakeMessages(), QStringList({QStringLiteral("Seitengrösse wird auf A4 geändert")}));
    EXPECT_EQ(printer->pageLayout().pageSize().id(), QPageSize::A4);
}

TEST_F(FormPrintPreviewTest, scale_halvesTheWindow)
{
    auto page = MakePage();
    // A new window stands at scale 2, so this is the size at 1:2.
    const QSize half = page->size();
    page->Page().Zoom = 1;
    page->DoLayout();
    // Sizes are whole pixels, so twice the rounded half may differ by one from the full size.
    EXPECT_NEAR(page->width(), 2 * half.width(), 1);
    EXPECT_NEAR(page->height(), 2 * half.height(), 1);
    // The sheet keeps the proportions of A4.
    EXPECT_NEAR(double(page->height()) / page->width(), 29.7 / 21.0, 0.01);
}

TEST_F(FormPrintPreviewTest, collapsingAHeading_rebuildsTheListFromItsTop)
{
    auto page = MakePage();
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    page->Page().CurrentPage = 2;
    page->selectPage();
    ASSERT_EQ(page->Page().FirstShown(), 57);
    int row = -1;
    // Looks for the first heading on page 2. Headings stand ten lines apart at indexes 1, 11, 21
    // and so on, so the one at index 61 is found in row 4.
    for (int r = 0; r < page->Page().ShownCount() && row < 0; ++r)
        if (page->Page().Lines()[57 + r].level == 1)
            row = r;
    ASSERT_GE(row, 0);
    // The click has to hit the small box in front of the heading, so its place is taken from the
    // renderer's own geometry and not from fixed pixels.
    const QPoint box = ExpandBoxRect(page->Page(), QRectF(page->rect()), row).center().toPoint();
    QTest::mouseClick(page.get(), Qt::LeftButton, {}, box);
    EXPECT_EQ(page->Page().FirstShown(), 0);
    EXPECT_EQ(page->Page().Lines().size(), 3 * 57 - 10);  // every heading still expanded
    EXPECT_EQ(status, QStringLiteral("Seite  2 von 3"));  // the page text waits for the next paging
}

TEST_F(FormPrintPreviewTest, clickOnAParameterLine_changesNothing)
{
    auto page = MakePage();
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    page->Page().CurrentPage = 2;
    page->selectPage();
    QTest::mouseClick(page.get(), Qt::LeftButton, {}, QPoint(page->width() / 2, page->height() / 2));
    // A rebuilt list would start at index 0 again, so 57 shows that the click left it alone.
    EXPECT_EQ(page->Page().FirstShown(), 57);
}

}  // namespace
}  // namespace kembrix
