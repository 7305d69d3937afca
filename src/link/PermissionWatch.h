#pragma once
// Tells why a serial device could not be opened when the reason is the user's missing
// permission, the usual trouble with a USB adapter on Linux (the device belongs to the group
// dialout). It sits between the link and the real port and leaves every call as it is; the
// window program asks it for the hint when the report shows a port error.

#include "link/PortDevices.h"
#include "link/SerialPort.h"

#include <functional>

namespace kembrix {

// True when the device file exists and this user may not both read and write it. (The
// administrator may open any device: for root this is never true.)
[[nodiscard]] bool DeviceDenied(const QString& device);

// "Keine Berechtigung für /dev/ttyUSB0 — Benutzer zur Gruppe dialout hinzufügen."
[[nodiscard]] QString PermissionHint(const QString& device);

class PermissionWatch : public SerialPort {
public:
    using DeniedCheck = std::function<bool(const QString& device)>;

    // devices: the same numbering the port opens by; denied: the check of a device that failed
    // to open (tests give their own).
    PermissionWatch(SerialPort& port, PortDevices devices, DeniedCheck denied = DeviceDenied);

    // The hint for the last failed opening when it failed for lack of permission, once;
    // empty otherwise. A successful opening clears it.
    [[nodiscard]] QString TakeHint();
    // The device and the system's reason for the last failed opening, with the hint when the
    // user lacks the permission ("/dev/ttyUSB0: cannot open: Permission denied — Benutzer zur
    // Gruppe dialout hinzufügen."), once; empty otherwise.
    [[nodiscard]] QString TakeReason();

    // The numbering it names devices by; a change holds from the next opening on.
    PortDevices& Devices() { return devices_; }

    [[nodiscard]] bool Open(int portNumber, const LineSettings& settings) override;
    [[nodiscard]] bool IsOpen() const override { return port_.IsOpen(); }
    void Close() override { port_.Close(); }
    void DiscardOutput() override { port_.DiscardOutput(); }
    void DiscardInput() override { port_.DiscardInput(); }
    void SetRts(bool on) override { port_.SetRts(on); }
    [[nodiscard]] bool Write(const QByteArray& bytes) override { return port_.Write(bytes); }
    [[nodiscard]] bool WaitForReadyRead(int milliseconds) override { return port_.WaitForReadyRead(milliseconds); }
    qint64 BytesAvailable() const override { return port_.BytesAvailable(); }
    [[nodiscard]] QByteArray ReadAll() override { return port_.ReadAll(); }
    int CommEvent() const override { return port_.CommEvent(); }
    [[nodiscard]] QString ErrorString() const override { return port_.ErrorString(); }
    void ForgetDevices() override { port_.ForgetDevices(); }
    // A refusal leaves its reason for TakeReason, as a failed opening does.
    [[nodiscard]] bool HoldForCommand(int portNumber) override;
    void Release() override { port_.Release(); }
    [[nodiscard]] QString DeviceName(int portNumber) const override { return devices_.DeviceFor(portNumber); }

private:
    SerialPort& port_;
    PortDevices devices_;
    DeniedCheck denied_;
    QString deniedDevice_;
    QString reason_;
};

}  // namespace kembrix
