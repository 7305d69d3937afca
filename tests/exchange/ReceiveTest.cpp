// Receive: identifying the controller, adopting its version and installation type, and the
// loop that reads every checked parameter.

#include "ExchangeRig.h"
#include "params/ParamFile.h"

#include <gtest/gtest.h>

namespace kembrix::test {
namespace {

class ReceiveTest : public ::testing::Test, public ExchangeRig {};

TEST_F(ReceiveTest, controllerOfOtherVersionAndType_pcAdoptsBothThenReadsEverything)
{
    SelectPc(1, 0);  // PC on EXB
    ControllerIsExa(1);
    controller.SetRecord(0x0100, 220);
    controller.SetRecord(0x0102, 0xFFFF);  // Zaehler -2: high word FFFF,
    controller.SetRecord(0x0104, 0xFFFE);  //            low word FFFE
    controller.SetRecord(0x0110, 0x5859);  // "XY"
    controller.SetRecord(0x0112, 0xFFFF);  // a record FFFF is one blank

    const CommandResult result = exchange.Receive();

    EXPECT_TRUE(result.finished);
    EXPECT_EQ(g.ComboVN.index, 0);
    EXPECT_EQ(g.VersionIdx, 1);
    EXPECT_EQ(g.ComboArt.index, 1);
    EXPECT_EQ(g.Param[0].Wert, 1);
    EXPECT_EQ(g.ReglerVersion, "EXA-001.0");
    EXPECT_EQ(g.Param[Exa::Temperatur].Wert, 220);
    EXPECT_EQ(g.Param[Exa::Zaehler].Wert, -2);
    EXPECT_EQ(g.Param[Exa::Grob].Wert, 1230);
    EXPECT_EQ(g.Param[Exa::Stufe].Wert, 3);
    EXPECT_EQ(g.Param[Exa::Bezeichnung].WertStr, "XY ");
    // The version first, then the number with the new version's read letter, then the records.
    EXPECT_EQ(controller.requests, QStringList({"v00", "R0010", "R0100", "R0102", "R0104", "R0106", "R0109",
                                                "R0110", "R0112"}));
    EXPECT_EQ(Lines(), QStringList({"Empfangen.......", "Empfangen beendet"}));
    EXPECT_EQ(frontend.reportShown, 1);
    ASSERT_FALSE(frontend.busyChanges.isEmpty());
    EXPECT_FALSE(frontend.busyChanges.last());
    EXPECT_FALSE(g.Abbruch);
}

TEST_F(ReceiveTest, afterAdoptingAVersion_theProgramStaysBusyWhileReading)
{
    SelectPc(1, 0);
    ControllerIsExa(1);
    controller.answerDelayMs = 300;  // so that the marks pump events during the loop
    QVector<bool> busyWhileReading;
    frontend.onPump = [&] {
        if (log.Text().startsWith("Empfangen..."))
            busyWhileReading << frontend.busyChanges.last();
    };

    (void)exchange.Receive();

    // The re-initialisations mark the program ready at their end; "Abbrechen" must still work.
    ASSERT_FALSE(busyWhileReading.isEmpty());
    EXPECT_FALSE(busyWhileReading.contains(false));
    EXPECT_FALSE(frontend.busyChanges.last());
}

TEST_F(ReceiveTest, matchingController_readsOnlyCheckedParameters)
{
    ControllerIsExa(0);
    controller.SetRecord(0x0100, 300);
    controller.SetRecord(0x0106, 4321);
    g.NodeChecked[Exa::Grob] = false;
    g.Param[Exa::Grob].Wert = 999;

    (void)exchange.Receive();

    EXPECT_EQ(g.Param[Exa::Temperatur].Wert, 300);
    EXPECT_EQ(g.Param[Exa::Grob].Wert, 999);
    EXPECT_EQ(controller.ReadsOf(0x0106), 0);
    EXPECT_FALSE(g.NodeChecked[Exa::Grob]);  // no re-initialisation: the check marks stay
    EXPECT_EQ(Lines(), QStringList({"Empfangen......", "Empfangen beendet"}));
}

TEST_F(ReceiveTest, adoptingTheControllersInstallationType_keepsWhatWasUnchecked)
{
    SelectPc(0, 0);
    ControllerIsExa(1);
    g.NodeChecked[Exa::Grob] = false;

    const CommandResult result = exchange.Receive();

    EXPECT_TRUE(result.finished);
    EXPECT_EQ(g.ComboArt.index, 1);
    EXPECT_EQ(controller.ReadsOf(0x0106), 0);
    EXPECT_FALSE(g.NodeChecked[Exa::Grob]);
    EXPECT_EQ(g.Param[Exa::Grob].State, ValueState::Default);  // the new type's default, not read
    EXPECT_EQ(g.Param[Exa::Temperatur].State, ValueState::Read);
    EXPECT_EQ(result.exchanged, 4);
}

TEST_F(ReceiveTest, parameterWithoutAddress_isNotRead_andNotInTheReceivedSet)
{
    SelectPc(1, 0);
    ControllerIsExb(0, 11, 22);

    const CommandResult result = exchange.Receive();

    EXPECT_EQ(result.failed, QVector<int>{Exb::Ohne});
    EXPECT_EQ(g.Param[Exb::Ohne].State, ValueState::Unknown);
    const ParamFileData saved = DecodeParamFileData(EncodeParamFile(g, "EXB-002.0", SavedValues::ReadOnly));
    QStringList keys;
    for (const ParamFileRecord& r : saved.records)
        keys << QString::fromLatin1(r.key).trimmed();
    EXPECT_EQ(keys, QStringList({"AnlNr", "ZuSoll", "AbSoll"}));
}

TEST_F(ReceiveTest, nothingChecked_opensAndClosesOnTwoLines)
{
    ControllerIsExa(0);
    controller.SetRecord(0x0100, 300);
    UncheckAll();

    const CommandResult result = exchange.Receive();

    EXPECT_TRUE(result.finished);
    EXPECT_EQ(Lines(), QStringList({"Empfangen..", "Empfangen beendet"}));
    EXPECT_EQ(g.Param[Exa::Temperatur].Wert, 215);
    EXPECT_EQ(controller.requests, QStringList({"v00", "R0010"}));
}

// What the installation-type number decides, with the report between the two framing lines.
struct InstallationTypeCase {
    const char* name;
    int pcVersion;
    bool numberReadable;
    quint16 number;
    bool reads;
    QStringList middle;  // report lines between "Empfangen.." and "Empfangen beendet"
};

class ReceiveInstallationTypeTest : public ::testing::TestWithParam<InstallationTypeCase>, public ExchangeRig {};

TEST_P(ReceiveInstallationTypeTest, numberDecidesWhetherToRead)
{
    const InstallationTypeCase& c = GetParam();
    SelectPc(c.pcVersion, 0);
    if (c.pcVersion == 0) {
        ControllerIsExa(c.number);
        controller.SetRecord(0x0100, 333);
        if (!c.numberReadable)
            controller.RemoveRecord(0x0010);
    } else {
        ControllerIsExb(c.number, 250, 170);
        if (!c.numberReadable)
            controller.RemoveRecord(0x0020);
    }

    const CommandResult result = exchange.Receive();

    EXPECT_TRUE(result.finished);
    QStringList expected = QStringList{"Empfangen.."} + c.middle + QStringList{"Empfangen beendet"};
    EXPECT_EQ(Lines(), expected);
    EXPECT_EQ(g.ComboArt.index, 0);
    const int firstParam = c.pcVersion == 0 ? Exa::Temperatur : Exb::Zuluft;
    const qint32 received = c.pcVersion == 0 ? 333 : 250;
    EXPECT_EQ(g.Param[firstParam].Wert == received, c.reads);
}

const QString Code07 = QStringLiteral("ERROR:  Code 07 Falsche Datensatznummer");

INSTANTIATE_TEST_SUITE_P(Cases, ReceiveInstallationTypeTest, ::testing::Values(
    // Two installation types: the number of entries itself is one too many.
    InstallationTypeCase{"equalToTypeCount", 0, true, 2, false, {"Empfangene Anlagennummer ( 2) zu gross"}},
    // A negative number from the controller with a choice of types: silently not read.
    InstallationTypeCase{"negativeTwoTypes", 0, true, 0x8000, false, {}},
    InstallationTypeCase{"unreadableTwoTypes", 0, false, 0, false, {Code07, "Fehler bei: AnlNr"}},
    // One type only: read anyway. The marks extend the last line; "Ohne" has no address and
    // gets its two warning lines instead of a mark.
    InstallationTypeCase{"unreadableOneType", 1, false, 0, true,
               {Code07, "Fehler bei: AnlNr.", "Warnung: Variabel <Ohne> nicht bekannt.", "Fehler bei Ohne."}}),
    [](const ::testing::TestParamInfo<InstallationTypeCase>& info) { return std::string(info.param.name); });

TEST_F(ReceiveTest, versionNotIdentified_cancelsAndChangesNothing)
{
    struct Case {
        const char* versionData;
        bool silent;
        QStringList lines;
    };
    const Case cases[] = {
        {"XYZ-000A", false, {"Unbekannte ReglerVersion: XYZ-001.0"}},
        // Nothing answered: the report says where the program asked (the fake port names no device).
        {"EXA-000A", true, {"ERROR: kein Empfang", "Keine Antwort von COM1, Adresse 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.versionData);
        SelectPc(1, 0);
        ControllerIsExa(0);
        controller.versionData = c.versionData;
        controller.versionSilent = c.silent;
        controller.requests.clear();
        log.Clear();

        const CommandResult result = exchange.Receive();

        EXPECT_FALSE(result.finished);
        EXPECT_EQ(Lines(), QStringList{"Empfangen.."} + c.lines + QStringList{"Empfangen abgebrochen"});
        EXPECT_EQ(g.ComboVN.index, 1);
        EXPECT_FALSE(controller.requests.contains("R0010"));
    }
}

TEST_F(ReceiveTest, cancelBetweenParameters_keepsValuesReadSoFar)
{
    ControllerIsExa(0);
    controller.SetRecord(0x0100, 301);
    controller.SetRecord(0x0102, 0);
    controller.SetRecord(0x0104, 5);
    controller.SetRecord(0x0106, 7777);
    // Slow answers (within the 400 ms time-out): the two records of Zaehler take longer than
    // the report's 500 ms pump interval, so its mark pumps events, and the person presses
    // "Abbrechen" once the second parameter is in.
    controller.answerDelayMs = 300;
    frontend.onPump = [this] {
        if (log.Text().startsWith("Empfangen...."))
            g.Abbruch = true;
    };

    const CommandResult result = exchange.Receive();

    EXPECT_FALSE(result.finished);
    EXPECT_EQ(g.Param[Exa::Temperatur].Wert, 301);
    EXPECT_EQ(g.Param[Exa::Zaehler].Wert, 5);
    EXPECT_EQ(g.Param[Exa::Grob].Wert, 1230);
    EXPECT_EQ(controller.ReadsOf(0x0106), 0);
    EXPECT_EQ(Lines(), QStringList({"Empfangen....", "Empfangen abgebrochen"}));
    EXPECT_FALSE(g.Abbruch);  // the end of the command clears it for the next one
}

TEST_F(ReceiveTest, lineDiesMidReceive_eachLaterParameterFailsAndTheLoopGoesOn)
{
    ControllerIsExa(0);
    controller.SetRecord(0x0100, 302);
    // Openings from now on: "v00", "R0010", Temperatur; the line goes away while the high
    // word of Zaehler is being requested, and every later opening fails.
    int openings = 0;
    port.refuseOpen = [&](int, const LineSettings&) {
        if (++openings == 4)
            port.LoseLine();
        return false;
    };
    g.Param[Exa::Zaehler].Wert = 11;

    const CommandResult result = exchange.Receive();

    EXPECT_TRUE(result.finished);
    EXPECT_EQ(g.Param[Exa::Temperatur].Wert, 302);
    EXPECT_EQ(g.Param[Exa::Zaehler].Wert, 11);
    EXPECT_EQ(g.Param[Exa::Grob].Wert, 1230);
    // A value that could not be read stays as it was, and is unknown now.
    EXPECT_EQ(g.Param[Exa::Bezeichnung].WertStr, "ABCD");
    EXPECT_EQ(g.Param[Exa::Temperatur].State, ValueState::Read);
    for (const int i : {Exa::Zaehler, Exa::Grob, Exa::Stufe, Exa::Bezeichnung})
        EXPECT_EQ(g.Param[i].State, ValueState::Unknown) << i;
    const QStringList lines = Lines();
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0], "Empfangen...");
    const QStringList failures = {"Fehler bei: Zaehl.", "Fehler bei: Grob.", "Fehler bei: Stufe.",
                                  "Fehler bei: Bez[0]."};
    for (int k = 0; k < failures.size(); ++k) {
        EXPECT_TRUE(IsError(lines[1 + 2 * k])) << lines[1 + 2 * k].toStdString();
        EXPECT_EQ(lines[2 + 2 * k], failures[k]);
    }
    EXPECT_EQ(lines[9], "Empfangen beendet");
}

}  // namespace
}  // namespace kembrix::test
