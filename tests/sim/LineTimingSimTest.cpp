// The link's timing against the built kembrix-sim on a pseudo-terminal: a controller that
// answers late never gives one record another record's value; a line that keeps echoing
// cannot hold a request; the pause between an answer and the next frame is never short.

#include "core/Globals.h"
#include "link/Link.h"
#include "link/ReportLog.h"
#include "link/SystemSerialPort.h"
#include "link/Timers.h"
#include "support/RecordingFrontend.h"
#include "support/SimulatorProcess.h"
#include "support/TempDir.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace kembrix {
namespace {

// Four int records with values of their own (decimal 11, 22, 33, 44).
void WriteConfig(const QTemporaryDir& dir)
{
    test::WriteTextFile(dir.filePath("VF.INI"), {
        "Version  AdrDatei  ParamDatei  Anlagearten  Kennung",
        "TIM-001.0  -  TIM.DEF  A1  WR",
    });
    test::WriteTextFile(dir.filePath("TIM.DEF"), {
        "Rubrik  Name  Min  Max  Std  Einheit  NachKomma  Skala  Typ  Adr  Ident  Anlagen  Hilfe",
        "Werte  A  0  99  11  -  0  0  int  0100  A  A1  -",
        "Werte  B  0  99  22  -  0  0  int  0102  B  A1  -",
        "Werte  C  0  99  33  -  0  0  int  0104  C  A1  -",
        "Werte  D  0  99  44  -  0  0  int  0106  D  A1  -",
    });
}

// Mirrors the Adr and Std columns of TIM.DEF above. A change in one place needs the same change in
// the other, or right answers count as wrong.
const QVector<QPair<QString, qint16>> Records = {{"0100", 11}, {"0102", 22}, {"0104", 33}, {"0106", 44}};

// The simulator's arrival stamps are later subtracted from these values' side of the line, so both
// must count nanoseconds on the same monotonic clock; a wall clock could jump in between.
qint64 MonotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The system's port, noting the monotonic time at the end of every closing of an open port,
// at each reading that brings a line end (the end of an answer) and at the start of every write.
class TimedPort : public SystemSerialPort {
public:
    using SystemSerialPort::SystemSerialPort;
    QVector<qint64> closedAt, answeredAt, writeAt;
    void Close() override
    {
        const bool wasOpen = IsOpen();
        SystemSerialPort::Close();
        if (wasOpen)
            closedAt << MonotonicNs();
    }
    QByteArray ReadAll() override
    {
        const QByteArray bytes = SystemSerialPort::ReadAll();
        if (bytes.contains('\r'))
            answeredAt << MonotonicNs();
        return bytes;
    }
    bool Write(const QByteArray& bytes) override
    {
        writeAt << MonotonicNs();
        return SystemSerialPort::Write(bytes);
    }
};

class LineTiming : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        WriteConfig(dir);
        g.VersionTab.resize(2);
        g.VersionTab[1].Kennung = QStringLiteral("WR");
        g.VersionIdx = 1;
    }
    void TearDown() override { StopSim(); }

    // A failed ASSERT only leaves this method, not the test. Callers check HasFatalFailure()
    // before they use link, which may still be null.
    void StartSim(const QStringList& extra)
    {
        ASSERT_TRUE(QFileInfo::exists(test::SimulatorProcess::Binary())) << "kembrix-sim is not built";
        const QString error =
            sim.Start(QStringList{"--ini", dir.filePath("VF.INI"), "--link", dir.filePath("tty")} + extra, false);
        const QString device = sim.Device();
        ASSERT_TRUE(error.isEmpty() && device.startsWith(QLatin1Char('/'))) << error.toStdString();
        PortDevices devices;
        devices.SetOverride(device);
        port = std::make_unique<TimedPort>(devices);
        link = std::make_unique<Link>(g, timers, log, *port);
        ASSERT_EQ(link->LinkSetup(1, 16, 1, 1, QStringLiteral("9600,o,7,1")), QString());
    }
    void StopSim() { sim.Stop(); }

    QTemporaryDir dir;
    Globals g;
    test::RecordingFrontend frontend{g};
    Timers timers;
    ReportLog log{frontend, timers};
    test::SimulatorProcess sim;
    // Declared before link, which is built on it: members are destroyed in reverse order, so the
    // link goes first.
    std::unique_ptr<TimedPort> port;
    std::unique_ptr<Link> link;
};

