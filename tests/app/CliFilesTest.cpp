// kembrix-cli on files that are not what they seem: devices and pipes instead of files, control
// characters in a set, names that are not UTF-8, a disk that is full, records that are dropped.
// Programs run with a time limit, so that a read that blocks fails the test instead of hanging it.
#ifndef _WIN32

#include "CliProcess.h"
#include "core/Core.h"
#include "core/Globals.h"
#include "params/ParamFileCommands.h"
#include "support/QStringPrint.h"
#include "support/LoadedConfig.h"
#include "support/ParamFileImage.h"
#include "support/RecordingFrontend.h"
#include "support/SmallConfig.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>
#include <memory>
#include <sys/stat.h>

using kembrix::test::SmallConfig;

namespace {

struct Outcome {
    int exitCode = -1;
    bool finished = false;
    QByteArray out;
    QByteArray err;
    QString Err() const { return QString::fromUtf8(err); }
};

QString CliPath() { return QStringLiteral(KEMBRIX_BIN_DIR "/kembrix-cli" KEMBRIX_EXE_SUFFIX); }

// Runs a shell script with $0 = kembrix-cli and the arguments as $1...; the shell passes
// bytes that a QString cannot hold.
Outcome Shell(const QString& script, const QStringList& args, const QString& home)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("XDG_CONFIG_HOME", home + "/.config");
    p.setProcessEnvironment(env);
    p.start("/bin/sh", QStringList{"-c", script, CliPath()} + args);
    Outcome r;
    r.finished = p.waitForFinished(20000);
    if (!r.finished) {
        p.kill();
        p.waitForFinished();
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

struct CliFiles : ::testing::Test {
    SmallConfig config;
    kembrix::test::TempDirOfAnyNames home;  // holds names that are not UTF-8
    QString ini = config.Path("VF.INI");

    void SetUp() override
    {
        ASSERT_TRUE(kembrix::test::IsBuilt(CliPath()));
    }
    Outcome Cli(const QStringList& args) { return Shell("exec \"$0\" \"$@\"", args, home.path()); }
    QString Fifo(const char* name)
    {
        const QString path = home.filePath(name);
        EXPECT_EQ(mkfifo(path.toLocal8Bit().constData(), 0600), 0);
        return path;
    }
    // A parameter file of the first fixture version, made by the engine.
    QString SavedSet(const QString& name, int version)
    {
        kembrix::test::LoadedConfig engine;
        engine.Load(config);
        engine.core.SelectVersion(version);
        return engine.SaveAs(config.Path(name));
    }
};

// Each input replaced by a device that never ends and by a pipe nobody writes into.
TEST_F(CliFiles, deviceOrPipeAsInput_isAReadErrorAtOnce)
{
    const QString zeroDefs = config.Path("ZERO.DEF");
    ASSERT_TRUE(QFile::link("/dev/zero", zeroDefs));
    const QString pipeDefs = Fifo("PIPE.DEF");
    ASSERT_TRUE(QFile::link(pipeDefs, config.Path("PIPE.DEF")));
    kembrix::test::WriteTextFile(config.Path("DEVS.INI"),
                                 {"Kopf", "TST-007.0  -  ZERO.DEF  A  WR", "TST-008.0  -  PIPE.DEF  A  WR"});
    struct Case {
        const char* what;
        QStringList args;
        const char* heading;
        QString path;
    };
    const QString pipeSet = Fifo("set.lpf");
    const QString pipeIni = Fifo("pipe.ini");
    const Case cases[] = {
        {"show of a device", {"--ini", ini, "show", "/dev/zero"}, "Fehler beim lesen von", "/dev/zero"},
        {"show of a pipe", {"--ini", ini, "show", pipeSet}, "Fehler beim lesen von", pipeSet},
        {"a device as version table", {"--ini", "/dev/zero", "versions"}, "Fehler beim Lesen von", "/dev/zero"},
        {"a pipe as version table", {"--ini", pipeIni, "versions"}, "Fehler beim Lesen von", pipeIni},
        {"a device as definition file", {"--ini", config.Path("DEVS.INI"), "show"}, "Fehler beim Lesen von", zeroDefs},
        {"a pipe as definition file",
         {"--ini", config.Path("DEVS.INI"), "--version", "TST-008.0", "show"},
         "Fehler beim Lesen von",
         config.Path("PIPE.DEF")},
    };
    for (const Case& c : cases) {
        const Outcome r = Cli(c.args);
        ASSERT_TRUE(r.finished) << c.what << ": still reading";
        EXPECT_EQ(r.exitCode, 1) << c.what << ": " << r.err.toStdString();
        EXPECT_TRUE(r.Err().contains(QString(c.heading) + "\n" + c.path + "\n")) << c.what << ": " << r.err.toStdString();
    }
}

// import and check read every input as the other readers do: a device or a pipe is refused
// at once, a file larger than any the command can take is refused before it is read.
TEST_F(CliFiles, importAndCheck_ofADevicePipeOrHugeFile_areRefusedAtOnce)
{
    const QString pipe = Fifo("pipe");
    const QString hugeCsv = home.filePath("huge.csv");
    {
        QFile huge(hugeCsv);  // sparse: takes no room on the disk
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.resize(20 * 1024 * 1024));
    }
    kembrix::test::WriteTextFile(config.Path("PIPES.INI"),
                                 {"Kopf", "TST-001.0  TST1.ADR  PIPE.DEF  A  WR", "TST-002.0  PIPE.ADR  TST2.DEF  B  SL"});
    ASSERT_TRUE(QFile::link(pipe, config.Path("PIPE.DEF")));
    ASSERT_TRUE(QFile::link(pipe, config.Path("PIPE.ADR")));
    const QString notAFile = "Das ist keine gewöhnliche Datei (Ordner, Gerät oder Pipe).";
    const QString out = home.filePath("x.lpf");
    struct Case {
        const char* what;
        QStringList args;
        QString said;  // on standard output or standard error
    };
    const Case cases[] = {
        {"import of a device", {"--ini", ini, "import", "/dev/zero", out}, "/dev/zero: " + notAFile},
        {"import of a pipe", {"--ini", ini, "import", pipe, out}, pipe + ": " + notAFile},
        {"import of a file larger than any set", {"--ini", ini, "import", hugeCsv, out}, hugeCsv + ": Die Datei ist größer als"},
        {"check of a device as table", {"--ini", "/dev/zero", "check"}, "/dev/zero:1: kann nicht geöffnet werden: " + notAFile},
        {"check of a pipe as table", {"--ini", pipe, "check"}, pipe + ":1: kann nicht geöffnet werden: " + notAFile},
        {"check of a pipe as definition file", {"--ini", config.Path("PIPES.INI"), "check"},
         config.Path("PIPES.INI") + ":2: Definitionsdatei " + config.Path("PIPE.DEF") + " kann nicht geöffnet werden: " + notAFile},
        {"check of a pipe as address map", {"--ini", config.Path("PIPES.INI"), "check"},
         config.Path("PIPES.INI") + ":3: Adressdatei " + config.Path("PIPE.ADR") + " kann nicht geöffnet werden: " + notAFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome r = Cli(c.args);
        ASSERT_TRUE(r.finished) << "still reading";
        EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
        EXPECT_TRUE(QString::fromUtf8(r.out + r.err).contains(c.said)) << (r.out + r.err).toStdString();
        EXPECT_FALSE(QFileInfo::exists(out));
    }
}

TEST_F(CliFiles, controlCharactersFromASet_reachTheTerminalEscaped)
{
    const QString evil = config.Path("evil.lpf");
    kembrix::test::WriteBytes(evil, kembrix::test::LpfHeader("\x1b[2J\x1b]0;x\x07TST"));
    Outcome r = Cli({"--ini", ini, "show", evil});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.Err().contains("Unbekannte ReglerVersion: \\x1B[2J\\x1B]0;x\\x07TST")) << r.err.toStdString();

    const QString text = config.Path("text.lpf");
    kembrix::test::WriteBytes(text, kembrix::test::LpfHeader("TST-001.0") + kembrix::test::LpfRecord(0, "Ke\x1b[5ms\x7fl\tA", "AnlName", "string08"));
    r = Cli({"--ini", ini, "show", text});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Ke\\x1B[5ms\\x7Fl\tA")) << r.out.toStdString();

    for (const QByteArray& output : {r.out, r.err}) {
        for (const char c : output)
            EXPECT_FALSE((static_cast<unsigned char>(c) < 32 && c != '\n' && c != '\t') || c == '\x7f')
                << "raw control character " << int(c);
    }
}

TEST_F(CliFiles, convertThatDropsRecords_namesThemInOneWarningLine)
{
    const QString v2 = SavedSet("v2.lpf", 1);  // TST-002.0: ZuSoll and Stufe, unknown to TST-001.0
    const QString out = config.Path("v1.lpf");
    const Outcome r = Cli({"--ini", ini, "--choose", "pc", "convert", v2, out});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList warnings = r.Err().split('\n').filter("Warnung:");
    ASSERT_EQ(warnings.size(), 1) << r.err.toStdString();
    EXPECT_TRUE(warnings[0].contains("2 Datensätze")) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].contains("\"ZuSoll\", \"Stufe\"")) << warnings[0].toStdString();
    EXPECT_TRUE(r.out.isEmpty());
}

