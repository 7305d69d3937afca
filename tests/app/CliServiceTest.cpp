// The service commands of kembrix-cli as a technician runs them: the built binary on small
// fixtures and on the demo, against the simulator where the controller matters.

#include "CliProcess.h"
#include "core/Core.h"
#include "core/Globals.h"
#include "params/ParamFileCommands.h"
#include "support/QStringPrint.h"
#include "support/LoadedConfig.h"
#include "support/RecordingFrontend.h"
#include "support/SimulatorProcess.h"
#include "support/SmallConfig.h"
#include "support/TempDir.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using kembrix::test::ReadBytes;

namespace {

using kembrix::test::CliRun;

// QStringLiteral joins its argument with the path at compile time, so KEMBRIX_EXAMPLES has to be
// defined as a string literal, not as a bare path.
const QString DemoIni = QStringLiteral(KEMBRIX_EXAMPLES "/demo/VF.INI");

// GoogleTest builds this fixture anew for each test, so every test has its own tables and its own
// home folder, and its service log starts out empty. Within one test the log grows from run to
// run.
struct Service : ::testing::Test {
    kembrix::test::SmallConfig config;
    QTemporaryDir home;
    // Initialised from config, which therefore has to be declared above it: members are built in
    // the order of their declaration.
    QString ini = config.Path("VF.INI");

    // A failed ASSERT in SetUp keeps the test body from running, so a program that was not built
    // gives one clear failure instead of many odd ones.
    void SetUp() override
    {
        ASSERT_TRUE(kembrix::test::IsBuilt(kembrix::test::CliBinary()));
    }
    CliRun Run(const QStringList& args) { return kembrix::test::RunCliIn(home.path(), args); }
    QString LogPath() const { return kembrix::test::ServiceLogIn(home.path()); }
    // Reads the file afresh on each call, so the result is the log as it stands at that moment. No
    // file gives an empty list. A line that is no JSON becomes an empty object and still counts,
    // so a test on the size notices it.
    QList<QJsonObject> LogLines() const
    {
        QList<QJsonObject> lines;
        QFile f(LogPath());
        if (f.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : f.readAll().split('\n')) {
                // The newline that ends the last entry leaves an empty piece after the split,
                // which is no entry.
                if (!line.isEmpty())
                    lines << QJsonDocument::fromJson(line).object();
            }
        }
        return lines;
    }
    // A parameter file of the table after edit, saved by the engine itself.
    static QString MakeSet(const QString& iniPath, const QString& out, const std::function<void(kembrix::Globals&)>& edit)
    {
        // The edit works on the engine's table in memory, between loading and saving; an edit that
        // does nothing gives a set of the values the table holds once it is loaded.
        kembrix::test::LoadedConfig engine;
        engine.LoadIni(iniPath);
        edit(*engine.g);
        return engine.SaveAs(out);
    }
    static int Index(const kembrix::Globals& g, const QString& ident)
    {
        for (int i = 0; i < g.ParamCount; ++i) {
            if (g.Param[i].Ident == ident)
                return i;
        }
        // ADD_FAILURE, since the ASSERT macros cannot be used in a function that returns a value.
        // The test has failed by then; the 0 only gives the caller an index to go on with.
        ADD_FAILURE() << "no " << ident.toStdString();
        return 0;
    }
};

// Drops the record of one identifier from a parameter file (62-byte records, key at 24).
void DropRecord(const QString& path, const QByteArray& key)
{
    // Walks the file in steps of one record and copies each whose key differs. The key field is 30
    // bytes wide, padded, hence the trim before an exact comparison. A key that is not there
    // leaves the bytes as they were.
    const QByteArray bytes = ReadBytes(path);
    QByteArray kept;
    for (int at = 0; at < bytes.size(); at += 62) {
        if (bytes.mid(at + 24, 30).trimmed() != key)
            kept += bytes.mid(at, 62);
    }
    kembrix::test::WriteBytes(path, kept);
}

