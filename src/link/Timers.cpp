#include "link/Timers.h"

#include <QThread>

namespace kembrix {

Timers::Timers() { clock_.start(); }

void Timers::StartTimer(int slot, int milliseconds)
{
    start_.at(slot) = Now();
    length_.at(slot) = milliseconds;
    started_.at(slot) = true;
}

qint64 Timers::Remaining(int slot) const
{
    if (!started_.at(slot))
        return 0;
    const qint64 left = start_.at(slot) + length_.at(slot) - Now();
    return left > 0 ? left : 0;
}

bool Timers::TimeUp(int slot) const { return Remaining(slot) == 0; }

qint64 Timers::Now() const { return manual_ ? manualNow_ : clock_.elapsed(); }

void Timers::UseManualClock()
{
    manualNow_ = clock_.elapsed();
    manual_ = true;
}

void Timers::Advance(qint64 milliseconds)
{
    if (manual_ && milliseconds > 0)
        manualNow_ += milliseconds;
}

void Timers::WaitFor(int slot) const
{
    if (manual_) {
        manualNow_ += Remaining(slot);
        return;
    }
    // Sleep in whole milliseconds; the last partial millisecond is slept out too.
    for (qint64 left = Remaining(slot); left > 0; left = Remaining(slot))
        QThread::msleep(static_cast<unsigned long>(left));
}

}  // namespace kembrix
