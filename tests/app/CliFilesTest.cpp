// kembrix-cli on files that are not what they seem: devices and pipes instead of files, control
// characters in a set, names that are not UTF-8, a disk that is full, records that are dropped.
// Programs run with a time limit, so that a read that blocks fails the test instead of hanging it.
#ifndef _WIN32

#include "CliProcess.h"
#include "core/Core.h"
#include "core/Globals.h"
#include "params/ParamFileCommands.h"
#include "support/RecordingFrontend.h"
#include "support/SmallConfig.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <filesystem>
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

QByteArray Record(qint32 value, const QByteArray& text, const QByteArray& key, const QByteArray& type)
{
    char le[4];
    qToLittleEndian(value, le);
    return QByteArray(le, 4) + text.leftJustified(20, ' ') + key.leftJustified(30, ' ') + type.leftJustified(8, ' ');
}

QByteArray Header(const QByteArray& version)
{
    return QByteArray(4, '\0') + QByteArray(20, '\0') + version.leftJustified(30, ' ') + QByteArray(8, '\0');
}

struct CliFiles : ::testing::Test {
    SmallConfig config;
    QTemporaryDir home;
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
        auto g = std::make_unique<kembrix::Globals>();
        kembrix::test::RecordingFrontend person(*g);
        kembrix::Core core(*g, person);
        kembrix::ParamFileCommands files(core);
        config.Apply(*g);
        core.ReInit(5);
        core.SelectVersion(version);
        g->ParamFileName = config.Path(name);
        EXPECT_TRUE(files.SaveParamFile());
        return g->ParamFileName;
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

TEST_F(CliFiles, controlCharactersFromASet_reachTheTerminalEscaped)
{
    const QString evil = config.Path("evil.lpf");
    kembrix::test::WriteBytes(evil, Header("\x1b[2J\x1b]0;x\x07TST"));
    Outcome r = Cli({"--ini", ini, "show", evil});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.Err().contains("Unbekannte ReglerVersion: \\x1B[2J\\x1B]0;x\\x07TST")) << r.err.toStdString();

    const QString text = config.Path("text.lpf");
    kembrix::test::WriteBytes(text, Header("TST-001.0") + Record(0, "Ke\x1b[5ms\x7fl\tA", "AnlName", "string08"));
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
    EXPECT_TRUE(r.Err().contains("Fehler beim schreiben von\n" + small + "/voll.lpf\nNo space left on device\n"))
        << r.err.toStdString();
}

}  // namespace

#endif
