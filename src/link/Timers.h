#pragma once
// The six timer slots of the link and the report window. A monotonic clock replaces the
// time of day, so there is no midnight wrap; a slot never started counts as run out.

#include <QElapsedTimer>
#include <array>

namespace kembrix {

class Timers {
public:
    static constexpr int SlotCount = 6;

    Timers();
    void StartTimer(int slot, int milliseconds);
    bool TimeUp(int slot) const;
    // Milliseconds until the slot runs out, 0 when it has.
    qint64 Remaining(int slot) const;
    // Block (sleep, no spinning) until the slot has run out.
    void WaitFor(int slot) const;

    // Milliseconds on the clock behind the slots.
    qint64 Now() const;
    // Tests: a clock that stands still until Advance (or WaitFor) moves it, so that a
    // time-out costs no real time. Starts at the current reading of the real clock.
    void UseManualClock();
    bool IsManual() const { return manual_; }
    void Advance(qint64 milliseconds);

private:
    QElapsedTimer clock_;
    std::array<qint64, SlotCount> start_{};   // clock reading at start, ms
    std::array<qint64, SlotCount> length_{};  // duration, ms
    std::array<bool, SlotCount> started_{};
    bool manual_ = false;
    mutable qint64 manualNow_ = 0;  // WaitFor moves it on a const Timers
};

}  // namespace kembrix
