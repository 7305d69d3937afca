// Request and answer on the line: the timing of the reading passes, the echo rule, and the
// quiet line after a time-out.
//
// Answers carry no record number. A controller that answers late (after a reading stage ran
// out) still answers every frame it got, so those answers arrive in the windows of later
// requests. A retry of the same request may take one (it is the same record); before a
// different request, the line is drained first once the controller has been seen answering
// late; until then, an answer that a frame still in mind could have brought is confirmed by
// asking again (Attempt), so an answer is taken only as that request's own.
//
// A controller or adapter may also send an answer twice, the copy a while later, when the
// next request is already waiting. The pause after an answer is therefore spent watching the
// open line: a frame that comes then was not asked for, so either it is a copy, or the answer
// just taken was an earlier one's copy and this is the request's own. The answer is not taken
// (the request counts as failed and is retried), and from then on each request waits until the
// copies of the last answer are through (as long as the longest gap seen, and a margin). On a
// line that echoes, an answer before the request's own echo is an earlier one's too.

#include "core/Cp1252.h"
#include "core/Format.h"
#include "core/Globals.h"
#include "link/FrameProtocol.h"
#include "link/LineTiming.h"
#include "link/Link.h"
#include "link/ReportLog.h"
#include "link/Timers.h"

#include <algorithm>

namespace kembrix {

namespace {

constexpr int AnswerSlot = 1;
constexpr int AnswerTimeoutMs = 400;
using line::IsLineEnd;
using line::MaxReceived;
using line::PauseMs;
using line::PauseSlot;
constexpr int LastControlCode = 13;  // a character up to CR closes the received text
// Reading passes that begin with an echo, per request: the echo and its answer need one (two
// when they come apart); a peer that keeps sending echo-like lines gets no more.
constexpr int MaxEchoPasses = 3;
constexpr int RepeatSlot = 0;         // the wait for the copies of the last answer
constexpr int RepeatMarginMs = 50;    // beyond the longest gap seen between an answer and a copy
constexpr int MaxRepeatWaitMs = 2000;
constexpr int ShownCharacters = 40;   // of a received text in a message

bool HasText(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return Cp1252Code(c) > LastControlCode; });
}

// At most the first ShownCharacters of a received text, and how many there were in all.
QString Shown(const QString& text)
{
    if (text.size() <= ShownCharacters)
        return text;
    return text.left(ShownCharacters) + QStringLiteral("... (%1 Zeichen)").arg(text.size());
}

QString InvalidReception(const QString& received)
{
    return ErrorPrefix + QStringLiteral("ungültiger Empfang: ") + QStringLiteral(" (") + Shown(received)
           + QStringLiteral(").");
}

// Cuts the text after its first carriage return and returns what came after it, when that
// holds a frame's characters (a line feed behind the CR is no frame).
QString CutAfterFirstLine(QString& text)
{
    const int cr = text.indexOf(QChar(13));
    if (cr < 0 || !HasText(text.mid(cr + 1)))
        return QString();
    const QString rest = text.mid(cr + 1);
    text.truncate(cr + 1);
    return rest;
}

// A frame as the trace shows it: control characters as <0D>.
QString VisibleFrame(const QString& text)
{
    QString shown;
    for (const QChar c : text) {
        const int code = Cp1252Code(c);
        if (code < 32 || code == 127)
            shown += QStringLiteral("<%1>").arg(code, 2, 16, QLatin1Char('0')).toUpper();
        else
            shown += c;
    }
    return shown;
}

// Code of the last character; an empty text counts as not yet closed.
int LastCode(const QString& text) { return text.isEmpty() ? 256 : Cp1252Code(text.back()); }

bool EndsWithLineEnd(const QString& text) { return IsLineEnd(LastCode(text)); }


}  // namespace

QString Link::RequestRetry(int slot, const QString& requestText, int attempts)
{
    QString r;
    int count = 0;
    do {
        ++count;
        r = Attempt(slot, requestText, count);
    } while (IsError(r) && count < attempts && !g_.Abbruch);  // a cancel ends the retries too
    return r;
}

QString Link::Request(int slot, const QString& requestText) { return Attempt(slot, requestText, 1); }

