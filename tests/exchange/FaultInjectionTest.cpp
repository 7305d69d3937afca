// Receive, send and compare against kembrix-sim on a pseudo-terminal while the line misbehaves:
// wrong checksums, error answers, no answer, half answers, echoes split across reads, slow
// answers around the 400 ms stage, and a line that goes away in the middle of a command.
// In every case the report shows the link's texts, the loop goes on, the values read so far
// stay, and after a send the controller holds exactly the records that reached it.
// Skipped when the simulator has not been built.

#include "core/Globals.h"
#include "link/PortDevices.h"
#include "link/SystemSerialPort.h"
#include "params/ParamFile.h"
#include "shell/Engine.h"
#include "support/RecordingFrontend.h"
#include "support/SimulatorProcess.h"
#include "support/TempDir.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace kembrix::test {
namespace {

// Four int parameters, one record each: P1..P4 at 0100, 0102, 0104, 0106, defaults 11..44.
// No installation-type address, so a command's only requests are the version and the records.
void WriteDefinitions(const QString& folder)
{
    WriteTextFile(folder + "/VF.INI", {
        "VersionNr  AdrDatei  ParamDatei  Anlagearten  Kennung",
        "FIT-001.0  -  FIT.DEF  A  WR",
    });
    WriteTextFile(folder + "/FIT.DEF", {
        "Rubrik  Name  Min  Max  Std  Einheit  NachKomma  Skala  Typ  Adr  Ident  Anlagen  Hilfe",
        "Kreis  Eins  0  9999  11  -  0  0  int  0100  P1  A  -",
        "Kreis  Zwei  0  9999  22  -  0  0  int  0102  P2  A  -",
        "Kreis  Drei  0  9999  33  -  0  0  int  0104  P3  A  -",
        "Kreis  Vier  0  9999  44  -  0  0  int  0106  P4  A  -",
    });
}

constexpr int Records[] = {0x0100, 0x0102, 0x0104, 0x0106};
constexpr int Defaults[] = {11, 22, 33, 44};
constexpr int ControllerValues[] = {101, 202, 303, 404};  // what the simulator holds (--load)
constexpr int PcValues[] = {5001, 5002, 5003, 5004};      // what a send writes

// kembrix-sim as a child process: its device, its log of requests and faults, its dump.
class Simulator {
public:
    ~Simulator() { Stop(); }