// Both files come from the same table, so only the two edited values and the dropped record can
// differ. The three formats are then held against the same three findings.
TEST_F(Service, diff_listsChangedMissingAndOutOfRange_inEachFormat)
{
    const QString a = MakeSet(ini, config.Path("a.lpf"), [](kembrix::Globals&) {});
    const QString b = MakeSet(ini, config.Path("b.lpf"), [](kembrix::Globals& g) {
        g.Param[1].Wert = 455;  // VlSoll 45.0 -> 45.5
        g.Param[3].Wert = 700;  // WwSoll above its 65.0
    });
    // Cut out of the saved file, so that B lacks the record altogether while A still holds its
    // 1.2.
    DropRecord(b, "Steig");

    CliRun r = Run({"--ini", ini, "diff", a, b});
    // The exit code carries the answer: 1 where the files differ, 0 where they are equal, as the
    // last comparison below shows.
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    const QStringList text = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(text.size(), 4) << r.out.toStdString();
    // The heading is filled up with dots to 50 characters. It is decoded from UTF-8 first, so that
    // the width counts characters and not bytes.
    auto dotted = [](const char* what) { return QString::fromUtf8(what).leftJustified(50, '.'); };
    EXPECT_EQ(text[0], dotted("Heizkreis / Vorlauf Soll") + "         45.0 |         45.5 °C    geändert");
    EXPECT_EQ(text[1], dotted("Warmwasser / WW Soll") + "         50.0 |         70.0 °C    geändert, B außerhalb 30.0..65.0");
    EXPECT_EQ(text[2], dotted("Heizkreis / Steigung") + "          1.2 |            -       nur in A");
    EXPECT_EQ(text[3], "3 Unterschiede");

    // As export writes a CSV: byte-order mark and CR LF (the test reads Windows' as LF).
    r = Run({"--ini", ini, "--format", "csv", "diff", a, b});
    EXPECT_EQ(r.exitCode, 1);
#if defined(Q_OS_WIN)
    const QString crlf = "\n";
#else
    const QString crlf = "\r\n";
#endif
    // The last row has three semicolons after 1.2: the value of B is empty as the record is
    // missing there, and Steig has no unit either.
    EXPECT_EQ(r.out, "\xEF\xBB\xBF" "Rubrik;Name;Ident;A;B;Einheit;Befund" + crlf
                     + "Heizkreis;Vorlauf Soll;VlSoll;45.0;45.5;°C;geändert" + crlf
                     + "Warmwasser;WW Soll;WwSoll;50.0;70.0;°C;geändert, B außerhalb 30.0..65.0" + crlf
                     + "Heizkreis;Steigung;Steig;1.2;;;nur in A" + crlf);

    // Here the format option stands behind the command and its files, in the CSV run before them:
    // both places have to work.
    r = Run({"--ini", ini, "diff", a, b, "--format", "json"});
    EXPECT_EQ(r.exitCode, 1);
    const QJsonObject json = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(json["version"].toString(), "TST-001.0");
    const QJsonArray rows = json["differences"].toArray();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].toObject()["b"].toString(), "45.5");
    // Only B is named: its 70.0 lies above the maximum of 65.0, while the 50.0 of A is within the
    // range.
    EXPECT_EQ(rows[1].toObject()["outOfRange"].toArray(), QJsonArray{"B"});
    EXPECT_TRUE(rows[2].toObject()["b"].isNull());
    EXPECT_EQ(rows[2].toObject()["ident"].toString(), "Steig");

    r = Run({"--ini", ini, "diff", a, a});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "Keine Unterschiede\n");
    // Each comparison left its line in the service log.
    ASSERT_EQ(LogLines().size(), 4);
    EXPECT_EQ(LogLines()[0]["command"].toString(), "diff");
    // The record missing from B counts as a difference too: two changed values and one missing
    // give 3.
    EXPECT_EQ(LogLines()[0]["different"].toInt(), 3);
}