QString Link::Attempt(int slot, const QString& requestText, int attempt)
{
    GiveUpLateFrames();
    // The line is drained before a different request when the controller has answered late, or
    // when the last request took no answer (its controller may be late, and a drain shows it).
    // A frame lost on the line of a controller that answered its retry costs nothing more: an
    // answer that the lost frame could have brought after all is confirmed below.
    if (requestText != lastRequest_ && (answersLate_ || !lastTaken_) && DrainUntilNs() > timers_.NowNs())
        DrainLateAnswers(slot);
    lastRequest_ = requestText;
    lastTaken_ = false;
    // Their answers may come in this request's windows: those given up and those still awaited.
    std::deque<SentFrame> givenUp = givenUp_;
    givenUp.insert(givenUp.end(), outstanding_.begin(), outstanding_.end());
    const qint64 oldestOwnNs = std::min(OldestFrameOf(requestText), timers_.NowNs());
    QString r = RequestOnce(slot, requestText, attempt);
    if (IsError(r))
        return r;
    // An answer that a frame given up on could have brought is only taken when so many answers
    // in a row agree that one of them must be this request's own.
    int needed = Suspects(givenUp, requestText, r) + 1;
    int alike = 1;
    QStringList taken = {r};
    for (int tries = 0; alike < needed && tries < 2 * needed; ++tries) {
        const QString again = RequestOnce(slot, requestText, attempt);
        if (IsError(again))
            continue;
        taken << again;
        alike = again == r ? alike + 1 : 1;
        r = again;
        needed = std::max(needed, Suspects(givenUp, requestText, r) + 1);
    }
    // An answer unlike the last one was an earlier frame's (each answer has already accounted
    // for the oldest frame in mind): the controller answers late. Alike answers that fall short
    // of the confirmation are no sign of a stale frame; a lossy line loses the rest of them.
    for (const QString& t : taken) {
        if (t != r)
            SeeStale();
        answersLate_ = answersLate_ || t != r;
    }
    if (alike < needed)
        return ErrorPrefix + QStringLiteral("Antwort nicht bestätigt (") + Shown(r) + QStringLiteral(")");
    AccountForOlderFrames(requestText, oldestOwnNs);
    lastData_.insert(requestText, r);
    lastTaken_ = true;
    return r;
}

QString Link::RequestOnce(int slot, const QString& requestText, int attempt)
{
    timers_.WaitFor(PauseSlot);  // the pause after the last closing, slept out
    AwaitRepeats();
    const QString frame = BuildFrame(Slot(slot).Address, requestText);
    const bool tracing = log_.Tracing();
    const QString attemptText = QStringLiteral("Versuch %1 ").arg(attempt);
    if (tracing)
        log_.Trace(attemptText + QStringLiteral("-> ") + VisibleFrame(frame));
    QString received;
    const QString answer = SendReceive(slot, frame, received);
    const QString outcome = IsError(answer) ? answer : CheckAnswer(answer);
    if (tracing) {
        const QString seen = received.isEmpty() ? QStringLiteral("(nichts)") : VisibleFrame(received);
        log_.Trace(attemptText + QStringLiteral("<- ") + seen + QLatin1Char(' ')
                   + (IsError(outcome) ? outcome : QStringLiteral("ok")));
    }
    log_.PumpEvents();  // the person's cancel stops the command before its next request
    return outcome;
}

QString Link::SendReceive(int slot, const QString& frame)
{
    QString received;
    return SendReceive(slot, frame, received);
}

QString Link::SendReceive(int slot, const QString& frame, QString& buffer)
{
    QString result = Transfer(slot, frame, buffer);
    ++requestsSent_;
    if (!IsError(result))
        ++requestsHeard_;  // a whole line came besides the echo: the controller is there
    if (IsError(result)) {
        const QString event = CommEventText(port_.CommEvent());
        if (!event.isEmpty())
            result += QStringLiteral(" (") + buffer + QStringLiteral(") ") + event;
        ClosePort();
    } else {
        QString seen = surplus_;
        if (WatchAfterAnswer(seen) || !surplus_.isEmpty()) {
            SeeStale();
            result = ErrorPrefix + QStringLiteral("Antwort nicht eindeutig (") + Shown(seen) + QStringLiteral(")");
        }
        CloseLine();  // the pause after it has been spent watching
    }
    return result;
}