    QString Start(const QStringList& arguments, const QString& dumpFile)
    {
        log_.clear();
        QFile::remove(dumpFile);
        // The bare device, held open below instead of a link of the simulator's own.
        const QString error = process_.Start(arguments + QStringList{"--log", "--dump", dumpFile}, false);
        if (!error.isEmpty())
            return error;
        device_ = process_.Device();
        // Holding the device keeps its number from going to another pseudo-terminal (of a
        // test running in parallel) once the simulator closes the line: the program must find
        // the device gone, not a stranger's controller behind the same name.
        holder_.setFileName(device_);
        if (!holder_.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
            return "cannot hold " + device_ + ": " + holder_.errorString();
        return QString();
    }
    const QString& Device() const { return device_; }

    // Ends the simulator with SIGTERM unless it has ended by itself (closed line); it writes
    // its dump either way. True when it exited normally.
    bool Stop()
    {
        const bool normal = process_.Stop();
        log_ = process_.StandardError();
        holder_.close();
        return normal;
    }
    bool WaitUntilEnded(int ms) { return process_.WaitUntilEnded(ms); }

    // Requests the simulator answered with an injected fault (its log marks each).
    int FaultsInjected() const { return log_.count("[fault: "); }

private:
    SimulatorProcess process_;
    QString device_;
    QFile holder_;
    QString log_;
};

// The simulator's records after it ended: "RRRR VVVV" per line.
QMap<int, int> ReadDump(const QString& path)
{
    QMap<int, int> records;
    for (const QByteArray& line : ReadBytes(path).split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        if (parts.size() == 2)
            records[parts[0].toInt(nullptr, 16)] = parts[1].toInt(nullptr, 16);
    }
    return records;
}

class FaultInjection : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QFileInfo::exists(SimulatorProcess::Binary()))
            GTEST_SKIP() << "kembrix-sim has not been built";
        WriteDefinitions(dir.path());
    }
    void TearDown() override { RecordProperty("faults_injected", faults); }

    // The simulator holds ControllerValues (or the defaults), with these extra arguments; the
    // engine is set up on its device with every parameter checked and at its default.
    void Start(const QStringList& arguments, bool controllerValues = true)
    {
        engine.reset();
        port.reset();
        person.messages.clear();
        QStringList all{"--ini", dir.filePath("VF.INI")};
        if (controllerValues)
            all << "--load" << ControllerFile();
        const QString error = sim.Start(all + arguments, dir.filePath("dump.txt"));
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();

        store = std::make_unique<QSettings>(dir.filePath("settings.ini"), QSettings::IniFormat);
        port = std::make_unique<SystemSerialPort>(PortDevices::FromStore(*store, sim.Device()));
        engine = std::make_unique<Engine>(*g, person, *port);
        g->Inipath = dir.path() + "/";
        g->Inifile = "VF.INI";
        engine->core.ReInit(5);
        ASSERT_EQ(g->ParamCount, 5);
        ASSERT_TRUE(engine->SetUpLink().isEmpty());
    }

    QString ControllerFile()
    {
        auto maker = std::make_unique<Globals>();
        RecordingFrontend quiet(*maker);
        Core core(*maker, quiet);
        maker->Inipath = dir.path() + "/";
        core.ReInit(5);
        for (int k = 0; k < 4; ++k)
            maker->Param[k + 1].Wert = ControllerValues[k];
        const QString path = dir.filePath("controller.lpf");
        EXPECT_TRUE(WriteParamFile(path, EncodeParamFile(*maker, "FIT-001.0")).isEmpty());
        return path;
    }

    // Ends the simulator (it must not have crashed) and returns its records.
    QMap<int, int> StopAndDump()
    {
        EXPECT_TRUE(sim.Stop()) << "the simulator did not end normally";
        faults += sim.FaultsInjected();
        return ReadDump(dir.filePath("dump.txt"));
    }

    void CheckOnly(int count)
    {
        for (int i = 1; i <= 4; ++i)
            g->NodeChecked[i] = i <= count;
    }
    QStringList Lines() const
    {
        QStringList lines = engine->log.Text().split("\r\n");
        lines.removeAll(QString());
        return lines;
    }
    int Value(int k) const { return g->Param[k + 1].Wert; }

    QTemporaryDir dir;
    std::unique_ptr<Globals> g = std::make_unique<Globals>();
    RecordingFrontend person{*g};
    std::unique_ptr<QSettings> store;
    std::unique_ptr<SystemSerialPort> port;
    std::unique_ptr<Engine> engine;
    Simulator sim;
    int faults = 0;
};

// --- faults that one of the three attempts per record gets past ---------------------------

struct Transient {
    const char* name;
    QStringList arguments;
};

// Every Nth request is hit, counted from the version request (which is the first and so is
// never hit for N >= 2); each record has a clean attempt within its three, and the whole
// receive succeeds without a line of error.
TEST_F(FaultInjection, faultsThatTheRetriesGetPast_receiveReadsEveryValueWithoutError)
{
    const Transient cases[] = {
        {"checksum", {"--fault", "checksum", "--fault-every", "2"}},
        {"error answer", {"--fault", "error:07", "--fault-every", "2"}},
        {"no answer", {"--fault", "noanswer", "--fault-every", "3"}},
        {"half answer", {"--fault", "half", "--fault-every", "2"}},
        {"echo", {"--echo"}},
        {"echo split across reads", {"--echo-split"}},
        {"answer after 300 ms", {"--delay", "300"}},
        {"echo split, answer after 300 ms", {"--echo-split", "--delay", "300"}},
    };
    for (const Transient& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.arguments);
        if (HasFatalFailure())
            return;

        const CommandResult result = engine->exchange.Receive();

        EXPECT_TRUE(result.finished);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(Value(k), ControllerValues[k]) << "P" << k + 1;
        EXPECT_EQ(Lines(), QStringList({"Empfangen......", "Empfangen beendet"}));
        const bool faulted = c.arguments.contains("--fault");
        StopAndDump();
        if (faulted) {
            EXPECT_GE(sim.FaultsInjected(), 2);
        }
    }
}

