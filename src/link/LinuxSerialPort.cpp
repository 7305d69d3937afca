#include "link/LinuxSerialPort.h"

#if defined(Q_OS_LINUX)

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace kembrix {

namespace {

constexpr int WriteTimeoutMs = 1000;
constexpr unsigned PtySlaveFirstMajor = 136;  // Unix98 pseudo-terminal slaves: 136..143
constexpr unsigned PtySlaveLastMajor = 143;

QString SystemText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace

LinuxSerialPort::LinuxSerialPort(PortDevices devices) : devices_(std::move(devices)) {}

LinuxSerialPort::~LinuxSerialPort()
{
    Close();
    Release();
}

bool LinuxSerialPort::HoldForCommand(int portNumber)
{
    Release();
    const QString device = devices_.DeviceFor(portNumber);
    if (device.isEmpty())
        return true;  // the request says there is no device
    const int fd = ::open(device.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Busy: another program has it open exclusively. Anything else (missing, no permission)
        // the requests report in their own words.
        if (errno != EBUSY)
            return true;
        errorText_ = device + QStringLiteral(": in use by another program: ") + SystemText(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        errorText_ = device + QStringLiteral(": in use by another program: ") + SystemText(errno);
        ::close(fd);
        return false;
    }
    // The first opening of a real adapter raises RTS; it stays low until a request is written.
    const int rts = TIOCM_RTS;
    ::ioctl(fd, TIOCMBIC, &rts);  // a pseudo-terminal has no modem lines: refused, nothing to do
    holdFd_ = fd;
    holdDevice_ = device;
    return true;
}

void LinuxSerialPort::Release()
{
    if (holdFd_ < 0)
        return;
    ::close(holdFd_);  // releases the lock
    holdFd_ = -1;
    holdDevice_.clear();
}

// error arrives by value, so the errno taken at the failing call is still intact when Close makes
// system calls of its own; 0 leaves the system text out.
bool LinuxSerialPort::Fail(const QString& what, int error)
{
    errorText_ = device_ + QStringLiteral(": ") + what;
    if (error != 0)
        errorText_ += QStringLiteral(": ") + SystemText(error);
    Close();
    return false;
}

bool LinuxSerialPort::Open(int portNumber, const LineSettings& settings)
{
    Close();
    device_ = devices_.DeviceFor(portNumber);
    if (device_.isEmpty()) {
        errorText_ = QStringLiteral("no device for port %1").arg(portNumber);
        return false;
    }
    fd_ = ::open(device_.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0)
        return Fail(QStringLiteral("cannot open"), errno);
    // The lock first: a port held by another program is left as it is. While this program
    // holds the device for its command, that lock stands for this descriptor too (a second
    // flock of the same file would be refused by the first).
    const bool held = holdFd_ >= 0 && holdDevice_ == device_;
    if (!held && ::flock(fd_, LOCK_EX | LOCK_NB) != 0)
        return Fail(QStringLiteral("in use by another program"), errno);
    if (::ioctl(fd_, TIOCEXCL) != 0)
        return Fail(QStringLiteral("not a serial device"), errno);
    exclusive_ = true;
    if (!Examine() || !Configure(settings))
        return false;
    linuxtty::Flush(fd_, linuxtty::Queue::Both);
    if (known_.modemLines) {
        const int rts = TIOCM_RTS;
        ::ioctl(fd_, TIOCMBIC, &rts);  // open with RTS low
    }
    if (known_.counters && !ReadCounts(countsAtOpen_))
        known_.counters = false;
    input_.clear();
    marks_.Reset();
    lostEvent_ = 0;
    errorText_.clear();
    return true;
}

bool LinuxSerialPort::Examine()
{
    struct stat info {};
    if (::fstat(fd_, &info) != 0)
        return Fail(QStringLiteral("cannot examine"), errno);
    // Examine runs before Configure, because base has to hold the device's settings as they were
    // before Apply changes them. On a reopening this early return keeps that first base.
    if (known_.valid && known_.rdev == info.st_rdev)
        return true;
    Device found;
    found.rdev = info.st_rdev;
    const unsigned major = ::major(info.st_rdev);
    found.pty = S_ISCHR(info.st_mode) && major >= PtySlaveFirstMajor && major <= PtySlaveLastMajor;
    if (!linuxtty::Read(fd_, found.base))
        return Fail(QStringLiteral("not a serial device"), errno);
    int lines = 0;
    found.modemLines = !found.pty && ::ioctl(fd_, TIOCMGET, &lines) == 0;
    serial_icounter_struct counts {};
    found.counters = !found.pty && ::ioctl(fd_, TIOCGICOUNT, &counts) == 0;
    found.valid = true;
    known_ = found;
    return true;
}

bool LinuxSerialPort::Configure(const LineSettings& settings)
{
    linuxtty::Settings applied;
    if (!linuxtty::Apply(fd_, known_.base, settings, applied))
        return Fail(QStringLiteral("line settings refused"), errno);
    // A device may take the call and keep what it cannot do; a pseudo-terminal keeps 8 data
    // bits without parity, which is accepted there only. Read back once per device.
    if (known_.pty || known_.verified)
        return true;
    linuxtty::Settings back;
    if (!linuxtty::Read(fd_, back))
        return Fail(QStringLiteral("line settings unreadable"), errno);
    if (!linuxtty::SameFrame(back, applied))
        return Fail(QStringLiteral("the device does not take the line settings ") + settings.ToText(), 0);
    known_.verified = true;
    return true;
}

void LinuxSerialPort::Close()
{
    if (fd_ < 0)
        return;
    if (exclusive_)
        ::ioctl(fd_, TIOCNXCL);  // the simulator keeps the terminal open: clear it for the next opening
    exclusive_ = false;
    ::close(fd_);  // releases the lock too
    fd_ = -1;
    input_.clear();
}

void LinuxSerialPort::DiscardOutput()
{
    if (IsOpen())
        linuxtty::Flush(fd_, linuxtty::Queue::Output);
}

void LinuxSerialPort::DiscardInput()
{
    if (!IsOpen())
        return;
    linuxtty::Flush(fd_, linuxtty::Queue::Input);
    input_.clear();
}

void LinuxSerialPort::SetRts(bool on)
{
    if (!IsOpen() || !known_.modemLines)
        return;
    const int rts = TIOCM_RTS;
    if (::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &rts) != 0)
        errorText_ = device_ + QStringLiteral(": RTS: ") + SystemText(errno);
}

void LinuxSerialPort::LoseLine()
{
    // Read while the descriptor is still open: after Close, CommEvent can only return lostEvent_
    // itself.
    lostEvent_ = CommEvent();
    errorText_ = device_ + QStringLiteral(": line lost");
    Close();
    known_ = Device{};  // whatever comes back at this path is looked at anew
}

// Sends everything or returns false. write may take only part: if it takes 6 of 10 bytes, done
// becomes 6 and the next call offers the last 4. An empty array succeeds without a system call.
bool LinuxSerialPort::Write(const QByteArray& bytes)
{
    if (!IsOpen())
        return false;
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        pollfd p{fd_, POLLOUT, 0};
        // A full output buffer gets up to WriteTimeoutMs for each wait, not for the whole message;
        // no room by then counts as a lost line.
        if (n < 0 && errno == EAGAIN && ::poll(&p, 1, WriteTimeoutMs) > 0 && (p.revents & POLLOUT))
            continue;
        LoseLine();
        return false;
    }
    return true;
}

bool LinuxSerialPort::WaitForReadyRead(int milliseconds)
{
    if (!IsOpen())
        return false;
    if (!input_.isEmpty())
        return true;
    pollfd p{fd_, POLLIN, 0};
    const int ready = ::poll(&p, 1, milliseconds > 0 ? milliseconds : 0);
    if (ready <= 0)
        return false;  // time is up (or a signal): the caller looks at its clock
    if (!(p.revents & POLLIN)) {
        LoseLine();  // hang-up or error without data: the device is gone
        return false;
    }
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(fd_, chunk, sizeof chunk);
        if (n > 0) {
            input_ += marks_.Feed(QByteArray(chunk, static_cast<int>(n)));
            // One wait takes one chunk: a line that streams must not fill the memory at once.
            if (input_.size() >= qsizetype(sizeof chunk))
                break;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            break;
        if (!input_.isEmpty())
            break;  // what came before the loss is still delivered; the next wait fails
        LoseLine();
        return false;
    }
    return !input_.isEmpty();
}

QByteArray LinuxSerialPort::ReadAll()
{
    QByteArray all;
    all.swap(input_);
    return all;
}

bool LinuxSerialPort::ReadCounts(LineErrorCounts& counts) const
{
    serial_icounter_struct c {};
    if (fd_ < 0 || ::ioctl(fd_, TIOCGICOUNT, &c) != 0)
        return false;
    counts.breaks = c.brk;
    counts.framing = c.frame;
    counts.parity = c.parity;
    counts.overrun = c.overrun;
    counts.bufOverrun = c.buf_overrun;
    return true;
}

int LinuxSerialPort::CommEvent() const
{
    if (!IsOpen())
        return lostEvent_;
    LineErrorCounts now;
    if (!known_.counters || !ReadCounts(now))
        return CommEventOf(marks_.Event(), nullptr);
    // The driver's counters run on across openings, so only their growth counts: 7 framing errors
    // at Open and 9 now give 2.
    const LineErrorCounts delta{now.breaks - countsAtOpen_.breaks, now.framing - countsAtOpen_.framing,
                                now.parity - countsAtOpen_.parity, now.overrun - countsAtOpen_.overrun,
                                now.bufOverrun - countsAtOpen_.bufOverrun};
    return CommEventOf(marks_.Event(), &delta);
}

}  // namespace kembrix

#endif