TEST_F(CliFiles, fileNameThatIsNotUtf8_isWrittenAndReadUnderItsOwnBytes)
{
    const QString set = SavedSet("set.lpf", 0);
    // printf turns \344 into the single byte E4, a Latin-1 "ä".
    Outcome r = Shell("exec \"$0\" --ini \"$1\" convert \"$2\" \"$3/$(printf 's\\344tze.lpf')\"",
                  {ini, set, home.path()}, home.path());
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    QList<QByteArray> names;
    for (const auto& entry : std::filesystem::directory_iterator(home.path().toStdString()))
        names << QByteArray::fromStdString(entry.path().filename().string());
    EXPECT_TRUE(names.contains("s\xe4tze.lpf")) << QByteArray(names.join(' ')).toStdString();
    EXPECT_EQ(kembrix::test::ReadBytes(set).size(),
              static_cast<qsizetype>(std::filesystem::file_size(home.path().toStdString() + "/s\xe4tze.lpf")));

    r = Shell("exec \"$0\" --ini \"$1\" show \"$2/$(printf 's\\344tze.lpf')\"", {ini, home.path()}, home.path());
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    r = Shell("exec \"$0\" --ini \"$1\" print \"$2/$(printf 's\\344tze.lpf')\" --pdf \"$2/$(printf 's\\344tze.pdf')\"",
              {ini, home.path()}, home.path());
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_GT(std::filesystem::file_size(home.path().toStdString() + "/s\xe4tze.pdf"), 0u);
    // A message names the file with the byte shown, not replaced.
    r = Shell("exec \"$0\" --ini \"$1\" show \"$2/$(printf 'fehlt\\344.lpf')\"", {ini, home.path()}, home.path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.Err().contains("/fehlt\\xE4.lpf\n")) << r.err.toStdString();
}