QString Link::Transfer(int slot, const QString& frame, QString& buffer)
{
    surplus_.clear();
    if (IsError(OpenPort(slot)))
        return ErrorPrefix + QStringLiteral("COM") + SignedNumberText(Slot(slot).Port)
               + QStringLiteral(" nicht verfügber");
    port_.SetRts(true);
    if (port_.Write(ToCp1252(frame)))  // a failed write shows as a missing answer
        outstanding_.push_back({lastWriteNs_ = timers_.NowNs(), lastRequest_});
    bool echoed = false;  // this request's echo has come
    for (int echoPasses = 0;;) {
        const QString waited = AwaitFirstCharacter();
        if (IsError(waited))
            return waited;
        const QString read = ReadToLineEnd(buffer);
        if (IsError(read))
            return read;
        port_.SetRts(false);
        // On a line that echoes, an answer before this request's echo was not its own.
        while (lineEchoes_ && !echoed && !buffer.isEmpty() && !buffer.startsWith(QLatin1Char('#'))) {
            QString rest = CutAfterFirstLine(buffer);
            SeeStale();
            buffer = rest;
        }
        if (buffer.isEmpty()) {
            if (++echoPasses == MaxEchoPasses)
                return ErrorPrefix + QStringLiteral("kein Empfang");
            continue;
        }
        if (!buffer.startsWith(QLatin1Char('#'))) {
            surplus_ = CutAfterFirstLine(buffer);
            TakeAnswer();
            return buffer;
        }
        // The line echoed the request: the answer follows the echo, or comes in a later pass.
        lineEchoes_ = true;
        echoed = true;
        const QString received = buffer;
        buffer = buffer.size() > frame.size() ? buffer.mid(frame.size()) : QString();
        if (EndsWithLineEnd(buffer)) {
            surplus_ = CutAfterFirstLine(buffer);
            TakeAnswer();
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

void Link::TakeAnswer()
{
    previousAnswerNs_ = answerNs_;
    answerNs_ = timers_.NowNs();
    TakeFrame(answerNs_, false);
}

bool Link::WatchAfterAnswer(QString& seen)
{
    timers_.StartTimer(PauseSlot, PauseMs);
    bool came = false;
    while (!timers_.TimeUp(PauseSlot)) {
        if (port_.BytesAvailable() == 0 && !port_.WaitForReadyRead(static_cast<int>(timers_.Remaining(PauseSlot)))) {
            if (!port_.IsOpen())
                break;
            continue;
        }
        const QString got = FromCp1252(ReadArrived());
        if (HasText(got)) {
            came = true;
            seen = (seen + got).left(MaxReceived);
        }
    }
    return came;
}

void Link::SeeStale()
{
    ++staleFrames_;
    // The copy of an answer came at the latest now, after the answer before the one just
    // taken (which may itself have been that copy).
    const qint64 since = previousAnswerNs_ >= 0 ? previousAnswerNs_ : answerNs_;
    if (since < 0)
        return;
    const qint64 gapMs = (timers_.NowNs() - since) / 1000000 + RepeatMarginMs;
    repeatWaitMs_ = static_cast<int>(std::min<qint64>(MaxRepeatWaitMs, std::max<qint64>(repeatWaitMs_, gapMs)));
}

void Link::AwaitRepeats()
{
    if (repeatWaitMs_ == 0 || answerNs_ < 0)
        return;
    const qint64 leftNs = answerNs_ + qint64(repeatWaitMs_) * 1000000 - timers_.NowNs();
    if (leftNs <= 0)
        return;
    // Whatever comes meanwhile is discarded by the next opening.
    timers_.StartTimer(RepeatSlot, static_cast<int>((leftNs + 999999) / 1000000));
    timers_.WaitFor(RepeatSlot);
}

QString Link::AwaitFirstCharacter()
{
    // A controller seen answering later than the stage is given that long for the first character.
    timers_.StartTimer(AnswerSlot, std::max<int>(AnswerTimeoutMs, LearnedWaitMs()));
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
    buffer = FromCp1252(ReadArrived());
    while (LastCode(buffer) > LastControlCode) {
        bool lost = false;
        if (port_.BytesAvailable() == 0) {
            const int left = static_cast<int>(timers_.Remaining(AnswerSlot));
            lost = !port_.WaitForReadyRead(left) && !port_.IsOpen();
        }
        buffer += FromCp1252(ReadArrived());
        if (lost || timers_.TimeUp(AnswerSlot) || buffer.size() > MaxReceived)
            return InvalidReception(buffer);
    }
    return QString();
}

}  // namespace kembrix
