// The report window as the log grows and while busy, and the two decision dialogs.

#include "dialogs/ui/DialogReport.h"
#include "dialogs/ui/DlgAchtung.h"
#include "dialogs/ui/DlgAuswahl.h"
#include "shell/ui/MainFixture.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace kembrix::test {
namespace {

// Checks the report window and the two decision dialogs on real widgets, found by their object
// names. The two fixtures start a MainFixture for each test, so calls on the engine's log,
// frontend and core reach the windows, and the test reads back what a person would see. A choice
// blocks the engine call until it is answered, so the test queues its click or key beforehand on a
// timer. The Achtung dialog stands alone on a Globals, where it leaves its answer.
class ReportWindowTest : public ::testing::Test {
protected:
    void SetUp() override { f.Start(); }
    DialogReport& Report() { return f.main.Report(); }
    QPushButton* Button(const char* name) { return Report().findChild<QPushButton*>(name); }
    QString Shown() { return Report().findChild<QPlainTextEdit*>("TextBox")->toPlainText(); }
    // The log as the text box shows it: one line per block.
    QString LogAsShown() { return QString(f.engine.log.Text()).replace("\r\n", "\n").chopped(1); }
    MainFixture f;
};

TEST_F(ReportWindowTest, window_hasNoCloseBoxAndTheLayoutedButtons)
{
    EXPECT_EQ(Report().windowTitle(), "Report");
    EXPECT_FALSE(Report().windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(Button("CommandPrint")->text(), "Print");
    EXPECT_FALSE(Button("CommandPrint")->isEnabled());
    EXPECT_EQ(Button("Command_Abbruch")->text(), "Abbrechen");
    EXPECT_EQ(Button("OKButton")->geometry(), QRect(312, 176, 81, 25));
    f.engine.frontend.ShowReport();
    Report().close();  // the window system cannot close it
    EXPECT_TRUE(Report().isVisible());
}

TEST_F(ReportWindowTest, log_appendsLinesAndExtendsTheLastOne)
{
    f.engine.log.Add("Empfangen..");
    f.engine.log.AddC(".");
    f.engine.log.AddC(".");
    f.engine.log.Add("Fehler bei: VlSoll");
    f.engine.log.AddC("x");
    // The two adjacent literals join to "VlSollx", the last line after AddC; the first line is
    // "Empfangen.." with two more dots put on it.
    EXPECT_EQ(Shown(), "Empfangen....\nFehler bei: VlSoll" "x");
    // The log ends each line with \r\n while the box shows no empty block at its end, hence the
    // final newline is cut before comparing.
    EXPECT_EQ(Shown(), LogAsShown());
}

TEST_F(ReportWindowTest, ok_emptiesTheLogAndHides)
{
    f.engine.frontend.ShowReport();
    f.engine.log.Add("A");
    Button("OKButton")->click();
    EXPECT_FALSE(Report().isVisible());
    EXPECT_EQ(f.engine.log.Text(), "");
    EXPECT_EQ(Shown(), "");
    f.engine.log.Add("B");
    // An emptied log starts again without a blank first line.
    EXPECT_EQ(Shown(), "B");
}

TEST_F(ReportWindowTest, buttons_followBusyAndReady)
{
    f.engine.frontend.ShowReport();
    f.engine.core.ToBusy();
    EXPECT_FALSE(Button("OKButton")->isEnabled());
    EXPECT_TRUE(Button("Command_Abbruch")->isEnabled());
    QTest::mouseClick(Button("Command_Abbruch"), Qt::LeftButton);
    EXPECT_TRUE(f.g->Abbruch);
    QTest::mouseClick(Button("OKButton"), Qt::LeftButton);  // disabled: the log stays
    EXPECT_TRUE(Report().isVisible());
    // Leaving the busy state also clears the cancel flag that the click set, as the last check
    // shows.
    f.engine.core.FromBusy();
    EXPECT_TRUE(Button("OKButton")->isEnabled());
    EXPECT_FALSE(Button("Command_Abbruch")->isEnabled());
    EXPECT_FALSE(f.g->Abbruch);
}

class ChoiceTest : public ::testing::Test {
protected:
    void SetUp() override { f.Start(); }
    DlgAuswahl& Dlg() { return f.main.Choice(); }
    // Asks through the engine; the person acts once the dialog is up.
    int AskAndThen(const std::function<void()>& act)
    {
        // AskChoice returns only once the dialog is answered, so the action must be queued before
        // the call; it runs when the dialog's event loop does. An action that left the dialog open
        // would hang the test.
        QTimer::singleShot(0, &Dlg(), act);
        return f.engine.core.AskChoice("Grund\n\r\n\rBitte wählen Sie:", "PC: A", "Datei: B");
    }
    MainFixture f;
};

TEST_F(ChoiceTest, buttons_answerAndHide)
{
    EXPECT_EQ(AskAndThen([this] { Dlg().findChild<QPushButton*>("Button1")->click(); }), 1);
    EXPECT_FALSE(Dlg().isVisible());
    EXPECT_EQ(AskAndThen([this] { Dlg().findChild<QPushButton*>("Button2")->click(); }), 2);
    EXPECT_FALSE(Dlg().isVisible());
    EXPECT_EQ(Dlg().windowTitle(), "Wählen");
}

TEST_F(ChoiceTest, closeBoxAndEsc_answerClosedWithoutAChoice)
{
    EXPECT_EQ(AskAndThen([this] { Dlg().close(); }), Core::ChoiceClosed);
    EXPECT_FALSE(Dlg().isVisible());
    EXPECT_EQ(AskAndThen([this] { QTest::keyClick(&Dlg(), Qt::Key_Escape); }), Core::ChoiceClosed);
    EXPECT_FALSE(Dlg().isVisible());
}

TEST_F(ChoiceTest, enter_takesTheSafeWayOut)
{
    // A reflex Enter must not write to the controller: it cancels, through the question's own
    // "Abbrechen" where it has one, else through a third button of that name.
    struct Case {
        const char* button1;
        const char* button2;
        // Expected answer: the number of the button labelled "Abbrechen", or ChoiceClosed when
        // neither has that label.
        int onEnter;
        bool thirdButton;
    };
    const Case cases[] = {
        {"PC: A1", "Regler: A2", Core::ChoiceClosed, true},
        {"Abbrechen", "Weiter versuchen", 1, false},
        {"Weiter", "Abbrechen", 2, false},
    };
    for (const Case& c : cases) {
        bool thirdShown = false;
        QTimer::singleShot(0, &Dlg(), [&] {
            // Read while the dialog is up, because a child of a hidden window counts as not
            // visible.
            thirdShown = Dlg().findChild<QPushButton*>("CancelButton")->isVisible();
            QTest::keyClick(&Dlg(), Qt::Key_Return);
        });
        const int answer = f.engine.core.AskChoice("Grund", QString::fromUtf8(c.button1), QString::fromUtf8(c.button2));
        EXPECT_EQ(answer, c.onEnter) << c.button1;
        EXPECT_EQ(thirdShown, c.thirdButton) << c.button1;
        EXPECT_FALSE(Dlg().isVisible()) << c.button1;
    }
    // Neither "PC: A" nor "Datei: B" is "Abbrechen", so the third button is back after the last
    // case went without it, and clicking it answers like the close box.
    EXPECT_EQ(AskAndThen([this] { Dlg().findChild<QPushButton*>("CancelButton")->click(); }), Core::ChoiceClosed);
    EXPECT_EQ(Dlg().findChild<QPushButton*>("CancelButton")->text(), "Abbrechen");
}

TEST_F(ChoiceTest, secondUse_showsTheSecondCallersTexts)
{
    QString label, button1;
    AskAndThen([&] {
        label = Dlg().findChild<QLabel*>("Label1")->text();
        Dlg().findChild<QPushButton*>("Button1")->click();
    });
    // The \r characters of the question are gone in the label: \n\r\n\r becomes \n\n.
    EXPECT_EQ(label, "Grund\n\nBitte wählen Sie:");
    QTimer::singleShot(0, &Dlg(), [&] {
        button1 = Dlg().findChild<QPushButton*>("Button1")->text();
        Dlg().findChild<QPushButton*>("Button2")->click();
    });
    f.engine.core.AskChoice("Anders", "Regler", "PC");
    EXPECT_EQ(button1, "Regler");
    // Both buttons share one width although "Regler" is longer than "PC".
    EXPECT_EQ(Dlg().findChild<QPushButton*>("Button1")->width(), Dlg().findChild<QPushButton*>("Button2")->width());
}

TEST(DlgAchtungTest, jaAnswers1NeinAnswers0AndNothingElseCloses)
{
    auto g = std::make_unique<Globals>();
    DlgAchtung dlg(*g);
    EXPECT_EQ(dlg.windowTitle(), "Achtung!");
    EXPECT_FALSE(dlg.windowFlags() & Qt::WindowCloseButtonHint);
    // Neither button answers -1, so a close or Esc that wrote an answer would show below.
    g->Antwort = -1;
    // Unlike AskChoice, Ask returns at once with the dialog up, so no timer is needed here.
    dlg.Ask("Sicher?");
    dlg.close();
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(g->Antwort, -1);
    dlg.findChild<QPushButton*>("OKButton")->click();
    EXPECT_EQ(g->Antwort, 1);
    EXPECT_FALSE(dlg.isVisible());
    dlg.Ask("Sicher?");
    dlg.findChild<QPushButton*>("CancelButton")->click();
    EXPECT_EQ(g->Antwort, 0);
    EXPECT_EQ(dlg.findChild<QPushButton*>("CancelButton")->text(), "Nein");
}

}  // namespace
}  // namespace kembrix::test