// Each value set here is one that a careless round trip would spoil. The import gets only the CSV,
// not the original, so equal bytes show that the table carries all that the parameter file holds.
TEST_F(Service, exportThenImport_givesTheSameFileByteForByte)
{
    // Digits cut off by Skala, a negative long, a text with umlauts and the CSV separator.
    const QString original = MakeSet(DemoIni, config.Path("demo.lpf"), [](kembrix::Globals& g) {
        g.Param[Index(g, "HK1_Steigung")].Wert = 145;
        g.Param[Index(g, "S_WaermemengeKorrektur")].Wert = -99995;
        g.Param[Index(g, "Anlagenname")].WertStr = QString::fromUtf8("Müller; \"Süd\"");
        // Param[0] holds the installation type, counted from 0: the 2 comes out as A3 in the CSV's
        // first line and in the JSON.
        g.Param[0].Wert = 2;
    });
    const QString csv = config.Path("demo.csv");
    CliRun r = Run({"--ini", DemoIni, "export", original, "--csv", csv});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QByteArray table = ReadBytes(csv);
    // The first line carries the version and the installation type, neither of which the import
    // below is given on its command line.
    EXPECT_TRUE(table.startsWith("\xEF\xBB\xBF# Version: HZR-012.3  Anlageart: A3\r\n"));
    // Wert 145 is expected as 1.4: the last digit is cut off, not rounded up to 1.5.
    EXPECT_TRUE(table.contains(";HK1_Steigung;1.4;;0.2;4.0;1.4;ja;"));
    // The semicolon in the text forces quotes around the whole field, and each quote inside it is
    // doubled, so that the separator is not taken for the end of the column.
    EXPECT_TRUE(table.contains(QString::fromUtf8(";Anlagenname;\"Müller; \"\"Süd\"\"\";").toUtf8()));

    const QString back = config.Path("back.lpf");
    r = Run({"--ini", DemoIni, "import", csv, back});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(ReadBytes(back), ReadBytes(original));

    const QString json = config.Path("demo.json");
    r = Run({"--ini", DemoIni, "export", original, "--json", json});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject doc = QJsonDocument::fromJson(ReadBytes(json)).object();
    EXPECT_EQ(doc["version"].toString(), "HZR-012.3");
    EXPECT_EQ(doc["art"].toString(), "A3");
    EXPECT_EQ(doc["parameters"].toArray().size(), 145);  // 144 parameters and the installation type
}

TEST_F(Service, importWithAnInvalidRow_namesItsLine_andWritesNothing)
{
    const QString csv = config.Path("in.csv");
    kembrix::test::WriteBytes(csv, "# Version: TST-001.0  Anlageart: A1\r\n"
                                   "Ident;Wert\r\n"
                                   "VlSoll;50.0\r\n"
                                   "Gibts;1\r\n"
                                   "Steig;abc\r\n");
    const QString out = config.Path("out.lpf");
    const CliRun r = Run({"--ini", ini, "import", csv, out});
    EXPECT_EQ(r.exitCode, 1);
    // Both faults have to come out of one run, in the order of the lines: the import does not stop
    // at the first.
    EXPECT_TRUE(r.err.contains(csv + ":4: unbekannter Ident \"Gibts\"\n" + csv + ":5: \"abc\" ist keine Zahl\n"))
        << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out));
}

