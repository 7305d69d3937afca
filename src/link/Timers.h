#pragma once
// The six timer slots of the link and the report window. A monotonic clock with nanosecond
// resolution replaces the time of day, so there is no midnight wrap and a 20 ms pause is never
// cut short by rounding to whole milliseconds; a slot never started counts as run out.

#include <QtGlobal>
#include <array>
#include <chrono>

namespace kembrix {

class Timers {
public:
    static constexpr int SlotCount = 6;

    Timers();
    void StartTimer(int slot, int milliseconds);
    [[nodiscard]] bool TimeUp(int slot) const;
    // Milliseconds until the slot runs out, rounded up (so a wait of this long never ends
    // early); 0 when it has run out.
    qint64 Remaining(int slot) const;
    // Block (sleep, no spinning) until the slot has run out, checked again after each sleep.
    void WaitFor(int slot) const;

    // Milliseconds (whole, rounded down) and nanoseconds on the clock behind the slots.
    qint64 Now() const;
    qint64 NowNs() const;
    // Tests: a clock that stands still until Advance (or WaitFor) moves it, so that a
    // time-out costs no real time. Starts at the current reading of the real clock.
    void UseManualClock();
    [[nodiscard]] bool IsManual() const { return manual_; }
    void Advance(qint64 milliseconds);

private:
    qint64 RemainingNs(int slot) const;

    std::chrono::steady_clock::time_point origin_;
    std::array<qint64, SlotCount> startNs_{};   // clock reading at start
    std::array<qint64, SlotCount> lengthNs_{};  // duration
    std::array<bool, SlotCount> started_{};
    bool manual_ = false;
    mutable qint64 manualNs_ = 0;  // WaitFor moves it on a const Timers
};

}  // namespace kembrix
