// Compare: identifying the controller (another version is not adopted) and the listing of
// every parameter whose controller value differs from the PC's.

#include "ExchangeRig.h"

#include <gtest/gtest.h>

#include <functional>

namespace kembrix::test {
namespace {

class CompareTest : public ::testing::Test, public ExchangeRig {};

TEST_F(CompareTest, noDifference_onlyMarksOnTheOpeningLine)
{
    ControllerIsExa(0);

    const CommandResult result = exchange.Compare();

    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.differences, 0);
    EXPECT_EQ(Lines(), QStringList({"Vergleichen.......", "Vergleich beendet"}));
}

// One parameter differs (or looks as if it did); the others match the PC's defaults.
struct DifferenceCase {
    const char* name;
    int param;
    std::function<void(Globals&, FakeController&)> arrange;
    QString pcLine;      // empty: no difference expected
    QString controllerLine;
};

class CompareDifferenceTest : public ::testing::TestWithParam<DifferenceCase>, public ExchangeRig {};

TEST_P(CompareDifferenceTest, listsEachDifferenceOnThreeLines)
{
    const DifferenceCase& c = GetParam();
    ControllerIsExa(0);
    c.arrange(g, controller);
    const int parameters = 5;
    const QString before = QString(c.param - 1, QLatin1Char('.'));
    const QString from = QString(parameters - c.param + 1, QLatin1Char('.'));

    const CommandResult result = exchange.Compare();

    EXPECT_TRUE(result.finished);
    if (c.pcLine.isEmpty()) {
        EXPECT_EQ(result.differences, 0);
        EXPECT_EQ(Lines(), QStringList({"Vergleichen.......", "Vergleich beendet"}));
        return;
    }
    EXPECT_EQ(result.differences, 1);
    // The marks of the parameters before stand on the opening line; the difference's own
    // mark and the later ones extend its Regler line.
    EXPECT_EQ(Lines(), QStringList({"Vergleichen.." + before, "Änderung bei: " + g.Param[c.param].Name, c.pcLine,
                                    c.controllerLine + from, "Vergleich beendet"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, CompareDifferenceTest, ::testing::Values(
    DifferenceCase{"oneDecimal", Exa::Temperatur,
                   [](Globals&, FakeController& r) { r.SetRecord(0x0100, 220); },
                   "   PC    :     21.5  ", "   Regler:     22.0  "},
    // -70000 against -70001 (FFFE EE8F): both lines carry their minus sign.
    DifferenceCase{"negativeLong", Exa::Zaehler,
                   [](Globals&, FakeController& r) { r.SetRecord(0x0104, 0xEE8F); },
                   "   PC    : -70000    ", "   Regler: -70001    "},
    // Skala 1 cuts the last digit: 1230 and 1234 look the same and still differ.
    DifferenceCase{"digitsCutBySkala", Exa::Grob,
                   [](Globals&, FakeController& r) { r.SetRecord(0x0106, 1234); },
                   "   PC    :     12.3  ", "   Regler:     12.3  "},
    DifferenceCase{"charInLowerByte", Exa::Stufe,
                   [](Globals&, FakeController& r) { r.SetRecord(0x0109, 0x0304); },
                   "   PC    :      3    ", "   Regler:      4    "},
    // The PC's short text against the controller's text padded with blanks.
    DifferenceCase{"shortTextAgainstPadded", Exa::Bezeichnung,
                   [](Globals& g, FakeController& r) {
                       g.Param[Exa::Bezeichnung].WertStr = "AB";
                       r.SetRecord(0x0112, 0x2020);
                   },
                   "   PC    : AB", "   Regler: AB  "},
    // Only the first len characters of the PC's text count.
    DifferenceCase{"longerPcTextSameStart", Exa::Bezeichnung,
                   [](Globals& g, FakeController&) { g.Param[Exa::Bezeichnung].WertStr = "ABCDEF"; },
                   "", ""}),
    [](const ::testing::TestParamInfo<DifferenceCase>& info) { return std::string(info.param.name); });

TEST_F(CompareTest, failedParameter_isNotCompared)
{
    ControllerIsExa(0);
    controller.RemoveRecord(0x0100);

    const CommandResult result = exchange.Compare();

    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.differences, 0);
    EXPECT_EQ(Lines(), QStringList({"Vergleichen..", "ERROR:  Code 07 Falsche Datensatznummer",
                                    "Fehler bei: Temp.....", "Vergleich beendet"}));
}

// The first word differs from the PC's text, the second cannot be read: the text was never
// seen whole, so it is listed as failed and not as a difference.
TEST_F(CompareTest, textWhoseSecondWordFails_isFailedNotDifferent)
{
    ControllerIsExa(0);
    controller.SetRecord(0x0110, 0x5859);  // "XY" where the PC holds "AB"
    controller.errorRecords[0x0112] = "07";

    const CommandResult result = exchange.Compare();

    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.differences, 0);
    EXPECT_EQ(result.failed, QVector<int>({Exa::Bezeichnung}));
    EXPECT_EQ(Lines(), QStringList({"Vergleichen......", "ERROR:  Code 07 Falsche Datensatznummer",
                                    "Fehler bei: Bez[1].", "Vergleich beendet"}));
}

TEST_F(CompareTest, otherVersion_cancelsWithoutSwitching)
{
    ControllerIsExb(0, 200, 180);

    const CommandResult result = exchange.Compare();

    EXPECT_FALSE(result.finished);
    EXPECT_EQ(g.ComboVN.index, 0);
    EXPECT_EQ(controller.requests, QStringList({"v00"}));
    EXPECT_EQ(Lines(), QStringList({"Vergleichen..", "Andere ReglerVersion: EXB-002.0", "Vergleich abgebrochen"}));
}

TEST_F(CompareTest, otherTypeWithinList_switchesAndComparesAgainstDefaults)
{
    ControllerIsExa(1);
    g.Param[Exa::Temperatur].Wert = 999;  // an edit the switch replaces by the default

    const CommandResult result = exchange.Compare();

    EXPECT_TRUE(result.finished);
    EXPECT_EQ(g.ComboArt.index, 1);
    EXPECT_EQ(g.Param[Exa::Temperatur].Wert, 215);
    EXPECT_EQ(result.differences, 0);
    EXPECT_EQ(Lines(), QStringList({"Vergleichen.......", "Vergleich beendet"}));
}

TEST_F(CompareTest, numberTooBig_comparesNothing)
{
    ControllerIsExa(7);

    const CommandResult result = exchange.Compare();

    EXPECT_TRUE(result.finished);
    EXPECT_EQ(controller.ReadsOf(0x0100), 0);
    EXPECT_EQ(Lines(), QStringList({"Vergleichen..", "Empfangene Anlagennummer ( 7) zu gross", "Vergleich beendet"}));
}

TEST_F(CompareTest, cancel_keepsDifferencesFoundSoFar)
{
    ControllerIsExa(0);
    controller.SetRecord(0x0100, 216);
    controller.SetRecord(0x0106, 1);
    controller.answerDelayMs = 300;  // Zaehler's two records outlast the pump interval
    frontend.onPump = [this] {
        if (log.Text().contains("Regler:     21.6  ."))
            g.Abbruch = true;
    };

    const CommandResult result = exchange.Compare();

    EXPECT_FALSE(result.finished);
    EXPECT_EQ(result.differences, 1);
    EXPECT_EQ(controller.ReadsOf(0x0106), 0);
    EXPECT_EQ(Lines(), QStringList({"Vergleichen..", "Änderung bei: Temperatur", "   PC    :     21.5  ",
                                    "   Regler:     21.6  ..", "Vergleich abgebrochen"}));
}

}  // namespace
}  // namespace kembrix::test