TEST_F(Service, check_passesTheDemo_andListsAFaultAsFileLineMessage)
{
    CliRun r = Run({"--ini", DemoIni, "check"});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_EQ(r.out, "");

    // A table of the one version whose definitions hold one fault.
    kembrix::test::WriteTextFile(ini, {"Version  AdrDatei  ParamDatei  Anlagearten  Kennung", "TST-002.0  -  TST2.DEF  B  SL"});
    // Replaces the fixture's own VF.INI, so that the check sees this one version and no other
    // definitions.
    kembrix::test::WriteTextFile(config.Path("TST2.DEF"), {
        "Rubrik  Name  Min  Max  Std  Einheit  NachKomma  Skala  Typ  Adr  Ident  Anlagen  Hilfe",
        "Lueftung  Zuluft Soll  300  100  200  °C  1  0  int  0200  ZuSoll  B  -",
    });
    r = Run({"--ini", ini, "check"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QDir::toNativeSeparators(config.Path("TST2.DEF")) + ":2: Min 300 größer als Max 100\n");
}

// Two transfers run and one is kept out of the log, so a single line shows both that a receive is
// logged and that --no-log holds.
TEST_F(Service, receive_leavesOneServiceLogLine_andLogListsIt)
{
    kembrix::test::SimulatorProcess sim;
    // Start gives back an error text; the empty string means that the simulator is up.
    ASSERT_EQ(sim.Start({"--ini", ini, "--link", home.filePath("tty")}, false), QString());
    const QString device = sim.Device();
    const QString out = config.Path("got.lpf");
    CliRun r = Run({"--ini", ini, "--device", device, "receive", out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The same command but for --no-log. It has to succeed as well, or the single line below would
    // prove nothing about the option.
    r = Run({"--ini", ini, "--device", device, "--no-log", "receive", out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    sim.Stop();

    const QList<QJsonObject> lines = LogLines();
    ASSERT_EQ(lines.size(), 1);
    const QJsonObject& e = lines[0];
    EXPECT_EQ(e["command"].toString(), "receive");
    EXPECT_EQ(e["device"].toString(), "COM1 (" + device + ")");
    EXPECT_EQ(e["address"].toInt(), 1);
    EXPECT_EQ(e["version"].toString(), "TST-001.0");
    EXPECT_EQ(e["art"].toString(), "A1");
    EXPECT_EQ(e["exchanged"].toInt(), 4);
    EXPECT_EQ(e["failed"].toInt(), 0);
    EXPECT_EQ(e["result"].toString(), "Empfangen beendet");
    EXPECT_EQ(e["file"].toString(), QFileInfo(out).absoluteFilePath());
    const QString time = e["time"].toString();
    // The time has to carry its zone, as Z or as an offset like +01:00; without one the entry
    // would mean another moment on a machine in another zone.
    EXPECT_TRUE(time.endsWith('Z') || time.contains(QRegularExpression("[+-]\\d\\d:\\d\\d$"))) << time.toStdString();
    // Two minutes either way leave room for a slow machine and still catch an offset that is wrong
    // by an hour.
    EXPECT_LE(qAbs(QDateTime::fromString(time, Qt::ISODate).secsTo(QDateTime::currentDateTime())), 120);

    // The log command gets no --ini: it needs only the log in the home folder, not the tables.
    r = Run({"log"});
    EXPECT_EQ(r.exitCode, 0);
    const QStringList table = r.out.split('\n', Qt::SkipEmptyParts);
    // The heading and the one entry. In that row 4/0/0 gives the counts, the four exchanged
    // parameters first.
    ASSERT_EQ(table.size(), 2) << r.out.toStdString();
    EXPECT_TRUE(table[1].contains("receive") && table[1].contains("4/0/0") && table[1].endsWith(out));
    r = Run({"log", "--since", QDateTime::currentDateTime().addDays(1).toString(Qt::ISODate)});
    EXPECT_EQ(r.out.split('\n', Qt::SkipEmptyParts).size(), 1);  // the heading only
    // A word that is no date is a usage error with exit code 2, not a filter that matches nothing.
    EXPECT_EQ(Run({"log", "--since", "gestern"}).exitCode, 2);
}

TEST_F(Service, log_namesADamagedLine_andListsTheEntriesAroundIt)
{
    const QByteArray entry = R"({"command":"diff","result":"Keine Unterschiede","time":"2026-12-18T19:44:34Z"})";
    // No command has run in this test yet, so the folder of the log has to be made before the file
    // can be written.
    QDir().mkpath(QFileInfo(LogPath()).absolutePath());
    // Line 2 was cut off by a crash while it was written.
    kembrix::test::WriteBytes(LogPath(), entry + "\n" + entry.left(30) + "\n" + entry + "\n");
    const CliRun r = Run({"log"});
    // A damaged line is worth a warning on standard error but does not make the command fail; the
    // entries before and after it are still listed.
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.count("Keine Unterschiede"), 2) << r.out.toStdString();
    EXPECT_EQ(r.err, "Warnung: " + LogPath() + ":2: beschädigte Zeile, kein Eintrag\n");
}

// The simulator drops the write to one record but takes the others, so the reading back has to
// find that parameter and no second one. HK1_RaumSollNacht is changed too, as the proof that a
// write which arrives is not reported.
TEST_F(Service, sendVerify_listsExactlyTheParameterWhoseWriteWasIgnored)
{
    kembrix::test::SimulatorProcess sim;
    // HK1_RaumSollTag lives in record 0162 of the demo's address map.
    ASSERT_EQ(sim.Start({"--ini", DemoIni, "--ignore-writes", "0162", "--link", home.filePath("tty")}, false), QString());
    const QString device = sim.Device();
    const QString set = MakeSet(DemoIni, config.Path("send.lpf"), [](kembrix::Globals& g) {
        g.Param[Index(g, "HK1_RaumSollTag")].Wert = 225;
        g.Param[Index(g, "HK1_RaumSollNacht")].Wert = 160;
    });

    CliRun r = Run({"--ini", DemoIni, "--device", device, "send", "--verify", set});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    const QStringList checks = r.out.split('\n').filter("Prüfung:");
    ASSERT_EQ(checks.size(), 1) << r.out.toStdString();
    EXPECT_TRUE(checks[0].startsWith("Prüfung: Raumsollwert Tag HK1 gesendet 22.5, gelesen 21.0")) << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith("Prüfung beendet\n"));

    // The same simulator goes on, its record still at 21.0. Taken out with --uncheck, the
    // parameter is neither sent nor checked, so the deviation is no longer reported.
    r = Run({"--ini", DemoIni, "--device", device, "--uncheck", "HK1_RaumSollTag", "send", "--verify", set});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains("Prüfung:"));
    sim.Stop();

    const QList<QJsonObject> lines = LogLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0]["command"].toString(), "send --verify");
    EXPECT_EQ(lines[0]["different"].toInt(), 1);
    // All 144 parameters count as exchanged, the ignored one too: the lost write shows only in the
    // count of those that differ.
    EXPECT_EQ(lines[0]["exchanged"].toInt(), 144);
    EXPECT_EQ(lines[1]["different"].toInt(), 0);
}

