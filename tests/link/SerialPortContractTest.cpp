// The port contract, run against the fake device and against both system ports (QtSerialPort,
// and LinuxSerialPort where it exists) on a pseudo-terminal: opening, both directions,
// time-outs, a lost line, a missing device. A second table runs the link's whole requests on
// both system ports: a held device, a file that is no terminal, blocking waits, a line that
// goes away mid-request.

#include "core/Globals.h"
#include "link/Link.h"
#include "link/LinuxSerialPort.h"
#include "link/PortDevices.h"
#include "link/QtSerialPort.h"
#include "link/ReportLog.h"
#include "link/Timers.h"
#include "support/FakeSerialPort.h"
#include "support/RecordingFrontend.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include "support/QStringPrint.h"

#include <gtest/gtest.h>
#include <ctime>
#include <memory>
#include <thread>

#ifndef _WIN32
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#endif

namespace kembrix::test {
namespace {

const LineSettings ControllerLine{9600, Parity::Odd, 7, 1};

// The device under test and its other end.
class PortHarness {
public:
    virtual ~PortHarness() = default;
    virtual SerialPort& Port() = 0;
    static constexpr int PortNumber = 1;
    static constexpr int MissingPortNumber = 2;
    virtual void PeerSend(const QByteArray& bytes) = 0;
    virtual QByteArray PeerReceive(int expected) = 0;
    virtual void PeerGone() = 0;
};

class FakeHarness : public PortHarness {
public:
    FakeHarness() { fake_.missingPorts << MissingPortNumber; }
    SerialPort& Port() override { return fake_; }
    void PeerSend(const QByteArray& bytes) override { fake_.Feed(bytes, 5); }
    // The fake notes each frame as it is written, so there is nothing to wait for and the expected
    // size is ignored. Everything written so far comes back joined.
    QByteArray PeerReceive(int) override { return fake_.frames.isEmpty() ? QByteArray() : fake_.frames.join(); }
    void PeerGone() override { fake_.LoseLine(); }

private:
    FakeSerialPort fake_;
};

// A system port on a pseudo-terminal: further ports of its class, and the peer reading frames.
class SystemPortHarness : public PortHarness {
public:
    virtual std::unique_ptr<SerialPort> OtherPort() const = 0;  // on the same devices
    virtual std::unique_ptr<SerialPort> PortOn(const PortDevices& devices) const = 0;
    virtual QByteArray PeerReadFrame(int ms) = 0;  // until a CR arrives or the time is up
};

#ifndef _WIN32
// A pseudo-terminal pair: the port opens the subordinate side by its path, the test holds
// the controlling side.
template <typename RealPort>
class PtyHarness : public SystemPortHarness {
public:
    PtyHarness()
    {
        // Through a link that goes with the controlling side: a bare /dev/pts/N may belong to
        // another process's pseudo-terminal right after it closes.
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        // The steps depend on each other from left to right: the subordinate side is opened by
        // name only after grantpt and unlockpt. If one of them fails, path_ stays empty and
        // Ready() tells the fixture to skip.
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0 && dir_.isValid()
            && QFile::link(QString::fromLocal8Bit(ptsname(master_)), dir_.filePath(QStringLiteral("tty"))))
            path_ = dir_.filePath(QStringLiteral("tty"));
        devices_.SetDevice(PortNumber, path_);
        devices_.SetDevice(MissingPortNumber, QStringLiteral("/dev/kembrix-no-such-device"));
        port_ = std::make_unique<RealPort>(devices_);
    }
    ~PtyHarness() override
    {
        // The port goes first, while the controlling side may still be there. PeerGone may already
        // have run in the test; the second call then finds master_ at -1 and closes nothing.
        port_.reset();
        PeerGone();
    }
    bool Ready() const { return !path_.isEmpty(); }
    SerialPort& Port() override { return *port_; }
    std::unique_ptr<SerialPort> OtherPort() const override { return std::make_unique<RealPort>(devices_); }
    std::unique_ptr<SerialPort> PortOn(const PortDevices& devices) const override
    {
        return std::make_unique<RealPort>(devices);
    }
    QByteArray PeerReadFrame(int ms) override
    {
        QByteArray got;
        QElapsedTimer clock;
        clock.start();
        // Polls in slices of 20 ms so that the clock is looked at even when nothing arrives. A
        // hang-up or a failed read adds nothing and the loop goes on; when the time is up, the
        // part received so far is returned.
        while (!got.endsWith('\r') && clock.elapsed() < ms) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0 && (p.revents & POLLIN)) {
                char buffer[64];
                const ssize_t n = ::read(master_, buffer, sizeof buffer);
                if (n > 0)
                    got.append(buffer, static_cast<int>(n));
            }
        }
        return got;
    }
    void PeerSend(const QByteArray& bytes) override
    {
        ASSERT_EQ(::write(master_, bytes.constData(), static_cast<size_t>(bytes.size())), bytes.size());
    }
    QByteArray PeerReceive(int expected) override
    {
        QByteArray got;
        QElapsedTimer clock;
        clock.start();
        // Ends once at least the expected number of bytes is there. Surplus bytes read along with
        // them are kept, so a comparison with the frame shows them.
        while (got.size() < expected && clock.elapsed() < 2000) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 100) > 0 && (p.revents & POLLIN)) {
                char buffer[256];
                const ssize_t n = ::read(master_, buffer, sizeof buffer);
                if (n > 0)
                    got.append(buffer, static_cast<int>(n));
            }
        }
        return got;
    }
    void PeerGone() override
    {
        // The link is removed before the side is closed, so there is no moment at which the path
        // could lead to another process's terminal under the same number.
        if (!path_.isEmpty())
            QFile::remove(path_);
        if (master_ >= 0)
            ::close(master_);
        master_ = -1;
    }

