#include "link/LineErrors.h"

#include "link/SerialPort.h"

namespace kembrix {

namespace {
constexpr char Mark = '\xFF';
constexpr char Replacement = '?';
}  // namespace

void LineErrorMarks::Reset()
{
    state_ = State::Data;
    event_ = 0;
}

QByteArray LineErrorMarks::Feed(const QByteArray& raw)
{
    QByteArray data;
    data.reserve(raw.size());
    for (const char c : raw) {
        switch (state_) {
        case State::Data:
            if (c == Mark)
                state_ = State::AfterFF;
            else
                data += c;
            break;
        case State::AfterFF:
            if (c == '\0') {
                state_ = State::AfterFF00;
                break;
            }
            // 0xFF 0xFF is one 0xFF byte; anything else after 0xFF is no mark: both are data.
            if (c != Mark)
                data += Mark;
            data += c;
            state_ = State::Data;
            break;
        case State::AfterFF00:
            if (c == '\0') {
                event_ = CommEvents::Break;  // a break carries no character
            } else {
                event_ = CommEvents::RxParity;
                data += Replacement;
            }
            state_ = State::Data;
            break;
        }
    }
    return data;
}

int CommEventOf(int markEvent, const LineErrorCounts* counts)
{
    if (!counts)
        return markEvent;
    // One event per exchange; the order is that of the Windows flags below.
    if (counts->breaks > 0 || markEvent == CommEvents::Break)
        return CommEvents::Break;
    if (counts->framing > 0)  // a marked character: the counters tell framing from parity
        return CommEvents::Frame;
    if (counts->overrun > 0)
        return CommEvents::Overrun;
    if (counts->bufOverrun > 0)
        return CommEvents::RxOver;
    if (counts->parity > 0 || markEvent == CommEvents::RxParity)
        return CommEvents::RxParity;
    return CommEvents::None;
}

int CommEventOfWindowsErrors(unsigned long errors)
{
    if (errors & 0x10)
        return CommEvents::Break;
    if (errors & 0x8)
        return CommEvents::Frame;
    if (errors & 0x2)
        return CommEvents::Overrun;
    if (errors & 0x1)
        return CommEvents::RxOver;
    if (errors & 0x4)
        return CommEvents::RxParity;
    if (errors & 0x100)
        return CommEvents::TxFull;
    return CommEvents::None;
}

}  // namespace kembrix
