// Request and answer on the line: the timing of the reading passes, the echo rule, and the
// quiet line after a time-out.
//
// Answers carry no record number. A controller that answers late (after a reading stage ran
// out) still answers every frame it got, so those answers arrive in the windows of later
// requests. A retry of the same request may take one (it is the same record); before a
// different request the line is drained first, so an answer in a request's window is always
// the answer to that request.

#include "core/Cp1252.h"
#include "core/Format.h"
#include "link/FrameProtocol.h"
#include "link/Link.h"
#include "link/Timers.h"

#include <algorithm>

namespace kembrix {

namespace {

constexpr int AnswerSlot = 1;
constexpr int AnswerTimeoutMs = 400;
constexpr int PauseSlot = 2;
constexpr int QuietSlot = 3;  // the drain: time without any character
constexpr int DrainSlot = 4;  // the window after a time-out in which late answers may come
// A late answer is awaited this long after the last character: above the slowest controller
// the link still serves correctly (one answering 1.5 s after each frame), and still bounded.
constexpr int QuietMs = 1700;
constexpr int MaxAwaited = 3;  // answers awaited at most: the attempts of one request
constexpr int LastControlCode = 13;  // a character up to CR closes the received text
// Reading passes that begin with an echo, per request: the echo and its answer need one (two
// when they come apart); a peer that keeps sending echo-like lines gets no more.
constexpr int MaxEchoPasses = 3;

// Code of the last character; an empty text counts as not yet closed.
int LastCode(const QString& text) { return text.isEmpty() ? 256 : Cp1252Code(text.back()); }

bool IsLineEnd(int code) { return code >= 10 && code <= 13; }

bool EndsWithLineEnd(const QString& text) { return IsLineEnd(LastCode(text)); }

QString InvalidReception(const QString& received)
{
    return ErrorPrefix + QStringLiteral("ungültiger Empfang: ") + QStringLiteral(" (") + received
           + QStringLiteral(").");
}

// Counts the answers (lines that do not begin with "#") in what arrives, across chunks.
class AnswerCounter {
public:
    int Feed(const QByteArray& bytes)
    {
        int answers = 0;
        for (const char c : bytes) {
            if (IsLineEnd(static_cast<unsigned char>(c))) {
                answers += (inLine_ && !echo_) ? 1 : 0;
                inLine_ = false;
            } else if (!inLine_) {
                inLine_ = true;
                echo_ = c == '#';
            }
        }
        return answers;
    }

private:
    bool inLine_ = false;
    bool echo_ = false;
};

}  // namespace

QString Link::RequestRetry(int slot, const QString& requestText, int attempts)
{
    QString r;
    int count = 0;
    do {
        r = Request(slot, requestText);
        ++count;
    } while (IsError(r) && count < attempts);
    return r;
}

QString Link::Request(int slot, const QString& requestText)
{
    if (unanswered_ > 0 && requestText != lastRequest_)
        DrainLateAnswers(slot);
    lastRequest_ = requestText;
    timers_.WaitFor(PauseSlot);  // the pause after the last closing, slept out
    const QString answer = SendReceive(slot, BuildFrame(Slot(slot).Address, requestText));
    return IsError(answer) ? answer : CheckAnswer(answer);
}

void Link::DrainLateAnswers(int slot)
{
    timers_.WaitFor(PauseSlot);
    // Once the window after the time-out has passed, every late answer has come and was
    // discarded by an opening; on a port that cannot be opened the request reports it.
    if (timers_.TimeUp(DrainSlot) || IsError(OpenPort(slot))) {
        unanswered_ = 0;
        return;
    }
    timers_.StartTimer(QuietSlot, QuietMs);
    AnswerCounter counter;
    while (unanswered_ > 0 && !timers_.TimeUp(QuietSlot) && !timers_.TimeUp(DrainSlot)) {
        if (port_.BytesAvailable() == 0) {
            const qint64 left = std::min(timers_.Remaining(QuietSlot), timers_.Remaining(DrainSlot));
            if (!port_.WaitForReadyRead(static_cast<int>(left))) {
                if (!port_.IsOpen())
                    break;
                continue;
            }
        }
        unanswered_ = std::max(0, unanswered_ - counter.Feed(port_.ReadAll()));
        timers_.StartTimer(QuietSlot, QuietMs);
    }
    unanswered_ = 0;
    ClosePort();
}

QString Link::SendReceive(int slot, const QString& frame)
{
    QString buffer;
    QString result = Transfer(slot, frame, buffer);
    ++requestsSent_;
    if (!buffer.isEmpty())
        ++requestsHeard_;  // the echo has been taken off: this came from the controller
    if (IsError(result)) {
        const QString event = CommEventText(port_.CommEvent());
        if (!event.isEmpty())
            result += QStringLiteral(" (") + buffer + QStringLiteral(") ") + event;
    }
    ClosePort();
    if (unanswered_ > 0)  // late answers are awaited at most this long from here
        timers_.StartTimer(DrainSlot, QuietMs * std::min(unanswered_, MaxAwaited));
    return result;
}

QString Link::Transfer(int slot, const QString& frame, QString& buffer)
{
    if (IsError(OpenPort(slot)))
        return ErrorPrefix + QStringLiteral("COM") + SignedNumberText(Slot(slot).Port)
               + QStringLiteral(" nicht verfügber");
    port_.SetRts(true);
    if (port_.Write(ToCp1252(frame)))  // a failed write shows as a missing answer
        ++unanswered_;
    for (int echoPasses = 0;;) {
        const QString waited = AwaitFirstCharacter();
        if (IsError(waited))
            return waited;
        const QString read = ReadToLineEnd(buffer);
        if (IsError(read))
            return read;
        port_.SetRts(false);
        if (!buffer.startsWith(QLatin1Char('#'))) {
            unanswered_ = std::max(0, unanswered_ - 1);
            return buffer;
        }
        // The line echoed the request: the answer follows the echo, or comes in a later pass.
        const QString received = buffer;
        buffer = buffer.size() > frame.size() ? buffer.mid(frame.size()) : QString();
        if (EndsWithLineEnd(buffer)) {
            unanswered_ = std::max(0, unanswered_ - 1);
            return buffer;
        }
        if (++echoPasses == MaxEchoPasses) {
            QString shown = received;
            while (EndsWithLineEnd(shown))
                shown.chop(1);
            return InvalidReception(shown);
        }
    }
}

QString Link::AwaitFirstCharacter()
{
    timers_.StartTimer(AnswerSlot, AnswerTimeoutMs);
    while (port_.BytesAvailable() == 0) {
        if (timers_.TimeUp(AnswerSlot))
            return ErrorPrefix + QStringLiteral("kein Empfang");
        const int left = static_cast<int>(timers_.Remaining(AnswerSlot));
        if (!port_.WaitForReadyRead(left) && !port_.IsOpen())
            return ErrorPrefix + QStringLiteral("kein Empfang");  // the line is gone
    }
    return QString();
}

QString Link::ReadToLineEnd(QString& buffer)
{
    timers_.StartTimer(AnswerSlot, AnswerTimeoutMs);
    buffer = FromCp1252(port_.ReadAll());
    while (LastCode(buffer) > LastControlCode) {
        bool lost = false;
        if (port_.BytesAvailable() == 0) {
            const int left = static_cast<int>(timers_.Remaining(AnswerSlot));
            lost = !port_.WaitForReadyRead(left) && !port_.IsOpen();
        }
        buffer += FromCp1252(port_.ReadAll());
        if (lost || timers_.TimeUp(AnswerSlot))
            return InvalidReception(buffer);
    }
    return QString();
}

}  // namespace kembrix
