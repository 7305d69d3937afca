// Receive, send and compare against kembrix-sim over a pseudo-terminal and the real port
// class. Skipped when the simulator has not been built.

#include "ExchangeRig.h"
#include "LiveRig.h"
#include "link/Link.h"
#include "params/ParamFile.h"
#include "support/TempDir.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <memory>

namespace kembrix::test {
namespace {

// Runs receive, send and compare as whole commands and checks the returned result, the parameter
// table and the exact report lines. Start has to come first in each test, because it launches the
// simulator, builds the rig on its device and loads the definitions; until then rig is null.
// EditExa puts known values on one side and ExpectEditedExa looks for them on the other, so the
// two must change together. Members are destroyed in reverse order: the rig goes before the
// simulator, and the folder with their files goes last.
class E2eExchangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp at once, so no fixture files are written and the test body
        // does not run.
        if (!QFileInfo::exists(SimulatorProcess::Binary()))
            GTEST_SKIP() << "kembrix-sim has not been built";
        WriteExchangeFixture(dir.path());
    }

    QString Ini() const { return dir.filePath("VF.INI"); }

    // The simulator with these arguments, the engine on its device with the table loaded.
    void Start(const QStringList& arguments, const QString& iniFile)
    {
        const QString error = sim.Start(arguments);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        rig = std::make_unique<LiveRig>(sim.Device());
        rig->Load(iniFile);
    }

    // Values unlike the defaults: a long below -65536, a char above 127, a text with "ä".
    static void EditExa(Globals& g)
    {
        g.Param[Exa::Temperatur].Wert = 250;
        // As two words this is FFFE FFFF. The default -70000 is FFFE EE90, so it is the low word
        // that tells the two apart.
        g.Param[Exa::Zaehler].Wert = -65537;
        g.Param[Exa::Grob].Wert = 4321;
        // 200 is C8; read as a signed byte it would come back as -56.
        g.Param[Exa::Stufe].Wert = 200;
        g.Param[Exa::Bezeichnung].WertStr = QStringLiteral("Wä1z");
    }

    static void ExpectEditedExa(const Globals& g)
    {
        EXPECT_EQ(g.Param[Exa::Temperatur].Wert, 250);
        EXPECT_EQ(g.Param[Exa::Zaehler].Wert, -65537);
        EXPECT_EQ(g.Param[Exa::Grob].Wert, 4321);
        EXPECT_EQ(g.Param[Exa::Stufe].Wert, 200);
        EXPECT_EQ(g.Param[Exa::Bezeichnung].WertStr, QStringLiteral("Wä1z"));
    }

    QTemporaryDir dir;
    SimulatorProcess sim;
    std::unique_ptr<LiveRig> rig;
};

TEST_F(E2eExchangeTest, receive_adoptsVersionAndTypeAndTakesTheControllersValues)
{
    // The controller's values come from a parameter file unlike the defaults.
    auto maker = std::make_unique<ExchangeRig>();
    EditExa(maker->g);
    const QString lpf = dir.filePath("exa.lpf");
    ASSERT_TRUE(WriteParamFile(lpf, EncodeParamFile(maker->g, "EXA-001.0")).isEmpty());
    Start({"--ini", Ini(), "--version", "EXA-001.0", "--art", "1", "--load", lpf}, Ini());
    // The PC starts on EXB-002.0, whose only installation type is "Solo". Index 0 for the version
    // and index 1 for the type can therefore only come from the receive switching over to
    // EXA-001.0.
    rig->core.SelectVersion(1);

    const CommandResult result = rig->exchange.Receive();

    EXPECT_TRUE(result.finished);
    EXPECT_EQ(rig->g.ComboVN.index, 0);
    EXPECT_EQ(rig->g.ComboArt.index, 1);
    ExpectEditedExa(rig->g);
    // Two dots belong to the opening text and one follows for each of the five parameters, seven
    // in all.
    EXPECT_EQ(rig->Lines(), QStringList({"Empfangen.......", "Empfangen beendet"}));
}

