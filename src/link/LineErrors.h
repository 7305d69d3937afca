#pragma once
// Line errors as the system reports them, turned into the link's event codes (CommEvents).
//
// On Linux the port asks the terminal driver to mark bad characters in the data (termios
// INPCK | PARMRK): a character with a parity or framing error arrives as 0xFF 0x00 c, a break
// as 0xFF 0x00 0x00, and a real 0xFF byte as 0xFF 0xFF. LineErrorMarks takes such bytes off
// the data as they are read (a mark may be split across two reads) and remembers the event;
// the error counters of the driver (where it has them) tell framing from parity errors and
// report overruns, which are not marked in the data. On Windows ClearCommError reports flags.

#include <QByteArray>

namespace kembrix {

class LineErrorMarks {
public:
    // The characters of raw, marks removed; a character received with an error is replaced
    // by '?' (the received text is shown in the error message).
    [[nodiscard]] QByteArray Feed(const QByteArray& raw);
    // CommEvents::Break or CommEvents::RxParity for the last mark seen, else 0.
    int Event() const { return event_; }
    void Reset();

private:
    enum class State { Data, AfterFF, AfterFF00 };
    State state_ = State::Data;
    int event_ = 0;
};

// Increments of the driver's error counters over one exchange.
struct LineErrorCounts {
    int breaks = 0;
    int framing = 0;
    int parity = 0;
    int overrun = 0;     // the hardware lost a character
    int bufOverrun = 0;  // the receive buffer was full
};

// The event of an exchange from the mark event and, when the driver has counters, their
// increments (nullptr: no counters).
int CommEventOf(int markEvent, const LineErrorCounts* counts);

// The event for the error flags of Windows' ClearCommError (CE_RXOVER 0x1, CE_OVERRUN 0x2,
// CE_RXPARITY 0x4, CE_FRAME 0x8, CE_BREAK 0x10, CE_TXFULL 0x100); 0 for none of them.
int CommEventOfWindowsErrors(unsigned long errors);

}  // namespace kembrix
