// The preview opens inside the screen with every tool bar button visible; the print dialog
// offers no page range and asks nothing about an existing file; "Drucken" asks before it
// replaces one.

#include "core/ui/ScreenFit.h"
#include "print/PrintFixtures.h"
#include "print/ui/FormPrintPreview.h"
#include "print/ui/MDIFormPrint.h"
#include "print/ui/PrintCommand.h"
#include "print/ui/PrintDialogRules.h"
#include "print/ui/PrintUiSupport.h"
#include "support/RecordingFrontend.h"

#include <QApplication>
#include <QFile>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QMessageBox>
#include <QPrintDialog>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace kembrix {
namespace {

TEST(PreviewFitTest, firstOpening_showsEveryButtonInsideTheScreen)
{
    QTemporaryDir dir;
    auto printer = test::PdfPrinter(dir.filePath("out.pdf"));
    auto g = test::MakeGlobals();
    test::FillLines(*g, 150);
    test::RecordingFrontend frontend(*g);
    QWidget owner;
    MDIFormPrint* frame = ShowPrintPreview(&owner, *g, frontend, *printer);
    // Whether the buttons are visible and where they lie is settled only once the window is on
    // screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    const QRect area = AvailableArea(frame);
    EXPECT_TRUE(area.contains(frame->geometry())) << frame->geometry().width() << "x" << frame->geometry().height();
    auto* toolbar = frame->findChild<QToolBar*>("Toolbar1");
    for (const char* key : {"Drucken", "SeiteDrucken", "Ausrichtung", "Format", "Abbrechen", "back", "fwd"}) {
        QToolButton* button = frame->Button(QString::fromLatin1(key));
        ASSERT_NE(button, nullptr) << key;
        EXPECT_TRUE(button->isVisible()) << key;  // not behind the tool bar's overflow
        // Catches a button that counts as visible but is cut off at the edge of the bar.
        EXPECT_TRUE(toolbar->rect().contains(button->geometry())) << key;
    }
    // The frame is a child of owner; deleting it here also takes it off owner's list, so it is not
    // deleted twice.
    delete frame;
}

TEST(ScreenFitTest, fitInto_movesAndShrinksIntoTheArea)
{
    struct Case {
        QRect wanted, expected;
    };
    // The second case ends at 900 + 300 = 1200, so y goes back to 1000 - 300 = 700. The last is
    // cut to the height of 1000 and, as 1000 + 400 passes 1280, moved left to 880.
    const QRect area(0, 0, 1280, 1000);
    const Case cases[] = {
        {{100, 100, 400, 300}, {100, 100, 400, 300}},   // fits: unchanged
        {{100, 900, 400, 300}, {100, 700, 400, 300}},   // past the bottom: moved up
        {{-50, -20, 400, 300}, {0, 0, 400, 300}},
        {{1000, 0, 400, 1200}, {880, 0, 400, 1000}},    // taller than the area: shrunk
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitInto(c.wanted, area), c.expected) << c.wanted.y();
}

TEST(ScreenFitTest, placeBeside_keepsTheGivenRectangleUncovered)
{
    struct Case {
        QRect keep;
        QPoint expected;
    };
    const QRect area(0, 0, 1280, 1000);
    const QSize size(400, 200);
    // The sides are tried in the order below, above, right, left. In the second case 930 + 200
    // passes 1000, so the place is 700 - 200 = 500. In the third neither fits, and 100 + 400 = 500
    // leaves room on the right. In the last the right edge is already at 1280, which leaves 800 -
    // 400 = 400. Above and below keep the x of the given rectangle, left and right its y.
    const Case cases[] = {
        {{100, 100, 400, 230}, {100, 330}},   // below
        {{100, 700, 400, 230}, {100, 500}},   // no room below: above
        {{100, 0, 400, 900}, {500, 0}},       // neither: to the right
        {{800, 0, 480, 900}, {400, 0}},       // nor right: to the left
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceBeside(c.keep, size, area), c.expected) << c.keep.y();
}

TEST(PrintDialogTest, offersNoPageRangeAndAsksNothingAboutAnExistingFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("liste.pdf");
    {
        // The inner scope closes the file, so its content is on disk before the dialog looks at
        // it.
        QFile existing(file);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("%PDF-1.4 old");
    }
    auto printer = test::PdfPrinter(file);
    QPrintDialog dialog(printer.get());
    // Starts as true, so the test fails if the timer never gets to look.
    bool rangeShown = true;
    QTimer::singleShot(0, &dialog, [&] {
        // A range box that does not exist counts as not shown. Visibility has to be read while the
        // dialog is up, before the click closes it.
        auto* range = dialog.findChild<QGroupBox*>("gbPrintRange");
        rangeShown = range && range->isVisible();
        // "Drucken" of the dialog, which checks the output file.
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    // Closes a question lying over the dialog first, then the dialog itself. The result is then a
    // rejection, so the test fails instead of waiting forever. With &dialog as context the timer
    // dies with the dialog.
    QTimer::singleShot(5000, &dialog, [&] {  // a question left open would hang here
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &dialog)
            modal->close();
        dialog.reject();
    });
    EXPECT_EQ(ExecWithoutRangeOrEarlyQuestion(dialog), QDialog::Accepted);
    EXPECT_FALSE(rangeShown);
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("%PDF-1.4 old"));  // the dialog wrote nothing
}

TEST(PrintDialogTest, printingOverAnExistingFile_asksFirst)
{
    QTemporaryDir dir;
    auto printer = test::PdfPrinter(dir.filePath("neu.pdf"));
    // No answer is queued for this call, so a message box here would stay open.
    EXPECT_TRUE(MayWriteOutputFile(*printer, nullptr));  // no such file: no question
    printer->setOutputFileName(dir.filePath("alt.pdf"));
    QFile existing(dir.filePath("alt.pdf"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    // The file is still there after "No", so the second round is asked again.
    for (const auto button : {QMessageBox::No, QMessageBox::Yes}) {
        QString asked;
        // Queued before the call, which returns only after the box is answered. button is captured
        // by value, asked by reference so that the text outlives the box.
        QTimer::singleShot(0, [&, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            asked = box->text();
            box->button(button)->click();
        });
        EXPECT_EQ(MayWriteOutputFile(*printer, nullptr), button == QMessageBox::Yes);
        // asked is empty at the start of each round, so this also proves that the question came
        // up.
        EXPECT_EQ(asked, "Die Datei " + dir.filePath("alt.pdf") + " existiert bereits. Ersetzen?");
    }
}

}  // namespace
}  // namespace kembrix
