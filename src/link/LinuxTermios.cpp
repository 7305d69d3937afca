/*
 * Translates LineSettings into the kernel's termios2 and moves them to and from a terminal.
 * Settings carries the structure as plain bytes: Read fills it, Apply builds a new one on a base
 * that was read earlier, and SameFrame compares what was asked for with what a later Read returns.
 */
#include "link/LinuxTermios.h"

#if defined(__linux__)

#include <asm/termbits.h>
#include <sys/ioctl.h>

#include <cstring>

namespace kembrix::linuxtty {

namespace {

static_assert(sizeof(termios2) <= sizeof(Settings::bytes), "room for the kernel's termios2");

termios2 Unpack(const Settings& s)
{
    termios2 t{};
    std::memcpy(&t, s.bytes, sizeof t);
    return t;
}

void Pack(const termios2& t, Settings& s) { std::memcpy(s.bytes, &t, sizeof t); }

tcflag_t CharacterSize(int dataBits)
{
    switch (dataBits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    default: return CS8;
    }
}

// The usual rates by their own code (as other programs read them back), any other one as BOTHER.
tcflag_t SpeedCode(int baud)
{
    switch (baud) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return BOTHER;
    }
}

constexpr tcflag_t FrameFlags = CSIZE | PARENB | PARODD | CSTOPB;

}  // namespace

bool Read(int fd, Settings& out)
{
    termios2 t{};
    if (::ioctl(fd, TCGETS2, &t) != 0)
        return false;
    Pack(t, out);
    return true;
}

bool Apply(int fd, const Settings& base, const LineSettings& line, Settings& applied)
{
    termios2 t = Unpack(base);
    // Raw characters; bad characters and breaks are marked in the data, never dropped.
    t.c_iflag = INPCK | PARMRK;
    t.c_oflag = 0;
    t.c_lflag = 0;
    // Of base's control flags only HUPCL survives, so the device's own choice about dropping the
    // modem lines on the last close is kept. CLOCAL lets the port work without a carrier signal.
    t.c_cflag = (t.c_cflag & HUPCL) | CREAD | CLOCAL | SpeedCode(line.baud) | CharacterSize(line.dataBits)
                | (line.stopBits == 2 ? CSTOPB : 0);
    if (line.parity != Parity::None)
        t.c_cflag |= PARENB | (line.parity == Parity::Odd ? PARODD : 0);
    t.c_ispeed = static_cast<speed_t>(line.baud);
    t.c_ospeed = static_cast<speed_t>(line.baud);
    // With VMIN 0 a read on an idle line could return 0, which WaitForReadyRead takes for a lost
    // line.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    // Filled before the call, so applied holds what was asked for even if the device keeps
    // something else.
    Pack(t, applied);
    return ::ioctl(fd, TCSETS2, &t) == 0;
}

bool SameFrame(const Settings& a, const Settings& b)
{
    const termios2 x = Unpack(a);
    const termios2 y = Unpack(b);
    // Rates without a code of their own share BOTHER: 31250 and 250000 differ only in c_ospeed, so
    // that is compared too.
    return (x.c_cflag & (FrameFlags | CBAUD)) == (y.c_cflag & (FrameFlags | CBAUD)) && x.c_ospeed == y.c_ospeed;
}

void Flush(int fd, Queue queue)
{
    const int which = queue == Queue::Input ? TCIFLUSH : queue == Queue::Output ? TCOFLUSH : TCIOFLUSH;
    ::ioctl(fd, TCFLSH, which);
}

}  // namespace kembrix::linuxtty

#endif
