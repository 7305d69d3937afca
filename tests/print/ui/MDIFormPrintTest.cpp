/*
 * Drives the print preview frame with mouse clicks on its tool bar buttons and entries of its
 * scale menu, then reads back page, zoom, caption and status text. The fixture fills a list of 150
 * lines, and Show() opens the preview on it with a recording sink as print target, so a test can
 * tell which sheets were sent. The two print dialog tests go through RunPrintCommand instead. That
 * call blocks in a modal dialog, so the answer has to be queued on a timer before it.
 */
#include "print/ui/MDIFormPrint.h"

#include "print/PrintFixtures.h"
#include "print/ui/FormPrintPreview.h"
#include "print/ui/PrintCommand.h"
#include "print/ui/PrintUiSupport.h"
#include "support/RecordingFrontend.h"

#include <QPrintDialog>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace kembrix {
namespace {

class MDIFormPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        printer = test::PdfPrinter(dir.filePath("out.pdf"));
        test::FillLines(*g, 150);  // three portrait pages
    }
    // Sets the sink on each call, since a second Show() may return the earlier frame or a new one.
    // Without the sink a click on "Drucken" would not be recorded.
    MDIFormPrint* Show()
    {
        MDIFormPrint* frame = ShowPrintPreview(&owner, *g, frontend, *printer);
        frame->PreviewPage()->SetPrintTarget(&sink);
        return frame;
    }
    // A missing button ends this helper but not the calling test, which goes on to its own checks.
    void Click(MDIFormPrint* frame, const char* key)
    {
        QToolButton* button = frame->Button(QString::fromLatin1(key));
        ASSERT_NE(button, nullptr) << key;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QString Caption(MDIFormPrint* frame) { return frame->Button("Format")->text(); }
    const PrintPage& Page(MDIFormPrint* frame) { return frame->PreviewPage()->Page(); }

    // The order of these members matters. frontend refers to *g and so comes after it. owner comes
    // last and is destroyed first, taking its child frame with it while the sink, the printer and
    // the globals still exist.
    QTemporaryDir dir;
    std::unique_ptr<Globals> g = test::MakeGlobals();
    test::RecordingFrontend frontend{*g};
    std::unique_ptr<QPrinter> printer;
    test::RecordingSink sink;
    QWidget owner;
};

TEST_F(MDIFormPrintTest, toolbar_offersTheButtonsWithTheirCaptions)
{
    MDIFormPrint* frame = Show();
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Print Preview"));
    // The trailing blanks belong to the captions: two after a word, eleven after the arrows.
    const QList<QPair<const char*, QString>> buttons = {
        {"Drucken", "Drucken  "},          {"SeiteDrucken", "Seite Drucken  "},
        {"Ausrichtung", "Ausrichtung  "},  {"Format", "1:2  "},
        {"Abbrechen", "Schliessen  "},     {"back", "<<" + QString(11, ' ')},
        {"fwd", ">>" + QString(11, ' ')},
    };
    for (const auto& [key, caption] : buttons) {
        ASSERT_NE(frame->Button(key), nullptr) << key;
        EXPECT_EQ(frame->Button(key)->text(), caption) << key;
    }
    // Hidden or disabled entries are left out, which is why "vier" does not appear although the
    // menu holds it.
    QStringList offered;
    for (QAction* a : frame->ScaleMenu()->actions())
        if (a->isVisible() && a->isEnabled())
            offered << a->text();
    EXPECT_EQ(offered, QStringList({"1:1", "1:2"}));
}

TEST_F(MDIFormPrintTest, freshPreview_showsPageOneAtHalfScale)
{
    MDIFormPrint* frame = Show();
    EXPECT_TRUE(frame->isVisible());
    // Zoom is a divisor: 2 stands for 1:2, and 1 for full size.
    EXPECT_EQ(Page(frame).Zoom, 2);
    EXPECT_EQ(Caption(frame), QStringLiteral("1:2  "));
    EXPECT_EQ(frame->StatusText(), QStringLiteral("Seite  1 von 3"));
}

