// send --dry-run and send --changed-only: compare first; list what differs, or write only that
// and read it back.

#include "CliResult.h"
#include "CliResultOutput.h"
#include "CliSelection.h"
#include "CliService.h"
#include "CliSupport.h"
#include "ExitStatus.h"

#include "exchange/SendChanged.h"
#include "exchange/ServiceLog.h"
#include "link/ReportLog.h"
#include "shell/Engine.h"

namespace kembrix {

namespace {

// Into the report, after its closing line: "Zu senden: Raumsollwert Tag HK1: Regler 21.0, PC
// 22.5 °C", then the count.
void ListToSend(ReportLog& log, const QVector<DifferenceText>& texts)
{
    for (const DifferenceText& t : texts) {
        QString line = QStringLiteral("Zu senden: %1: Regler %2, PC %3").arg(t.name, t.controller, t.pc);
        if (!t.unit.isEmpty())
            line += QLatin1Char(' ') + t.unit;
        log.Add(line);
    }
    log.Add(texts.isEmpty() ? QStringLiteral("Nichts zu senden")
                             : QStringLiteral("%1 Parameter zu senden").arg(texts.size()));
}

// The compare went through: every checked parameter read, nothing unasked on the line (a
// difference is what it is for, not a fault).
bool CompareComplete(CommandResult compare)
{
    compare.differences = 0;
    return ExchangeExitStatus(compare) == ExitOk;
}

}  // namespace

int RunSendChanged(const CliOptions& o, Engine& engine, const QElapsedTimer& clock)
{
    if (!OpenSelected(o, engine, o.args.first()))
        return ExitFailed;
    const QString device = CliDevice(o, engine.g);
    const ExchangeRecording comparing(engine.log, engine.exchange);
    const CommandResult compare = engine.exchange.CompareBeforeSend();
    WriteServiceLogEntry(o, comparing.Finish(engine.g, DryRunCommand(), device));
    const QVector<DifferenceText> texts = DifferenceTexts(engine.g, compare.differing);
    if (compare.finished)
        ListToSend(engine.log, texts);
    if (o.service.dryRun) {
        PrintExchangeResult(o, engine, clock, CompareRows(engine.g, compare));
        return ExchangeExitStatus(compare);
    }
    // A compare that did not end (a cancel, another controller) writes nothing.
    if (!compare.finished || texts.isEmpty()) {
        PrintExchangeResult(o, engine, clock, CompareRows(engine.g, compare));
        return compare.finished && CompareComplete(compare) ? ExitOk : ExitFailed;
    }
    QVector<int> which;
    for (const DifferenceText& t : texts)
        which << t.index;
    ServiceLogEntry entry;
    const VerifyResult v = SendChosen(engine.core, engine.exchange, engine.link, engine.log, which, device, entry);
    WriteServiceLogEntry(o, entry);
    PrintExchangeResult(o, engine, clock, VerifyRows(engine.g, v));
    const bool verified = v.finished && v.differences == 0 && v.failed == 0;
    return CompareComplete(compare) && ExchangeExitStatus(v.send) == ExitOk && verified ? ExitOk : ExitFailed;
}

}  // namespace kembrix
