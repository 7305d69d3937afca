// End to end over a real pseudo-terminal: the built kembrix-sim against the program's link
// (the system's port + Link) and its value conversion, for every type, the echo, a fault and an
// unplugged line.

#include "core/Core.h"
#include "core/Globals.h"
#include "core/ParamType.h"
#include "exchange/ValueConversion.h"
#include "link/Link.h"
#include "link/ReportLog.h"
#include "link/SystemSerialPort.h"
#include "link/Timers.h"
#include "support/RecordingFrontend.h"
#include "support/SimulatorProcess.h"
#include "support/TempDir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace kembrix {
namespace {

// One version without address map; every type, both bytes of one record as chars.
void WriteConfig(const QTemporaryDir& dir)
{
    test::WriteTextFile(dir.filePath("VF.INI"), {
        "Version  AdrDatei  ParamDatei  Anlagearten  Kennung",
        "TST-012.3  -  TST.DEF  A1 A2 A3  WR",
    });
    // Row order matters: the tests reach parameters by position. Adr is hexadecimal and names
    // two-byte records, so the long at 0100 also takes 0102, the six-character string takes 0110,
    // 0112 and 0114, and the two chars are the high and low byte of 0106.
    test::WriteTextFile(dir.filePath("TST.DEF"), {
        "Rubrik  Name  Min  Max  Std  Einheit  NachKomma  Skala  Typ  Adr  Ident  Anlagen  Hilfe",
        "NoRubrik  Anlageart  0  2  0  -  0  0  int  0010  AnlNr  A1 A2 A3  -",
        "Werte  Zähler  0  0  -70000  -  0  0  long  0100  Zaehler  A1  -",
        "Werte  Soll  0  900  450  -  1  0  int  0104  Soll  A1  -",
        "Werte  Stufe A  0  255  5  -  0  0  char  0106  StufeA  A1  -",
        "Werte  Stufe B  0  255  200  -  0  0  char  0107  StufeB  A1  -",
        "Werte  Name  0  0  Käse  -  0  0  string06  0110  Name  A1  -",
    });
}

// Positions in g->Param, in the order of the rows in TST.DEF. Row 0 is AnlNr, so the list starts
// at 1; a row added or moved there must be followed here and in the count checked by SetUp.
enum Index { Zaehler = 1, Soll, StufeA, StufeB, Name };

// Members are destroyed in reverse order, so the link goes before the port, log and globals it was
// built on, and the temporary directory goes last.
class SimLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        WriteConfig(dir);
        // File names are appended directly to Inipath, so it has to end with a separator.
        g->Inipath = QDir::toNativeSeparators(dir.path()) + QDir::separator();
        core.ReInit(5);
        ASSERT_EQ(g->ParamCount, 6);
        // Proves that the enum matches the loaded rows and that the umlaut survived the reading of
        // the file.
        ASSERT_EQ(g->Param[Name].StdStr, QString::fromUtf8("Käse"));
    }

    // Starts the simulator with the extra options and sets up link slot 1 on its device.
    void StartSim(QStringList extra, const QString& ini = QString())
    {
        // Through a link of its own: a parallel test may get a pseudo-terminal number freed here.
        QStringList args{"--ini", ini.isEmpty() ? dir.filePath("VF.INI") : ini, "--dump", DumpPath(),
                         "--link", dir.filePath("tty")};
        ASSERT_TRUE(QFileInfo::exists(test::SimulatorProcess::Binary())) << "kembrix-sim is not built";
        // The extra options come last, so a second --link given by a test wins over the default
        // one.
        const QString error = sim.Start(args + extra, false);
        ASSERT_TRUE(error.isEmpty() && sim.Device().startsWith(QLatin1Char('/'))) << error.toStdString();
        // Each start makes a new port and then a new link on it, so a test may start the simulator
        // several times if it stops the previous one first.
        port = std::make_unique<SystemSerialPort>(PortDevices::FromStore(*Store(), sim.Device()));
        link = std::make_unique<Link>(*g, timers, log, *port);
        ASSERT_EQ(link->LinkSetup(1, 16, 1, 1, "9600,o,7,1"), QString());
    }
    // The settings live in the test's own directory, so a run neither reads nor changes those of
    // the user.
    std::unique_ptr<QSettings> Store()
    {
        return std::make_unique<QSettings>(dir.filePath("store.ini"), QSettings::IniFormat);
    }
    QString DumpPath() const { return dir.filePath("dump.txt"); }
    ReadResult Read(int i) { return ReadParam(*link, *g, log, i); }
    // Sends Wert or, for a string, WertStr of the parameter. The result is dropped because the
    // tests judge a write by the log and by reading back.
    void Write(int i) { (void)WriteParam(*link, *g, log, frontend, i); }
    std::string Log() const { return log.Text().toStdString(); }
    // What the open port receives up to the next CR (at most timeoutMs).
    QByteArray ReadRaw(int timeoutMs)
    {
        // On a timeout the bytes so far are returned without a final CR. The CR only counts at the
        // end of a reading: if echo and answer arrive together, both are returned as one.
        QByteArray bytes;
        QElapsedTimer clock;
        clock.start();
        while (!bytes.endsWith('\r') && clock.elapsed() < timeoutMs) {
            // Waiting in steps of 10 ms lets the loop look at the clock again, and bytes already
            // received are fetched without any wait.
            if (port->BytesAvailable() == 0) port->WaitForReadyRead(10);
            bytes += port->ReadAll();
        }
        return bytes;
    }

    QTemporaryDir dir;
    std::unique_ptr<Globals> g = std::make_unique<Globals>();
    test::RecordingFrontend frontend{*g};
    Core core{*g, frontend};
    Timers timers;
    ReportLog log{frontend, timers};
    test::SimulatorProcess sim;
    std::unique_ptr<SystemSerialPort> port;
    std::unique_ptr<Link> link;
};

