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
    t.c_cflag = (t.c_cflag & HUPCL) | CREAD | CLOCAL | BOTHER | CharacterSize(line.dataBits)
                | (line.stopBits == 2 ? CSTOPB : 0);
    if (line.parity != Parity::None)
        t.c_cflag |= PARENB | (line.parity == Parity::Odd ? PARODD : 0);
    t.c_ispeed = static_cast<speed_t>(line.baud);
    t.c_ospeed = static_cast<speed_t>(line.baud);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    Pack(t, applied);
    return ::ioctl(fd, TCSETS2, &t) == 0;
}

bool SameFrame(const Settings& a, const Settings& b)
{
    const termios2 x = Unpack(a);
    const termios2 y = Unpack(b);
    return (x.c_cflag & FrameFlags) == (y.c_cflag & FrameFlags) && x.c_ospeed == y.c_ospeed;
}

void Flush(int fd, Queue queue)
{
    const int which = queue == Queue::Input ? TCIFLUSH : queue == Queue::Output ? TCOFLUSH : TCIOFLUSH;
    ::ioctl(fd, TCFLSH, which);
}

}  // namespace kembrix::linuxtty

#endif
