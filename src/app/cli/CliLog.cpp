// The service log from kembrix-cli: a line per exchange, and the log command that lists it.

#include "CliService.h"
#include "CliSupport.h"
#include "TerminalText.h"

#include "exchange/ServiceLog.h"
#include "link/PortDevices.h"
#include "shell/Engine.h"

#include <QSettings>

namespace kembrix {

namespace {
// The environment may lower the size at which the log rotates, so that a test can see it
// rotate without writing ten megabytes.
qint64 RotateSize()
{
    bool ok = false;
    const qint64 bytes = qEnvironmentVariable("KEMBRIX_SERVICE_LOG_ROTATE_BYTES").toLongLong(&ok);
    return ok && bytes > 0 ? bytes : ServiceLogRotateSize;
}

// Rows are written in blocks as they are read: the log is never held whole.
class TableOut {
public:
    ~TableOut() { Flush(); }
    void Add(const QString& row)
    {
        text_ += row;
        if (text_.size() > 64 * 1024)
            Flush();
    }
    void Flush()
    {
        WriteTerminal(stdout, text_);
        text_.clear();
    }

private:
    QString text_;
};
}  // namespace

int RunLog(const CliOptions& o)
{
    const QDateTime since = o.service.since.isEmpty() ? QDateTime() : QDateTime::fromString(o.service.since, Qt::ISODate);
    TableOut out;
    out.Add(ServiceLogHeading());
    ServiceLogVisitor visit;
    visit.entry = [&](const ServiceLogEntry& e) {
        if (!since.isValid() || e.time >= since)
            out.Add(ServiceLogRow(e));
    };
    // Said, not dropped: a line that holds no entry (cut off by a crash, edited by hand).
    visit.damaged = [&](const QString& file, int line) {
        out.Flush();
        PrintErr(QStringLiteral("Warnung: %1:%2: beschädigte Zeile, kein Eintrag").arg(file).arg(line));
    };
    const QString error = ReadServiceLog(ServiceLogPath(), visit);
    out.Flush();
    if (!error.isEmpty()) {
        PrintErr(error);
        return 1;
    }
    return 0;
}

void WriteServiceLogEntry(const CliOptions& o, const ServiceLogEntry& entry)
{
    if (o.service.noLog)
        return;
    const QString error = AppendServiceLog(ServiceLogPath(), entry, RotateSize());
    if (!error.isEmpty())
        PrintErr(QStringLiteral("Service-Log %1: %2").arg(ServiceLogPath(), error));
}

QString CliDevice(const CliOptions& o, const Settings& g)
{
    QSettings store;  // only read
    return PortText(g.Schnittstelle, PortDevices::FromStore(store, o.device).DeviceFor(g.Schnittstelle));
}

namespace {
QString LoggedCommand(const CliOptions& o)
{
    const QString& c = o.command;
    // send --verify, --changed-only and --dry-run write their own lines, with the
    // read-back's or the compare's findings.
    if (c == QLatin1String("send"))
        return o.service.verify || o.service.changedOnly || o.service.dryRun ? QString() : c;
    if (c == QLatin1String("receive") || c == QLatin1String("compare") || c == QLatin1String("get"))
        return c;
    return QString();
}
}  // namespace

CliExchangeLog::CliExchangeLog(const CliOptions& o, Engine& engine) : o_(o), engine_(engine)
{
    if (!LoggedCommand(o).isEmpty())
        recording_ = std::make_unique<ExchangeRecording>(engine.log, engine.exchange);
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
