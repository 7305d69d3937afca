// LinuxSerialPort on a pseudo-terminal: the line settings it leaves on the terminal, exclusive
// access against another process, and the line-error path that finds no event. What it shares
// with QtSerialPort runs in the system ports' table beside the port contract.

#include <QtGlobal>

#if defined(Q_OS_LINUX)

#include "core/Globals.h"
#include "link/Link.h"
#include "link/LinuxSerialPort.h"
#include "link/ReportLog.h"
#include "link/Timers.h"
#include "support/RecordingFrontend.h"

#include "support/QStringPrint.h"

#include <gtest/gtest.h>
#include <thread>

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace kembrix::test {
namespace {

// Runs LinuxSerialPort, and a Link on top of it, against a pseudo-terminal whose controlling side
// the test holds. Pty plays the far end of the line: it reads the frames the link sends, sends
// answers and reads back the terminal settings. Holder forks a child that keeps the device locked
// until it is released. The LinuxPort fixture joins port and link to the Pty, and skips its tests
// where no pseudo-terminal can be had.
class Pty {
public:
    Pty()
    {
        // The path is filled only when all three steps succeed; an empty path is what SetUp takes
        // as the sign to skip.
        master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0)
            path = QString::fromLocal8Bit(ptsname(master));
        // Held open here, as the simulator does, so the line stays up between requests.
        if (!path.isEmpty())
            slave = ::open(ptsname(master), O_RDWR | O_NOCTTY);
    }
    ~Pty()
    {
        if (slave >= 0)
            ::close(slave);
        if (master >= 0)
            ::close(master);
    }
    // The terminal's settings as the port left them (the controlling side reads the other's).
    termios Settings() const
    {
        termios t{};
        tcgetattr(master, &t);
        return t;
    }
    // The time limits each wait for more bytes, not the whole call. On a time-out or a failed read
    // it returns what has come so far, possibly nothing.
    QByteArray ReadFrame(int ms) const
    {
        QByteArray got;
        pollfd p{master, POLLIN, 0};
        while (!got.endsWith('\r') && ::poll(&p, 1, ms) > 0) {
            char buffer[64];
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n <= 0)
                break;
            got.append(buffer, static_cast<int>(n));
        }
        return got;
    }
    void Send(const QByteArray& bytes) const
    {
        (void)!::write(master, bytes.constData(), static_cast<size_t>(bytes.size()));
    }

    int master = -1;
    int slave = -1;
    QString path;
};

// A child process that holds the device until told to let go.
class Holder {
public:
    // kembrixPort: the child opens the device with LinuxSerialPort, else with a plain flock
    // as any program honouring it would.
    Holder(const QString& device, bool kembrixPort)
    {
        // After a failed pipe, as after a failed fork, pid_ stays at or returns to -1, so Held()
        // is false and Release() does nothing.
        if (::pipe(ready_) != 0 || ::pipe(release_) != 0)
            return;
        const QByteArray path = device.toLocal8Bit();
        pid_ = ::fork();
        if (pid_ == 0) {
            bool held = false;
            if (kembrixPort) {
                PortDevices devices;
                devices.SetDevice(1, device);
                LinuxSerialPort port(devices);
                held = port.Open(1, LineSettings{});
                // Signal blocks until the release, so it has to be called while the port object is
                // in scope; after the block the port would already be destroyed.
                Signal(held);
            } else {
                const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY);
                held = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
                Signal(held);
            }
            // Ends the child without running exit handlers or flushing the output buffers copied
            // from the test process. The kernel closes its descriptors, which also drops the
            // flock.
            _exit(0);
        }
        // Waits for the child's byte, so the lock is settled, held or refused, before the
        // constructor returns.
        char byte = 0;
        held_ = pid_ > 0 && ::read(ready_[0], &byte, 1) == 1 && byte == '1';
    }
    ~Holder() { Release(); }
    bool Held() const { return held_; }
    // Waits for the child to end, so its lock is gone when this returns and an opening right after
    // it cannot race with it. Clearing pid_ makes a second call, such as the destructor's,
    // harmless.
    void Release()
    {
        if (pid_ <= 0)
            return;
        (void)!::write(release_[1], "x", 1);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    // Runs in the child only: reports the outcome, then sleeps in the read until the parent writes
    // its byte.
    void Signal(bool held)
    {
        (void)!::write(ready_[1], held ? "1" : "0", 1);
        char byte = 0;
        (void)!::read(release_[0], &byte, 1);  // hold until released
    }
    // ready_ carries the child's report to the parent, release_ the parent's word to the child;
    // index 0 is the reading end.
    int ready_[2] = {-1, -1};
    int release_[2] = {-1, -1};
    pid_t pid_ = -1;
    bool held_ = false;
};