private:
    QTemporaryDir dir_;
    int master_ = -1;
    QString path_;
    PortDevices devices_;
    std::unique_ptr<RealPort> port_;
};
#endif

enum class Kind { Fake, QtPty, LinuxPty };

const char* KindName(Kind kind)
{
    switch (kind) {
    case Kind::Fake: return "Fake";
    case Kind::QtPty: return "QtPty";
    case Kind::LinuxPty: return "LinuxPty";
    }
    return "";
}

class SerialPortContract : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override
    {
        if (GetParam() == Kind::Fake) {
            harness_ = std::make_unique<FakeHarness>();
            return;
        }
#ifndef _WIN32
        if (GetParam() == Kind::QtPty)
            Use(std::make_unique<PtyHarness<QtSerialPort>>());
#if defined(Q_OS_LINUX)
        if (GetParam() == Kind::LinuxPty)
            Use(std::make_unique<PtyHarness<LinuxSerialPort>>());
#endif
#endif
        // harness_ is still empty when the kind does not exist on this platform or no
        // pseudo-terminal could be made. A skip in SetUp keeps the test body from running, so
        // Port() is not called without a harness.
        if (!harness_)
            GTEST_SKIP() << "no pseudo-terminal or no such port on this system";
    }
    // A template because Ready() belongs to PtyHarness and not to the base. A harness that is not
    // ready is destroyed here and harness_ stays empty.
    template <typename Harness>
    void Use(std::unique_ptr<Harness> pty)
    {
        if (pty->Ready())
            harness_ = std::move(pty);
    }
    SerialPort& Port() { return harness_->Port(); }
    QByteArray ReadUntil(int size, int ms)
    {
        QByteArray got;
        QElapsedTimer clock;
        clock.start();
        // Bytes already in the port are taken without waiting; otherwise the wait gets what is
        // left of ms. A false return goes back to the clock, so the loop ends by size or by time,
        // and a short result is possible.
        while (got.size() < size && clock.elapsed() < ms) {
            if (Port().BytesAvailable() == 0 && !Port().WaitForReadyRead(static_cast<int>(ms - clock.elapsed())))
                continue;
            got += Port().ReadAll();
        }
        return got;
    }

    std::unique_ptr<PortHarness> harness_;
};

TEST_P(SerialPortContract, opensAtTheControllerSettingsAndCloses)
{
    ASSERT_TRUE(Port().Open(PortHarness::PortNumber, ControllerLine)) << Port().ErrorString().toStdString();
    EXPECT_TRUE(Port().IsOpen());
    Port().SetRts(true);
    Port().SetRts(false);
    EXPECT_TRUE(Port().IsOpen());
    Port().Close();
    EXPECT_FALSE(Port().IsOpen());
    EXPECT_FALSE(Port().Write("x"));
}

TEST_P(SerialPortContract, missingDevice_failsToOpen)
{
    EXPECT_FALSE(Port().Open(PortHarness::MissingPortNumber, ControllerLine));
    EXPECT_FALSE(Port().IsOpen());
    EXPECT_FALSE(Port().ErrorString().isEmpty());
}

