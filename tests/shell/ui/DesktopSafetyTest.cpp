// The main window at a plant: closing during an exchange cancels it before anything else goes
// to the controller, no wheel switches a list, changed values are not thrown away without a
// question, the report stays in view and a cancel shows at once.

#include "dialogs/ui/DialogReport.h"
#include "dialogs/ui/DlgAuswahl.h"
#include "params/ui/DialogEdit.h"
#include "shell/ui/MainFixture.h"
#include "support/FakeController.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

namespace kembrix::test {
namespace {

// TST-001.0 on the controller, installation type A1 (as the PC starts) unless told otherwise.
class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.port.UseClock(f.engine.timers);
        controller.SetCommandLetters("WR");
        controller.versionData = "TST-000A";  // TST-001.0
        controller.anyRecord = true;
        controller.SetRecord(0x0010, 0);       // A1
        controller.SetRecord(0x0100, 555);
        QObject::connect(&f.main, &FrmMain::closing, [this](const WindowGeometry*) { ++closings; });
        f.Start();
        (void)f.engine.SetUpLink();
    }
    void TearDown() override { watch.stop(); }

    template <class T>
    T* Find(const char* name)
    {
        return f.main.findChild<T*>(QString::fromLatin1(name));
    }
    void Click(const char* button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }
    QString Log() { return f.main.Report().findChild<QPlainTextEdit*>("TextBox")->toPlainText(); }
    QString BusyPanel() { return Find<QLabel>("panelBusy")->text(); }
    // Runs `act` at the first event pump at which `when` holds (pumps happen inside commands).
    void AtPump(std::function<bool()> when, std::function<void()> act)
    {
        watch.disconnect();
        QObject::connect(&watch, &QTimer::timeout, [this, when, act] {
            if (!when())
                return;
            watch.stop();
            act();
        });
        watch.start(0);
    }
    // Answers the unsaved-values question with the button of that name when it comes up.
    void AnswerQuestion(const char* button)
    {
        QTimer::singleShot(0, [this, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            questions << box->text();
            box->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        });
    }
    void Settle() { QCoreApplication::processEvents(); QCoreApplication::processEvents(); }
    // A value edited through the dialog, as the person does it.
    void EditValue(const char* text)
    {
        f.main.Edit().Fill(1, f.NodeIndex("sK 1"));
        f.main.Edit().findChild<QLineEdit*>("TextWert")->setText(QString::fromLatin1(text));
        f.main.Edit().findChild<QPushButton*>("OKButton")->click();
    }

    // f comes first because the controller is built on its port.
    MainFixture f;
    FakeController controller{f.port};
    QTimer watch;
    int closings = 0;
    QStringList questions;
};

TEST_F(DesktopTest, closeWhileChoiceWaits_endsTheSendAsCancelWritingNothing)
{
    controller.SetRecord(0x0010, 1);  // A10 on the controller: the send asks
    qsizetype framesAtClose = -1;
    AtPump([this] { return f.main.Choice().isVisible(); }, [&] {
        framesAtClose = f.port.frames.size();
        f.main.close();
    });
    Click("CommandSenden");
    ASSERT_GE(framesAtClose, 0);
    EXPECT_FALSE(f.main.Choice().isVisible());
    EXPECT_EQ(f.port.frames.size(), framesAtClose);  // not even the installation type
    EXPECT_TRUE(controller.writes.isEmpty());
    EXPECT_TRUE(Log().endsWith("Senden abgebrochen")) << Log().toStdString();
    EXPECT_EQ(closings, 0);  // the close waits for the command
    Settle();
    EXPECT_EQ(closings, 1);  // then the program shuts down as usual, settings written
    EXPECT_FALSE(f.main.isVisible());
    EXPECT_FALSE(f.main.Report().isVisible());
}

TEST_F(DesktopTest, closeDuringTheSendLoop_stopsAfterTheParameterInFlight)
{
    controller.answerDelayMs = 300;  // the log pumps events between parameters
    qsizetype framesAtClose = -1;
    AtPump([this] { return !controller.writes.isEmpty(); }, [&] {
        framesAtClose = f.port.frames.size();
        f.main.close();
        // The panel changes within close() itself, while the exchange is still under way.
        EXPECT_EQ(BusyPanel(), "Abbruch ...");
    });
    Click("CommandSenden");
    ASSERT_GE(framesAtClose, 0);
    EXPECT_EQ(f.port.frames.size(), framesAtClose);
    // At least one record was written, as the watch waited for it, but the send did not run to its
    // end.
    EXPECT_LT(controller.writes.size(), 8);  // the whole send writes 8 records
    EXPECT_TRUE(Log().endsWith("Senden abgebrochen")) << Log().toStdString();
    Settle();
    EXPECT_EQ(closings, 1);
}