TEST_F(SimLineTest, defaultsAndVersion_areReadAsTheProgramDefinesThem)
{
    StartSim({"--art", "2"});
    EXPECT_EQ(link->ReadReglerVersion(1), "TST-012.3");
    // The default of AnlNr is 0, so the 2 can only come from --art.
    EXPECT_EQ(link->ReadAnlagenNummer(), 2);
    // The numbers are raw, Soll is 450 despite its one decimal place. -70000 is FFFE EE90 across
    // two records, which checks the joining and the sign; 200 is above 127, which checks that a
    // char is read unsigned. The four letters of the name come back filled with blanks to six.
    const struct {
        int index;
        ReadResult expected;
    } cases[] = {
        {Zaehler, {ReadOutcome::Number, -70000, {}}},
        {Soll, {ReadOutcome::Number, 450, {}}},
        {StufeA, {ReadOutcome::Number, 5, {}}},
        {StufeB, {ReadOutcome::Number, 200, {}}},
        {Name, {ReadOutcome::Text, 0, QString::fromUtf8("Käse  ")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(g->Param[c.index].Ident.toStdString());
        const ReadResult r = Read(c.index);
        EXPECT_EQ(r.outcome, c.expected.outcome) << Log();
        EXPECT_EQ(r.number, c.expected.number);
        EXPECT_EQ(r.text, c.expected.text);
    }
}

TEST_F(SimLineTest, demoConfiguration_answersEveryParameterWithItsDefault)
{
    // Replaces the configuration loaded by SetUp; ReInit must run before the simulator starts so
    // that both sides use the same files.
    g->Inipath = QStringLiteral(KEMBRIX_EXAMPLES "/demo/");
    core.ReInit(5);
    // Without a parameter beyond index 0 the loop below would pass without checking anything.
    ASSERT_GT(g->ParamCount, 1);
    StartSim({}, g->Inipath + "VF.INI");
    EXPECT_EQ(link->ReadReglerVersion(1), g->ComboVN.SelectedText());
    for (int i = 1; i < g->ParamCount; ++i) {
        const ParamRec& p = g->Param[i];
        SCOPED_TRACE(p.Ident.toStdString());
        const ReadResult r = Read(i);
        if (r.outcome == ReadOutcome::Text) {
            // A record holds two characters, so an odd length is rounded down: 7 / 2 * 2 = 6. The
            // default is then padded or cut to that length.
            const int len = TextLength(p.Typ) / 2 * 2;
            EXPECT_EQ(r.text, p.StdStr.leftJustified(len, QLatin1Char(' '), true));
        } else if (r.outcome == ReadOutcome::Number) {
            EXPECT_EQ(r.number, p.Std);
        } else {
            // A type that is not exchanged, or a parameter without address: nothing to ask.
            EXPECT_TRUE(r.outcome == ReadOutcome::Nothing || r.outcome == ReadOutcome::NoAddress) << Log();
        }
    }
    EXPECT_FALSE(log.Text().contains("ERROR")) << Log();
}

TEST_F(SimLineTest, writtenValues_readBackAndEndUpInTheDump)
{
    StartSim({});
    g->Param[Zaehler].Wert = -2;
    g->Param[Soll].Wert = -1;
    g->Param[StufeA].Wert = 128;
    // Shares record 0106 with the 128 just above: writing this low byte must leave the high byte
    // alone.
    g->Param[StufeB].Wert = 7;
    g->Param[Name].WertStr = QString::fromUtf8("äÄ");
    for (int i = Zaehler; i <= Name; ++i) Write(i);
    EXPECT_EQ(Read(Zaehler).number, -2) << Log();
    EXPECT_EQ(Read(Soll).number, -1);
    EXPECT_EQ(Read(StufeA).number, 128);
    EXPECT_EQ(Read(StufeB).number, 7);
    EXPECT_EQ(Read(Name).text, QString::fromUtf8("äÄ    "));
    // The simulator has to end before the dump is compared.
    ASSERT_TRUE(sim.Running() && sim.Stop());
    // -2 = FFFF FFFE; the two chars share record 0106; "ä" = E4, "Ä" = C4, then blanks.
    EXPECT_EQ(test::ReadBytes(DumpPath()),
              "0010 0000\n0100 FFFF\n0102 FFFE\n0104 FFFF\n0106 8007\n0110 E4C4\n0112 2020\n0114 2020\n");
}

TEST_F(SimLineTest, echoedRequests_areStrippedByTheLink)
{
    for (const char* option : {"--echo", "--echo-split"}) {
        SCOPED_TRACE(option);
        // A fresh simulator holds the default 450 again, so the 321 of the first round cannot make
        // the second one pass.
        StartSim({option});
        EXPECT_EQ(Read(Zaehler).number, -70000) << Log();
        g->Param[Soll].Wert = 321;
        Write(Soll);
        EXPECT_EQ(Read(Soll).number, 321) << Log();
        // The log is shared by both rounds, so a single retry message from either would show here.
        EXPECT_EQ(log.Text(), QString());
        ASSERT_TRUE(sim.Running() && sim.Stop());
    }
}

TEST_F(SimLineTest, checksumFault_failsAfterThreeAttempts)
{
    StartSim({"--fault", "checksum", "--log"});
    const ReadResult r = Read(Soll);
    EXPECT_EQ(r.outcome, ReadOutcome::Failed);
    EXPECT_EQ(log.Text(), QStringLiteral("ERROR:  Checksumme Falsch\r\nFehler bei: Soll\r\n"));
    ASSERT_TRUE(sim.Running() && sim.Stop());
    const QByteArray simLog = sim.StandardError().toLocal8Bit();
    // trimmed() removes the last line end, which would otherwise count as an empty fourth line.
    EXPECT_EQ(simLog.trimmed().split('\n').size(), 3) << simLog.toStdString();  // one line per attempt
}

TEST_F(SimLineTest, ignoredFirstRequest_isFoundByTheBaudRateFallBack)
{
    StartSim({"--ignore-first", "1"});
    EXPECT_EQ(link->ReadReglerVersion(1), "TST-012.3");
    // A pseudo-terminal passes bytes on whatever rate is set, so the simulator answers the second
    // request at 19200 too, and the slot keeps the rate that got an answer.
    EXPECT_EQ(link->Slot(1).LineSettings, "19200,o,7,1");
}

TEST_F(SimLineTest, delayAndBaudRate_holdTheAnswerBack)
{
    const struct {
        QStringList option;
        qint64 atLeastMs;
    } cases[] = {
        {{"--delay", "150"}, 150},
        // Request and answer of a read are 13 characters each, 10 bits per character.
        {{"--baud", "1200"}, 26 * 10 * 1000 / 1200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option.join(' ').toStdString());
        StartSim(c.option);
        // Started after StartSim, so the start of the process is not measured. For 1200 baud the
        // lower limit is 260000 / 1200 = 216 ms in whole numbers.
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(Read(Soll).number, 450) << Log();
        EXPECT_GE(clock.elapsed(), c.atLeastMs);
        EXPECT_LT(clock.elapsed(), 400);
        ASSERT_TRUE(sim.Running() && sim.Stop());
    }
}

TEST_F(SimLineTest, garbageOnTheLine_isSkippedAndTheNextFrameAnswered)
{
    StartSim({});
    QByteArray noise(256 * 1024, '\0');
    // The same bytes on each run, cycling through 0 to 250. The largest product, 262143 * 7919 =
    // 2075910417, still fits an int; a noise much longer would overflow it.
    for (int i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919) % 251);
    noise.replace('\r', 'x');  // no frame ends inside the noise; "#" starts overlong ones
    ASSERT_TRUE(port->Open(1, *LineSettings::Parse("9600,o,7,1")));
    EXPECT_TRUE(port->Write(noise));
    // The first CR ends whatever frame the noise has begun; without it the request would be
    // swallowed as part of that frame.
    EXPECT_TRUE(port->Write("\r#0102v00BC\r"));
    const QByteArray answer = ReadRaw(2000);
    port->Close();
    // 7B is 123, which the link turns into the 012.3 expected below.
    EXPECT_TRUE(answer.startsWith("!0102") && answer.contains("TST-007B")) << answer.toStdString();
    // The link opens the port itself, and a clean version shows that nothing of the noise is left
    // on the line.
    EXPECT_EQ(link->ReadReglerVersion(1), "TST-012.3");
}

TEST_F(SimLineTest, echoSplit_sendsTheAnswerAsASecondChunk)
{
    StartSim({"--echo-split"});
    ASSERT_TRUE(port->Open(1, *LineSettings::Parse("9600,o,7,1"))) << port->ErrorString().toStdString();
    EXPECT_TRUE(port->Write("#0102v00BC\r"));
    // Had the answer come in the same chunk, it would be part of this reading and the comparison
    // with the bare echo would fail.
    const QByteArray echo = ReadRaw(400);
    QElapsedTimer gap;
    gap.start();
    const QByteArray answer = ReadRaw(400);
    port->Close();
    EXPECT_EQ(echo, "#0102v00BC\r");  // the link's first reading pass ends here
    EXPECT_GE(gap.elapsed(), 10);
    EXPECT_TRUE(answer.startsWith("!0102")) << answer.toStdString();
}

TEST_F(SimLineTest, linkPath_isPrintedServedAndRemovedAtTheEnd)
{
    const QString path = dir.filePath("ttyKEMBRIX");
    QFile::link("/nonexistent", path);  // a stale link of an earlier run is replaced
    StartSim({"--link", path});
    EXPECT_EQ(sim.Device(), path);
    EXPECT_EQ(Read(Soll).number, 450) << Log();
    ASSERT_TRUE(sim.Running() && sim.Stop());
    // exists() follows a link and is false for a dangling one, so it would miss a link left
    // behind; isSymLink() looks at the link itself.
    EXPECT_FALSE(QFileInfo(path).isSymLink());
}

TEST_F(SimLineTest, unpluggedLine_failsTheNextRequestWithoutHanging)
{
    StartSim({"--close-after", "2"});
    // These two reads use up the two answers allowed by --close-after, so the third request meets
    // the closed line.
    EXPECT_EQ(Read(Soll).number, 450);
    EXPECT_EQ(Read(StufeA).number, 5);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(Read(Soll).outcome, ReadOutcome::Failed);
    EXPECT_LT(clock.elapsed(), 2000);
    // Normally the port is gone before the next opening; on a loaded machine the opening may
    // come first and the line then goes away under the waiting request.
    const QString first = log.Text().section("\r\n", 0, 0);
    EXPECT_TRUE(first == "ERROR: COM 1 nicht verfügber" || first == "ERROR: kein Empfang") << Log();
    EXPECT_TRUE(log.Text().endsWith("Fehler bei: Soll\r\n")) << Log();
    // Waits instead of calling Stop, as the end must come from the simulator itself.
    EXPECT_TRUE(sim.WaitUntilEnded(2000));  // the simulator ended by itself
    EXPECT_EQ(sim.ExitCode(), 0);
}

}  // namespace
}  // namespace kembrix
