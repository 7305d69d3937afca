// QtSerialPort and the link on a real pseudo-terminal: detection, a held device, a whole
// request against a peer thread, blocking waits, a line that goes away mid-request.

#ifndef _WIN32

#include "core/Globals.h"
#include "link/Link.h"
#include "link/QtSerialPort.h"
#include "link/ReportLog.h"
#include "link/Timers.h"
#include "support/RecordingFrontend.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include "support/QStringPrint.h"

#include <gtest/gtest.h>
#include <atomic>
#include <ctime>
#include <thread>

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace kembrix::test {
namespace {

// The port reaches the pseudo-terminal through a link of the test's own that goes with the
// controlling side: a bare /dev/pts/N is given to the next pseudo-terminal of any process as
// soon as it closes, and a later request would reach that stranger instead of failing.
class Pty {
public:
    Pty()
    {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        // The path is set only when each step has worked, the link included; an empty path makes
        // the fixture skip.
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0 && dir_.isValid()
            && QFile::link(QString::fromLocal8Bit(ptsname(master_)), dir_.filePath(QStringLiteral("tty"))))
            path = dir_.filePath(QStringLiteral("tty"));
    }
    ~Pty() { Close(); }
    // The link goes before the descriptor, so at no moment does the path lead to a device number
    // that may already belong to someone else. The path text stays, and a later request through it
    // finds no device.
    void Close()
    {
        if (!path.isEmpty())
            QFile::remove(path);
        if (master_ >= 0)
            ::close(master_);
        // Keeps the destructor, which calls Close again, from closing a descriptor number that has
        // been reused since.
        master_ = -1;
    }
    // Reads until a CR arrives or the time is up.
    QByteArray ReadFrame(int ms)
    {
        QByteArray got;
        QElapsedTimer clock;
        clock.start();
        while (!got.endsWith('\r') && clock.elapsed() < ms) {
            pollfd p{master_, POLLIN, 0};
            // Nobody holds the other side open between requests, and Linux then reports a hang-up
            // at once. That is not taken as the end: only POLLIN leads to a read, and the loop
            // goes on until the port opens and sends, or the time is up.
            if (::poll(&p, 1, 20) > 0 && (p.revents & POLLIN)) {
                char buffer[64];
                const ssize_t n = ::read(master_, buffer, sizeof buffer);
                if (n > 0)
                    got.append(buffer, static_cast<int>(n));
            }
        }
        return got;
    }
    void Send(const QByteArray& bytes) { (void)!::write(master_, bytes.constData(), static_cast<size_t>(bytes.size())); }

    QString path;

private:
    QTemporaryDir dir_;
    int master_ = -1;
};

class PtyLink : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (pty.path.isEmpty())
            GTEST_SKIP() << "no pseudo-terminal available";
        devices.SetDevice(1, pty.path);
        port = std::make_unique<QtSerialPort>(devices);
        link = std::make_unique<Link>(g, timers, log, *port);
        ASSERT_EQ(link->LinkSetup(1, 16, 1, 1, QStringLiteral("9600,o,7,1")), QString());
    }
    // A failed assertion can leave a test before its own join, and destroying a thread that is
    // still joinable ends the program. The join also comes before the Pty the thread uses is
    // destroyed.
    void TearDown() override
    {
        if (peer.joinable())
            peer.join();
    }

    Pty pty;
    PortDevices devices;
    Globals g;
    RecordingFrontend frontend{g};
    Timers timers;
    ReportLog log{frontend, timers};
    std::unique_ptr<QtSerialPort> port;
    std::unique_ptr<Link> link;
    std::thread peer;
};

// The fixture's path is itself a link, so linkPath is a link to a link. The last name only begins
// like /dev/pts and must not match.
TEST_F(PtyLink, pseudoTerminalDetection_followsLinks)
{
    EXPECT_TRUE(QtSerialPort::IsPseudoTerminal(QFileInfo(pty.path).symLinkTarget()));  // the bare device
    EXPECT_TRUE(QtSerialPort::IsPseudoTerminal(pty.path));
    QTemporaryDir dir;
    const QString linkPath = dir.filePath(QStringLiteral("controller"));
    ASSERT_TRUE(QFile::link(pty.path, linkPath));
    EXPECT_TRUE(QtSerialPort::IsPseudoTerminal(linkPath));
    EXPECT_FALSE(QtSerialPort::IsPseudoTerminal(QStringLiteral("/dev/null")));
    EXPECT_FALSE(QtSerialPort::IsPseudoTerminal(QStringLiteral("/dev/ttyS0")));
    EXPECT_FALSE(QtSerialPort::IsPseudoTerminal(QStringLiteral("/dev/pts-no-such")));
}