TEST_F(DesktopTest, closeDuringReceive_cancelsThenAsksAboutTheReceivedValues)
{
    controller.answerDelayMs = 300;
    qsizetype framesAtClose = -1;
    AtPump([this] { return controller.ReadsOf(0x0100) > 0; }, [&] {
        framesAtClose = f.port.frames.size();
        f.main.close();
    });
    Click("CommandEmpfangen");
    ASSERT_GE(framesAtClose, 0);
    EXPECT_EQ(f.port.frames.size(), framesAtClose);
    EXPECT_TRUE(Log().endsWith("Empfangen abgebrochen")) << Log().toStdString();
    EXPECT_TRUE(f.g->ParamsChanged);
    // Queued after the receive and not before it, since the pumps inside the command would use up
    // the answer. The question comes when the delayed close is taken up again in Settle().
    AnswerQuestion("Nein");
    Settle();
    EXPECT_EQ(questions, QStringList({"Die Parameter wurden geändert. Änderungen speichern?"}));
    EXPECT_EQ(closings, 1);
}

TEST_F(DesktopTest, closingWaehlen_endsTheSendAsCancel)
{
    controller.SetRecord(0x0010, 1);
    for (const bool byEsc : {false, true}) {
        AtPump([this] { return f.main.Choice().isVisible(); }, [this, byEsc] {
            if (byEsc)
                QTest::keyClick(&f.main.Choice(), Qt::Key_Escape);
            else
                f.main.Choice().close();
        });
        const qsizetype before = controller.writes.size();
        Click("CommandSenden");
        EXPECT_EQ(controller.writes.size(), before) << byEsc;
        EXPECT_TRUE(Log().endsWith("Senden abgebrochen")) << byEsc;
        EXPECT_EQ(f.g->ComboArt.index, 0) << byEsc;  // nor did the PC take the controller's type
    }
    EXPECT_EQ(closings, 0);
}

TEST_F(DesktopTest, choiceDuringSend_leavesTheReportTextVisibleAndTheReportAboveTheMain)
{
    controller.SetRecord(0x0010, 1);
    QRect choice, report;
    AtPump([this] { return f.main.Choice().isVisible(); }, [&] {
        choice = f.main.Choice().frameGeometry();
        report = f.main.Report().frameGeometry();
        f.main.Choice().findChild<QPushButton*>("Button1")->click();
    });
    Click("CommandSenden");
    EXPECT_FALSE(choice.isEmpty());
    EXPECT_FALSE(choice.intersects(report)) << choice.y() << " " << report.bottom();
    ASSERT_NE(f.main.Report().windowHandle(), nullptr);
    EXPECT_EQ(f.main.Report().windowHandle()->transientParent(), f.main.windowHandle());
    EXPECT_TRUE(f.main.Report().isVisible());
    EXPECT_TRUE(Log().endsWith("Senden beendet")) << Log().toStdString();
}

// No request goes out after the cancel beyond those of the parameter in flight: events are
// seen after every request. The controller answers at once, so no 500 ms of progress marks
// would ever pump events by themselves. Sent in order: Vorlauf Soll and Steigung (one record
// each), WW Soll (a long: two records), Name (four records).
TEST_F(DesktopTest, cancelDuringTheSendLoop_sendsNoRequestAfterTheParameterInFlight)
{
    struct Case {
        const char* how;
        int writesAtCancel;  // the request in flight was this write
        int writesAfter;     // the rest of its parameter: a long is never left half-written
    };
    const Case cases[] = {
        {"Abbrechen", 1, 0},
        {"Abbrechen", 3, 1},  // the high word of WW Soll
        {"close", 1, 0},  // last: the window closes after it
    };
    for (const Case& c : cases) {
        controller.writes.clear();
        qsizetype framesAtCancel = -1;
        const QString how = QString::fromLatin1(c.how);
        AtPump([&] { return controller.writes.size() >= c.writesAtCancel; }, [&] {
            framesAtCancel = f.port.frames.size();
            if (how == "close")
                f.main.close();
            else
                f.main.Report().findChild<QPushButton*>("Command_Abbruch")->click();
        });
        Click("CommandSenden");
        ASSERT_GE(framesAtCancel, 0) << c.how;
        EXPECT_EQ(f.port.frames.size(), framesAtCancel + c.writesAfter) << c.how << " " << c.writesAtCancel;
        EXPECT_EQ(controller.writes.size(), c.writesAtCancel + c.writesAfter) << c.how;
        EXPECT_TRUE(Log().endsWith("Senden abgebrochen")) << Log().toStdString();
        EXPECT_EQ(BusyPanel(), "Ready") << c.how;
        Settle();
    }
    EXPECT_EQ(closings, 1);
}