// A send that a check stops writes nothing, even where the person took the controller's values
// and they were read in its place: its line counts what was sent.
TEST_F(Service, sendStoppedByTheVersionOrTypeQuestion_isLoggedWithNothingExchanged)
{
    // Saved with the type the table starts with, A1, so a simulator started with --art 1, which is
    // A2, makes the program ask.
    const QString set = MakeSet(ini, config.Path("a1.lpf"), [](kembrix::Globals&) {});
    // The choice answers the question without a person: other takes the controller's side, pc the
    // set's. Where the set is sent, the count is 4, the parameters of the small table.
    struct Case {
        const char* what;
        QStringList simArgs;
        const char* choose;
        int exchanged;
        const char* result;
    } cases[] = {
        {"another installation type, the controller's taken", {"--art", "1"}, "other", 0, "Senden abgebrochen"},
        {"another version, the controller's taken", {"--version", "TST-002.0"}, "other", 0, "Senden abgebrochen"},
        {"another installation type, the PC's sent", {"--art", "1"}, "pc", 4, "Senden beendet"},
    };
    for (const Case& c : cases) {
        // The log outlives the case before, so it is removed to make lines[0] the entry of this
        // run.
        QFile::remove(LogPath());
        kembrix::test::SimulatorProcess sim;
        ASSERT_EQ(sim.Start(QStringList{"--ini", ini} + c.simArgs + QStringList{"--link", home.filePath("tty")}, false), QString());
        const CliRun r = Run({"--ini", ini, "--device", sim.Device(), "--choose", c.choose, "send", set});
        sim.Stop();
        // Exit code 1 goes with the stopped send, 0 with the one that wrote, so the expected code
        // follows from the count.
        EXPECT_EQ(r.exitCode, c.exchanged > 0 ? 0 : 1) << c.what << r.out.toStdString();
        const QList<QJsonObject> lines = LogLines();
        ASSERT_EQ(lines.size(), 1) << c.what;
        EXPECT_EQ(lines[0]["exchanged"].toInt(), c.exchanged) << c.what;
        EXPECT_EQ(lines[0]["failed"].toInt(), 0) << c.what;
        EXPECT_EQ(lines[0]["result"].toString(), c.result) << c.what;
    }
}

// Many runs at once, the log rotating among them: every line stays whole and none is lost.
// The limit lets the log move exactly once; a second move (two programs that each found it
// full) would throw the entries of the first away.
TEST_F(Service, concurrentRuns_acrossARotation_loseNoEntry)
{
#if defined(Q_OS_WIN)
    GTEST_SKIP() << "started through the POSIX shell";
#endif
    const QString set = MakeSet(ini, config.Path("a.lpf"), [](kembrix::Globals&) {});
    // A trial run to measure one entry. The runs below repeat the same command on the same files,
    // so their lines have this length; the trial's own line is removed again to keep it out of the
    // count.
    ASSERT_EQ(Run({"--ini", ini, "diff", set, set}).exitCode, 0);
    const qint64 line = QFileInfo(LogPath()).size();
    QFile::remove(LogPath());

    const int runs = 1000;
    // Room for 600 and a half lines. Of 1000 entries the first 600 or so fill one file, and the
    // 400 left stay well below the limit in the next, so the log moves once and both files
    // together hold everything.
    const qint64 limit = 600 * line + line / 2;
    // The words after the script reach the shell as $0, $1 and $2: the program, the ini file and
    // the set, quoted there so that spaces in a path do no harm. The numbers from seq only make
    // xargs start one run each; the command does not use them.
    QProcess p;
    QProcessEnvironment env = kembrix::test::CliEnvironment(home.path());
    env.insert("KEMBRIX_SERVICE_LOG_ROTATE_BYTES", QString::number(limit));
    p.setProcessEnvironment(env);
    // 64 at a time: every append meets others, and the machine is not flooded.
    p.start("/bin/sh", {"-c", QStringLiteral("seq %1 | xargs -P 64 -I{} \"$0\" --ini \"$1\" diff \"$2\" \"$2\" >/dev/null").arg(runs),
                        kembrix::test::CliBinary(), ini, set});
    // Far more than the 30 seconds QProcess waits by default, as a thousand programs have to start
    // and end.
    ASSERT_TRUE(p.waitForFinished(280000));
    // The shell returns the exit code of xargs, the last in the pipe, and that is not 0 as soon as
    // one run fails.
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    int entries = 0;
    // The moved file and the current one are counted together, since an entry may have landed in
    // either.
    for (const QString& file : {LogPath() + ".1", LogPath()}) {
        const QByteArray bytes = ReadBytes(file);
        EXPECT_TRUE(bytes.endsWith('\n')) << file.toStdString();
        for (const QByteArray& l : bytes.split('\n')) {
            if (l.isEmpty())
                continue;
            // Two appends that ran into each other would leave a line that does not parse, even
            // where the number of lines still came out right.
            EXPECT_TRUE(QJsonDocument::fromJson(l).isObject()) << l.toStdString();
            ++entries;
        }
    }
    EXPECT_EQ(entries, runs);
    // Shows that the move took place, and not before the file was full; without it the test would
    // pass with no rotation at all.
    EXPECT_GE(ReadBytes(LogPath() + ".1").size(), 600 * line);
    const CliRun r = Run({"log"});
    // The log command has to list the entries of both files, the moved one included, and with no
    // warning of a damaged line.
    EXPECT_EQ(r.out.count("Keine Unterschiede"), runs);
    EXPECT_EQ(r.err, "");
    // The lock file beside the log must be gone once the last run has ended.
    EXPECT_FALSE(QFileInfo::exists(LogPath() + ".lock"));
}