TEST_P(SerialPortContract, bytesTravelBothWays)
{
    ASSERT_TRUE(Port().Open(PortHarness::PortNumber, ControllerLine));
    Port().DiscardOutput();
    Port().DiscardInput();
    const QByteArray frame = "#0102v00BC\r";
    ASSERT_TRUE(Port().Write(frame));
    EXPECT_EQ(harness_->PeerReceive(frame.size()), frame);
    // The port carries bytes without interpreting them, so the checksum digits of this answer play
    // no part here.
    const QByteArray answer = "!01020ABCD00FF00\r";
    harness_->PeerSend(answer);
    EXPECT_EQ(ReadUntil(answer.size(), 2000), answer);
    EXPECT_EQ(Port().BytesAvailable(), 0);
}

TEST_P(SerialPortContract, everyByteValue_arrivesUnchangedAndIsNoLineError)
{
    ASSERT_TRUE(Port().Open(PortHarness::PortNumber, ControllerLine));
    // The values include those a terminal may alter: 13 can become 10, 17 and 19 can be swallowed
    // as flow control, and 255 can be doubled. Values from 128 up would not fit 7 data bits on a
    // wire, but a pseudo-terminal passes whole bytes.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    harness_->PeerSend(all);
    EXPECT_EQ(ReadUntil(all.size(), 2000).toHex(), all.toHex());
    EXPECT_EQ(Port().CommEvent(), 0);
}

TEST_P(SerialPortContract, silentLine_waitReturnsFalseAfterAboutItsTime)
{
    ASSERT_TRUE(Port().Open(PortHarness::PortNumber, ControllerLine));
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(Port().WaitForReadyRead(100));
    // The bound is ten times the wait, which leaves room for a busy machine. A time-out is not a
    // loss, so the port stays open.
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_TRUE(Port().IsOpen());
}

TEST_P(SerialPortContract, peerGone_isALostLineWithoutHang)
{
    ASSERT_TRUE(Port().Open(PortHarness::PortNumber, ControllerLine));
    harness_->PeerGone();
    QElapsedTimer clock;
    clock.start();
    // Starts as true so that the check below also needs at least one wait to have run: the loss is
    // found by waiting. Three waits of 200 ms come to about 600, inside the 1000 allowed.
    bool waited = true;
    for (int i = 0; i < 3 && Port().IsOpen(); ++i)
        waited = Port().WaitForReadyRead(200);
    EXPECT_FALSE(waited);
    EXPECT_FALSE(Port().IsOpen());
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(Port().ReadAll(), QByteArray());
    EXPECT_FALSE(Port().Write("x"));
    EXPECT_FALSE(Port().Open(PortHarness::PortNumber, ControllerLine));
}

INSTANTIATE_TEST_SUITE_P(Ports, SerialPortContract, ::testing::Values(Kind::Fake, Kind::QtPty, Kind::LinuxPty),
                         [](const auto& info) { return KindName(info.param); });

// The link's whole requests on each system port.
class SystemPortLink : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override
    {
#ifndef _WIN32
        if (GetParam() == Kind::QtPty)
            Use(std::make_unique<PtyHarness<QtSerialPort>>());
#if defined(Q_OS_LINUX)
        if (GetParam() == Kind::LinuxPty)
            Use(std::make_unique<PtyHarness<LinuxSerialPort>>());
#endif
#endif
        if (!harness_)
            GTEST_SKIP() << "no pseudo-terminal or no such port on this system";
        link_ = std::make_unique<Link>(g_, timers_, log_, harness_->Port());
        ASSERT_EQ(link_->LinkSetup(1, 16, 1, 1, QStringLiteral("9600,o,7,1")), QString());
    }
    void TearDown() override
    {
        // Some tests leave the peer running when their body ends. Destroying a thread that is
        // still joinable ends the program, and the thread uses harness_, so it is joined before
        // the members go.
        if (peer_.joinable())
            peer_.join();
    }
    template <typename Harness>
    void Use(std::unique_ptr<Harness> pty)
    {
        if (pty->Ready())
            harness_ = std::move(pty);
    }
    SerialPort& Port() { return harness_->Port(); }
    QString Request() { return link_->Request(PortHarness::PortNumber, QStringLiteral("v00")); }

    // The order of the members matters: frontend_ is built from g_, log_ from frontend_ and
    // timers_, and link_ comes after them. Members are destroyed in reverse, so link_ goes before
    // the harness whose port it was given.
    std::unique_ptr<SystemPortHarness> harness_;
    Globals g_;
    RecordingFrontend frontend_{g_};
    Timers timers_;
    ReportLog log_{frontend_, timers_};
    std::unique_ptr<Link> link_;
    std::thread peer_;
};

TEST_P(SystemPortLink, notATerminal_failsToOpen)
{
    PortDevices other;
    other.SetDevice(PortHarness::PortNumber, QStringLiteral("/dev/null"));
    const auto nullPort = harness_->PortOn(other);
    EXPECT_FALSE(nullPort->Open(PortHarness::PortNumber, LineSettings{}));
    EXPECT_FALSE(nullPort->IsOpen());
}

