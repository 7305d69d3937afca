// Send: the version and installation-type checks with both answers of the choice, and the
// loop that writes every checked parameter.

#include "ExchangeRig.h"

#include <gtest/gtest.h>

#include <functional>

namespace kembrix::test {
namespace {

// The tests that never call SelectPc rely on the rig starting with the PC on EXA and type "Eins".
// Each test prepares the controller, queues the answer to the question it expects, runs one Send,
// then compares writes, requests and report.
class SendTest : public ::testing::Test, public ExchangeRig {
protected:
    using Writes = QVector<QPair<int, quint16>>;

    // The PC's EXA values as the controller must hold them after a send.
    static Writes ExaDefaultWrites()
    {
        // The order counts, because the whole list is compared. Five parameters make seven writes:
        // Zaehler and Bezeichnung take two records each. -70000 is FFFEEE90 in 32 bits, hence FFFE
        // and then EE90.
        return {
            {0x0100, 215},     // Temperatur
            {0x0102, 0xFFFE},  // Zaehler -70000, high word first
            {0x0104, 0xEE90},  //                 then the low word
            {0x0106, 1230},    // Grob
            {0x0109, 0x4103},  // Stufe: the neighbour byte 41 written back unchanged
            {0x0110, 0x4142},  // "AB"
            {0x0112, 0x4344},  // "CD"
        };
    }
};

// Line feed first, the reverse of the report's line ends; the labels are compared character for
// character.
const QString LfCr = QStringLiteral("\n\r");
const QString VersionQuestion = QStringLiteral("Die Version auf dem Regler stimmt nicht mit derjenigen auf dem PC überein.")
                                + LfCr + QStringLiteral("Der Befehl Senden kann nicht ausgeführt werden.") + LfCr + LfCr
                                + QStringLiteral("Bitte wählen Sie:");
const QString InstallationTypeQuestion = QStringLiteral("Die Anlageart auf dem Regler stimmt nicht mit derjenigen auf dem PC überein.")
                               + LfCr + LfCr + QStringLiteral("Bitte wählen Sie:");

TEST_F(SendTest, equalVersionAndType_writesEveryCheckedParameterWithoutAsking)
{
    ControllerIsExa(0);
    // Zeroed so that no record already holds the PC's value. 0109 is set apart because Stufe owns
    // only its low byte.
    for (const int record : {0x0100, 0x0102, 0x0104, 0x0106, 0x0110, 0x0112})
        controller.SetRecord(record, 0);
    controller.SetRecord(0x0109, 0x4100);  // the neighbour byte 41 must survive

    const CommandResult result = exchange.Send();

    EXPECT_TRUE(result.finished);
    EXPECT_TRUE(frontend.choices.isEmpty());
    EXPECT_EQ(controller.writes, ExaDefaultWrites());
    // Two dots open the line and each of the five parameters adds one, however many records it
    // needs.
    EXPECT_EQ(Lines(), QStringList({"Senden.......", "Senden beendet"}));
    EXPECT_EQ(frontend.reportShown, 1);
}

TEST_F(SendTest, nothingChecked_writesNothing)
{
    ControllerIsExa(0);
    UncheckAll();

    const CommandResult result = exchange.Send();

    EXPECT_TRUE(result.finished);
    EXPECT_TRUE(controller.writes.isEmpty());
    EXPECT_EQ(Lines(), QStringList({"Senden..", "Senden beendet"}));
}

// With differing versions the PC button means giving up the send: there is no way to write EXA
// values to an EXB controller.
TEST_F(SendTest, otherVersion_pcChosen_nothingChangesOnEitherSide)
{
    ControllerIsExb(0, 250, 170);
    // Not the default 215, so a re-initialisation or a read would show up as a changed value.
    g.Param[Exa::Temperatur].Wert = 444;
    frontend.choiceAnswers = {1};

    const CommandResult result = exchange.Send();

    EXPECT_FALSE(result.finished);
    ASSERT_EQ(frontend.choices.size(), 1);
    EXPECT_EQ(frontend.choices[0].label, VersionQuestion);
    EXPECT_EQ(frontend.choices[0].button1, "PC     (Senden Abbrechen)  : EXA-001.0");
    EXPECT_EQ(frontend.choices[0].button2, "Regler (Werte neu Einlesen): EXB-002.0");
    EXPECT_EQ(g.ComboVN.index, 0);
    EXPECT_EQ(g.Param[Exa::Temperatur].Wert, 444);
    EXPECT_TRUE(controller.writes.isEmpty());
    // The version question comes before the installation-type number is read, so R0010 must not
    // appear.
    EXPECT_EQ(controller.requests, QStringList({"v00"}));
    EXPECT_EQ(Lines(), QStringList({"Senden..", "Senden abgebrochen"}));
}

// Answer 2 turns the send into a read: the PC adopts EXB and takes over the controller's values.
// The command still ends as cancelled, since nothing was sent.
TEST_F(SendTest, otherVersion_controllerChosen_pcSwitchesAndHoldsControllerValues)
{
    ControllerIsExb(0, 250, 170);
    frontend.choiceAnswers = {2};

    const CommandResult result = exchange.Send();

    EXPECT_FALSE(result.finished);
    EXPECT_EQ(g.ComboVN.index, 1);
    EXPECT_EQ(g.VersionIdx, 2);
    EXPECT_EQ(g.Param[Exb::Zuluft].Wert, 250);
    EXPECT_EQ(g.Param[Exb::Abluft].Wert, 170);
    EXPECT_TRUE(controller.writes.isEmpty());
    // Only two values can be read. The first adds its dot to the opening line; "Ohne" has no
    // address and adds two lines, and the other value's dot lands on the last of them.
    EXPECT_EQ(Lines(), QStringList({"Senden...", "Warnung: Variabel <Ohne> nicht bekannt.", "Fehler bei Ohne.",
                                    "Senden abgebrochen"}));
    EXPECT_FALSE(frontend.busyChanges.last());
}

TEST_F(SendTest, otherType_pcChosen_controllerGetsThePcNumberBeforeAnyParameter)
{
    SelectPc(0, 1);
    ControllerIsExa(0);
    frontend.choiceAnswers = {1};

    const CommandResult result = exchange.Send();

    EXPECT_TRUE(result.finished);
    ASSERT_EQ(frontend.choices.size(), 1);
    EXPECT_EQ(frontend.choices[0].label, InstallationTypeQuestion);
    EXPECT_EQ(frontend.choices[0].button1, "PC: Zwei");
    EXPECT_EQ(frontend.choices[0].button2, "Regler: Eins");
    // The type must reach the controller ahead of the values that belong to it; a number written
    // last would fail this comparison.
    Writes expected = {{0x0010, 1}};  // the PC's installation-type number first
    expected += ExaDefaultWrites();
    EXPECT_EQ(controller.writes, expected);
    // On the wire: version, number read, number written, then the parameters.
    ASSERT_GE(controller.requests.size(), 4);
    // A write is W, four hex digits of record and four of value: W010000D7 puts D7, which is 215,
    // into 0100.
    EXPECT_EQ(controller.requests.mid(0, 4), QStringList({"v00", "R0010", "W00100001", "W010000D7"}));
    EXPECT_EQ(g.ComboArt.index, 1);
    EXPECT_EQ(Lines(), QStringList({"Senden.......", "Senden beendet"}));
}

TEST_F(SendTest, otherType_controllerChosen_pcSwitchesAndReReads)
{
    ControllerIsExa(1);
    controller.SetRecord(0x0100, 230);
    // A value that neither side has by default, so that 1230 afterwards proves the PC's own entry
    // was replaced.
    g.Param[Exa::Grob].Wert = 5;
    frontend.choiceAnswers = {2};

    const CommandResult result = exchange.Send();

    EXPECT_FALSE(result.finished);
    ASSERT_EQ(frontend.choices.size(), 1);
    EXPECT_EQ(frontend.choices[0].button1, "PC: Eins");
    EXPECT_EQ(frontend.choices[0].button2, "Regler: Zwei");
    EXPECT_EQ(g.ComboArt.index, 1);
    EXPECT_EQ(g.Param[Exa::Temperatur].Wert, 230);
    EXPECT_EQ(g.Param[Exa::Grob].Wert, 1230);
    EXPECT_TRUE(controller.writes.isEmpty());
    // The five dots after the opening two come from reading the parameters back, not from writing
    // them.
    EXPECT_EQ(Lines(), QStringList({"Senden.......", "Senden abgebrochen"}));
}

TEST_F(SendTest, numberEntryWithoutAddress_readsAsZeroAndIsComparedLikeAnyOther)
{
    SelectPc(0, 1);
    // Without an address the number counts as 0. The PC stands on type 1, so the question still
    // comes, and it names "Eins" although the controller's record holds 1.
    g.Param[0].Adr.clear();
    ControllerIsExa(1);  // the controller's record is never asked for
    frontend.choiceAnswers = {1};

    const CommandResult result = exchange.Send();

    EXPECT_TRUE(result.finished);
    ASSERT_EQ(frontend.choices.size(), 1);
    EXPECT_EQ(frontend.choices[0].button2, "Regler: Eins");
    EXPECT_FALSE(controller.requests.contains("R0010"));
    EXPECT_EQ(controller.writes, ExaDefaultWrites());  // no number to write without an address
}

// Checks that say no before anything is written, each with its report line.
TEST_F(SendTest, checkSaysNo_cancelsWithoutWriting)
{
    struct Case {
        const char* name;
        std::function<void(FakeController&)> arrange;
        QStringList middle;
    };
    // The two number cases differ from a receive, which skips the reading but still ends as
    // finished; a send is cancelled. XYZ-000A is reported as XYZ-001.0.
    const QVector<Case> cases = {
        {"unknown version", [](FakeController& c) { c.versionData = "XYZ-000A"; },
         {"Unbekannte ReglerVersion: XYZ-001.0"}},
        // A failed version request is not in the list: its error text follows the same words.
        {"version request fails", [](FakeController& c) { c.versionSilent = true; },
         {"Unbekannte ReglerVersion: ERROR: kein Empfang", "Keine Antwort von COM1, Adresse 1"}},
        {"number too big", [](FakeController& c) { c.SetRecord(0x0010, 5); },
         {"Empfangene Anlagennummer ( 5) zu gross"}},
        {"number unreadable", [](FakeController& c) { c.RemoveRecord(0x0010); },
         {"ERROR:  Code 07 Falsche Datensatznummer", "Fehler bei: AnlNr"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set up afresh for each case, so that a foreign version or a removed record does not
        // reach the next one.
        ControllerIsExa(0);
        c.arrange(controller);
        log.Clear();

        const CommandResult result = exchange.Send();

        EXPECT_FALSE(result.finished);
        EXPECT_TRUE(controller.writes.isEmpty());
        EXPECT_TRUE(frontend.choices.isEmpty());
        EXPECT_EQ(Lines(), QStringList{"Senden.."} + c.middle + QStringList{"Senden abgebrochen"});
        // Put back by hand, or the cases after the silent one would stop at the version request
        // and never reach the number.
        controller.versionSilent = false;
    }
}

TEST_F(SendTest, cancelBetweenParameters_keepsWhatWasWritten)
{
    ControllerIsExa(0);
    controller.answerDelayMs = 300;  // see the receive's cancel: Zaehler's mark pumps events
    // Four dots mean that two parameters are through. Earlier pumps must not cancel, so the text
    // is checked each time.
    frontend.onPump = [this] {
        if (log.Text().startsWith("Senden...."))
            g.Abbruch = true;
    };

    const CommandResult result = exchange.Send();

    EXPECT_FALSE(result.finished);
    // One record of Temperatur and two of Zaehler. The cancel takes effect between parameters, so
    // Zaehler is never left with only its high word written, and Grob is not begun.
    EXPECT_EQ(controller.writes, ExaDefaultWrites().mid(0, 3));
    EXPECT_EQ(Lines(), QStringList({"Senden....", "Senden abgebrochen"}));
}

}  // namespace
}  // namespace kembrix::test
