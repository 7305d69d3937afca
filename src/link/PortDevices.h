#pragma once
// Port numbers (COM1..COM8 as the person sees them) and the devices behind them. A device
// given for one run wins for every number; otherwise the store may name a device per number
// (key "Port<n>" in group "Settings"); otherwise the system's usual name is taken:
// COM<n> on Windows, /dev/ttyS<n-1> elsewhere.

#include <QMap>
#include <QString>

class QSettings;

namespace kembrix {

class PortDevices {
public:
    PortDevices() = default;
    static PortDevices FromStore(QSettings& store, const QString& overrideDevice);

    // Empty for a number that names no device (0 or less without an override or store entry).
    [[nodiscard]] QString DeviceFor(int portNumber) const;

    // The system's usual name of a port number, without override or store entry.
    [[nodiscard]] static QString DefaultDevice(int portNumber);

    void SetOverride(const QString& device) { override_ = device; }
    void SetDevice(int portNumber, const QString& device) { stored_[portNumber] = device; }

private:
    QString override_;
    QMap<int, QString> stored_;
};

}  // namespace kembrix