TEST_F(E2eExchangeTest, receiveOfADemoVersion_readsEveryParameterWithoutError)
{
    const QString demoIni = QStringLiteral(KEMBRIX_EXAMPLES "/demo/VF.INI");
    if (!QFileInfo::exists(demoIni))
        GTEST_SKIP() << "no demo set";
    Start({"--ini", demoIni, "--version", "LFR-020.1", "--art", "2"}, demoIni);

    const CommandResult result = rig->exchange.Receive();

    EXPECT_TRUE(result.finished);
    EXPECT_EQ(rig->g.ReglerVersion, "LFR-020.1");
    EXPECT_EQ(rig->g.ComboVN.SelectedText(), "LFR-020.1");
    EXPECT_EQ(rig->g.ComboArt.index, 2);
    const QStringList lines = rig->Lines();
    // Exactly two lines also means that no parameter failed, since each failure adds an error line
    // and a line naming the parameter.
    ASSERT_EQ(lines.size(), 2) << rig->log.Text().toStdString();
    // One mark per parameter: every parameter of the version has its address.
    EXPECT_EQ(lines[0], "Empfangen.." + QString(rig->g.ParamCount - 1, QLatin1Char('.')));
    EXPECT_EQ(lines[1], "Empfangen beendet");
}

TEST_F(E2eExchangeTest, sendThenCompare_findsNoDifferenceAndTheRecordsHoldTheValues)
{
    const QString dump = dir.filePath("records.txt");
    Start({"--ini", Ini(), "--version", "EXA-001.0", "--dump", dump}, Ini());
    EditExa(rig->g);

    const CommandResult sent = rig->exchange.Send();
    // The report keeps growing from command to command; without this the lines of the send would
    // stand before those of the compare.
    rig->log.Clear();
    const CommandResult compared = rig->exchange.Compare();

    EXPECT_TRUE(sent.finished);
    EXPECT_TRUE(compared.finished);
    EXPECT_EQ(compared.differences, 0);
    EXPECT_EQ(rig->Lines(), QStringList({"Vergleichen.......", "Vergleich beendet"}));

    // Only the PC side changes, to 251 against the 250 sent. A count of one shows that the zero
    // above was a real comparison.
    rig->g.Param[Exa::Temperatur].Wert = 251;
    EXPECT_EQ(rig->exchange.Compare().differences, 1);

    // The simulator writes its dump when it ends, so the file can be read only after this.
    sim.Stop();
    const QStringList records = QString::fromLatin1(ReadBytes(dump)).split('\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(records.contains("0102 FFFE")) << records.join(", ").toStdString();  // -65537: FFFE,
    EXPECT_TRUE(records.contains("0104 FFFF"));                                      //         FFFF
    EXPECT_TRUE(records.contains("0110 57E4"));                                      // "Wä"
}

TEST_F(E2eExchangeTest, lineClosedMidReceive_reportsEachLaterParameterAndKeepsEarlierValues)
{
    // Requests: "v00", the installation-type number, Temperatur, the high word of Zaehler.
    Start({"--ini", Ini(), "--version", "EXA-001.0", "--close-after", "4"}, Ini());
    // Start values that differ from the controller's 215 and -70000 show which parameters the
    // receive has overwritten.
    rig->g.Param[Exa::Temperatur].Wert = 1;
    rig->g.Param[Exa::Zaehler].Wert = 2;

    const CommandResult result = rig->exchange.Receive();

    EXPECT_TRUE(result.finished);
    EXPECT_EQ(rig->g.Param[Exa::Temperatur].Wert, 215);
    // The high word had arrived, but the low word did not. A long is taken over only when both
    // words are there, so the old 2 stays rather than a mixture.
    EXPECT_EQ(rig->g.Param[Exa::Zaehler].Wert, 2);
    const QStringList lines = rig->Lines();
    // One opening line, two lines for each of the four failed parameters and one closing line make
    // ten.
    ASSERT_EQ(lines.size(), 10) << rig->log.Text().toStdString();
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
