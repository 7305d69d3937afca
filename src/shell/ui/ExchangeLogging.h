#pragma once
// Every receive, send and compare started from the windows leaves its line in the service log.

#include <QString>

#include <functional>

namespace kembrix {

class Engine;
class PortDeviceAccess;
struct ServiceLogEntry;

// Runs the exchange and appends its service-log line (command: "receive", "send", "compare").
void LoggedExchange(Engine& engine, const PortDeviceAccess& devices, const QString& command,
                    const std::function<void()>& exchange);

// Appends the entry; a log that cannot be written is only a warning, the exchange stands.
void AppendToServiceLog(const ServiceLogEntry& entry);

// The port as the service log names it from the windows, with the device behind it, as the
// CLI names it: "COM1 (/dev/ttyUSB0)".
QString WindowsDeviceText(const Engine& engine, const PortDeviceAccess& devices);

}  // namespace kembrix
