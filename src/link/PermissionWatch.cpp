/*
 * Forwards opening and holding to the wrapped port and remembers why either failed. Open and
 * HoldForCommand overwrite both the reason and the denied device; TakeReason and TakeHint each
 * hand out one and empty only that one.
 */
#include "link/PermissionWatch.h"

#include <QFileInfo>

#include <utility>

namespace kembrix {

bool DeviceDenied(const QString& device)
{
    const QFileInfo info(device);
    // A path that does not exist counts as not denied, so an unplugged adapter brings no hint
    // about the group.
    return info.exists() && !(info.isReadable() && info.isWritable());
}

QString PermissionHint(const QString& device)
{
    return QStringLiteral("Keine Berechtigung für ") + device
           + QStringLiteral(" — Benutzer zur Gruppe dialout hinzufügen.");
}

PermissionWatch::PermissionWatch(SerialPort& port, PortDevices devices, DeniedCheck denied)
    : port_(port), devices_(std::move(devices)), denied_(std::move(denied))
{
}

bool PermissionWatch::Open(int portNumber, const LineSettings& settings)
{
    const bool opened = port_.Open(portNumber, settings);
    const QString device = devices_.DeviceFor(portNumber);
    // Only a failure is looked into: the check costs a file lookup, the opening is per request.
    deniedDevice_ = !opened && !device.isEmpty() && denied_(device) ? device : QString();
    reason_.clear();
    if (!opened) {
        // A port that gives no text still leaves the device name as the reason.
        reason_ = port_.ErrorString().isEmpty() ? device : port_.ErrorString();
        if (!deniedDevice_.isEmpty())
            reason_ += QStringLiteral(" — Benutzer zur Gruppe dialout hinzufügen.");
    }
    return opened;
}

bool PermissionWatch::HoldForCommand(int portNumber)
{
    const bool held = port_.HoldForCommand(portNumber);
    // Permission is not checked here; this drops an earlier opening's hint, so TakeHint is empty
    // even after a refused hold.
    deniedDevice_.clear();
    reason_ = held ? QString() : port_.ErrorString();
    return held;
}

QString PermissionWatch::TakeReason()
{
    return std::exchange(reason_, QString());
}

QString PermissionWatch::TakeHint()
{
    const QString hint = deniedDevice_.isEmpty() ? QString() : PermissionHint(deniedDevice_);
    deniedDevice_.clear();
    return hint;
}

}  // namespace kembrix
