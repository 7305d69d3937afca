#include "link/QtSerialPort.h"

#include <QFileInfo>
#include <QSerialPort>

namespace kembrix {

namespace {

constexpr int WriteTimeoutMs = 1000;

QSerialPort::Parity QtParity(Parity parity)
{
    switch (parity) {
    case Parity::None: return QSerialPort::NoParity;
    case Parity::Odd: return QSerialPort::OddParity;
    case Parity::Even: return QSerialPort::EvenParity;
    }
    return QSerialPort::NoParity;
}

QSerialPort::StopBits QtStopBits(int stopBits)
{
    return stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop;
}

// A device that names a file (every device outside Windows) and is no longer there.
bool DeviceGone(const QString& device)
{
    return device.startsWith(QLatin1Char('/')) && !QFileInfo::exists(device);
}

}  // namespace

QtSerialPort::QtSerialPort(PortDevices devices) : devices_(std::move(devices)) {}

// Defined here because unique_ptr needs the full QSerialPort type to delete it, and the header
// only declares that class.
QtSerialPort::~QtSerialPort() { Close(); }

bool QtSerialPort::IsPseudoTerminal(const QString& device)
{
    // Follows links, so a link to /dev/pts/3 counts as a pseudo-terminal; a path that does not
    // exist gives an empty string and so false.
    const QString resolved = QFileInfo(device).canonicalFilePath();
    return resolved.startsWith(QLatin1String("/dev/pts/"));
}

// Callers build text from port_->errorString() beforehand, since Close destroys port_.
bool QtSerialPort::Fail(const QString& text)
{
    errorText_ = text;
    Close();
    return false;
}

bool QtSerialPort::Open(int portNumber, const LineSettings& settings)
{
    Close();
    device_ = devices_.DeviceFor(portNumber);
    if (device_.isEmpty())
        return Fail(QStringLiteral("no device for port %1").arg(portNumber));
    pty_ = IsPseudoTerminal(device_);
    port_ = std::make_unique<QSerialPort>();
    port_->setPortName(device_);
    // The settings are given before opening, so the open applies them in one go; a device
    // that refuses one fails to open. A pseudo-terminal holds only 8 data bits without parity
    // and has no RTS line, so it is opened with what it holds.
    ConfigureBeforeOpen(settings, pty_);
    if (!port_->open(QIODevice::ReadWrite))
        return Fail(device_ + QStringLiteral(": ") + port_->errorString());
    noRts_ = pty_;
    if (!pty_ && !port_->setRequestToSend(false)) {  // open with RTS low
        // A port whose driver has no modem lines (a virtual port, Wine's port on a
        // pseudo-terminal) refuses the request as unsupported: it is used without RTS.
        if (!LacksRts())
            return Fail(device_ + QStringLiteral(": ") + port_->errorString());
        noRts_ = true;
    }
    port_->clearError();
    errorText_.clear();
    event_ = 0;
    CommEvent();  // clears what the system had before this opening
    event_ = 0;
    return true;
}

bool QtSerialPort::LacksRts() const
{
    return port_->error() == QSerialPort::UnsupportedOperationError;
}

int QtSerialPort::CommEvent() const
{
    const int event = SystemEvent();
    if (event != 0)
        event_ = event;
    return event_;
}

void QtSerialPort::ConfigureBeforeOpen(const LineSettings& settings, bool pty)
{
    port_->setBaudRate(settings.baud);
    port_->setStopBits(QtStopBits(settings.stopBits));
    port_->setFlowControl(QSerialPort::NoFlowControl);
    // The enumerators equal the number of bits, so 7 becomes Data7.
    port_->setDataBits(pty ? QSerialPort::Data8 : static_cast<QSerialPort::DataBits>(settings.dataBits));
    port_->setParity(pty ? QSerialPort::NoParity : QtParity(settings.parity));
}

bool QtSerialPort::IsOpen() const { return port_ && port_->isOpen(); }

void QtSerialPort::Close()
{
    if (!port_)
        return;
    port_->close();
    port_.reset();
}

void QtSerialPort::DiscardOutput()
{
    if (IsOpen())
        port_->clear(QSerialPort::Output);
}

void QtSerialPort::DiscardInput()
{
    if (IsOpen())
        port_->clear(QSerialPort::Input);
}

void QtSerialPort::SetRts(bool on)
{
    if (!IsOpen() || noRts_)
        return;
    if (!port_->setRequestToSend(on))
        errorText_ = device_ + QStringLiteral(": ") + port_->errorString();
    port_->clearError();
}

void QtSerialPort::LoseLine()
{
    errorText_ = device_ + QStringLiteral(": line lost");
    Close();
}

bool QtSerialPort::CheckLine()
{
    if (!IsOpen())
        return false;
    const auto error = port_->error();
    if (error == QSerialPort::ReadError || error == QSerialPort::ResourceError || DeviceGone(device_)) {
        LoseLine();
        return false;
    }
    if (error != QSerialPort::NoError) {
        if (error != QSerialPort::TimeoutError)
            errorText_ = port_->errorString();
        // The error would otherwise stay set and be reported again at the next check. A timeout is
        // cleared too, but leaves errorText_ as it was.
        port_->clearError();
    }
    return true;
}

bool QtSerialPort::Write(const QByteArray& bytes)
{
    if (!CheckLine())
        return false;
    if (port_->write(bytes) != bytes.size()) {
        (void)CheckLine();  // for its closing of a failed port; the write failed either way
        return false;
    }
    while (port_->bytesToWrite() > 0) {
        if (!port_->waitForBytesWritten(WriteTimeoutMs)) {
            (void)CheckLine();
            return false;
        }
    }
    return true;
}

bool QtSerialPort::WaitForReadyRead(int milliseconds)
{
    if (!CheckLine())
        return false;
    if (port_->waitForReadyRead(milliseconds) && port_->bytesAvailable() > 0)
        return true;
    (void)CheckLine();  // a read error or a vanished device closes the port here
    return false;
}

qint64 QtSerialPort::BytesAvailable() const { return IsOpen() ? port_->bytesAvailable() : 0; }

QByteArray QtSerialPort::ReadAll() { return IsOpen() ? port_->readAll() : QByteArray(); }

}  // namespace kembrix
