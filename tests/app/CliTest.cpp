// kembrix-cli as a user runs it: the built binary on small fixture configurations.

#include "CliProcess.h"
#include "core/Core.h"
#include "core/Globals.h"
#include "params/ParamFileCommands.h"
#include "support/LoadedConfig.h"
#include "support/RecordingFrontend.h"
#include "support/SimulatorProcess.h"
#include "support/SmallConfig.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using kembrix::test::SmallConfig;

namespace {

using kembrix::test::CliRun;

// Runs the built command-line program as a separate process on a small fixture configuration and
// checks its exit code, both output streams and the files it writes. Run gives the process a
// temporary home folder, which each test gets anew, so settings left by one test cannot reach
// another. Where a test needs a parameter file with a known content, it makes one in this process
// with LoadedConfig and hands it to the program. The tests that talk to a controller extend the
// fixture with a running simulator, started before the test body and stopped after it.
struct Cli : ::testing::Test {
    SmallConfig config;
    QTemporaryDir home;
    // Must stay declared after config: members are initialised in order of declaration and this
    // one calls config.Path.
    QString ini = config.Path("VF.INI");

    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so a binary that was not
        // built gives one clear message.
        ASSERT_TRUE(kembrix::test::IsBuilt(kembrix::test::CliBinary()));
    }
    CliRun Run(const QStringList& args) { return kembrix::test::RunCliIn(home.path(), args); }
};

TEST_F(Cli, versionsAndArts_listTheTableInOrder)
{
    CliRun r = Run({"--ini", ini, "versions"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "TST-001.0\nTST-002.0\n");
    r = Run({"--ini", ini, "arts"});
    EXPECT_EQ(r.out, "A1\nA10\n");
    r = Run({"--ini", ini, "--version", "TST-002.0", "arts"});
    EXPECT_EQ(r.out, "B\n");
}

TEST_F(Cli, show_indentsTwoBlanksPerLevel_andFollowsTheInstallationType)
{
    CliRun r = Run({"--ini", ini, "show"});
    // Fatal, like the size check below, because the lines are then read by index.
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 7);  // root, Heizkreis + 2 (A1 is found inside A10 too), Warmwasser + 2
    EXPECT_TRUE(lines[0].startsWith("Anlage "));
    EXPECT_EQ(lines[1], "  Heizkreis");
    EXPECT_TRUE(lines[2].startsWith("    Vorlauf Soll......"));
    EXPECT_TRUE(lines[2].contains("    45.0  °C  |"));
    r = Run({"--ini", ini, "--art", "A10", "show"});
    // One line fewer than the seven of the run without --art.
    EXPECT_EQ(r.out.split('\n', Qt::SkipEmptyParts).size(), 6);  // "WW Soll" is A1 only
}

TEST_F(Cli, usageErrors_exitWithTwoAndAUsageLine)
{
    // The ini file is the same readable one in each row, so the exit code 2 comes from the
    // arguments; a table that cannot be read gives 1 instead.
    const QList<QStringList> cases = {
        {"--ini", ini, "frobnicate"},
        {"--ini", ini},
        {"--ini", ini, "--version", "GIBT-ES.NICHT", "show"},
        {"--ini", ini, "--art", "Z9", "show"},
        {"--ini", ini, "--address", "300", "show"},
        {"--ini", ini, "--choose", "maybe", "show"},
        {"--ini", ini, "--bogus", "show"},
        {"--ini", ini, "convert", "nur-eins.lpf"},
        {"--ini", ini, "print", "x.lpf"},
    };
    for (const QStringList& args : cases) {
        const CliRun r = Run(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains("usage: kembrix-cli")) << args.join(' ').toStdString();
    }
}

