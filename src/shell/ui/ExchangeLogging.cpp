/*
 * Runs an exchange under a recording of the engine's log and appends the resulting entry to the
 * service log.
 */
#include "shell/ui/ExchangeLogging.h"

#include "exchange/ServiceLog.h"
#include "shell/Engine.h"

#include <QtGlobal>

namespace kembrix {

void AppendToServiceLog(const ServiceLogEntry& entry)
{
    // A failed append ends in a warning and is not passed on to the caller.
    const QString error = AppendServiceLog(ServiceLogPath(), entry);
    if (!error.isEmpty())
        qWarning("Service-Log %s: %s", qPrintable(ServiceLogPath()), qPrintable(error));
}

QString WindowsDeviceText(const Engine& engine)
{
    return PortText(engine.g.Schnittstelle, QString());
}

void LoggedExchange(Engine& engine, const QString& command, const std::function<void()>& exchange)
{
    // Created before the exchange, so that the recording spans all of it.
    const ExchangeRecording recording(engine.log);
    exchange();
    AppendToServiceLog(recording.Finish(engine.g, command, WindowsDeviceText(engine)));
}

}  // namespace kembrix
