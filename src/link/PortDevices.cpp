/*
 * Builds the table of port devices from a settings store and resolves numbers against it, stopping
 * at the first source that has an answer.
 */
#include "link/PortDevices.h"

#include <QRegularExpression>
#include <QSettings>

namespace kembrix {

PortDevices PortDevices::FromStore(QSettings& store, const QString& overrideDevice)
{
    PortDevices devices;
    devices.override_ = overrideDevice;
    const QRegularExpression portKey(QStringLiteral("^Port([0-9]+)$"));
    store.beginGroup(QStringLiteral("Settings"));
    const QStringList keys = store.childKeys();
    for (const QString& key : keys) {
        const auto match = portKey.match(key);
        const QString device = store.value(key).toString().trimmed();
        // Blank values are skipped, so such a number falls back to its default. Port1 and Port01
        // both become 1, and the key read later wins.
        if (match.hasMatch() && !device.isEmpty())
            devices.stored_[match.captured(1).toInt()] = device;
    }
    // Leaves the caller's store in the group it was in before.
    store.endGroup();
    return devices;
}

QString PortDevices::DeviceFor(int portNumber) const
{
    if (!override_.isEmpty())
        return override_;
    const auto stored = stored_.constFind(portNumber);
    if (stored != stored_.constEnd())
        return *stored;
    return DefaultDevice(portNumber);
}

QString PortDevices::DefaultDevice(int portNumber)
{
    if (portNumber <= 0)
        return QString();
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(portNumber);
#else
    return QStringLiteral("/dev/ttyS%1").arg(portNumber - 1);
#endif
}

}  // namespace kembrix
