#pragma once
// The port the programs use: LinuxSerialPort on Linux (termios, no lock file per opening),
// WindowsSerialPort on Windows (QSerialPort and the system's line errors), QtSerialPort on
// every other system. Each is built from the PortDevices of the run.

#include <QtGlobal>

#if defined(Q_OS_LINUX)
#include "link/LinuxSerialPort.h"
namespace kembrix {
using SystemSerialPort = LinuxSerialPort;
}
#elif defined(Q_OS_WIN)
#include "link/WindowsSerialPort.h"
namespace kembrix {
using SystemSerialPort = WindowsSerialPort;
}
#else
#include "link/QtSerialPort.h"
namespace kembrix {
using SystemSerialPort = QtSerialPort;
}
#endif