// A disk that is full: a private file system of one page, mounted in a mount namespace of the
// program's own (so no root rights are needed and nothing stays mounted).
TEST_F(CliFiles, saveOntoAFullDisk_saysSoWithTheSystemsWords)
{
    const QString small = home.filePath("klein");
    QDir().mkpath(small);
    const Outcome probe = Shell("exec unshare -Urm sh -c 'mount -t tmpfs -o size=4k tmpfs \"$0\"' \"$1\"", {small},
                            home.path());
    if (probe.exitCode != 0)
        GTEST_SKIP() << "no private mount namespace here: " << probe.err.toStdString();

    // The demo's set is about 9 kB, twice what the disk holds: the first write is cut short.
    const QString demo = QStringLiteral(KEMBRIX_EXAMPLES "/demo");
    const Outcome r = Shell("exec unshare -Urm sh -c 'mount -t tmpfs -o size=4k tmpfs \"$1\" && exec \"$0\" --ini \"$2\" "
                            "convert \"$3\" \"$1/voll.lpf\"' \"$0\" \"$1\" \"$2\" \"$3\"",
                            {small, demo + "/VF.INI", demo + "/HZR-Anlage-A2.lpf"}, home.path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.Err().contains("Fehler beim schreiben von\n" + small + "/voll.lpf\nKein freier Speicherplatz auf dem Gerät vorhanden\n"))
        << r.err.toStdString();
}

