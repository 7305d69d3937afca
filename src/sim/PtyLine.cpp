/*
 * Creates and serves the master end of a raw pseudo-terminal with POSIX calls; where the platform
 * is not Unix, stubs report failure or do nothing. Open must succeed before the reading and
 * writing methods are of use, since they work on the descriptors it stores, and Close sets these
 * back to -1. On Linux an inotify watch on the slave device also tells when a program has opened
 * or closed it.
 */
#include "sim/PtyLine.h"

#include <QtGlobal>

#if defined(Q_OS_UNIX)

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#if defined(Q_OS_LINUX)
#include <sys/inotify.h>
#endif

namespace kembrix::sim {

namespace {

// Reads errno, so it has to run right after the failed call, before another call can change it.
QString SystemError(const char* what)
{
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(what),
                                        QString::fromLocal8Bit(std::strerror(errno)));
}

bool MakeRaw(int fd)
{
    termios settings{};
    if (tcgetattr(fd, &settings) != 0) return false;
    cfmakeraw(&settings);
    return tcsetattr(fd, TCSANOW, &settings) == 0;
}

}  // namespace

PtyLine::~PtyLine()
{
    Close();
}

QString PtyLine::Open()
{
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0) return SystemError("posix_openpt");
    const char* name = (grantpt(master_) == 0 && unlockpt(master_) == 0) ? ptsname(master_) : nullptr;
    if (!name) {
        // The text is built before Close, whose own system calls may overwrite errno.
        const QString error = SystemError("grantpt/unlockpt/ptsname");
        Close();
        return error;
    }
    path_ = QString::fromLocal8Bit(name);
    // O_NOCTTY keeps the pseudo-terminal from becoming the simulator's controlling terminal.
    slave_ = open(name, O_RDWR | O_NOCTTY);
    // Raw both ways: no echo, no CR/LF translation, every byte passed as it is.
    if (slave_ < 0 || !MakeRaw(master_) ||
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK) != 0) {
        const QString error = SystemError("opening the pseudo-terminal");
        Close();
        return error;
    }
#if defined(Q_OS_LINUX)
    // Without the notices the line still serves; only a killed program's exclusive mode stays.
    watch_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch_ >= 0 && inotify_add_watch(watch_, name, IN_OPEN | IN_CLOSE) < 0) {
        ::close(watch_);
        // With -1 TakeClientNotices returns at once, and poll skips the entry in PtyServer::Run.
        watch_ = -1;
    }
#endif
    return QString();
}

void PtyLine::TakeClientNotices()
{
#if defined(Q_OS_LINUX)
    if (watch_ < 0)
        return;
    // Notices cannot be counted (the system merges equal ones that follow each other), but
    // their order holds: when the last is a closing, nobody opened the device after it.
    bool closedLast = false;
    // One read can return several events packed one after another; the alignment lets the cast
    // below read them in place.
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(watch_, buffer, sizeof buffer);
        if (n <= 0)
            break;
        for (ssize_t at = 0; at < n;) {
            // After a queue overflow some notices are missing; that is treated like a closing.
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->mask & (IN_OPEN | IN_CLOSE | IN_Q_OVERFLOW))
                closedLast = (event->mask & (IN_CLOSE | IN_Q_OVERFLOW)) != 0;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    if (closedLast && slave_ >= 0)
        ioctl(slave_, TIOCNXCL);
#endif
}

void PtyLine::Close()
{
    if (watch_ >= 0) ::close(watch_);
    watch_ = -1;
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
    slave_ = master_ = -1;
}

QByteArray PtyLine::ReadAvailable(bool& lost)
{
    QByteArray bytes;
    char chunk[4096];
    lost = false;
    for (;;) {
        const ssize_t n = ::read(master_, chunk, sizeof chunk);
        if (n > 0) {
            bytes.append(chunk, static_cast<int>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // Only "nothing there yet" (EAGAIN) is a normal end. End of file or another error sets
        // lost, and the bytes read before it are still returned.
        lost = !(n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
        return bytes;
    }
}

// A partial write advances done and the loop sends the rest. timeoutMs bounds each wait for room,
// not the whole call, and after false the first part of bytes may already have gone out.
bool PtyLine::Write(const QByteArray& bytes, int timeoutMs)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::write(master_, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
        // The program's input queue is full: wait for it to read.
        pollfd room{master_, POLLOUT, 0};
        if (::poll(&room, 1, timeoutMs) <= 0) return false;
    }
    return true;
}

// Checks the slave's input queue about once a millisecond: timeoutMs 3 gives at most four checks.
// A failing ioctl counts as taken, so a closed line causes no wait.
bool PtyLine::WaitUntilTaken(int timeoutMs)
{
    for (int waited = 0; waited <= timeoutMs; ++waited) {
        int queued = 0;
        if (ioctl(slave_, TIOCINQ, &queued) != 0 || queued == 0) return true;
        usleep(1000);
    }
    return false;
}

}  // namespace kembrix::sim

#else  // no pseudo-terminals on this platform

namespace kembrix::sim {

PtyLine::~PtyLine() = default;
QString PtyLine::Open()
{
    return QStringLiteral("pseudo-terminals are not available on this platform");
}
void PtyLine::Close() {}
QByteArray PtyLine::ReadAvailable(bool& lost)
{
    // Reported as lost so that a reading loop ends instead of waiting for bytes.
    lost = true;
    return QByteArray();
}
bool PtyLine::Write(const QByteArray&, int)
{
    return false;
}
bool PtyLine::WaitUntilTaken(int)
{
    return true;
}
void PtyLine::TakeClientNotices() {}

}  // namespace kembrix::sim

#endif