// A question waits during Senden: Abbrechen in the report answers it as a cancel, and a click
// on the (disabled) main window brings it back to the front instead of hiding it.
TEST_F(DesktopTest, questionDuringSend_abbrechenInTheReportAnswersItAndItStaysInFront)
{
    controller.SetRecord(0x0010, 1);  // A10 on the controller: the send asks
    qsizetype framesAtCancel = -1;
    bool questionActive = false;
    int pumps = 0;
    AtPump([this] { return f.main.Choice().isVisible(); }, [&] {
        f.main.activateWindow();  // the person clicks the main window
        watch.disconnect();
        QObject::connect(&watch, &QTimer::timeout, [&] {
            questionActive = QApplication::activeWindow() == &f.main.Choice();
            if (!questionActive && ++pumps < 100)
                return;
            watch.stop();
            framesAtCancel = f.port.frames.size();
            f.main.Report().findChild<QPushButton*>("Command_Abbruch")->click();
        });
        watch.start(0);
    });
    Click("CommandSenden");
    EXPECT_TRUE(questionActive);
    ASSERT_GE(framesAtCancel, 0);
    EXPECT_FALSE(f.main.Choice().isVisible());
    EXPECT_EQ(f.port.frames.size(), framesAtCancel);
    EXPECT_TRUE(controller.writes.isEmpty());
    EXPECT_EQ(f.g->ComboArt.index, 0);
    EXPECT_TRUE(Log().endsWith("Senden abgebrochen")) << Log().toStdString();
}

TEST_F(DesktopTest, abbrechen_showsAtOnceAndStaysShownUntilTheEnd)
{
    controller.answerDelayMs = 300;
    QStringList panels;
    bool buttonOff = false;
    AtPump([this] { return controller.ReadsOf(0x0100) > 0; }, [&] {
        auto* cancel = f.main.Report().findChild<QPushButton*>("Command_Abbruch");
        cancel->click();
        // Read right after the click and inside the same handler, so the button has to go off
        // before the command gets control back.
        buttonOff = !cancel->isEnabled();
        panels << BusyPanel();
        // Every later pump of the command still shows the cancel.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            // The main window is disabled while a command runs. Pumps after its end are left out,
            // since the panel then reads "Ready".
            if (!f.main.isEnabled())
                panels << BusyPanel();
        });
        watch.start(0);
    });
    Click("CommandEmpfangen");
    EXPECT_TRUE(buttonOff);
    // One entry comes from the click itself; a second proves that a later pump was seen too.
    ASSERT_GE(panels.size(), 2);
    EXPECT_EQ(panels.count("Abbruch ..."), panels.size()) << panels.join("|").toStdString();
    EXPECT_EQ(BusyPanel(), "Ready");
    EXPECT_TRUE(Log().endsWith("Empfangen abgebrochen"));
}

TEST_F(DesktopTest, wheelOverAClosedList_switchesNothing)
{
    for (const char* name : {"ComboVN", "ComboArt"}) {
        auto* combo = Find<QComboBox>(name);
        // With a single entry the wheel could not move the list, and the test would prove nothing.
        ASSERT_GE(combo->count(), 2) << name;
        const int before = combo->currentIndex();
        // A vertical delta of -120 is one notch down, which would normally select the next entry
        // of a combo box.
        QWheelEvent notch(QPointF(10, 10), combo->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &notch);
        EXPECT_EQ(combo->currentIndex(), before) << name;
        combo->setFocus();
        QApplication::sendEvent(combo, &notch);  // focused, but its list is closed
        EXPECT_EQ(combo->currentIndex(), before) << name;
    }
    // Checks the program's own state besides the widgets: neither index moved, and the parameter
    // kept its value.
    EXPECT_EQ(f.g->ComboVN.index, 0);
    EXPECT_EQ(f.g->ComboArt.index, 0);
    EXPECT_EQ(f.g->Param[1].Wert, 450);
}