// --- faults on every request: each record fails after its three attempts -------------------

struct Persistent {
    const char* name;
    QStringList arguments;
    QString error;  // the link's text for each failed record
    int checked;    // parameters to work on (a silent line costs about 1.3 s per record)
};

const Persistent PersistentCases[] = {
    {"checksum", {"--fault", "checksum"}, "ERROR:  Checksumme Falsch", 4},
    {"error 07", {"--fault", "error:07"}, "ERROR:  Code 07 Falsche Datensatznummer", 4},
    {"error 02", {"--fault", "error:02"}, "ERROR:  Code 02 Falscher Serialmode", 4},
    {"unknown error 09", {"--fault", "error:09"}, "ERROR:  Code 09", 4},
    {"echo, then a wrong checksum", {"--echo", "--fault", "checksum"}, "ERROR:  Checksumme Falsch", 4},
    {"echo split, then error 07", {"--echo-split", "--fault", "error:07"}, "ERROR:  Code 07 Falsche Datensatznummer", 4},
    {"no answer", {"--fault", "noanswer"}, "ERROR: kein Empfang", 2},
    {"half answer", {"--fault", "half"}, QString::fromUtf8("ERROR: ungültiger Empfang:  (!01020)."), 2},
};

// What the loop writes for each failed parameter: the link's text, then the line naming the
// parameter, extended by the progress mark.
QStringList FailureLines(const QString& error, int count)
{
    QStringList lines;
    for (int k = 1; k <= count; ++k)
        lines << error << QStringLiteral("Fehler bei: P%1.").arg(k);
    return lines;
}

TEST_F(FaultInjection, faultOnEveryRequest_receiveReportsEachRecord_goesOn_keepsTheTable)
{
    for (const Persistent& c : PersistentCases) {
        SCOPED_TRACE(c.name);
        Start(c.arguments);
        if (HasFatalFailure())
            return;
        CheckOnly(c.checked);

        QElapsedTimer clock;
        clock.start();
        engine->exchange.ReceiveAll();
        const qint64 ms = clock.elapsed();

        EXPECT_EQ(Lines(), FailureLines(c.error, c.checked));
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(Value(k), Defaults[k]) << "P" << k + 1;
        // Three 400 ms stages per record, and before each further record at most the 1.7 s
        // quiet-line wait that keeps a late answer out of it.
        EXPECT_LT(ms, 2000 * c.checked + 1700 * (c.checked - 1))
            << "a failing record must cost at most three 400 ms stages and the quiet-line wait";
        if (c.arguments.contains("noanswer"))
            RecordProperty("dead_line_ms_per_record", static_cast<int>(ms / c.checked));
        StopAndDump();
        EXPECT_GE(sim.FaultsInjected(), 3 * c.checked);
    }
}

TEST_F(FaultInjection, faultOnEveryAnswer_sendWritesEveryRecord_andReportsEachFailure)
{
    // The controller performs a request whose answer is then lost or damaged, so a send whose
    // answers all fail still reaches every record: the loop must not stop at the first.
    for (const Persistent& c : PersistentCases) {
        if (c.checked < 4)
            continue;  // the slow cases add nothing here
        SCOPED_TRACE(c.name);
        Start(c.arguments, false);
        if (HasFatalFailure())
            return;
        for (int k = 0; k < 4; ++k)
            g->Param[k + 1].Wert = PcValues[k];

        engine->exchange.SendAll();

        EXPECT_EQ(Lines(), FailureLines(c.error, 4));
        const QMap<int, int> records = StopAndDump();
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(records.value(Records[k]), PcValues[k]) << "P" << k + 1;
    }
}