// /dev/null exists and can be opened as a file, but it takes no line settings, so the port must
// report failure and stay closed.
TEST_F(PtyLink, notATerminal_failsToOpen)
{
    PortDevices other;
    other.SetDevice(1, QStringLiteral("/dev/null"));
    QtSerialPort nullPort(other);
    EXPECT_FALSE(nullPort.Open(1, LineSettings{}));
    EXPECT_FALSE(nullPort.IsOpen());
}

TEST_F(PtyLink, deviceHeldByAnotherPort_cannotBeOpened)
{
    QtSerialPort holder(devices);
    ASSERT_TRUE(holder.Open(1, LineSettings{}));
    EXPECT_FALSE(port->Open(1, LineSettings{}));
    // Through the link the same refusal appears as the request's error text.
    EXPECT_EQ(link->Request(1, QStringLiteral("v00")), QStringLiteral("ERROR: COM 1 nicht verfügber"));
    holder.Close();
    EXPECT_TRUE(port->Open(1, LineSettings{}));
}

TEST_F(PtyLink, wholeRequest_withEchoThenLateAnswer)
{
    QByteArray seen;
    peer = std::thread([&] {
        seen = pty.ReadFrame(2000);
        pty.Send(seen);  // the line's echo first
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        pty.Send("!01020ABCD00FF0A\r");  // checksum 778 modulo 256 = 0A
    });
    // The link has to pass over its own echoed frame and keep waiting. Header, status 0, checksum
    // and CR are taken off the answer, leaving the eight data characters.
    EXPECT_EQ(link->Request(1, QStringLiteral("v00")), QStringLiteral("ABCD00FF"));
    // Joined before seen is read, because the thread writes it.
    peer.join();
    EXPECT_EQ(seen, QByteArray("#0102v00BC\r"));
    EXPECT_FALSE(port->IsOpen());
}

TEST_F(PtyLink, silentLine_waitsOut400msBlockingNotSpinning)
{
    QElapsedTimer wall;
    wall.start();
    // std::clock counts processor time, not elapsed time. With a wait of 400 ms the limit of a
    // quarter allows 100 ms, which a loop polling without sleeping would exceed.
    const std::clock_t cpuStart = std::clock();
    EXPECT_EQ(link->Request(1, QStringLiteral("v00")), QStringLiteral("ERROR: kein Empfang"));
    const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const qint64 wallMs = wall.elapsed();
    RecordProperty("wall_ms", static_cast<int>(wallMs));
    RecordProperty("cpu_ms", static_cast<int>(cpuMs));
    EXPECT_GE(wallMs, 400);
    EXPECT_LT(wallMs, 2000);
    EXPECT_LT(cpuMs, 0.25 * static_cast<double>(wallMs)) << "cpu " << cpuMs << " ms of " << wallMs << " ms";
}

// The first bytes arrive but no CR follows, so the wait runs to its end and the text shows the
// piece received.
TEST_F(PtyLink, answerWithoutLineEnd_waitsOutTheSecondStageBlocking)
{
    peer = std::thread([&] {
        pty.ReadFrame(2000);
        pty.Send("!0102");
    });
    QElapsedTimer wall;
    wall.start();
    const std::clock_t cpuStart = std::clock();
    EXPECT_EQ(link->Request(1, QStringLiteral("v00")), QStringLiteral("ERROR: ungültiger Empfang:  (!0102)."));
    const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    EXPECT_GE(wall.elapsed(), 400);
    EXPECT_LT(cpuMs, 0.25 * static_cast<double>(wall.elapsed()));
}

TEST_F(PtyLink, peerGoneMidRequest_failsNowAndTheNextOpeningFails)
{
    peer = std::thread([&] {
        pty.ReadFrame(2000);
        pty.Send("!01");
        pty.Close();
    });
    QElapsedTimer wall;
    wall.start();
    const QString r = link->Request(1, QStringLiteral("v00"));
    // Either text is right: it depends on whether the three bytes are read before the hang-up is
    // noticed.
    EXPECT_TRUE(r == QStringLiteral("ERROR: ungültiger Empfang:  (!01).") || r == QStringLiteral("ERROR: kein Empfang"))
        << r.toStdString();
    EXPECT_LT(wall.elapsed(), 400);  // the loss ends the wait at once
    // After the join Close has finished and the link is removed, so the next opening is sure to
    // fail.
    peer.join();
    EXPECT_EQ(link->Request(1, QStringLiteral("v00")), QStringLiteral("ERROR: COM 1 nicht verfügber"));
}

}  // namespace
}  // namespace kembrix::test

#endif  // _WIN32