// A name given relative to the current folder keeps its bytes too: it is read, written and
// named in messages under exactly them.
TEST_F(CliFiles, relativeNameThatIsNotUtf8_isReadAndWrittenUnderItsOwnBytes)
{
    const QString set = SavedSet("set.lpf", 0);
    ASSERT_TRUE(QDir(home.path()).mkpath("nu"));
    // In home: "nu/café.lpf" with é as the single Latin-1 byte E9, and so on.
    const QString inHome = "cd \"$1\" && exec \"$0\" --ini \"$2\" ";
    struct Step {
        const char* what;
        QString script;
        const char* written;  // the file it makes, empty when none
    };
    const Step steps[] = {
        {"convert", "convert \"$3\" \"nu/$(printf 'caf\\351').lpf\"", "nu/caf\xe9.lpf"},
        {"show", "show \"nu/$(printf 'caf\\351').lpf\"", ""},
        {"export", "export \"nu/$(printf 'caf\\351').lpf\" --csv \"$(printf 'M\\374ller').csv\"", "M\xfcller.csv"},
        {"import", "import \"$(printf 'M\\374ller').csv\" \"$(printf 'M\\374ller').lpf\"", "M\xfcller.lpf"},
        {"print", "print \"$(printf 'M\\374ller').lpf\" --pdf \"nu/$(printf 'caf\\351').pdf\"", "nu/caf\xe9.pdf"},
        {"diff", "diff \"nu/$(printf 'caf\\351').lpf\" \"$(printf 'M\\374ller').lpf\"", ""},
        {"receive", "--device \"$4\" receive \"Anlage_$(printf 'M\\374ller').lpf\"", "Anlage_M\xfcller.lpf"},
    };
    kembrix::test::SimRun sim;
    ASSERT_EQ(sim.Start({"--ini", ini}, home.filePath("tty")), QString());
    const std::string base = home.path().toStdString() + "/";
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const Outcome r = Shell(inHome + step.script, {home.path(), ini, set, sim.Device()}, home.path());
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        if (*step.written) {
            std::error_code missing;
            EXPECT_GT(std::filesystem::file_size(base + step.written, missing), 0u) << missing.message();
        }
    }
    std::error_code missing;
    EXPECT_EQ(kembrix::test::ReadBytes(set).size(),
              static_cast<qsizetype>(std::filesystem::file_size(base + "nu/caf\xe9.lpf", missing)));

    // Nothing was written under a name with U+FFFD in its place.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path().toStdString()))
        EXPECT_EQ(entry.path().string().find("\xef\xbf\xbd"), std::string::npos) << entry.path().string();
    // A message names the file by its absolute path, with the byte shown.
    const Outcome r = Shell(inHome + "show \"nu/$(printf 'fehlt\\351').lpf\"", {home.path(), ini}, home.path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.Err().contains("\n" + home.path() + "/nu/fehlt\\xE9.lpf\n")) << r.err.toStdString();
}

// A disk that is full, for every command that writes a file: each says why with the system's
// words, and what stood under the name before is there byte for byte, with nothing beside it.
// The disk is a private file system of 64 KB in a mount namespace of the program's own (no root
// rights needed, nothing stays mounted), filled up to the last page or to the last but one
// (then the first write goes through and a later one is refused).
TEST_F(CliFiles, everyWriteOntoAFullDisk_failsWithTheReason_andKeepsTheOldFile)
{
    const QString disk = home.filePath("voll");
    QDir().mkpath(disk);
    const Outcome probe = Shell("exec unshare -Urm sh -c 'mount -t tmpfs -o size=64k tmpfs \"$0\"' \"$1\"", {disk},
                                home.path());
    if (probe.exitCode != 0)
        GTEST_SKIP() << "no private mount namespace here: " << probe.err.toStdString();

    const QString demoIni = QStringLiteral(KEMBRIX_EXAMPLES "/demo/VF.INI");
    const QString demoSet = QStringLiteral(KEMBRIX_EXAMPLES "/demo/HZR-Anlage-A2.lpf");
    const QString csv = home.filePath("set.csv");
    ASSERT_EQ(Cli({"--ini", demoIni, "export", demoSet, "--csv", csv}).exitCode, 0);
    kembrix::test::SimRun sim;
    ASSERT_EQ(sim.Start({"--ini", demoIni, "--version", "KMR-003.0"}, home.filePath("tty")), QString());

    // The old service log ends 6 bytes before a page boundary, so the new line needs a page.
    const QByteArray entry = R"({"command":"diff","result":"Keine Unterschiede","time":"2026-12-18T19:44:34Z"})";
    QByteArray oldLog;
    while (oldLog.size() + entry.size() + 1 <= 4090 - 2)
        oldLog += entry + '\n';
    oldLog += QByteArray(4090 - oldLog.size() - 1, ' ') + '\n';  // a blank line holds no entry
    struct Case {
        const char* what;
        QStringList args;
        const char* target;  // in the disk
        int freePages;
        int exitCode;
    };
    const Case cases[] = {
        {"convert", {"--ini", demoIni, "convert", demoSet, "T"}, "T", 1, 1},
        {"import", {"--ini", demoIni, "import", csv, "T"}, "T", 1, 1},
        {"export --csv", {"--ini", demoIni, "export", demoSet, "--csv", "T"}, "T", 1, 1},
        {"export --json", {"--ini", demoIni, "export", demoSet, "--json", "T"}, "T", 0, 1},
        {"print --pdf", {"--ini", demoIni, "print", demoSet, "--pdf", "T"}, "T", 1, 1},
        {"receive", {"--ini", demoIni, "--device", sim.Device(), "--no-log", "receive", "T"}, "T", 0, 1},
        // The comparison itself succeeds; only its service-log line cannot be written.
        {"the service log", {"--ini", demoIni, "diff", demoSet, demoSet}, "data/KEMBRIX/KEMBRIX/service-log.jsonl", 0, 0},
    };
    const QByteArray oldFile = "the file that was there\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString target = disk + "/" + c.target;
        const QByteArray old = QByteArray(c.target) == "T" ? oldFile : oldLog;
        const QString copy = home.filePath("old");
        kembrix::test::WriteBytes(copy, old);
        QStringList args = c.args;
        args.replaceInStrings(QRegularExpression("^T$"), target);
        // $1 the disk, $2 the target, $3 the old file's copy, $4 the free pages; the program's
        // output goes to files beside the disk, the script's own is what the disk holds after.
        const QString script =
            "exec unshare -Urm sh -c '"
            "d=\"$1\"; t=\"$2\"; old=\"$3\"; free=\"$4\"; shift 4; "
            "mount -t tmpfs -o size=64k tmpfs \"$d\" || exit 90; "
            "mkdir -p \"$(dirname \"$t\")\" && cp \"$old\" \"$t\" || exit 91; "
            "dd if=/dev/zero of=\"$d/fill\" bs=4096 2>/dev/null; "
            "truncate -s -$((4096 * free)) \"$d/fill\" || exit 92; "
            "XDG_DATA_HOME=\"$d/data\" \"$0\" \"$@\" >\"$old.out\" 2>\"$old.err\"; "
            "echo \"status $?\"; cmp -s \"$old\" \"$t\" && echo same; "
            "find \"$d\" -type f | sort' "
            "\"$0\" \"$@\"";
        const Outcome r = Shell(script, QStringList{disk, target, copy, QString::number(c.freePages)} + args, home.path());
        ASSERT_TRUE(r.finished);
        const QString err = QString::fromUtf8(kembrix::test::ReadBytes(copy + ".err"));
        const QStringList after = QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
        EXPECT_EQ(after.value(0), "status " + QString::number(c.exitCode)) << r.err.toStdString() << err.toStdString();
        EXPECT_EQ(after.value(1), "same") << "the old file was changed";
        // No new file was left beside the target.
        QStringList files{disk + "/fill", target};
        files.sort();
        EXPECT_EQ(after.mid(2), files);
        // The system's reason in Qt's German words, as the rest of the program speaks.
        EXPECT_TRUE(err.contains("Kein freier Speicherplatz auf dem Gerät vorhanden")) << err.toStdString();
    }
}

