#pragma once
// The small port interface the link talks through. The program uses the system's port
// (SystemSerialPort.h: LinuxSerialPort on Linux, QtSerialPort elsewhere); tests use an
// in-process fake device. Ports are numbered as the person sees them (COM1..COM8).

#include <QByteArray>
#include <QString>
#include <optional>

namespace kembrix {

enum class Parity { None, Odd, Even };

struct LineSettings {
    int baud = 9600;
    Parity parity = Parity::Odd;
    int dataBits = 7;
    int stopBits = 1;

    // "9600,o,7,1" / "19200,o,7,1"; nullopt when the text is not a valid setting.
    [[nodiscard]] static std::optional<LineSettings> Parse(const QString& text);
    // The same form back: "9600,o,7,1".
    [[nodiscard]] QString ToText() const;

    bool operator==(const LineSettings& other) const
    {
        return baud == other.baud && parity == other.parity && dataBits == other.dataBits
               && stopBits == other.stopBits;
    }
    bool operator!=(const LineSettings& other) const { return !(*this == other); }
};

// Event codes of line errors as the link reports them (0 = none):
// 1001 break, 1004 framing, 1006 overrun, 1008 rx overflow, 1009 parity, 1010 tx full, 1011 DCB.
namespace CommEvents {
constexpr int None = 0;
constexpr int Break = 1001;
constexpr int Frame = 1004;
constexpr int Overrun = 1006;
constexpr int RxOver = 1008;
constexpr int RxParity = 1009;
constexpr int TxFull = 1010;
constexpr int Dcb = 1011;
}  // namespace CommEvents

// A port is closed until Open succeeds; Open on a failure leaves it closed. Reading and
// writing on a closed port do nothing and fail. A lost line (device gone) makes Write or
// WaitForReadyRead fail and shows in IsOpen() == false after the failing call.
class SerialPort {
public:
    virtual ~SerialPort() = default;
    [[nodiscard]] virtual bool Open(int portNumber, const LineSettings& settings) = 0;  // false: missing/held/refused
    [[nodiscard]] virtual bool IsOpen() const = 0;
    virtual void Close() = 0;
    virtual void DiscardOutput() = 0;
    virtual void DiscardInput() = 0;
    virtual void SetRts(bool on) = 0;
    [[nodiscard]] virtual bool Write(const QByteArray& bytes) = 0;
    [[nodiscard]] virtual bool WaitForReadyRead(int milliseconds) = 0;  // blocks at most that long
    virtual qint64 BytesAvailable() const = 0;
    [[nodiscard]] virtual QByteArray ReadAll() = 0;
    virtual int CommEvent() const = 0;  // line error of the exchange since Open, or 0
    [[nodiscard]] virtual QString ErrorString() const = 0;
    // The link is set up anew: what a port found out about its devices is looked at again at
    // the next opening (another adapter may sit behind the same name).
    virtual void ForgetDevices() {}
    // For the whole of one command (receive, send, compare, the read-back): every other program
    // is kept off the port between the command's requests too, while the line itself is still
    // opened and closed per request. False when another program holds the port (ErrorString
    // says why); a device that cannot be opened at all is left to the requests, which report
    // it as ever. Where the system itself keeps a second program out, nothing is needed.
    [[nodiscard]] virtual bool HoldForCommand(int portNumber)
    {
        (void)portNumber;
        return true;
    }
    virtual void Release() {}
    // The device a port number opens, for messages; empty when the port does not know.
    [[nodiscard]] virtual QString DeviceName(int portNumber) const
    {
        (void)portNumber;
        return QString();
    }
};

}  // namespace kembrix
