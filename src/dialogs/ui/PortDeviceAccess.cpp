/*
 * Joins the port numbering used by the program, its stored settings and the serial ports reported
 * by Qt.
 */
#include "dialogs/ui/PortDeviceAccess.h"

#include "link/PortDevices.h"

#include <QSerialPortInfo>
#include <QSettings>

namespace kembrix {

QString SystemPortText(const SystemPort& port)
{
    QString text = port.device;
    if (!port.description.isEmpty())
        text += QStringLiteral(" – ") + port.description;
    // Each part is added only if known: without a description, "COM3" made by "FTDI" reads "COM3
    // (FTDI)".
    if (!port.manufacturer.isEmpty())
        text += QStringLiteral(" (") + port.manufacturer + QLatin1Char(')');
    return text;
}

QString StoredPortDevices::DeviceFor(int portNumber) const
{
    return devices_.DeviceFor(portNumber);
}

void StoredPortDevices::Assign(int portNumber, const QString& device)
{
    devices_.SetDevice(portNumber, device);
    // These copies are held by pointer and not owned, so they must outlive this object.
    for (PortDevices* more : more_)
        more->SetDevice(portNumber, device);
    store_.setValue(QStringLiteral("Settings/Port%1").arg(portNumber), device);
    // Writes the settings out now instead of at some later time.
    store_.sync();
}

QList<SystemPort> StoredPortDevices::SystemPorts() const
{
    return AvailableSystemPorts();
}

QList<SystemPort> AvailableSystemPorts()
{
    QList<SystemPort> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports << SystemPort{info.systemLocation(), info.description(), info.manufacturer()};
    return ports;
}

}  // namespace kembrix
