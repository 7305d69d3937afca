// Both port classes on a pseudo-terminal, seen from the other end: the line speed that reaches
// the device, and input that was waiting before a request.

#ifndef _WIN32

#include "link/PortDevices.h"
#include "link/QtSerialPort.h"
#include "link/SystemSerialPort.h"

#include <QElapsedTimer>
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace kembrix::test {
namespace {

enum class PortClass { Qt, System };

class PtyLine : public ::testing::TestWithParam<PortClass> {
protected:
    void SetUp() override
    {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
            GTEST_SKIP() << "no pseudo-terminal available";
        PortDevices devices;
        devices.SetDevice(1, QString::fromLocal8Bit(ptsname(master_)));
        if (GetParam() == PortClass::Qt)
            port = std::make_unique<QtSerialPort>(devices);
        else
            port = std::make_unique<SystemSerialPort>(devices);
    }
    void TearDown() override
    {
        port.reset();
        if (master_ >= 0)
            ::close(master_);
    }
    // The line settings of the subordinate side, as the device driver holds them.
    speed_t DeviceSpeed() const
    {
        termios t{};
        EXPECT_EQ(tcgetattr(master_, &t), 0);
        return cfgetospeed(&t);
    }
    void PeerSend(const QByteArray& bytes)
    {
        ASSERT_EQ(::write(master_, bytes.constData(), static_cast<size_t>(bytes.size())), bytes.size());
    }
    QByteArray ReadUntil(int size, int ms)
    {
        QByteArray got;
        QElapsedTimer clock;
        clock.start();
        while (got.size() < size && clock.elapsed() < ms) {
            if (port->BytesAvailable() == 0 && !port->WaitForReadyRead(static_cast<int>(ms - clock.elapsed())))
                continue;
            got += port->ReadAll();
        }
        return got;
    }

    std::unique_ptr<SerialPort> port;

private:
    int master_ = -1;
};

TEST_P(PtyLine, baudOfTheSettings_reachesTheDevice)
{
    struct Case {
        int baud;
        speed_t speed;
    };
    // 19200 first: a port that set a fixed speed would already differ there.
    const Case cases[] = {{19200, B19200}, {9600, B9600}, {19200, B19200}};
    for (const Case& c : cases) {
        ASSERT_TRUE(port->Open(1, LineSettings{c.baud, Parity::Odd, 7, 1})) << port->ErrorString().toStdString();
        EXPECT_EQ(DeviceSpeed(), c.speed) << c.baud;
        port->Close();
    }
}

TEST_P(PtyLine, discardInput_dropsWhatWasWaiting)
{
    ASSERT_TRUE(port->Open(1, LineSettings{9600, Parity::Odd, 7, 1}));
    // A late answer to an earlier request is waiting in the port.
    const QByteArray stale = "!01020ABCD00FF0A\r";
    PeerSend(stale);
    // All of it has reached the port (nothing of it is still on its way), then it is discarded.
    QElapsedTimer clock;
    clock.start();
    while (port->BytesAvailable() < stale.size() && clock.elapsed() < 5000)
        port->WaitForReadyRead(static_cast<int>(5000 - clock.elapsed()));
    ASSERT_EQ(port->BytesAvailable(), stale.size());
    port->DiscardInput();
    EXPECT_EQ(port->BytesAvailable(), 0);
    PeerSend("!0102012C\r");
    EXPECT_EQ(ReadUntil(10, 5000), QByteArray("!0102012C\r"));
}

// On Linux the programs use their own termios port; elsewhere the system port is QtSerialPort.
INSTANTIATE_TEST_SUITE_P(Ports, PtyLine, ::testing::Values(PortClass::Qt, PortClass::System),
                         [](const auto& info) { return info.param == PortClass::Qt ? "Qt" : "System"; });

}  // namespace
}  // namespace kembrix::test

#endif  // _WIN32
