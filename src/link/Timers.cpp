/*
 * Measures time-outs as a start reading plus a length per slot, both in nanoseconds. NowNs is the
 * one source of time: the steady clock counted from construction, or the stored reading once
 * UseManualClock was called. TimeUp, Remaining and WaitFor build on what RemainingNs derives from
 * it.
 */
#include "link/Timers.h"

#include <thread>

namespace kembrix {

namespace {
constexpr qint64 NsPerMs = 1000000;
}  // namespace

Timers::Timers() : origin_(std::chrono::steady_clock::now()) {}

void Timers::StartTimer(int slot, int milliseconds)
{
    startNs_.at(slot) = NowNs();
    lengthNs_.at(slot) = qint64(milliseconds) * NsPerMs;
    started_.at(slot) = true;
}

qint64 Timers::RemainingNs(int slot) const
{
    if (!started_.at(slot))
        return 0;
    const qint64 left = startNs_.at(slot) + lengthNs_.at(slot) - NowNs();
    return left > 0 ? left : 0;
}

// 1 ns left gives (1 + 999999) / 1000000 = 1, while exactly 20 ms left stays 20.
qint64 Timers::Remaining(int slot) const { return (RemainingNs(slot) + NsPerMs - 1) / NsPerMs; }

bool Timers::TimeUp(int slot) const { return RemainingNs(slot) == 0; }

qint64 Timers::NowNs() const
{
    if (manual_)
        return manualNs_;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - origin_).count();
}

qint64 Timers::Now() const { return NowNs() / NsPerMs; }

void Timers::UseManualClock()
{
    // Read before manual_ is set; afterwards NowNs would return manualNs_ itself instead of the
    // real clock.
    manualNs_ = NowNs();
    manual_ = true;
}

void Timers::Advance(qint64 milliseconds)
{
    if (manual_ && milliseconds > 0)
        manualNs_ += milliseconds * NsPerMs;
}

void Timers::WaitFor(int slot) const
{
    if (manual_) {
        manualNs_ += RemainingNs(slot);
        return;
    }
    // Sleep to the deadline itself; a sleep that wakes early is followed by another.
    for (qint64 left = RemainingNs(slot); left > 0; left = RemainingNs(slot))
        std::this_thread::sleep_for(std::chrono::nanoseconds(left));
}

}  // namespace kembrix