TEST_F(MDIFormPrintTest, scaleButton_twiceReturnsAndMenuSetsTheScale)
{
    MDIFormPrint* frame = Show();
    const int halfWidth = frame->PreviewPage()->width();
    Click(frame, "Format");
    EXPECT_EQ(Page(frame).Zoom, 1);
    EXPECT_EQ(Caption(frame), QStringLiteral("1:1  "));
    // Going from Zoom 2 to 1 doubles the width; one pixel of tolerance covers rounding.
    EXPECT_NEAR(frame->PreviewPage()->width(), 2 * halfWidth, 1);
    Click(frame, "Format");
    EXPECT_EQ(Page(frame).Zoom, 2);
    EXPECT_EQ(Caption(frame), QStringLiteral("1:2  "));

    struct MenuCase {
        double from;
        const char* key;
        double zoom;
        const char* caption;
    };
    // Each target is tried from both scales. Choosing "eins" at 1:1 must stay at 1:1, which shows
    // that an entry sets the scale where the button toggles it.
    const MenuCase cases[] = {{2, "eins", 1, "1:1  "}, {1, "eins", 1, "1:1  "}, {1, "zwei", 2, "1:2  "},
                              {2, "zwei", 2, "1:2  "}};
    for (const MenuCase& c : cases) {
        frame->ScaleMenuClick(c.from == 1 ? "eins" : "zwei");
        QAction* entry = frame->ScaleMenu()->findChild<QAction*>(c.key);
        ASSERT_NE(entry, nullptr) << c.key;
        entry->trigger();
        EXPECT_EQ(Page(frame).Zoom, c.zoom) << c.key;
        EXPECT_EQ(Caption(frame), QString(c.caption)) << c.key;
    }
    // The 1:4 entry is not offered; run from code it steps like the button.
    EXPECT_FALSE(frame->ScaleMenu()->findChild<QAction*>("vier")->isEnabled());
    // The last case left Zoom at 2, so one step leads to 1.
    frame->ScaleMenuClick("vier");
    EXPECT_EQ(Page(frame).Zoom, 1);
    EXPECT_EQ(Caption(frame), QStringLiteral("1:1  "));
}

TEST_F(MDIFormPrintTest, paging_stopsAtBothEnds)
{
    MDIFormPrint* frame = Show();
    Click(frame, "back");
    EXPECT_EQ(Page(frame).CurrentPage, 1);
    EXPECT_EQ(frame->StatusText(), QStringLiteral("Seite  1 von 3"));
    // Two clicks reach page 3 from page 1; the other two must have no effect.
    for (int i = 0; i < 4; ++i)
        Click(frame, "fwd");
    EXPECT_EQ(Page(frame).CurrentPage, 3);
    // A portrait page holds 57 lines, so page 2 starts at index 57 and page 3 at 2 * 57 = 114,
    // with 36 lines left for it.
    EXPECT_EQ(Page(frame).FirstShown(), 114);
    EXPECT_EQ(frame->StatusText(), QStringLiteral("Seite  3 von 3"));
    EXPECT_TRUE(Page(frame).Footer().contains("Seite  3 von 3"));
    Click(frame, "back");
    EXPECT_EQ(Page(frame).CurrentPage, 2);
    EXPECT_EQ(Page(frame).FirstShown(), 57);
}

TEST_F(MDIFormPrintTest, printing_leavesTheLastPageAtFullScale)
{
    // One copy means each page reaches the sink once.
    g->PrintCopies = 1;
    MDIFormPrint* frame = Show();
    Click(frame, "Drucken");
    EXPECT_EQ(sink.Pages(), QVector<int>({1, 2, 3}));
    EXPECT_EQ(frontend.busyChanges, QVector<bool>({true, false}));
    // Printing moves the preview itself: it started at page 1 and 1:2 and now stands at the last
    // sheet in full size.
    EXPECT_EQ(Caption(frame), QStringLiteral("1:1  "));
    EXPECT_EQ(Page(frame).CurrentPage, 3);
    Click(frame, "fwd");
    EXPECT_EQ(Page(frame).CurrentPage, 3);
    // Sends just the page on show, hence a second 3 and not another full run.
    Click(frame, "SeiteDrucken");
    EXPECT_EQ(sink.Pages(), QVector<int>({1, 2, 3, 3}));
}

