/*
 * Writes service-log lines for exchanges started from the windows. LoggedExchange records around
 * the callback, and the finished entry goes to AppendToServiceLog, where a write error ends as a
 * warning and does not reach the caller.
 */
#include "shell/ui/ExchangeLogging.h"

#include "dialogs/ui/PortDeviceAccess.h"
#include "exchange/ServiceLog.h"
#include "shell/Engine.h"

#include <QtGlobal>

namespace kembrix {

void AppendToServiceLog(const ServiceLogEntry& entry)
{
    const QString error = AppendServiceLog(ServiceLogPath(), entry);
    if (!error.isEmpty())
        qWarning("Service-Log %s: %s", qPrintable(ServiceLogPath()), qPrintable(error));
}

QString WindowsDeviceText(const Engine& engine, const PortDeviceAccess& devices)
{
    return PortText(engine.g.Schnittstelle, devices.DeviceFor(engine.g.Schnittstelle));
}

void LoggedExchange(Engine& engine, const PortDeviceAccess& devices, const QString& command,
                    const std::function<void()>& exchange)
{
    // Must exist before the callback runs, since Finish makes the entry from what was recorded.
    const ExchangeRecording recording(engine.log, engine.exchange);
    exchange();
    // The device as it was when the exchange ran (Optionen may change it later).
    AppendToServiceLog(recording.Finish(engine.g, command, WindowsDeviceText(engine, devices)));
}

}  // namespace kembrix
