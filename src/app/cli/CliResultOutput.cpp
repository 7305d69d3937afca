/*
 * Collects the state of the engine after an exchange into a CliResult and writes it to standard
 * output in the chosen format. It reads the version, the report's last line and the clock at the
 * moment of the call, so callers finish the exchange and their report lines first.
 */
#include "CliResultOutput.h"

#include "CliService.h"
#include "TerminalText.h"

#include "exchange/SendChanged.h"
#include "shell/Engine.h"

#include <QElapsedTimer>
#include <cstdio>

namespace kembrix {

namespace {
bool ByName(const CliOptions& o) { return o.command == QLatin1String("get") || o.command == QLatin1String("set"); }

// Empty parts are skipped, so "A\r\nB\r\n" gives "B" and not the empty text after the last line
// break.
QString LastLine(const QString& report)
{
    const QStringList lines = report.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.last();
}
}  // namespace

bool ResultOnStandardOutput(const CliOptions& o)
{
    return ByName(o) || o.service.format != QLatin1String("text");
}

void PrintExchangeResult(const CliOptions& o, const Engine& engine, const QElapsedTimer& clock,
                         const QVector<ResultRow>& rows)
{
    CliResult result;
    result.command = o.command;
    // The order follows RunServiceCommand and RunSendChanged: a dry run goes before changed-only,
    // and both before verify, so the printed name matches the path that ran.
    if (o.command == QLatin1String("send") && o.service.dryRun)
        result.command = DryRunCommand();
    else if (o.command == QLatin1String("send") && o.service.changedOnly)
        result.command = ChangedOnlyCommand();
    else if (o.command == QLatin1String("send") && o.service.verify)
        result.command = QStringLiteral("send --verify");
    result.version = engine.g.ComboVN.SelectedText();
    result.art = engine.g.ComboArt.SelectedText();
    result.device = CliDevice(o, engine.g);
    result.address = engine.g.Adresse;
    // After a finished dry run this is the line ListToSend added last, such as "3 Parameter zu
    // senden".
    result.result = LastLine(engine.log.Text());
    result.elapsedMs = clock.elapsed();
    result.rows = rows;
    const QString& format = o.service.format;
    if (format == QLatin1String("json"))
        WriteTerminal(stdout, ResultJson(result));
    else if (format == QLatin1String("csv"))
        WriteTerminal(stdout, ResultCsv(result));
    else if (ByName(o))
        WriteTerminal(stdout, ResultText(result));
}

}  // namespace kembrix
