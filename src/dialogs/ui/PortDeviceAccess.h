#pragma once
// What the windows know about the devices behind the port numbers: "COM1" in an error text
// must lead a technician to a device, and an adapter found on the system can be put behind
// a number (key "Port<n>" of the settings) without editing the settings file.

#include <QList>
#include <QString>

class QSettings;

namespace kembrix {

class PortDevices;

struct SystemPort {
    QString device;  // as the port opens it, e.g. /dev/ttyUSB0 or COM3
    QString description;
    QString manufacturer;
};

// "/dev/ttyUSB0 – FT232R USB UART (FTDI)": the device, then what the system says about it.
QString SystemPortText(const SystemPort& port);

class PortDeviceAccess {
public:
    virtual ~PortDeviceAccess() = default;
    virtual QString DeviceFor(int portNumber) const = 0;
    // From now on the number opens this device; kept in the settings for the next start.
    virtual void Assign(int portNumber, const QString& device) = 0;
    // The serial devices the system offers now.
    virtual QList<SystemPort> SystemPorts() const = 0;
};

// The program's: the devices of its serial port and its settings store.
class StoredPortDevices : public PortDeviceAccess {
public:
    StoredPortDevices(PortDevices& devices, QSettings& store) : devices_(devices), store_(store) {}
    // Another copy of the numbering (a layer that names the device in its messages) that an
    // assignment must reach too.
    void AlsoUpdate(PortDevices& more) { more_ << &more; }
    QString DeviceFor(int portNumber) const override;
    void Assign(int portNumber, const QString& device) override;
    QList<SystemPort> SystemPorts() const override;

private:
    PortDevices& devices_;
    QList<PortDevices*> more_;
    QSettings& store_;
};

// The system's serial devices (QSerialPortInfo), device paths as the port opens them.
QList<SystemPort> AvailableSystemPorts();

}  // namespace kembrix