// The records the controller was asked to write (the demo's write letter is W, the address 1).
QStringList WrittenRecords(const QString& simLog)
{
    // Keeps the order of the requests and every repetition, so callers can compare the exact
    // sequence or count the requests.
    QStringList records;
    static const QRegularExpression write(QStringLiteral("#0102W([0-9A-F]{4})"));
    for (auto m = write.globalMatch(simLog); m.hasNext();)
        records << m.next().captured(1);
    return records;
}

// Three parameters that differ from the simulator's start values, one text and two numbers. The
// tests of the changed send below rest on exactly these three.
QString SendChangedSet(const QString& path)
{
    return Service::MakeSet(DemoIni, path, [](kembrix::Globals& g) {
        g.Param[Service::Index(g, "ServiceTechniker")].WertStr = "KB";  // "NN" on the controller
        g.Param[Service::Index(g, "HK1_RaumSollTag")].Wert = 225;       // 21.0 on the controller
        g.Param[Service::Index(g, "HK1_RaumSollNacht")].Wert = 160;     // 17.0 on the controller
    });
}

struct Served {
    QList<CliRun> runs;
    QStringList written;  // the records written, from the simulator's log once it has ended
};

// See before you write: the dry run lists the differences and writes nothing; --changed-only
// writes exactly them (a text in whole records) and reads them back; a controller that holds
// the set already is left alone.
TEST_F(Service, sendChangedOnly_writesExactlyTheDifferences_andTheDryRunNothing)
{
    const QString set = SendChangedSet(config.Path("changed.lpf"));
    const QString dump = home.filePath("dump.txt");
    // Starts one simulator for the whole list of flags, so a later run meets the controller as the
    // run before left it; each call of serve begins with a new one.
    auto serve = [&](const QStringList& simArgs, const QList<QStringList>& flags) {
        kembrix::test::SimulatorProcess sim;
        Served s;
        // EXPECT and not ASSERT, as the lambda returns a value.
        EXPECT_EQ(sim.Start(QStringList{"--ini", DemoIni, "--log", "--link", home.filePath("tty")} + simArgs, false), QString());
        for (const QStringList& f : flags)
            s.runs << Run(QStringList{"--ini", DemoIni, "--device", sim.Device(), "send"} + f + QStringList{set});
        // The simulator has to end before its log is read, or the last write requests might be
        // missing from it.
        EXPECT_TRUE(sim.Stop());
        s.written = WrittenRecords(sim.StandardError());
        return s;
    };

    Served s = serve({}, {{"--dry-run"}});
    EXPECT_EQ(s.runs[0].exitCode, 1) << s.runs[0].err.toStdString();
    EXPECT_EQ(s.runs[0].out.split('\n').filter("Zu senden:"),
              QStringList({"Zu senden: Servicetechniker: Regler NN, PC KB",
                           "Zu senden: Raumsollwert Tag HK1: Regler 21.0, PC 22.5 °C",
                           "Zu senden: Raumsollwert Nacht HK1: Regler 17.0, PC 16.0 °C"}))
        << s.runs[0].out.toStdString();
    // Taken with the filter above, which found three lines in all, this shows that the list
    // appears once, after the comparison is over and not while it runs.
    EXPECT_TRUE(s.runs[0].out.endsWith("\nVergleich beendet\nZu senden: Servicetechniker: Regler NN, PC KB\n"
                                       "Zu senden: Raumsollwert Tag HK1: Regler 21.0, PC 22.5 °C\n"
                                       "Zu senden: Raumsollwert Nacht HK1: Regler 17.0, PC 16.0 °C\n"
                                       "3 Parameter zu senden\n"))
        << s.runs[0].out.toStdString();
    EXPECT_EQ(s.written, QStringList());

    s = serve({"--dump", dump}, {{"--changed-only"}});
    EXPECT_EQ(s.runs[0].exitCode, 0) << s.runs[0].out.toStdString() << s.runs[0].err.toStdString();
    // The text takes four records of two bytes, 0144 to 014A. All four are written though KB fills
    // only the first, so nothing of an older, longer text can stay behind. The two temperatures
    // take one record each.
    EXPECT_EQ(s.written, QStringList({"0144", "0146", "0148", "014A", "0162", "0164"}));
    EXPECT_FALSE(s.runs[0].out.contains("Prüfung:")) << s.runs[0].out.toStdString();
    EXPECT_TRUE(s.runs[0].out.endsWith("\nPrüfung beendet\n")) << s.runs[0].out.toStdString();
    const QStringList records = QString::fromLatin1(ReadBytes(dump)).split('\n');
    // The dump shows each record in hexadecimal: 4B 42 are the letters K and B, 00E1 is 225 and
    // 00A0 is 160, the raw values in tenths of a degree.
    EXPECT_TRUE(records.contains("0144 4B42")) << "KB";
    EXPECT_TRUE(records.contains("0162 00E1")) << "22.5";
    EXPECT_TRUE(records.contains("0164 00A0")) << "16.0";

    // The simulator now starts with the values of the set itself, so neither run finds anything to
    // write.
    s = serve({"--load", set}, {{"--dry-run"}, {"--changed-only"}});
    for (const CliRun& r : s.runs) {
        EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
        // The output of --changed-only ends with the comparison too: with nothing written there is
        // nothing to read back.
        EXPECT_TRUE(r.out.endsWith("\nVergleich beendet\nNichts zu senden\n")) << r.out.toStdString();
    }
    EXPECT_EQ(s.written, QStringList());

    QStringList commands;
    for (const QJsonObject& line : LogLines())
        commands << line["command"].toString() + " " + QString::number(line["different"].toInt());
    // A changed send leaves two lines, its comparison logged as send --dry-run and then the
    // writing under its own name. With nothing to send the second line is not written, so the last
    // run appears as a dry run only.
    EXPECT_EQ(commands, QStringList({"send --dry-run 3", "send --dry-run 3", "send --changed-only 0",
                                     "send --dry-run 0", "send --dry-run 0"}));
}

