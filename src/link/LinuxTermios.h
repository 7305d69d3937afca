#pragma once
// The line settings of a Linux terminal, set with the kernel's own call (TCSETS2): one system
// call, any baud rate. The C library's tcsetattr reads the settings before and after (three
// calls) and reports a pseudo-terminal that keeps 8 data bits as an error, so it is not used.
// Kept apart from LinuxSerialPort because the kernel's termios header and <termios.h> cannot
// be included together.

#include "link/SerialPort.h"

#if defined(__linux__)

namespace kembrix::linuxtty {

// Room for the kernel's struct termios2, opaque outside LinuxTermios.cpp.
struct Settings {
    alignas(4) unsigned char bytes[64] = {};
};

// False (errno set) when the descriptor is no terminal.
[[nodiscard]] bool Read(int fd, Settings& out);
// base with raw characters, INPCK | PARMRK marking and the line settings; false (errno set)
// when the device refuses the call.
[[nodiscard]] bool Apply(int fd, const Settings& base, const LineSettings& line, Settings& applied);
// Data bits, parity, stop bits and speed of both are equal.
[[nodiscard]] bool SameFrame(const Settings& a, const Settings& b);
// Discard received (input) or unsent (output) characters, or both.
enum class Queue { Input, Output, Both };
void Flush(int fd, Queue queue);

}  // namespace kembrix::linuxtty

#endif