// The simulator writes its --dump through the same routine: on a full disk the dump of an
// earlier run stays as it was, and standard error says why.
TEST_F(CliFiles, simulatorDumpOntoAFullDisk_keepsTheOldDump)
{
    const QString disk = home.filePath("voll");
    QDir().mkpath(disk);
    const Outcome probe = Shell("exec unshare -Urm sh -c 'mount -t tmpfs -o size=64k tmpfs \"$0\"' \"$1\"", {disk},
                                home.path());
    if (probe.exitCode != 0)
        GTEST_SKIP() << "no private mount namespace here: " << probe.err.toStdString();
    const QString old = home.filePath("old");
    kembrix::test::WriteBytes(old, "0000 1234\n");
    // The simulator serves until SIGTERM, which it gets once it has named its device.
    const QString script =
        "exec unshare -Urm sh -c '"
        "d=\"$1\"; old=\"$2\"; ini=\"$3\"; "
        "mount -t tmpfs -o size=64k tmpfs \"$d\" || exit 90; cp \"$old\" \"$d/dump\" || exit 91; "
        "dd if=/dev/zero of=\"$d/fill\" bs=4096 2>/dev/null; "
        "\"$0\" --ini \"$ini\" --dump \"$d/dump\" >\"$old.out\" 2>\"$old.err\" & pid=$!; "
        "i=0; while [ ! -s \"$old.out\" ] && [ $i -lt 300 ]; do sleep 0.05; i=$((i + 1)); done; "
        "kill -TERM $pid; wait $pid; echo \"status $?\"; cmp -s \"$old\" \"$d/dump\" && echo same; "
        "find \"$d\" -type f | sort' "
        "\"$0\" \"$@\"";
    QProcess p;
    p.start("/bin/sh", {"-c", script, kembrix::test::SimBinaryPath(), disk, old,
                        QStringLiteral(KEMBRIX_EXAMPLES "/demo/VF.INI")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QStringList after = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    const QString err = QString::fromUtf8(kembrix::test::ReadBytes(old + ".err"));
    EXPECT_EQ(after, (QStringList{"status 0", "same", disk + "/dump", disk + "/fill"})) << err.toStdString();
    EXPECT_TRUE(err.contains(disk + "/dump: No space left on device")) << err.toStdString();
}

}  // namespace

#endif