// The options that choose and report hold for the changed send too: --only narrows what is
// compared and written, --format json puts the result (what would be or was written) on
// standard output and the report on standard error.
TEST_F(Service, sendChanged_takesOnlyAndFormat)
{
    const QString set = SendChangedSet(config.Path("changed.lpf"));
    // The word ok changes sides between the cases: in a dry run it marks a parameter that is equal
    // already, after a changed send one that was written.
    const struct {
        const char* flag;
        QStringList written;
        const char* outcome;  // of the two chosen parameters that differ
        const char* others;   // of the chosen ones that do not
    } cases[] = {
        {"--dry-run", {}, "different", "ok"},
        {"--changed-only", {"0162", "0164"}, "ok", "not sent"},
    };
    for (const auto& c : cases) {
        kembrix::test::SimulatorProcess sim;
        ASSERT_EQ(sim.Start(QStringList{"--ini", DemoIni, "--log", "--link", home.filePath("tty")}, false), QString());
        // The pattern goes to the program as it stands, since no shell is there to expand the
        // asterisk.
        const CliRun r = Run({"--ini", DemoIni, "--device", sim.Device(), "send", c.flag, set, "--only", "HK1_Raum*",
                              "--format", "json"});
        ASSERT_TRUE(sim.Stop());
        EXPECT_EQ(WrittenRecords(sim.StandardError()), c.written) << c.flag;
        EXPECT_TRUE(r.err.contains("Vergleich beendet")) << r.err.toStdString();
        // Standard output has to parse as one JSON document; a stray line of the report in it
        // would leave this object empty.
        const QJsonObject result = QJsonDocument::fromJson(r.out.toUtf8()).object();
        EXPECT_EQ(result["command"].toString(), QString("send ") + c.flag) << r.out.toStdString();
        QStringList differing;
        const QJsonArray rows = result["parameters"].toArray();
        // More than the two that differ, so that the loop meets equal parameters as well and the
        // expected word for them is really tested.
        ASSERT_GT(rows.size(), 2) << r.out.toStdString();
        for (const QJsonValue& p : rows) {
            const QString ident = p["ident"].toString();
            EXPECT_TRUE(ident.startsWith("HK1_Raum")) << ident.toStdString();  // ServiceTechniker differs too
            if (p["outcome"].toString() == c.outcome)
                differing << ident;
            else
                EXPECT_EQ(p["outcome"].toString(), c.others) << ident.toStdString();
        }
        EXPECT_EQ(differing, QStringList({"HK1_RaumSollTag", "HK1_RaumSollNacht"})) << c.flag << r.out.toStdString();
    }
}

