#pragma once
// The port on Linux, on termios directly: one tcsetattr per opening, no lock file.
//
// Exclusive while open: flock(LOCK_EX | LOCK_NB) on the descriptor (another KEMBRIX, or any
// program that honours flock, is refused; the lock goes with the descriptor) and TIOCEXCL
// (other openings by ordinary users fail), cleared again before the descriptor is closed.
// For a whole command a second descriptor of the device holds the flock from before the first
// request to after the last (HoldForCommand), so no other program gets in between requests;
// the openings per request then leave the lock to it.
//
// What a device can do is looked at once per device and link set-up: a pseudo-terminal
// (kembrix-sim) takes neither 7 data bits nor parity and has no modem lines, so there the
// refusal of those settings is accepted and RTS is not driven; on any other device a setting
// that the device does not take makes Open fail. Otherwise the pseudo-terminal and a real
// adapter share every step. Bad characters, breaks and overruns are reported by CommEvent
// (see LineErrors.h).

#include "link/LineErrors.h"
#include "link/LinuxTermios.h"
#include "link/PortDevices.h"
#include "link/SerialPort.h"

#include <QtGlobal>

#if defined(Q_OS_LINUX)

#include <sys/types.h>

namespace kembrix {

class LinuxSerialPort : public SerialPort {
public:
    explicit LinuxSerialPort(PortDevices devices);
    ~LinuxSerialPort() override;
    LinuxSerialPort(const LinuxSerialPort&) = delete;
    LinuxSerialPort& operator=(const LinuxSerialPort&) = delete;

    [[nodiscard]] bool Open(int portNumber, const LineSettings& settings) override;
    [[nodiscard]] bool IsOpen() const override { return fd_ >= 0; }
    void Close() override;
    void DiscardOutput() override;
    void DiscardInput() override;
    void SetRts(bool on) override;
    [[nodiscard]] bool Write(const QByteArray& bytes) override;
    [[nodiscard]] bool WaitForReadyRead(int milliseconds) override;
    qint64 BytesAvailable() const override { return input_.size(); }
    [[nodiscard]] QByteArray ReadAll() override;
    int CommEvent() const override;
    [[nodiscard]] QString ErrorString() const override { return errorText_; }
    void ForgetDevices() override { known_ = Device{}; }
    [[nodiscard]] bool HoldForCommand(int portNumber) override;
    void Release() override;

    // The port numbers and their devices; a change takes effect at the next opening.
    PortDevices& Devices() { return devices_; }

private:
    // What was found out about the device last opened.
    struct Device {
        bool valid = false;
        dev_t rdev = 0;
        bool pty = false;
        bool modemLines = false;  // RTS can be driven
        bool counters = false;    // the driver counts line errors (TIOCGICOUNT)
        bool verified = false;    // the line settings were read back once
        linuxtty::Settings base;  // the device's settings before the first opening
    };

    [[nodiscard]] bool Fail(const QString& what, int error);
    [[nodiscard]] bool Examine();
    [[nodiscard]] bool Configure(const LineSettings& settings);
    [[nodiscard]] bool ReadCounts(LineErrorCounts& counts) const;
    void LoseLine();

    PortDevices devices_;
    Device known_;
    int fd_ = -1;
    int holdFd_ = -1;      // the command's lock on holdDevice_ (-1: none)
    QString holdDevice_;
    bool exclusive_ = false;  // TIOCEXCL set by this port
    QString device_;
    QByteArray input_;
    LineErrorMarks marks_;
    LineErrorCounts countsAtOpen_;
    int lostEvent_ = 0;  // the event when the line was lost with the port
    QString errorText_;
};

}  // namespace kembrix

#endif
