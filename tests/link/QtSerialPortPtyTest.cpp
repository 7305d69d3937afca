// QtSerialPort's detection of a pseudo-terminal behind a device path. Its requests on a
// pseudo-terminal run in the system ports' table beside the port contract.

#ifndef _WIN32

#include "link/QtSerialPort.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace kembrix::test {
namespace {

// The port reaches the pseudo-terminal through a link of the test's own that goes with the
// controlling side: a bare /dev/pts/N is given to the next pseudo-terminal of any process as
// soon as it closes.
class Pty {
public:
    Pty()
    {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0 && dir_.isValid()
            && QFile::link(QString::fromLocal8Bit(ptsname(master_)), dir_.filePath(QStringLiteral("tty"))))
            path = dir_.filePath(QStringLiteral("tty"));
    }
    ~Pty()
    {
        if (!path.isEmpty())
            QFile::remove(path);
        if (master_ >= 0)
            ::close(master_);
    }

    QString path;

private:
    QTemporaryDir dir_;
    int master_ = -1;
};

class QtPty : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (pty.path.isEmpty())
            GTEST_SKIP() << "no pseudo-terminal available";
    }

    Pty pty;
};

TEST_F(QtPty, pseudoTerminalDetection_followsLinks)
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

}  // namespace
}  // namespace kembrix::test

#endif  // _WIN32