// What stops or faults the changed send: a controller of another installation type is never
// written to (the PC's values were not meant for it); a write the controller ignores is found.
TEST_F(Service, sendChanged_otherInstallationTypeWritesNothing_anIgnoredWriteIsReported)
{
    // The dry run needs the case with the other type as much as the real send: it too has to stop
    // there with exit code 1 and not list differences for the wrong installation.
    struct Case {
        QStringList simArgs;
        QString flag;
        QString line;  // the beginning of a line the output must hold
        int writes;    // write requests that reach the controller
    };
    const QList<Case> cases = {
        {{"--art", "1"}, "--dry-run", "Andere Anlageart: A2", 0},
        {{"--art", "1"}, "--changed-only", "Andere Anlageart: A2", 0},
        {{"--ignore-writes", "0162"}, "--changed-only", "Prüfung: Raumsollwert Tag HK1 gesendet 22.5, gelesen 21.0", 6},
    };
    const QString set = SendChangedSet(config.Path("changed.lpf"));
    for (const Case& c : cases) {
        kembrix::test::SimulatorProcess sim;
        ASSERT_EQ(sim.Start(QStringList{"--ini", DemoIni, "--log", "--link", home.filePath("tty")} + c.simArgs, false),
                  QString());
        const CliRun r = Run({"--ini", DemoIni, "--device", sim.Device(), "--no-log", "send", c.flag, set});
        EXPECT_TRUE(sim.Stop());
        EXPECT_EQ(r.exitCode, 1) << c.line.toStdString();
        const QStringList lines = r.out.split('\n');
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(c.line); }))
            << r.out.toStdString();
        // The ignored write still reaches the simulator and is in its log, hence 6 in the last
        // case: four records of the text and two temperatures.
        EXPECT_EQ(WrittenRecords(sim.StandardError()).size(), c.writes) << c.line.toStdString();
    }
}

TEST_F(Service, usageErrors_ofTheNewCommands_exitWithTwo)
{
    // Each line breaks one rule: a missing or surplus argument, two targets for one export, an
    // unknown format, or an option with a command or another option it does not go with. The code
    // 2 tells these from a failure at work, which gives 1.
    const QList<QStringList> cases = {
        {"--ini", ini, "export", "x.lpf"},
        {"--ini", ini, "export", "x.lpf", "--csv", "a", "--json", "b"},
        {"--ini", ini, "export", "x.lpf", "--xlsx", "a", "--csv", "b"},
        {"--ini", ini, "diff", "a.lpf"},
        {"--ini", ini, "--format", "xml", "diff", "a.lpf", "b.lpf"},
        {"--ini", ini, "--verify", "compare", "a.lpf"},
        {"--ini", ini, "--dry-run", "compare", "a.lpf"},
        {"--ini", ini, "--changed-only", "receive", "a.lpf"},
        {"--ini", ini, "--dry-run", "--changed-only", "send", "a.lpf"},
        {"--ini", ini, "--dry-run", "--verify", "send", "a.lpf"},
        {"--ini", ini, "import", "in.csv"},
        {"--ini", ini, "check", "extra"},
    };
    for (const QStringList& args : cases)
        EXPECT_EQ(Run(args).exitCode, 2) << args.join(' ').toStdString();
}

}  // namespace
