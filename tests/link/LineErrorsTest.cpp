// Line errors: the marks that the Linux terminal driver puts into the data (INPCK | PARMRK),
// the driver's error counters, and Windows' error flags, each turned into the link's events.

#include "link/LineErrors.h"
#include "link/SerialPort.h"

#include <gtest/gtest.h>

namespace kembrix {
namespace {

// With PARMRK the terminal driver writes a faulty character as 0xFF 0x00 and the character, a
// break as 0xFF 0x00 0x00, and a real 0xFF as two of them. In the link's data a faulty character
// becomes '?' and a break leaves nothing.
struct MarkCase {
    const char* name;
    QByteArray raw;   // as read from the descriptor
    QByteArray data;  // the characters the link gets
    int event;
};

// Data with a NUL needs its byte count, since QByteArray would otherwise end there. The literals
// are split because a hex escape swallows the hex digits that follow: \xFFB would be one number,
// not 0xFF and B.
const MarkCase MarkCases[] = {
    {"plain answer", QByteArray("!01020ABCD\r"), QByteArray("!01020ABCD\r"), CommEvents::None},
    {"doubled 0xFF is one 0xFF", QByteArray("A\xFF\xFF" "B", 4), QByteArray("A\xFF" "B", 3), CommEvents::None},
    {"parity or framing error on a character", QByteArray("!0\xFF\x00" "1\r", 6), QByteArray("!0?\r"),
     CommEvents::RxParity},
    {"break", QByteArray("!0\xFF\x00\x00" "2", 6), QByteArray("!02"), CommEvents::Break},
    {"error on the character 0xFF itself", QByteArray("\xFF\x00\xFF", 3), QByteArray("?"), CommEvents::RxParity},
    {"0xFF before another byte is no mark", QByteArray("\xFF" "A", 2), QByteArray("\xFF" "A", 2), CommEvents::None},
    {"last of several marks wins", QByteArray("\xFF\x00\x00" "x\xFF\x00" "y", 7), QByteArray("x?"),
     CommEvents::RxParity},
    {"NUL bytes outside a mark are data", QByteArray("\x00\x00", 2), QByteArray("\x00\x00", 2), CommEvents::None},
};

TEST(LineErrorMarks, tableOfByteStrings)
{
    for (const MarkCase& c : MarkCases) {
        SCOPED_TRACE(c.name);
        LineErrorMarks marks;
        EXPECT_EQ(marks.Feed(c.raw).toHex(), c.data.toHex());
        EXPECT_EQ(marks.Event(), c.event);
    }
}

TEST(LineErrorMarks, marksSplitAcrossReads_areStillMarks)
{
    for (const MarkCase& c : MarkCases) {
        // Every inner cut is tried with a fresh decoder. For FF 00 FF cut after one byte, Feed
        // must hold the 0xFF back until the next read: passed on at once, it would stand before
        // the expected '?'.
        for (int cut = 1; cut < c.raw.size(); ++cut) {
            SCOPED_TRACE(std::string(c.name) + ", cut at " + std::to_string(cut));
            LineErrorMarks marks;
            QByteArray data = marks.Feed(c.raw.left(cut));
            data += marks.Feed(c.raw.mid(cut));
            EXPECT_EQ(data.toHex(), c.data.toHex());
            EXPECT_EQ(marks.Event(), c.event);
        }
    }
}

TEST(LineErrorMarks, reset_forgetsTheEventAndAHalfMark)
{
    // A whole break mark and then a lone 0xFF leave both an event and a begun mark pending for
    // Reset.
    LineErrorMarks marks;
    (void)marks.Feed(QByteArray("\xFF\x00\x00\xFF", 4));
    marks.Reset();
    EXPECT_EQ(marks.Event(), CommEvents::None);
    // Had the 0xFF survived, 00 41 would complete a mark and come out as '?'.
    EXPECT_EQ(marks.Feed(QByteArray("\x00" "A", 2)).toHex(), QByteArray("\x00" "A", 2).toHex());
}

struct CountCase {
    const char* name;
    int mark;
    LineErrorCounts counts;
    int event;
};

TEST(LineErrorEvents, countersTellWhatTheMarkCannot)
{
    // The counts stand in the order break, framing, parity, overrun, buffer full. The mark is the
    // same for parity and framing errors, so RxParity with a framing count of 1 becomes Frame.
    const CountCase cases[] = {
        {"nothing", CommEvents::None, {}, CommEvents::None},
        {"marked character, framing counted", CommEvents::RxParity, {0, 1, 0, 0, 0}, CommEvents::Frame},
        {"marked character, parity counted", CommEvents::RxParity, {0, 0, 1, 0, 0}, CommEvents::RxParity},
        {"marked character, counters silent", CommEvents::RxParity, {}, CommEvents::RxParity},
        {"break marked", CommEvents::Break, {}, CommEvents::Break},
        {"break counted only", CommEvents::None, {1, 0, 0, 0, 0}, CommEvents::Break},
        {"overrun: never marked in the data", CommEvents::None, {0, 0, 0, 1, 0}, CommEvents::Overrun},
        {"receive buffer full", CommEvents::None, {0, 0, 0, 0, 2}, CommEvents::RxOver},
        {"break before framing before overrun", CommEvents::None, {1, 1, 1, 1, 1}, CommEvents::Break},
        {"framing before overrun before parity", CommEvents::None, {0, 1, 1, 1, 0}, CommEvents::Frame},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CommEventOf(c.mark, &c.counts), c.event);
    }
    // Without counters the mark alone decides, as it does with counts that are all zero.
    EXPECT_EQ(CommEventOf(CommEvents::RxParity, nullptr), CommEvents::RxParity);  // no counters
    EXPECT_EQ(CommEventOf(CommEvents::None, nullptr), CommEvents::None);
}

TEST(LineErrorEvents, windowsFlags)
{
    // Of two flags one event is left: 0x8 | 0x4 gives framing, not parity, and 0x10 | 0x1 gives
    // break, not a full buffer.
    const struct {
        unsigned long flags;
        int event;
    } cases[] = {
        {0x0, CommEvents::None},          {0x1, CommEvents::RxOver},   {0x2, CommEvents::Overrun},
        {0x4, CommEvents::RxParity},      {0x8, CommEvents::Frame},    {0x10, CommEvents::Break},
        {0x100, CommEvents::TxFull},      {0x8 | 0x4, CommEvents::Frame}, {0x10 | 0x1, CommEvents::Break},
        {0x8000, CommEvents::None},  // CE_MODE: not a line error
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommEventOfWindowsErrors(c.flags), c.event) << std::hex << c.flags;
}

}  // namespace
}  // namespace kembrix