class LateController : public LineTiming, public ::testing::WithParamInterface<int> {};

TEST_P(LateController, everyRecordIsItsTrueValueOrReportedFailed)
{
    const int delayMs = GetParam();
    StartSim({"--delay", QString::number(delayMs)});
    if (HasFatalFailure())
        return;
    int read = 0;
    for (const auto& r : Records) {
        // -1 is no record's value, so a read that reports success without storing anything fails
        // the comparison.
        qint16 value = -1;
        if (link->ReadSigned(1, value, r.first)) {
            EXPECT_EQ(value, r.second) << "record " << r.first.toStdString() << " at " << delayMs << " ms";
            ++read;
        }
    }
    // Each failure was reported; a controller that answers within the first stage loses nothing.
    EXPECT_EQ(log.Text().count(QStringLiteral("ERROR: ")), Records.size() - read) << log.Text().toStdString();
    // Of the delays below, 0 and 250 must deliver all four records. At 600, 1000 and 1500 a read
    // may fail, provided the log shows it.
    if (delayMs < 350) {
        EXPECT_EQ(read, Records.size()) << log.Text().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Delays, LateController, ::testing::Values(0, 250, 600, 1000, 1500),
                         [](const auto& info) { return "ms" + std::to_string(info.param); });

TEST_F(LineTiming, lineThatKeepsEchoing_failsTheRequestSoon)
{
    StartSim({"--echo-storm", "50"});
    if (HasFatalFailure())
        return;
    QElapsedTimer clock;
    clock.start();
    const QString r = link->Request(1, QStringLiteral("v00"));
    // The brackets hold the request itself: "#0102v00" sums to 444, and 444 mod 256 = 188 = BC.
    // The echo is reported as a bad reception, not returned as an answer.
    EXPECT_EQ(r, QString::fromUtf8("ERROR: ungültiger Empfang:  (#0102v00BC)."));
    EXPECT_LT(clock.elapsed(), 2000);  // 50 echoes take 5 s
}

// The pause after an answer is spent watching the open line for frames nobody asked for; the
// line stays idle for at least 20 ms before the next frame all the same.
TEST_F(LineTiming, pauseFromAnswerToTheNextFrame_isNeverShorterThan20ms)
{
    const QString arrivals = dir.filePath("arrivals.txt");
    StartSim({"--arrivals", arrivals});
    if (HasFatalFailure())
        return;
    constexpr int Requests = 500;
    for (int i = 0; i < Requests; ++i) {
        qint16 value = 0;
        ASSERT_TRUE(link->ReadSigned(1, value, Records[i % Records.size()].first)) << log.Text().toStdString();
    }
    StopSim();
    QFile file(arrivals);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QVector<qint64> firstByteAt;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.isEmpty())
            firstByteAt << line.toLongLong();
    // The set-up's test opening closes first; then each request reads its answer and closes.
    ASSERT_EQ(firstByteAt.size(), Requests);
    ASSERT_EQ(port->closedAt.size(), Requests + 1);
    ASSERT_EQ(port->answeredAt.size(), Requests);
    QVector<qint64> lineFreeAt = {port->closedAt.first()};
    lineFreeAt += port->answeredAt;
    double minSimMs = 1e9, minOwnMs = 1e9;
    for (int i = 0; i < Requests; ++i) {
        minSimMs = std::min(minSimMs, double(firstByteAt[i] - lineFreeAt[i]) / 1e6);
        minOwnMs = std::min(minOwnMs, double(port->writeAt[i] - lineFreeAt[i]) / 1e6);
        EXPECT_LE(port->closedAt[i], port->writeAt[i]) << "the port was closed between two requests";
    }
    RecordProperty("min_pause_sim_us", static_cast<int>(minSimMs * 1000));
    RecordProperty("min_pause_own_us", static_cast<int>(minOwnMs * 1000));
    EXPECT_GE(minSimMs, 20.0) << "as the controller saw it";
    EXPECT_GE(minOwnMs, 20.0) << "from the answer's line end to the start of the write";
}

}  // namespace
}  // namespace kembrix
