// A line that falls silent during "Empfangen" in the window program: the choice dialog asks
// once, and its two buttons stop the receive or let it go on.

#include "dialogs/ui/DialogReport.h"
#include "dialogs/ui/DlgAuswahl.h"
#include "shell/ui/MainFixture.h"
#include "support/FakeController.h"
#include "support/TempDir.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace kembrix::test {
namespace {

// Runs a receive in the window against a controller that is silent for the parameter records, once
// for each button of the choice dialog. The click that starts the receive returns only when the
// command is over, so a timer has to press the dialog's button from inside it. The log, the
// requests the controller saw and the state of the main window then tell whether the receive
// stopped or went on.
constexpr int Params = 7;

// Record of parameter k as the definitions write it.
QString RecordText(int k)
{
    // Records lie two apart: k = 1 gives 0100, k = 7 gives 010C. The zeros in front and the
    // capitals matter, as the text is compared with the requests later.
    return QString::number(0x100 + 2 * (k - 1), 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

// One version with seven int parameters at records 0100, 0102 ...
void WriteSevenParameters(const QString& folder)
{
    QStringList defs = {"Rubrik  Name  Min  Max  Std  Einheit  NachKomma  Skala  Typ  Adr  Ident  Anlagen  Hilfe",
                        "NoRubrik  Anlageart  0  0  0  -  0  0  int  0010  AnlNr  Solo  -"};
    // The first arg fills each %1 at once, the second the address: k = 3 gives "Wert 3", default
    // 3, record 0104 and P3.
    for (int k = 1; k <= Params; ++k)
        defs << QStringLiteral("Kreis  Wert %1  0  999  %1  -  0  0  int  %2  P%1  Solo  -")
                    .arg(k)
                    .arg(RecordText(k));
    WriteTextFile(folder + "/VF.INI",
                  {"Version  AdrDatei  ParamDatei  Anlagearten  Kennung", "DLX-001.0  -  DLX.DEF  Solo  WR"});
    WriteTextFile(folder + "/DLX.DEF", defs);
}

struct WindowCase {
    const char* button;
    const char* closingLine;
    int paramsTried;
};

TEST(DeadLineThroughWindowTest, silentController_dialogAsksOnce_buttonsStopOrGoOn)
{
    // Stopping leaves two of the seven records unrequested; going on reaches all seven without a
    // second question.
    const WindowCase cases[] = {{"Button1", "Empfangen abgebrochen", 5}, {"Button2", "Empfangen beendet", Params}};
    for (const WindowCase& c : cases) {
        MainFixture f;
        QTemporaryDir dir;
        WriteSevenParameters(dir.path());
        f.g->Inipath = dir.path() + QLatin1Char('/');
        f.port.UseClock(f.engine.timers);
        FakeController controller(f.port);
        controller.SetCommandLetters("WR");
        controller.versionData = "DLX-000A";  // DLX-001.0
        controller.SetRecord(0x0010, 0);
        for (int k = 1; k <= Params; ++k)
            controller.silentRecords << 0x0100 + 2 * (k - 1);
        f.Start();
        (void)f.engine.SetUpLink();

        // The person answers when the dialog is up.
        DlgAuswahl& dlg = f.main.Choice();
        int shown = 0;
        QString label, button1, button2;
        QTimer person;
        QObject::connect(&person, &QTimer::timeout, [&] {
            // Ticks before the dialog is up do nothing. The texts are read before the click, and a
            // second question would raise the count to 2.
            if (!dlg.isVisible())
                return;
            ++shown;
            label = dlg.findChild<QLabel*>("Label1")->text();
            button1 = dlg.findChild<QPushButton*>("Button1")->text();
            button2 = dlg.findChild<QPushButton*>("Button2")->text();
            dlg.findChild<QPushButton*>(c.button)->click();
        });
        person.start(5);

        QTest::mouseClick(f.main.findChild<QPushButton*>("CommandEmpfangen"), Qt::LeftButton);
        person.stop();

        EXPECT_EQ(shown, 1) << c.button;
        EXPECT_EQ(label, "Der Regler antwortet nicht.\n\nBitte wählen Sie:");
        EXPECT_EQ(button1, "Abbrechen");
        EXPECT_EQ(button2, "Weiter versuchen");
        const QString log = f.main.Report().findChild<QPlainTextEdit*>("TextBox")->toPlainText();
        EXPECT_TRUE(log.endsWith(c.closingLine)) << log.toStdString();
        // Counts parameters, not requests: a record asked for several times adds one.
        int tried = 0;
        for (int k = 1; k <= Params; ++k)
            tried += controller.requests.contains("R" + RecordText(k)) ? 1 : 0;
        EXPECT_EQ(tried, c.paramsTried) << c.button;
        EXPECT_TRUE(f.main.isEnabled());
        EXPECT_EQ(f.main.findChild<QLabel*>("panelBusy")->text(), "Ready");
    }
}

}  // namespace
}  // namespace kembrix::test
