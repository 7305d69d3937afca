/*
 * Plays a scripted device over a queue of timed pieces. Write fills the queue, WaitForReadyRead
 * moves at most one piece per call into the input and advances the clock, and ReadAll empties the
 * input. Write and WaitForReadyRead return false until Open has succeeded.
 */
#include "ScriptedLine.h"

#include "link/Timers.h"

namespace kembrix::fuzz {

ScriptedLine::ScriptedLine(Timers& timers, LineScript script) : timers_(timers), script_(std::move(script))
{
    timers_.UseManualClock();
}

bool ScriptedLine::Open(int, const LineSettings&)
{
    open_ = !script_.openFails && !gone_;
    return open_;
}

void ScriptedLine::Close()
{
    open_ = false;
    pending_.clear();
    input_.clear();
}

void ScriptedLine::Queue(const QByteArray& bytes, int delayMs)
{
    if (!bytes.isEmpty())
        pending_.push_back({bytes, delayMs});
}

bool ScriptedLine::Write(const QByteArray& bytes)
{
    if (!open_)
        return false;
    ++writes_;
    pending_.clear();
    waitedOnFirst_ = 0;
    if (script_.echo) {
        // A 5-byte frame splits into 2 bytes at once and 3 after the delay; unsplit, the second
        // part is empty and Queue drops it.
        const int half = script_.splitEcho ? bytes.size() / 2 : bytes.size();
        Queue(bytes.left(half), 0);
        Queue(bytes.mid(half), script_.delayMs);
    }
    const int step = script_.chunkSize > 0 ? script_.chunkSize : qMax<int>(script_.answer.size(), 1);
    for (int at = 0; at < script_.answer.size(); at += step)
        Queue(script_.answer.mid(at, step), script_.delayMs);
    return true;
}

bool ScriptedLine::WaitForReadyRead(int milliseconds)
{
    if (!open_)
        return false;
    if (pending_.empty()) {
        timers_.Advance(milliseconds);
        // The line is lost only on a wait that finds the queue empty; gone_ then makes each later
        // Open fail.
        if (script_.loseLine) {
            gone_ = true;
            Close();
        }
        return false;
    }
    // With a delay of 500, a wait of 400 times out but is remembered, so the next needs only 100
    // more. A piece due exactly at the limit still arrives.
    const int due = pending_.front().delayMs - waitedOnFirst_;
    if (due > milliseconds) {
        waitedOnFirst_ += milliseconds;
        timers_.Advance(milliseconds);
        return false;
    }
    timers_.Advance(due);
    input_ += pending_.front().bytes;
    pending_.pop_front();
    waitedOnFirst_ = 0;
    return true;
}

QByteArray ScriptedLine::ReadAll()
{
    QByteArray bytes;
    bytes.swap(input_);
    return bytes;
}

}  // namespace kembrix::fuzz
