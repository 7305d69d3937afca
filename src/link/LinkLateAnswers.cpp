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
//
// While the line is in use, no time and no count ends that suspicion: a controller that serves
// one frame after another may still be working through frames sent many seconds ago. A frame
// leaves the books when an answer accounts for it: each answer answers the oldest frame still in
// them (in order, any older one never will be answered), and an answer confirmed as a request's
// own accounts for every frame of other requests sent before the request's oldest frame that
// could have brought it. Only a line left still for longer than any wait clears the books.
//
// A controller that has never answered late and answered the last request is not waited for:
// a frame lost on the line costs its request's time-out only, and the frames still awaited are
// suspects like those given up. Otherwise a drain before a different request waits for the
// frames still awaited, and, once the controller has answered late, also while answers to
// given-up frames keep coming, until the line falls silent for an answer's time: no new frame
// queues behind the controller's backlog, and what it answers teaches its lateness.

#include "core/Cp1252.h"
#include "link/LineTiming.h"
#include "link/Link.h"
#include "link/Timers.h"

#include <algorithm>
#include <limits>

namespace kembrix {

namespace {

constexpr qint64 NsPerMs = 1000000;
constexpr int AnswerStageMs = 400;
// No controller answers later than 1.5 s after its frame; this margin beyond it, and beyond
// the latest answer seen from this controller.
constexpr qint64 SlowestControllerNs = 1500 * NsPerMs;
constexpr qint64 MarginNs = 200 * NsPerMs;
// The longest wait the link learns: a later answer is not awaited, only suspected.
constexpr qint64 MaxLatenessNs = 10000 * NsPerMs;
// Longer than any wait of a request or a drain: a line on which nothing was written and
// nothing came for this long has no answer on its way any more (the technician came back later).
constexpr qint64 StillLineNs = 2 * MaxLatenessNs;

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
    if (now - std::max(lastWriteNs_, lastHeardNs_) >= StillLineNs)
        givenUp_.clear();
}

QByteArray Link::ReadArrived()
{
    QByteArray bytes = port_.ReadAll();
    if (!bytes.isEmpty())
        lastHeardNs_ = timers_.NowNs();
    return bytes;
}

void Link::TakeFrame(qint64 nowNs, bool draining)
{
    GiveUpLateFrames();
    // In order: the answer is the oldest frame's, or that one was lost. During a drain the
    // oldest is a frame given up on, if any (its answer was late, not lost): in a drain every
    // answer is late.
    answersLate_ = answersLate_ || draining;
    if (draining && !givenUp_.empty()) {
        LearnLateness(givenUp_.front().ns, nowNs);
        givenUp_.pop_front();
        return;
    }
    if (outstanding_.empty() && givenUp_.empty()) {
        accountedRequest_ = lastRequest_;  // nothing else it could have answered
        return;
    }
    // In a drain every answer is late; in a request's window only one that no other frame
    // could have brought tells how late the controller is.
    if (draining || (outstanding_.size() == 1 && givenUp_.empty()))
        LearnLateness(outstanding_.front().ns, nowNs);
    AccountForOldest();
}

void Link::AccountForOldest()
{
    // The books in the order of sending: the given-up frames, then those still awaited. The
    // frames of the oldest one's request at their front read alike; of them the latest counts
    // as answered, so that one lost early keeps its time (no drain waits for it).
    const QString request = (givenUp_.empty() ? outstanding_ : givenUp_).front().request;
    accountedRequest_ = request;
    const auto sameRequest = [&](const SentFrame& f) { return f.request == request; };
    const auto runInGivenUp = std::find_if_not(givenUp_.begin(), givenUp_.end(), sameRequest);
    if (runInGivenUp != givenUp_.end() || outstanding_.empty() || !sameRequest(outstanding_.front())) {
        givenUp_.erase(runInGivenUp - 1);
        return;
    }
    outstanding_.erase(std::find_if_not(outstanding_.begin(), outstanding_.end(), sameRequest) - 1);
}

int Link::Suspects(const std::deque<SentFrame>& givenUp, const QString& requestText, const QString& data) const
{
    return static_cast<int>(std::count_if(givenUp.begin(), givenUp.end(), [&](const SentFrame& f) {
        return f.request != requestText && (!lastData_.contains(f.request) || lastData_.value(f.request) == data);
    }));
}

qint64 Link::OldestFrameOf(const QString& requestText) const
{
    for (const auto* frames : {&givenUp_, &outstanding_}) {
        const auto it = std::find_if(frames->begin(), frames->end(),
                                     [&](const SentFrame& f) { return f.request == requestText; });
        if (it != frames->end())
            return it->ns;
    }
    return std::numeric_limits<qint64>::max();
}

void Link::AccountForOlderFrames(const QString& requestText, qint64 oldestOwnNs)
{
    const auto olderOther = [&](const SentFrame& f) { return f.request != requestText && f.ns < oldestOwnNs; };
    givenUp_.erase(std::remove_if(givenUp_.begin(), givenUp_.end(), olderOther), givenUp_.end());
    outstanding_.erase(std::remove_if(outstanding_.begin(), outstanding_.end(), olderOther), outstanding_.end());
    // When the frames of other requests were all older than this request's, the last of the
    // answers that agreed is its own (in order, none of theirs comes after one of its own); when
    // it was counted for a frame of another request, it answered the oldest of its own instead.
    const auto own = [&](const SentFrame& f) { return f.request == requestText; };
    if (accountedRequest_ == requestText || !std::all_of(givenUp_.begin(), givenUp_.end(), own))
        return;
    const auto given = std::find_if(givenUp_.begin(), givenUp_.end(), own);
    if (given != givenUp_.end()) {
        givenUp_.erase(given);
        return;
    }
    const auto awaited = std::find_if(outstanding_.begin(), outstanding_.end(), own);
    if (awaited != outstanding_.end())
        outstanding_.erase(awaited);
}

qint64 Link::DrainUntilNs() const
{
    if (!outstanding_.empty())
        return outstanding_.front().ns + AwaitedNs();
    // A controller that answers late may still be working through the frames given up on; as
    // long as it is, it does not fall silent for longer than it takes for one answer (at least
    // the slowest controller's time: what it has shown so far may have been its quick ones).
    const bool unwaited = std::any_of(givenUp_.begin(), givenUp_.end(), [&](const SentFrame& f) {
        return f.ns > waitedForNs_;
    });
    if (answersLate_ && unwaited)
        return std::max(lastHeardNs_, lastWriteNs_) + std::max(AwaitedNs(), SlowestControllerNs + MarginNs);
    return -1;
}

void Link::DrainLateAnswers(int slot)
{
    timers_.WaitFor(line::PauseSlot);
    // On a port that cannot be opened the request reports it.
    if (IsError(OpenPort(slot))) {
        givenUp_.insert(givenUp_.end(), outstanding_.begin(), outstanding_.end());
        outstanding_.clear();
        return;
    }
    AnswerCounter counter;
    for (GiveUpLateFrames(); !counter.Flooded(); GiveUpLateFrames()) {
        const qint64 leftNs = DrainUntilNs() - timers_.NowNs();
        if (leftNs <= 0)
            break;
        const int leftMs = static_cast<int>(std::max<qint64>(1, (leftNs + NsPerMs - 1) / NsPerMs));
        if (port_.BytesAvailable() == 0 && !port_.WaitForReadyRead(leftMs)) {
            if (!port_.IsOpen())
                break;
            continue;
        }
        for (int n = counter.Feed(ReadArrived()); n > 0; --n)
            TakeFrame(timers_.NowNs(), true);
    }
    // A lost line or a stream: what is still awaited is given up. Every frame has had its wait.
    givenUp_.insert(givenUp_.end(), outstanding_.begin(), outstanding_.end());
    waitedForNs_ = lastWriteNs_;
    outstanding_.clear();
    ClosePort();
}

}  // namespace kembrix
