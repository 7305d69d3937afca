#pragma once
// The port on systems other than Linux: QSerialPort used in blocking style (no event loop). A request opens and
// closes it; a lost line (device gone, read or resource error) closes it at once, so the
// link's next opening fails.
//
// Pseudo-terminals hold neither 7 data bits nor parity and have no RTS line; on a
// pseudo-terminal (a device that resolves to /dev/pts/*) those refusals are accepted, on any
// other device a refused setting makes Open fail, except an RTS line that the driver reports as
// unsupported (a virtual port has none): such a port is used without RTS.

#include "link/PortDevices.h"
#include "link/SerialPort.h"

#include <memory>

class QSerialPort;

namespace kembrix {

class QtSerialPort : public SerialPort {
public:
    explicit QtSerialPort(PortDevices devices);
    ~QtSerialPort() override;

    [[nodiscard]] bool Open(int portNumber, const LineSettings& settings) override;
    [[nodiscard]] bool IsOpen() const override;
    void Close() override;
    void DiscardOutput() override;
    void DiscardInput() override;
    void SetRts(bool on) override;
    [[nodiscard]] bool Write(const QByteArray& bytes) override;
    [[nodiscard]] bool WaitForReadyRead(int milliseconds) override;
    qint64 BytesAvailable() const override;
    [[nodiscard]] QByteArray ReadAll() override;
    // The last line error that SystemEvent reported since the opening, or 0. Qt itself reports
    // no break, framing, overrun or parity events (WindowsSerialPort asks the system).
    int CommEvent() const override;
    [[nodiscard]] QString ErrorString() const override { return errorText_; }

    // The devices behind the port numbers; a change holds from the next opening on.
    PortDevices& Devices() { return devices_; }

    // True for a device path that resolves to a pseudo-terminal.
    [[nodiscard]] static bool IsPseudoTerminal(const QString& device);

protected:
    // The open device, for a platform layer that reads line errors from the system (nullptr
    // while closed).
    QSerialPort* Device() const { return port_.get(); }
    // The line error the system reports now (and clears), or 0; the base class has none.
    virtual int SystemEvent() const { return 0; }
    // After a refused RTS request: true when the device has no RTS line at all.
    [[nodiscard]] virtual bool LacksRts() const;

private:
    void ConfigureBeforeOpen(const LineSettings& settings, bool pty);
    [[nodiscard]] bool Fail(const QString& text);
    [[nodiscard]] bool CheckLine();
    void LoseLine();

    PortDevices devices_;
    std::unique_ptr<QSerialPort> port_;
    QString device_;
    bool pty_ = false;
    bool noRts_ = false;  // the device has no RTS line (a pseudo-terminal, a virtual port)
    QString errorText_;
    mutable int event_ = 0;  // the last event read from the system
};

}  // namespace kembrix