class LinuxPort : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (pty.path.isEmpty())
            GTEST_SKIP() << "no pseudo-terminal available";
        devices.SetDevice(1, pty.path);
        port = std::make_unique<LinuxSerialPort>(devices);
        link = std::make_unique<Link>(g, timers, log, *port);
        ASSERT_EQ(link->LinkSetup(1, 16, 1, 1, QStringLiteral("9600,o,7,1")), QString());
    }

    // The order counts: members are destroyed in reverse, so the link goes before the port it was
    // given, and the terminal goes last.
    Pty pty;
    PortDevices devices;
    Globals g;
    RecordingFrontend frontend{g};
    Timers timers;
    ReportLog log{frontend, timers};
    std::unique_ptr<LinuxSerialPort> port;
    std::unique_ptr<Link> link;
};

TEST_F(LinuxPort, opening_leavesRawMarkedCharactersAtTheSlotBaudRate)
{
    for (const char* settings : {"9600,o,7,1", "19200,o,7,1"}) {
        SCOPED_TRACE(settings);
        ASSERT_EQ(link->LinkSetup(1, 16, 1, 1, QString::fromLatin1(settings)), QString());
        ASSERT_TRUE(port->Open(1, *LineSettings::Parse(QString::fromLatin1(settings))));
        const termios t = pty.Settings();
        // Of the masked flags just these two may be set. ICRNL, for instance, would turn the CR
        // that ends a frame into a line feed, and ISTRIP would cut the eighth bit off the 0xFF
        // that begins a mark.
        EXPECT_EQ(t.c_iflag & (INPCK | PARMRK | IGNPAR | IGNBRK | BRKINT | ISTRIP | ICRNL | IXON),
                  tcflag_t(INPCK | PARMRK));
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), tcflag_t(0));
        EXPECT_EQ(cfgetospeed(&t), std::string(settings).rfind("19200", 0) == 0 ? speed_t(B19200) : speed_t(B9600));
        port->Close();
    }
}

TEST_F(LinuxPort, anotherProcessHoldingThePort_isRefusedUntilItLetsGo)
{
    for (const bool kembrixPort : {true, false}) {
        SCOPED_TRACE(kembrixPort ? "another KEMBRIX" : "a program with flock");
        // Pty's own open descriptor does not stand in the way, since it takes no lock; the refusal
        // comes from the child's.
        Holder holder(pty.path, kembrixPort);
        ASSERT_TRUE(holder.Held());
        EXPECT_FALSE(port->Open(1, LineSettings{}));
        EXPECT_TRUE(port->ErrorString().contains(QStringLiteral("in use by another program")))
            << port->ErrorString().toStdString();
        EXPECT_EQ(link->Request(1, QStringLiteral("v00")), QStringLiteral("ERROR: COM 1 nicht verfügber"));
        holder.Release();
        EXPECT_TRUE(port->Open(1, LineSettings{})) << port->ErrorString().toStdString();
        port->Close();
    }
}

TEST_F(LinuxPort, failedExchangesOnAPseudoTerminal_findNoLineEvent)
{
    // A pseudo-terminal has no parity or framing to get wrong: the error texts stay bare.
    EXPECT_EQ(link->Request(1, QStringLiteral("v00")), QStringLiteral("ERROR: kein Empfang"));
    // Also empties the terminal, or the peer below would take this old frame for the second
    // request and answer too early. The checksum: the characters of "#0102v00" add up to 444, and
    // 444 modulo 256 is 188, hexadecimal BC.
    ASSERT_EQ(pty.ReadFrame(100), QByteArray("#0102v00BC\r"));  // the unanswered frame
    std::thread peer([&] {
        pty.ReadFrame(2000);
        pty.Send(QByteArray("!01\xFF" "02", 6));  // 0xFF travels doubled on a marking terminal
    });
    EXPECT_EQ(link->Request(1, QStringLiteral("v00")),
              QString::fromUtf8("ERROR: ungültiger Empfang:  (!01ÿ02)."));
    peer.join();
    EXPECT_EQ(port->CommEvent(), 0);
}

}  // namespace
}  // namespace kembrix::test

#endif
