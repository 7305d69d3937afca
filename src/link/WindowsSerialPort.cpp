/*
 * Queries the driver through the open QSerialPort's handle; with no open device both answers are
 * neutral.
 */
#include "link/WindowsSerialPort.h"

#if defined(Q_OS_WIN)

#include "link/LineErrors.h"

#include <QSerialPort>

#include <windows.h>

namespace kembrix {

int WindowsSerialPort::SystemEvent() const
{
    QSerialPort* device = Device();
    DWORD errors = 0;
    COMSTAT status{};
    if (!device || !device->isOpen()
        || !::ClearCommError(reinterpret_cast<HANDLE>(device->handle()), &errors, &status))
        return 0;
    return CommEventOfWindowsErrors(errors);
}

bool WindowsSerialPort::LacksRts() const
{
    QSerialPort* device = Device();
    if (!device || !device->isOpen())
        return false;
    // The probe drops RTS where the line exists. GetLastError counts only after a failure and must
    // follow at once, before another call overwrites it.
    return !::EscapeCommFunction(reinterpret_cast<HANDLE>(device->handle()), CLRRTS)
           && ::GetLastError() == ERROR_NOT_SUPPORTED;
}

}  // namespace kembrix

#endif
