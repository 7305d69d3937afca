// Request and answer on the line: the timing of the reading passes and the echo rule.

#include "core/Cp1252.h"
#include "link/FrameProtocol.h"
#include "link/Link.h"
#include "link/Timers.h"
#include "params/Format.h"

namespace kembrix {

namespace {

constexpr int AnswerSlot = 1;
constexpr int AnswerTimeoutMs = 400;
constexpr int PauseSlot = 2;
constexpr int LastControlCode = 13;  // a character up to CR closes the received text

// Code of the last character; an empty text counts as not yet closed.
int LastCode(const QString& text) { return text.isEmpty() ? 256 : Cp1252Code(text.back()); }

bool EndsWithLineEnd(const QString& text)
{
    const int code = LastCode(text);
    return code >= 10 && code <= 13;
}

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
    timers_.WaitFor(PauseSlot);  // the pause after the last closing, slept out
    const QString answer = SendReceive(slot, BuildFrame(Slot(slot).Address, requestText));
    return IsError(answer) ? answer : CheckAnswer(answer);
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
    return result;
}

QString Link::Transfer(int slot, const QString& frame, QString& buffer)
{
    if (IsError(OpenPort(slot)))
        return ErrorPrefix + QStringLiteral("COM") + SignedNumberText(Slot(slot).Port)
               + QStringLiteral(" nicht verfügber");
    port_.SetRts(true);
    port_.Write(ToCp1252(frame));  // a failed write shows as a missing answer
    for (;;) {
        const QString waited = AwaitFirstCharacter();
        if (IsError(waited))
            return waited;
        const QString read = ReadToLineEnd(buffer);
        if (IsError(read))
            return read;
        port_.SetRts(false);
        if (!buffer.startsWith(QLatin1Char('#')))
            return buffer;
        // The line echoed the request: the answer follows the echo, or comes in a later pass.
        buffer = buffer.size() > frame.size() ? buffer.mid(frame.size()) : QString();
        if (EndsWithLineEnd(buffer))
            return buffer;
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
            return ErrorPrefix + QStringLiteral("ungültiger Empfang: ") + QStringLiteral(" (") + buffer
                   + QStringLiteral(").");
    }
    return QString();
}

}  // namespace kembrix