TEST_F(Cli, unreadableVersionTable_isAMessageOnStandardErrorAndExitOne)
{
    const CliRun r = Run({"--ini", config.Path("FEHLT.INI"), "versions"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith("Fehler beim Lesen von\n")) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
}

TEST_F(Cli, convert_answersTheVersionQuestionWithChoose)
{
    // A parameter file of TST-002.0 with a changed value, made by the engine itself.
    kembrix::test::LoadedConfig engine;
    engine.Load(config);
    // The index counts from 0, so 1 is the second entry of the version list, TST-002.0.
    engine.core.SelectVersion(1);
    engine.g->Param[1].Wert = 250;
    const QString v2 = engine.SaveAs(config.Path("v2.lpf"));

    const QString keep = config.Path("keep.lpf");
    CliRun r = Run({"--ini", ini, "--choose", "pc", "convert", v2, keep});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("Bitte wählen Sie:"));
    // The nine bytes from offset 24 hold the version name: "pc" rewrote the file to TST-001.0.
    EXPECT_EQ(kembrix::test::ReadBytes(keep).mid(24, 9), QByteArray("TST-001.0"));

    const QString other = config.Path("other.lpf");
    r = Run({"--ini", ini, "--choose", "other", "convert", v2, other});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // With "other" the file keeps its own version, so the output equals the input byte for byte,
    // the changed value included.
    EXPECT_EQ(kembrix::test::ReadBytes(other), kembrix::test::ReadBytes(v2));
}

TEST_F(Cli, convert_ofSomethingThatIsNoParameterFile_writesNothing)
{
    const QString out = config.Path("out.lpf");
    // The readable VF.INI stands in the place of the parameter file, so the failure comes from its
    // content.
    const CliRun r = Run({"--ini", ini, "convert", config.Path("VF.INI"), out});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(r.err.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(out));
}

// The simulator on the fixture's first version, reached through a link path it removes at
// its end.
struct CliAgainstSim : Cli {
    kembrix::test::SimulatorProcess sim;
    QString device;

    void SetUp() override
    {
        // This override replaces the base SetUp, so the check of the program's binary has to be
        // called explicitly.
        Cli::SetUp();
        ASSERT_TRUE(kembrix::test::IsBuilt(kembrix::test::SimulatorProcess::Binary()));
        // Start returns the error text, empty on success. The link lies in this test's own home
        // folder, so tests running side by side do not share a path.
        const QString error = sim.Start({"--ini", ini, "--link", home.filePath("tty")}, false);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        device = sim.Device();
    }
    // TearDown runs before the members are destroyed, so the simulator ends while the folder of
    // its link still exists.
    void TearDown() override { sim.Stop(); }
};

TEST_F(CliAgainstSim, receiveThenCompare_logAsTheReportWindowHoldsIt)
{
    const QString out = config.Path("got.lpf");
    CliRun r = Run({"--ini", ini, "--device", device, "receive", out});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Four parameters of installation type A1 with addresses: one dot each.
    EXPECT_EQ(r.out, "Empfangen......\nEmpfangen beendet\n");
    // Six records of 62 bytes, 372 in all: the header, entry 0 and the four parameters received.
    EXPECT_EQ(kembrix::test::ReadBytes(out).size(), 6 * 62);

    // The file comes from the same simulator that is still running, so no value can differ.
    r = Run({"--ini", ini, "--device", device, "compare", out});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_EQ(r.out, "Vergleichen......\nVergleich beendet\n");
}

TEST_F(CliAgainstSim, compareWithADifference_listsItAndExitsWithOne)
{
    kembrix::test::LoadedConfig engine;
    engine.Load(config);
    // Values are held without the decimal point: 455 is shown as 45.5 and 450 as 45.0.
    engine.g->Param[1].Wert = 455;  // VlSoll: the controller holds 450
    const QString changed = engine.SaveAs(config.Path("changed.lpf"));

    CliRun r = Run({"--ini", ini, "--device", device, "compare", changed});
    EXPECT_EQ(r.exitCode, 1);
    // The progress mark of that parameter extends the last line written, the "Regler" line.
    EXPECT_TRUE(r.out.contains("\u00c4nderung bei: Vorlauf Soll\n   PC    :     45.5  \n   Regler:     45.0  ."))
        << r.out.toStdString();

    // Without that parameter nothing differs.
    r = Run({"--ini", ini, "--device", device, "--uncheck", "VlSoll", "compare", changed});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
}

TEST_F(CliAgainstSim, noDeviceBehindThePort_failsWithThePortText)
{
    const QString out = config.Path("none.lpf");
    // The simulator is running, but this path in the home folder is not its link, so opening the
    // port fails before anything is received.
    const CliRun r = Run({"--ini", ini, "--device", home.filePath("fehlt"), "receive", out});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.startsWith("Empfangen..\nERROR: COM 1 nicht verf\u00fcgber")) << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith("Empfangen abgebrochen\n"));
    EXPECT_FALSE(QFileInfo::exists(out));
}

}  // namespace
