#include "sim/PtyServer.h"

#include "sim/FrameAssembler.h"
#include "sim/PtyLine.h"
#include "sim/SimSession.h"

#include <QtGlobal>
#include <algorithm>
#include <cstdio>

#if defined(Q_OS_UNIX)

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

namespace kembrix::sim {

namespace {

// A signal handler can reach nothing but process-wide state: the self-pipe it writes to.
int stopPipe[2] = {-1, -1};

void OnStopSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(stopPipe[1], &byte, 1);
    errno = saved;
}

qint64 NowNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

bool StopRequested()
{
    pollfd stop{stopPipe[0], POLLIN, 0};
    return stopPipe[0] >= 0 && ::poll(&stop, 1, 0) > 0;
}

// Sleeps until the monotonic time atNs; false when a stop signal came first.
bool SleepUntil(qint64 atNs)
{
    for (;;) {
        const qint64 left = atNs - NowNs();
        if (left <= 0) return !StopRequested();
        const timespec wait{static_cast<time_t>(left / 1000000000), static_cast<long>(left % 1000000000)};
        pollfd stop{stopPipe[0], POLLIN, 0};
        if (::ppoll(&stop, 1, &wait, nullptr) > 0) return false;
    }
}

}  // namespace

QString InstallStopSignals()
{
    if (stopPipe[0] < 0 && ::pipe(stopPipe) != 0) return QString::fromLocal8Bit(std::strerror(errno));
    fcntl(stopPipe[1], F_SETFL, O_NONBLOCK);
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        if (sigaction(signal, &action, nullptr) != 0) return QString::fromLocal8Bit(std::strerror(errno));
    }
    // A log reader that went away must not end the simulator.
    std::signal(SIGPIPE, SIG_IGN);
    return QString();
}

PtyServer::PtyServer(PtyLine& line, SimSession& session, int baud, bool log)
    : line_(line), session_(session), charNs_(baud > 0 ? 10 * qint64(1000000000) / baud : 0), log_(log)
{
}

StopReason PtyServer::Run()
{
    FrameAssembler assembler;
    qint64 frameStart = 0;  // when the unfinished frame's first byte was read
    for (;;) {
        // While flooding, the line is written whenever the program's input queue has room.
        const short events = flooding_ ? short(POLLIN | POLLOUT) : short(POLLIN);
        pollfd fds[3] = {{line_.Descriptor(), events, 0}, {stopPipe[0], POLLIN, 0}, {line_.ClientDescriptor(), POLLIN, 0}};
        // A repeated answer goes out at its time unless a request comes first (then before its answer).
        const int waitMs = copy_.isEmpty() ? -1 : int(std::max<qint64>(0, (copyDueNs_ - NowNs() + 999999) / 1000000));
        const int ready = ::poll(fds, 3, waitMs);
        if (ready < 0 && errno != EINTR) return StopReason::LineLost;
        if (ready == 0 && !copy_.isEmpty() && NowNs() >= copyDueNs_) {
            (void)line_.Write(copy_);  // an answer the line does not take is lost, as on a real line
            copy_.clear();
            continue;
        }
        if (fds[1].revents & POLLIN) return StopReason::Signal;
        if (fds[2].revents & POLLIN) line_.TakeClientNotices();
        if (fds[0].revents & POLLNVAL) return StopReason::LineLost;
        if (flooding_ && (fds[0].revents & POLLOUT)) (void)line_.Write(QByteArray(256, 'F'), 0);  // as much as fits
        if (!(fds[0].revents & POLLIN)) {
            // A hang-up without data: only while nobody holds the slave; do not spin on it.
            if ((fds[0].revents & (POLLHUP | POLLERR)) && !SleepUntil(NowNs() + 10000000))
                return StopReason::Signal;
            continue;
        }
        bool lost = false;
        const QByteArray bytes = line_.ReadAvailable(lost);
        const qint64 arrival = NowNs();
        const bool continued = assembler.InFrame();
        const QVector<QByteArray> frames = assembler.Feed(bytes);
        if (recordArrivals_) {
            for (int i = 0; i < frames.size(); ++i) arrivals_ << (i == 0 && continued ? frameStart : arrival);
        }
        if (assembler.InFrame() && (!continued || !frames.isEmpty())) frameStart = arrival;
        for (const QByteArray& frame : frames) {
            if (!Perform(frame, arrival)) return StopReason::Signal;
            if (closed_) return StopReason::LineClosed;
        }
    }
}

bool PtyServer::Perform(const QByteArray& frame, qint64 arrivalNs)
{
    const Reaction r = session_.React(frame);
    if (log_) {
        std::fprintf(stderr, "%s\n", qPrintable(SimSession::LogLine(session_.Requests(), frame, r)));
        std::fflush(stderr);
    }
    qint64 at = arrivalNs;
    // A copy still due goes out first, once its time has come: the line is busy until then.
    QByteArray copy;
    copy.swap(copy_);
    if (!copy.isEmpty() && !SleepUntil(copyDueNs_)) return false;
    if (charNs_ == 0 && !r.separate) {
        (void)line_.Write(copy + r.echo + r.answer);  // what the line does not take is lost, as on a real line
    } else {
        if (!copy.isEmpty() && !PacedWrite(copy, at)) return false;
        for (int i = 0; i < r.echoCount && !r.echo.isEmpty(); ++i) {
            if (i > 0 && !SleepUntil(at += qint64(EchoStormGapMs) * 1000000)) return false;
            if (!PacedWrite(r.echo, at)) return false;
        }
        if (!r.answer.isEmpty()) {
            // The answer can start only once the request is through and the gap has passed.
            at = std::max(at, arrivalNs + (frame.size() + 1) * charNs_) + qint64(r.answerGapMs) * 1000000;
            if (!SleepUntil(at) || !PacedWrite(r.answer, at)) return false;
        }
    }
    flooding_ = flooding_ || r.flood;
    if (r.repeatAfterMs > 0) {
        copy_ = r.answer;
        copyDueNs_ = NowNs() + qint64(r.repeatAfterMs) * 1000000;
    }
    if (r.closeLine) {
        // The answer is in the kernel's hands only a moment after the write; the caller
        // closes the line once the program has read it.
        SleepUntil(NowNs() + 5000000);
        (void)line_.WaitUntilTaken(1000);  // the line closes after at most this wait either way
        closed_ = true;
    }
    return true;
}

bool PtyServer::PacedWrite(const QByteArray& bytes, qint64& atNs)
{
    if (charNs_ == 0) {
        (void)line_.Write(bytes);  // lost bytes are what a real line loses
        atNs = NowNs();
        return true;
    }
    // Each character arrives when its ten bits are through, measured from atNs.
    for (int i = 0; i < bytes.size(); ++i) {
        if (!SleepUntil(atNs + (i + 1) * charNs_)) return false;
        (void)line_.Write(bytes.mid(i, 1));
    }
    atNs += bytes.size() * charNs_;
    return true;
}

}  // namespace kembrix::sim

#else  // no pseudo-terminals on this platform

namespace kembrix::sim {

QString InstallStopSignals()
{
    return QStringLiteral("not available on this platform");
}
PtyServer::PtyServer(PtyLine& line, SimSession& session, int, bool)
    : line_(line), session_(session), charNs_(0), log_(false)
{
}
StopReason PtyServer::Run()
{
    return StopReason::LineLost;
}
bool PtyServer::Perform(const QByteArray&, qint64)
{
    return false;
}
bool PtyServer::PacedWrite(const QByteArray&, qint64&)
{
    return false;
}

}  // namespace kembrix::sim

#endif
