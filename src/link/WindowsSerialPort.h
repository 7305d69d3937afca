#pragma once
// The port on Windows: QSerialPort (QtSerialPort) plus the line errors that only the system
// reports, read with ClearCommError (break, framing, overrun, parity; see LineErrors.h), and
// whether a refused RTS request means the driver has no RTS line (Wine's port on a
// pseudo-terminal, some virtual ports).

#include "link/QtSerialPort.h"

#include <QtGlobal>

#if defined(Q_OS_WIN)

namespace kembrix {

class WindowsSerialPort : public QtSerialPort {
public:
    using QtSerialPort::QtSerialPort;

protected:
    int SystemEvent() const override;
    // Qt reports the driver's "not supported" as an unknown error; the system tells it apart.
    [[nodiscard]] bool LacksRts() const override;
};

}  // namespace kembrix

#endif