TEST_F(FaultInjection, faultOnEveryRequest_compareListsNoDifferenceForFailedRecords)
{
    Start({"--fault", "error:07"});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(engine->exchange.CompareAll(), 0);
    EXPECT_EQ(Lines(), FailureLines("ERROR:  Code 07 Falsche Datensatznummer", 4));
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(Value(k), Defaults[k]);
    StopAndDump();
}

// --- the version request at the edge of the 400 ms stage ----------------------------------

TEST_F(FaultInjection, versionRequest_answerAfter300msArrives_after500msIsNoReception)
{
    Start({"--delay", "300"}, false);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(engine->link.GetVersion(1), "FIT-001.0");
    StopAndDump();

    Start({"--delay", "500"}, false);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(engine->link.GetVersion(1), "ERROR: kein Empfang");
    StopAndDump();
}

// --- the line goes away in the middle of a command ------------------------------------------

struct LineLoss {
    const char* name;
    QStringList arguments;
    int recordsDone;  // records whose request the controller performed before the line went
    QStringList failureLines;  // the lines of the record that was in flight, if any
};

const LineLoss LineLossCases[] = {
    // The line goes after the third request: version, P1 and P2 are through.
    {"after a complete exchange", {"--close-after", "3"}, 2, {}},
    // The third request gets half its answer, then the line goes.
    {"in the middle of an answer", {"--close-after", "3", "--fault", "half", "--fault-every", "3"}, 2,
     {"ERROR: COM 1 nicht verfügber", "Fehler bei: P2."}},
};

QStringList GoneLines(int from)
{
    QStringList lines;
    for (int k = from; k <= 4; ++k)
        lines << QString::fromUtf8("ERROR: COM 1 nicht verfügber") << QStringLiteral("Fehler bei: P%1.").arg(k);
    return lines;
}

TEST_F(FaultInjection, lineLostDuringReceive_keepsWhatWasRead_reportsTheRest_finishes)
{
    for (const LineLoss& c : LineLossCases) {
        SCOPED_TRACE(c.name);
        Start(c.arguments);
        if (HasFatalFailure())
            return;

        const CommandResult result = engine->exchange.Receive();

        const int read = c.failureLines.isEmpty() ? c.recordsDone : c.recordsDone - 1;
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(Value(k), k < read ? ControllerValues[k] : Defaults[k]) << "P" << k + 1;
        QStringList expected{"Empfangen.." + QString(read, '.')};
        expected += c.failureLines;
        expected += GoneLines(c.recordsDone + 1);
        expected << "Empfangen beendet";
        EXPECT_EQ(Lines(), expected);
        EXPECT_TRUE(result.finished);
        EXPECT_TRUE(person.messages.isEmpty());
        EXPECT_TRUE(sim.WaitUntilEnded(5000));
        StopAndDump();
    }
}

TEST_F(FaultInjection, lineLostDuringSend_controllerHoldsExactlyTheRecordsBeforeIt)
{
    for (const LineLoss& c : LineLossCases) {
        SCOPED_TRACE(c.name);
        Start(c.arguments, false);
        if (HasFatalFailure())
            return;
        for (int k = 0; k < 4; ++k)
            g->Param[k + 1].Wert = PcValues[k];

        const CommandResult result = engine->exchange.Send();

        const int sent = c.failureLines.isEmpty() ? c.recordsDone : c.recordsDone - 1;
        QStringList expected{"Senden.." + QString(sent, '.')};
        expected += c.failureLines;
        expected += GoneLines(c.recordsDone + 1);
        expected << "Senden beendet";
        EXPECT_EQ(Lines(), expected);
        EXPECT_TRUE(result.finished);
        EXPECT_TRUE(person.messages.isEmpty());
        EXPECT_TRUE(sim.WaitUntilEnded(5000));
        const QMap<int, int> records = StopAndDump();
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(records.value(Records[k]), k < c.recordsDone ? PcValues[k] : Defaults[k]) << "P" << k + 1;
    }
}

}  // namespace
}  // namespace kembrix::test
