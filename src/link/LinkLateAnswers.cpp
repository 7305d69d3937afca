// The bookkeeping of answers that come late. Every frame written waits for its answer (the
// controller answers in order) until the time an answer is awaited has passed since it was
// written: the slowest controller's 1.5 s and a margin, until this controller shows how late
// it answers. An answer seen during a drain, after its frame, teaches that; so does the first
// answer of a request that no other frame could have brought.
//
// A frame past its time is given up, but its answer may still come later than ever seen. So the
// next answer that such an answer could be taken for (it reads as the data last taken for the
// given-up frame's request, or that request never got an answer) is only taken once enough
// answers in a row agree (Link::Request).

#include "core/Cp1252.h"
#include "link/LineTiming.h"
#include "link/Link.h"
#include "link/Timers.h"

#include <algorithm>

namespace kembrix {

namespace {

constexpr qint64 NsPerMs = 1000000;
constexpr int AnswerStageMs = 400;
// No controller answers later than 1.5 s after its frame; this margin beyond it, and beyond
// the latest answer seen from this controller.
constexpr qint64 SlowestControllerNs = 1500 * NsPerMs;
constexpr qint64 MarginNs = 200 * NsPerMs;
constexpr qint64 MaxLatenessNs = 10000 * NsPerMs;  // a later answer is no longer awaited
// Given-up frames kept in mind: the latest few (a request's attempts and more), for as long as
// any controller could still answer them.
constexpr size_t KeptGivenUp = 6;

// Counts the answers (lines that do not begin with "#") in what arrives, across chunks.
class AnswerCounter {
public:
    int Feed(const QByteArray& bytes)
    {
        int answers = 0;
        for (const char c : bytes) {
            if (line::IsLineEnd(static_cast<unsigned char>(c))) {
                answers += (inLine_ && !echo_) ? 1 : 0;
                inLine_ = false;
                lineLength_ = 0;
            } else if (!inLine_) {
                inLine_ = true;
                echo_ = c == '#';
            }
            lineLength_ += inLine_ ? 1 : 0;
        }
        return answers;
    }
    // A line longer than any frame: the line streams, no answer will end it.
    bool Flooded() const { return lineLength_ > line::MaxReceived; }

private:
    bool inLine_ = false;
    bool echo_ = false;
    int lineLength_ = 0;
};

}  // namespace

qint64 Link::AwaitedNs() const
{
    return latenessNs_ < 0 ? SlowestControllerNs + MarginNs : latenessNs_ * 5 / 4 + MarginNs;
}

int Link::LearnedWaitMs() const
{
    if (latenessNs_ < qint64(AnswerStageMs) * NsPerMs)
        return 0;
    return static_cast<int>((AwaitedNs() + NsPerMs - 1) / NsPerMs);
}

void Link::LearnLateness(qint64 sentNs, qint64 nowNs)
{
    latenessNs_ = std::min(MaxLatenessNs, std::max(latenessNs_, nowNs - sentNs));
}

void Link::GiveUpLateFrames()
{
    const qint64 now = timers_.NowNs();
    while (!outstanding_.empty() && outstanding_.front().ns + AwaitedNs() <= now) {
        givenUp_.push_back(outstanding_.front());
        outstanding_.pop_front();
    }
    while (givenUp_.size() > KeptGivenUp || (!givenUp_.empty() && givenUp_.front().ns + MaxLatenessNs <= now))
        givenUp_.pop_front();
}

void Link::TakeFrame(qint64 nowNs, bool draining)
{
    GiveUpLateFrames();
    // In order: the oldest frame still awaited is the one answered. During a drain that is a
    // frame given up on, if any (its answer was late, not lost). In a request's window a frame
    // given up on may just as well have been lost: it is not taken as answered there.
    if (draining && !givenUp_.empty()) {
        LearnLateness(givenUp_.front().ns, nowNs);
        givenUp_.pop_front();
        return;
    }
    if (outstanding_.empty())
        return;
    // In a drain every answer is late; in a request's window only one that no other frame
    // could have brought tells how late the controller is.
    if (draining || (outstanding_.size() == 1 && givenUp_.empty()))
        LearnLateness(outstanding_.front().ns, nowNs);
    outstanding_.pop_front();
}

int Link::Suspects(const std::deque<SentFrame>& givenUp, const QString& requestText, const QString& data) const
{
    return static_cast<int>(std::count_if(givenUp.begin(), givenUp.end(), [&](const SentFrame& f) {
        return f.request != requestText && (!lastData_.contains(f.request) || lastData_.value(f.request) == data);
    }));
}

void Link::ForgetSuspect(const QString& requestText, const QString& data)
{
    const auto it = std::find_if(givenUp_.begin(), givenUp_.end(), [&](const SentFrame& f) {
        return f.request != requestText && (!lastData_.contains(f.request) || lastData_.value(f.request) == data);
    });
    if (it != givenUp_.end())
        givenUp_.erase(it);
}

void Link::DrainLateAnswers(int slot)
{
    timers_.WaitFor(line::PauseSlot);
    // On a port that cannot be opened the request reports it.
    if (IsError(OpenPort(slot))) {
        outstanding_.clear();
        return;
    }
    AnswerCounter counter;
    for (GiveUpLateFrames(); !outstanding_.empty() && !counter.Flooded(); GiveUpLateFrames()) {
        const qint64 leftNs = outstanding_.front().ns + AwaitedNs() - timers_.NowNs();
        const int leftMs = static_cast<int>(std::max<qint64>(1, (leftNs + NsPerMs - 1) / NsPerMs));
        if (port_.BytesAvailable() == 0 && !port_.WaitForReadyRead(leftMs)) {
            if (!port_.IsOpen())
                break;
            continue;
        }
        for (int n = counter.Feed(port_.ReadAll()); n > 0; --n)
            TakeFrame(timers_.NowNs(), true);
    }
    // A lost line or a stream: what is still awaited is given up.
    givenUp_.insert(givenUp_.end(), outstanding_.begin(), outstanding_.end());
    outstanding_.clear();
    ClosePort();
}

}  // namespace kembrix
