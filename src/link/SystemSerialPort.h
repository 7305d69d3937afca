#pragma once
// The port the programs use: LinuxSerialPort on Linux (termios, no lock file per opening),
// QtSerialPort on every other system. Both are built from the PortDevices of the run.

#include <QtGlobal>

#if defined(Q_OS_LINUX)
#include "link/LinuxSerialPort.h"
namespace kembrix {
using SystemSerialPort = LinuxSerialPort;
}
#else
#include "link/QtSerialPort.h"
namespace kembrix {
using SystemSerialPort = QtSerialPort;
}
#endif
