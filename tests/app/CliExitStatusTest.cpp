// kembrix-cli's exit status and its receive file against the simulator: 0 only when every
// checked parameter went through, and a receive never replaces a set by less than it read.

#include "CliProcess.h"
#include "core/Core.h"
#include "core/Globals.h"
#include "params/ParamFileCommands.h"
#include "support/LoadedConfig.h"
#include "support/RecordingFrontend.h"
#include "support/SmallConfig.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace kembrix::test {
namespace {

// What a receive leaves at OUT, which held OldSet before.
enum class Out { Replaced, Untouched, NotUsed };

const QByteArray OldSet = QByteArray("a set that must survive a failed receive");

struct ExitCase {
    const char* what;
    QStringList sim;      // options of the simulator
    QStringList options;  // of the CLI, before the command
    const char* command;  // receive OUT, send SET, compare SET
    int status;
    Out out;
    int outRecords;  // header included, when replaced
};

// On TST-001.0 / A1 the requests are: 1 version, 2 installation type, 3 VlSoll, 4 Steig, 5-6
// WwSoll (high and low word), 7-10 AnlName (four records); a record is tried three times.
const QStringList NothingChecked = {"--uncheck", "VlSoll", "--uncheck", "Steig", "--uncheck", "WwSoll",
                                    "--uncheck", "AnlName"};
const ExitCase Cases[] = {
    {"receive, all read", {}, {}, "receive", 0, Out::Replaced, 6},
    {"receive, one parameter silent", {"--silent-after", "3", "--silent-for", "3"}, {}, "receive", 1,
     Out::Replaced, 5},
    {"receive, installation type too big", {"--art", "7"}, {}, "receive", 1, Out::Untouched, 0},
    {"receive, nothing checked", {}, NothingChecked,
     "receive", 1, Out::Untouched, 0},
    {"receive, no controller answers", {"--ignore-first", "1000"}, {}, "receive", 1,
     Out::Untouched, 0},
    {"send, all written", {}, {}, "send", 0, Out::NotUsed, 0},
    {"send, one parameter silent", {"--silent-after", "2", "--silent-for", "3"}, {}, "send", 1, Out::NotUsed, 0},
    {"send, nothing checked", {}, NothingChecked, "send",
     1, Out::NotUsed, 0},
    {"compare, all equal", {}, {}, "compare", 0, Out::NotUsed, 0},
    {"compare, one parameter silent", {"--silent-after", "2", "--silent-for", "3"}, {}, "compare", 1,
     Out::NotUsed, 0},
    {"compare, installation type too big", {"--art", "7"}, {}, "compare", 1, Out::NotUsed, 0},
};

struct CliExit : ::testing::Test {
    SmallConfig config;
    QTemporaryDir home;
    QString ini = config.Path("VF.INI");

    void SetUp() override
    {
        ASSERT_TRUE(IsBuilt(CliBinary()));
        ASSERT_TRUE(IsBuilt(SimBinaryPath()));
    }
    CliRun Run(const QStringList& args) { return RunCliIn(home.path(), args); }

    // The defaults of TST-001.0, as the simulator holds them, saved by the engine.
    QString DefaultSet()
    {
        LoadedConfig engine;
        engine.Load(config);
        return engine.SaveAs(config.Path("defaults.lpf"));
    }
};

TEST_F(CliExit, everyFailureKind_exitsWithOne_onlyACompleteExchangeWithZero)
{
    const QString set = DefaultSet();
    int n = 0;
    for (const ExitCase& c : Cases) {
        SimRun sim;
        const QString link = home.filePath(QStringLiteral("tty%1").arg(++n));
        ASSERT_TRUE(sim.Start(QStringList{"--ini", ini} + c.sim, link).isEmpty()) << c.what;
        const QString out = config.Path(QStringLiteral("out%1.lpf").arg(n));
        WriteBytes(out, OldSet);
        const QString command = QString::fromLatin1(c.command);
        const QStringList args = QStringList{"--ini", ini, "--device", sim.Device()} + c.options
                                 + QStringList{command, command == "receive" ? out : set};

        const CliRun r = Run(args);

        EXPECT_EQ(r.exitCode, c.status) << c.what << "\n" << r.out.toStdString() << r.err.toStdString();
        const QByteArray after = ReadBytes(out);
        if (c.out == Out::Replaced)
            EXPECT_EQ(after.size(), c.outRecords * 62) << c.what;
        else
            EXPECT_EQ(after, OldSet) << c.what;
    }
    // The check before each receive leaves nothing behind.
    QStringList others = QDir(config.dir.path()).entryList(QDir::Files);
    others.removeIf([](const QString& name) { return name.endsWith(".lpf") || name.endsWith(".INI")
                                                     || name.endsWith(".DEF") || name.endsWith(".ADR"); });
    EXPECT_TRUE(others.isEmpty()) << others.join(' ').toStdString();
}

TEST_F(CliExit, receiveOfSomeParameters_savesWhatWasRead_andNoStandInForTheRest)
{
    SimRun sim;
    ASSERT_TRUE(sim.Start({"--ini", ini, "--silent-after", "3", "--silent-for", "3"}, home.filePath("tty")).isEmpty());
    const QString out = config.Path("part.lpf");

    const CliRun r = Run({"--ini", ini, "--device", sim.Device(), "receive", out});

    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.contains("Fehler bei: Steig")) << r.out.toStdString();
    const QByteArray file = ReadBytes(out);
    EXPECT_FALSE(file.contains("Steig"));
    for (const char* read : {"AnlNr", "VlSoll", "WwSoll", "AnlName"})
        EXPECT_TRUE(file.contains(read)) << read;
    EXPECT_EQ(file.left(4), QByteArray("\x04\x00\x00\x00", 4));  // the header counts the entries left
    // The file loads again as it is.
    const CliRun shown = Run({"--ini", ini, "show", out});
    EXPECT_EQ(shown.exitCode, 0) << shown.err.toStdString();
}

TEST_F(CliExit, receiveIntoAPlaceThatCannotTakeTheFile_isRefusedBeforeTheExchange)
{
    SimRun sim;
    ASSERT_TRUE(sim.Start({"--ini", ini}, home.filePath("tty")).isEmpty());
    QDir(config.dir.path()).mkdir("ordner");
    const QString readOnly = config.Path("schreibgeschuetzt.lpf");
    WriteBytes(readOnly, OldSet);
    QFile(readOnly).setPermissions(QFileDevice::ReadOwner);
    const bool canCheckReadOnly = !QFileInfo(readOnly).isWritable();  // not so for root

    struct Place {
        QString path;
        bool check;
    };
    const Place places[] = {
        {config.Path("fehlt/set.lpf"), true},
        {config.Path("ordner"), true},
        {readOnly, canCheckReadOnly},
    };
    for (const Place& place : places) {
        if (!place.check)
            continue;
        const CliRun r = Run({"--ini", ini, "--device", sim.Device(), "receive", place.path});
        EXPECT_EQ(r.exitCode, 1) << place.path.toStdString();
        EXPECT_TRUE(r.err.startsWith("Fehler beim schreiben von\n" + QFileInfo(place.path).absoluteFilePath() + "\n"))
            << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << "the exchange must not start: " << r.out.toStdString();
    }
    EXPECT_TRUE(QFileInfo(config.Path("ordner")).isDir());
    EXPECT_FALSE(QFileInfo::exists(config.Path("fehlt")));
    EXPECT_EQ(ReadBytes(readOnly), OldSet);
}

}  // namespace
}  // namespace kembrix::test
