#include "support/FakeSerialPort.h"

#include "link/Timers.h"

#include <QThread>

namespace kembrix::test {

Reply ReplyOf(const QByteArray& bytes, int delayMs)
{
    Reply reply;
    reply.chunks.push_back({bytes, delayMs});
    return reply;
}

Reply SplitReply(const QVector<QByteArray>& pieces, int delayMs)
{
    Reply reply;
    for (const QByteArray& piece : pieces)
        reply.chunks.push_back({piece, delayMs});
    return reply;
}

void FakeSerialPort::UseClock(Timers& timers)
{
    timers.UseManualClock();
    timers_ = &timers;
}

void FakeSerialPort::LoseLine()
{
    gone_ = true;
    pending_.clear();
}

int FakeSerialPort::SuccessfulOpenings() const
{
    int count = 0;
    for (const Opening& o : openings)
        count += o.succeeded ? 1 : 0;
    return count;
}

bool FakeSerialPort::OpeningRefused(int portNumber, const LineSettings& settings)
{
    // A lost device or missing port is refused first, so it uses up none of failingOpens;
    // refuseOpen is asked last.
    if (gone_ || missingPorts.contains(portNumber))
        return true;
    if (failingOpens > 0) {
        --failingOpens;
        return true;
    }
    return refuseOpen && refuseOpen(portNumber, settings);
}

bool FakeSerialPort::Open(int portNumber, const LineSettings& settings)
{
    calls << QStringLiteral("Open");
    opensUnheld += held ? 0 : 1;
    const bool ok = !OpeningRefused(portNumber, settings);
    openings.push_back({portNumber, settings, ok});
    open_ = ok;
    error_ = ok ? QString() : QStringLiteral("cannot open port %1").arg(portNumber);
    return ok;
}

bool FakeSerialPort::HoldForCommand(int portNumber)
{
    calls << QStringLiteral("Hold");
    held = !heldByOther;
    error_ = held ? QString() : QStringLiteral("port %1: in use by another program").arg(portNumber);
    return held;
}

void FakeSerialPort::Release()
{
    calls << QStringLiteral("Release");
    held = false;
}

void FakeSerialPort::Close()
{
    calls << QStringLiteral("Close");
    open_ = false;
    if (!keepBytesOverClose)
        pending_.clear();
    input_.clear();
}

void FakeSerialPort::DiscardInput()
{
    calls << QStringLiteral("DiscardInput");
    input_.clear();
}

void FakeSerialPort::SetRts(bool on)
{
    calls << (on ? QStringLiteral("Rts1") : QStringLiteral("Rts0"));
    rtsChanges.push_back(on);
}

bool FakeSerialPort::Write(const QByteArray& bytes)
{
    calls << QStringLiteral("Write");
    // Recorded ahead of the checks, so a failed write counts too, and frames and writeTimes keep
    // matching indexes.
    frames.push_back(bytes);
    writeTimes.push_back(timers_ ? timers_->Now() : 0);
    if (!open_)
        return false;
    if (gone_) {
        Close();
        return false;
    }
    Reply reply;
    bool answered = false;
    if (!replies_.empty()) {
        reply = replies_.front();
        replies_.pop_front();
        answered = true;
    } else if (responder_) {
        reply = responder_(bytes);
        answered = true;
    }
    // A write without an answer leaves commEvent as it was.
    if (answered)
        commEvent = reply.commEvent;
    for (const Chunk& c : reply.chunks)
        pending_.push_back(c);
    loseAfterPending_ = reply.loseLine;
    return true;
}

void FakeSerialPort::Pass(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    waitedMs += milliseconds;
    if (timers_)
        timers_->Advance(milliseconds);
    else
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}

// The head chunk has arrived; chunks right behind it without delay arrive with it.
void FakeSerialPort::Deliver()
{
    // Needs a non-empty pending_. The head is taken whatever its delayMs says, because the caller
    // has already let that time pass.
    do {
        input_ += pending_.front().bytes;
        pending_.pop_front();
    } while (!pending_.empty() && pending_.front().delayMs == 0);
}

bool FakeSerialPort::WaitForReadyRead(int milliseconds)
{
    if (!open_)
        return false;
    // An announced loss strikes only when nothing is pending or unread, so the last bytes can
    // still be fetched.
    if (gone_ || (loseAfterPending_ && pending_.empty() && input_.isEmpty())) {
        gone_ = true;
        Close();
        return false;
    }
    if (!input_.isEmpty())
        return true;
    if (pending_.empty()) {
        Pass(milliseconds);
        return false;
    }
    Chunk& next = pending_.front();
    if (next.delayMs <= milliseconds) {
        Pass(next.delayMs);
        Deliver();
        return true;
    }
    // The time waited counts towards the chunk: one due in 500 ms fails a wait of 400 and keeps
    // 100, and the next wait of 400 delivers it after 100.
    next.delayMs -= milliseconds;
    Pass(milliseconds);
    return false;
}

QByteArray FakeSerialPort::ReadAll()
{
    QByteArray all;
    all.swap(input_);
    return all;
}

}  // namespace kembrix::test
