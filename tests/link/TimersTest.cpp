// The timer slots: run-out rules, the manual clock of the tests, and sleeping waits.

#include "link/Timers.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <ctime>

namespace kembrix {
namespace {

// Checks the timer slots under two clocks. On the manual clock, moved by Advance and WaitFor,
// run-out can be tested to the millisecond; on the real clock a wait must take its full time
// without keeping the processor busy.
TEST(Timers, neverStartedSlot_hasRunOut)
{
    const Timers timers;
    for (int slot = 0; slot < Timers::SlotCount; ++slot)
        EXPECT_TRUE(timers.TimeUp(slot));
}

TEST(Timers, zeroMilliseconds_runsOutAtOnce)
{
    Timers timers;
    timers.UseManualClock();
    timers.StartTimer(1, 0);
    EXPECT_TRUE(timers.TimeUp(1));
}

TEST(Timers, manualClock_runsOutExactlyAtTheLength)
{
    Timers timers;
    timers.UseManualClock();
    timers.StartTimer(1, 400);
    // At 399 of 400 ms one is left; at exactly 400 the slot has run out, not one later.
    timers.Advance(399);
    EXPECT_FALSE(timers.TimeUp(1));
    EXPECT_EQ(timers.Remaining(1), 1);
    timers.Advance(1);
    EXPECT_TRUE(timers.TimeUp(1));
    timers.StartTimer(1, 400);  // a restart replaces the start
    EXPECT_EQ(timers.Remaining(1), 400);
}

TEST(Timers, waitForOnTheManualClock_movesItToTheEnd)
{
    Timers timers;
    timers.UseManualClock();
    const qint64 start = timers.Now();
    timers.StartTimer(2, 20);
    timers.WaitFor(2);
    EXPECT_TRUE(timers.TimeUp(2));
    EXPECT_EQ(timers.Now() - start, 20);
}

TEST(Timers, waitForOnTheRealClock_sleepsTheTimeOut)
{
    Timers timers;
    QElapsedTimer wall;
    wall.start();
    const std::clock_t cpuStart = std::clock();
    timers.StartTimer(2, 50);
    timers.WaitFor(2);
    // std::clock counts processor time. A loop that polls for 50 ms would use up about 50, a
    // sleeping wait almost nothing.
    const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    EXPECT_TRUE(timers.TimeUp(2));
    EXPECT_GE(wall.elapsed(), 50);
    EXPECT_LT(cpuMs, 25.0);
}

}  // namespace
}  // namespace kembrix
