/*
 * Chooses the function that runs a service command and hands back its exit status. Commands that
 * need only the settings go through RunOfflineServiceCommand, those that need an engine through
 * RunServiceCommand. Either returns nullopt for a command it does not handle, which is different
 * from a status of 0.
 */
#include "CliService.h"

#include "CliResultOutput.h"
#include "CliSupport.h"
#include "ExitStatus.h"

#include "exchange/ServiceLog.h"
#include "exchange/Verify.h"
#include "shell/Engine.h"

namespace kembrix {

// Declared here and not in a header, so each signature must be kept in step with its definition by
// hand; a mismatch shows up only when linking.
int RunDiff(const CliOptions& o, Engine& engine);
int RunExport(const CliOptions& o, Engine& engine);
int RunImport(const CliOptions& o, Engine& engine);
int RunCheck(const Settings& g);
int RunLog(const CliOptions& o);
int RunSendChanged(const CliOptions& o, Engine& engine, const QElapsedTimer& clock);

namespace {
int SendAndVerify(const CliOptions& o, Engine& engine, const QElapsedTimer& clock)
{
    // Nothing is exchanged, logged or printed as a result unless the file opens.
    if (!OpenSelected(o, engine, o.args.first()))
        return 1;
    ServiceLogEntry entry;
    const VerifyResult v = SendAndVerifyCommand(engine.core, engine.exchange, engine.link, engine.log,
                                                CliDevice(o, engine.g), entry);
    WriteServiceLogEntry(o, entry);
    PrintExchangeResult(o, engine, clock, VerifyRows(engine.g, v));
    return VerifiedExitStatus(v);
}
}  // namespace

std::optional<int> RunOfflineServiceCommand(const CliOptions& o, const Settings& g)
{
    if (o.command == QLatin1String("check"))
        return RunCheck(g);
    if (o.command == QLatin1String("log"))
        return RunLog(o);
    return std::nullopt;
}

std::optional<int> RunServiceCommand(const CliOptions& o, Engine& engine, const QElapsedTimer& clock)
{
    const QString& c = o.command;
    if (c == QLatin1String("diff"))
        return RunDiff(o, engine);
    if (c == QLatin1String("export"))
        return RunExport(o, engine);
    if (c == QLatin1String("import"))
        return RunImport(o, engine);
    // Asked before verify, so "send --verify --dry-run" compares and writes nothing. A send
    // without any of these options falls through to nullopt.
    if (c == QLatin1String("send") && (o.service.changedOnly || o.service.dryRun))
        return RunSendChanged(o, engine, clock);
    if (c == QLatin1String("send") && o.service.verify)
        return SendAndVerify(o, engine, clock);
    return std::nullopt;
}

}  // namespace kembrix