TEST_P(SystemPortLink, deviceHeldByAnotherPortOfThisProcess_cannotBeOpenedUntilItCloses)
{
    // Both ports live in one process, where a lock owned by the process as a whole would let the
    // second one in. The refusal has to work between port objects.
    const auto holder = harness_->OtherPort();
    ASSERT_TRUE(holder->Open(PortHarness::PortNumber, LineSettings{}));
    EXPECT_FALSE(Port().Open(PortHarness::PortNumber, LineSettings{}));
    EXPECT_EQ(Request(), QStringLiteral("ERROR: COM 1 nicht verfügber"));
    holder->Close();
    EXPECT_TRUE(Port().Open(PortHarness::PortNumber, LineSettings{})) << Port().ErrorString().toStdString();
}

TEST_P(SystemPortLink, wholeRequest_withEchoThenLateAnswer)
{
    // Written by the peer thread and read by the test only after the join, which orders the two
    // accesses.
    QByteArray seen;
    peer_ = std::thread([&] {
        seen = harness_->PeerReadFrame(2000);
        harness_->PeerSend(seen);  // the line's echo first
        // The pause lets the echo arrive alone, so that the request has to start a second pass for
        // the answer.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        harness_->PeerSend("!01020ABCD00FF0A\r");  // checksum 778 modulo 256 = 0A
    });
    EXPECT_EQ(Request(), QStringLiteral("ABCD00FF"));
    peer_.join();
    EXPECT_EQ(seen, QByteArray("#0102v00BC\r"));
    EXPECT_FALSE(Port().IsOpen());
}

TEST_P(SystemPortLink, silentLine_waitsOut400msBlockingNotSpinning)
{
    QElapsedTimer wall;
    wall.start();
    // std::clock counts the processor time of the process, not elapsed time. A loop that polled
    // without sleeping would use about as much of it as the wall clock shows; blocking must stay
    // under a quarter, for example 100 ms of 400.
    const std::clock_t cpuStart = std::clock();
    EXPECT_EQ(Request(), QStringLiteral("ERROR: kein Empfang"));
    const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const qint64 wallMs = wall.elapsed();
    RecordProperty("wall_ms", static_cast<int>(wallMs));
    RecordProperty("cpu_ms", static_cast<int>(cpuMs));
    EXPECT_GE(wallMs, 400);
    EXPECT_LT(wallMs, 2000);
    EXPECT_LT(cpuMs, 0.25 * static_cast<double>(wallMs)) << "cpu " << cpuMs << " ms of " << wallMs << " ms";
}

TEST_P(SystemPortLink, answerWithoutLineEnd_waitsOutTheSecondStageBlocking)
{
    peer_ = std::thread([&] {
        harness_->PeerReadFrame(2000);
        harness_->PeerSend("!0102");
    });
    QElapsedTimer wall;
    wall.start();
    const std::clock_t cpuStart = std::clock();
    EXPECT_EQ(Request(), QStringLiteral("ERROR: ungültiger Empfang:  (!0102)."));
    const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    // The first stage ends when the first characters are read, so the 400 ms are those of the
    // second stage alone.
    EXPECT_GE(wall.elapsed(), 400);
    EXPECT_LT(cpuMs, 0.25 * static_cast<double>(wall.elapsed()));
}

TEST_P(SystemPortLink, peerGoneMidRequest_failsNowAndTheNextOpeningFails)
{
    peer_ = std::thread([&] {
        harness_->PeerReadFrame(2000);
        harness_->PeerSend("!01");
        harness_->PeerGone();
    });
    QElapsedTimer wall;
    wall.start();
    const QString r = Request();
    // Two results are accepted because the hang-up may overtake the three characters: either they
    // were read before the loss or they are gone with it.
    EXPECT_TRUE(r == QStringLiteral("ERROR: ungültiger Empfang:  (!01).") || r == QStringLiteral("ERROR: kein Empfang"))
        << r.toStdString();
    EXPECT_LT(wall.elapsed(), 400);  // the loss ends the wait at once
    // After the join PeerGone has finished and the link is removed, so the next opening cannot
    // find the device.
    peer_.join();
    EXPECT_EQ(Request(), QStringLiteral("ERROR: COM 1 nicht verfügber"));
}

INSTANTIATE_TEST_SUITE_P(SystemPorts, SystemPortLink, ::testing::Values(Kind::QtPty, Kind::LinuxPty),
                         [](const auto& info) { return KindName(info.param); });

}  // namespace
}  // namespace kembrix::test
