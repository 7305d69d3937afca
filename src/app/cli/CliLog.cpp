// The service log from kembrix-cli: a line per exchange, and the log command that lists it.

#include "CliService.h"
#include "CliSupport.h"

#include "exchange/ServiceLog.h"
#include "link/PortDevices.h"
#include "shell/Engine.h"

#include <QSettings>

namespace kembrix {

int RunLog(const CliOptions& o)
{
    ServiceLogContent log = ReadServiceLog(ServiceLogPath());
    if (!log.error.isEmpty()) {
        PrintErr(ServiceLogPath() + QStringLiteral(": ") + log.error);
        return 1;
    }
    // Said, not dropped: a line that holds no entry (cut off by a crash, edited by hand).
    for (const int line : log.damaged)
        PrintErr(QStringLiteral("Warnung: %1:%2: beschädigte Zeile, kein Eintrag").arg(ServiceLogPath()).arg(line));
    QVector<ServiceLogEntry>& entries = log.entries;
    if (!o.service.since.isEmpty()) {
        const QDateTime since = QDateTime::fromString(o.service.since, Qt::ISODate);
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [&](const ServiceLogEntry& e) { return e.time < since; }),
                      entries.end());
    }
    QString table = ServiceLogTable(entries);
    table.chop(1);
    PrintOut(table);
    return 0;
}

void WriteServiceLogEntry(const CliOptions& o, const ServiceLogEntry& entry)
{
    if (o.service.noLog)
        return;
    const QString error = AppendServiceLog(ServiceLogPath(), entry);
    if (!error.isEmpty())
        PrintErr(QStringLiteral("Service-Log %1: %2").arg(ServiceLogPath(), error));
}

QString CliDevice(const CliOptions& o, const Globals& g)
{
    QSettings store;  // only read
    return PortText(g.Schnittstelle, PortDevices::FromStore(store, o.device).DeviceFor(g.Schnittstelle));
}

namespace {
QString LoggedCommand(const CliOptions& o)
{
    const QString& c = o.command;
    // send --verify writes its own line, with the read-back's findings.
    if (c == QLatin1String("send"))
        return o.service.verify ? QString() : c;
    if (c == QLatin1String("receive") || c == QLatin1String("compare") || c == QLatin1String("get"))
        return c;
    return QString();
}
}  // namespace

CliExchangeLog::CliExchangeLog(const CliOptions& o, Engine& engine) : o_(o), engine_(engine)
{
    if (!LoggedCommand(o).isEmpty())
        recording_ = std::make_unique<ExchangeRecording>(engine.log);
}

CliExchangeLog::~CliExchangeLog()
{
    if (!recording_)
        return;
    // A file that could not be loaded ends the command before any exchange.
    if (engine_.log.Text().isEmpty())
        return;
    WriteServiceLogEntry(o_, recording_->Finish(engine_.g, LoggedCommand(o_), CliDevice(o_, engine_.g)));
}

}  // namespace kembrix