TEST_F(MDIFormPrintTest, turning_onPageThree_showsPageOneWithTheNewCount)
{
    MDIFormPrint* frame = Show();
    // Leaves page 1 first, otherwise the return to it could not be seen. Four landscape pages take
    // 136 lines, and the remaining 14 need a fifth.
    Click(frame, "fwd");
    Click(frame, "fwd");
    Click(frame, "Ausrichtung");
    EXPECT_EQ(Page(frame).CurrentPage, 1);
    EXPECT_EQ(Page(frame).PageCount, 5);  // 150 lines, 34 a page
    EXPECT_EQ(frame->StatusText(), QStringLiteral("Seite  1 von 5"));
}

TEST_F(MDIFormPrintTest, closeThenPrintAgain_showsTheSameFrameWithTodaysData)
{
    MDIFormPrint* frame = Show();
    // Moves page and scale off their starting values, so that the reset on reopening is visible.
    Click(frame, "fwd");
    Click(frame, "Format");
    // This button hides the frame and keeps the object, unlike the close box, which destroys it.
    Click(frame, "Abbrechen");
    EXPECT_FALSE(frame->isVisible());
    for (int i = 60; i < g->ParamCount; ++i)
        g->NodeChecked[i] = false;  // fewer lines now
    MDIFormPrint* again = Show();
    EXPECT_EQ(again, frame);
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(Page(again).CurrentPage, 1);
    EXPECT_EQ(Page(again).Zoom, 2);
    EXPECT_EQ(Caption(again), QStringLiteral("1:2  "));
    EXPECT_EQ(Page(again).PageCount, 2);
}

TEST_F(MDIFormPrintTest, closeBox_unloadsTheFrame)
{
    // QPointer turns null when the frame is destroyed, so it can be tested after the deletion.
    QPointer<MDIFormPrint> frame = Show();
    frame->close();
    // No event loop runs in the test body, so the deferred deletion has to be delivered by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.isNull());
    MDIFormPrint* fresh = Show();
    EXPECT_NE(fresh, nullptr);
    // Counts the children instead of comparing pointers, because a new frame may get the address
    // of the old one.
    EXPECT_EQ(owner.findChildren<MDIFormPrint*>().size(), 1);
}

TEST_F(MDIFormPrintTest, cancelledPrintDialog_changesNothing)
{
    // Four copies and landscape differ from what the fixture sets up, so a cancel that overwrote
    // them would show.
    g->PrintCopies = 4;
    printer->setPageOrientation(QPageLayout::Landscape);
    bool sawDialog = false;
    // Runs inside the dialog's own event loop. The flag proves that a dialog came up; without it
    // the checks below would also pass if none had been shown.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        sawDialog = dialog != nullptr;
        if (dialog) {
            EXPECT_FALSE(dialog->testOption(QAbstractPrintDialog::PrintPageRange));
            EXPECT_FALSE(dialog->testOption(QAbstractPrintDialog::PrintSelection));
            dialog->reject();
        }
    });
    RunPrintCommand(&owner, *g, frontend, *printer);
    EXPECT_TRUE(sawDialog);
    EXPECT_EQ(g->PrintCopies, 4);
    EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(owner.findChild<MDIFormPrint*>(), nullptr);
}

TEST_F(MDIFormPrintTest, acceptedPrintDialog_storesTheCopiesAndShowsThePreview)
{
    // The dialog is accepted as it stands, so this count is what must arrive in PrintCopies. Left
    // on the printer as well, it would give 2 * 2 = 4 copies.
    printer->setCopyCount(2);
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    RunPrintCommand(&owner, *g, frontend, *printer);
    EXPECT_EQ(g->PrintCopies, 2);
    // The printout repeats itself; the printer must not multiply the copies once more.
    EXPECT_EQ(printer->copyCount(), 1);
    auto* frame = owner.findChild<MDIFormPrint*>();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->StatusText(), QStringLiteral("Seite  1 von 3"));
}

}  // namespace
}  // namespace kembrix