TEST_F(DesktopTest, changedMark_setByEditReceiveStandardClearedBySaveAndLoad)
{
    QTemporaryDir files;
    const QString path = QDir::toNativeSeparators(files.filePath("set1.lpf"));
    EXPECT_FALSE(f.main.isWindowModified());
    EditValue("50");
    EXPECT_TRUE(f.main.isWindowModified());
    f.chooser.answers << path;
    f.main.findChild<QAction*>("mnuFileSaveAs")->trigger();
    EXPECT_FALSE(f.main.isWindowModified());
    EXPECT_EQ(f.main.windowTitle(), "KEMBRIX – set1.lpf[*]");
    EditValue("50");  // the same value again changes nothing
    EXPECT_FALSE(f.main.isWindowModified());
    AnswerQuestion("Ja");  // "Standard" asks first
    Click("CommandStandard");
    EXPECT_TRUE(f.main.isWindowModified());
    f.chooser.answers << path;
    AnswerQuestion("Nein");
    f.main.findChild<QAction*>("mnuFileOpen")->trigger();
    EXPECT_EQ(questions.size(), 2);
    EXPECT_FALSE(f.main.isWindowModified());
    EXPECT_EQ(f.g->Param[1].Wert, 500);  // as saved
    Click("CommandEmpfangen");
    EXPECT_TRUE(f.main.isWindowModified());
}

// The question before a version switch, with each answer.
TEST_F(DesktopTest, versionSwitchWithChangedValues_asksAndObeysTheAnswer)
{
    QTemporaryDir files;
    struct Case {
        const char* answer;
        const char* savePath;  // the save dialog's answer for "Ja"; empty: cancelled
        bool switched;
        bool saved;
    };
    const Case cases[] = {
        {"Abbrechen", "", false, false},
        {"Ja", "", false, false},  // the save dialog cancelled: nothing lost, nothing switched
        {"Ja", "ja", true, true},
        {"Nein", "", true, false},
    };
    auto* combo = Find<QComboBox>("ComboVN");
    for (const Case& c : cases) {
        // Each round starts at version 0 without a file name, so that "Ja" has to go through the
        // save dialog.
        f.engine.core.SelectVersion(0);
        f.g->ParamFileName.clear();
        EditValue("55");
        // Without a changed value no question would come, and the round would test nothing.
        ASSERT_TRUE(f.g->ParamsChanged);
        const QString path = QDir::toNativeSeparators(files.filePath(QString::fromLatin1(c.savePath) + ".lpf"));
        // An empty string stands for a cancelled save dialog.
        f.chooser.answers = QStringList({*c.savePath ? path : QString()});
        questions.clear();
        AnswerQuestion(c.answer);
        // Setting the index in code does not emit activated(), which Qt reserves for a choice by
        // the user, so the signal is sent by hand.
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        EXPECT_EQ(questions.size(), 1) << c.answer;
        EXPECT_EQ(f.g->ComboVN.index, c.switched ? 1 : 0) << c.answer << c.savePath;
        // The list already shows entry 1 when the question comes. If the switch is refused, it has
        // to go back to 0 to match the version in use.
        EXPECT_EQ(combo->currentIndex(), f.g->ComboVN.index) << c.answer << c.savePath;
        EXPECT_EQ(QFileInfo::exists(path), c.saved) << c.answer << c.savePath;
        if (!c.switched) {
            EXPECT_EQ(f.g->Param[1].Wert, 550) << c.answer << c.savePath;
        }
        // The save dialog is not opened for each answer, so an unused entry may be left over.
        f.chooser.answers.clear();
    }
}

TEST_F(DesktopTest, closeWithChangedValues_abbrechenKeepsTheWindowJaSaves)
{
    QTemporaryDir files;
    EditValue("55");
    AnswerQuestion("Abbrechen");
    // No command is running, so the question comes up within close() and the outcome can be
    // checked at once, without Settle().
    f.main.close();
    EXPECT_TRUE(f.main.isVisible());
    EXPECT_EQ(closings, 0);
    // The name is given without an extension; the file must still be written as ende.lpf.
    f.chooser.answers << QDir::toNativeSeparators(files.filePath("ende"));
    AnswerQuestion("Ja");
    f.main.close();
    EXPECT_EQ(closings, 1);
    EXPECT_TRUE(QFileInfo::exists(files.filePath("ende.lpf")));
    // Both closes asked: the first answer had left the values unsaved.
    EXPECT_EQ(questions.size(), 2);
}

TEST_F(DesktopTest, unchangedValues_switchAndCloseWithoutAQuestion)
{
    AnswerQuestion("Abbrechen");  // would keep everything if it were asked
    auto* combo = Find<QComboBox>("ComboVN");
    // The list is moved and the signal sent by hand, as a user's choice would do. With no changed
    // values the version switches at once.
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    EXPECT_EQ(f.g->ComboVN.index, 1);
    f.main.close();
    EXPECT_EQ(closings, 1);
    EXPECT_TRUE(questions.isEmpty());
}

}  // namespace
}  // namespace kembrix::test
