#include "exchange/Exchange.h"

#include "core/Core.h"
#include "exchange/DeadLineWatch.h"
#include "exchange/ValueConversion.h"
#include "link/Link.h"
#include "link/ReportLog.h"

namespace kembrix {

namespace {

// One parameter into the table. A failed read or a type that is not exchanged leaves the entry
// as it was but still counts as a parameter worked on; one without address shows no mark.
Tally ReceiveOne(Link& link, Globals& g, ReportLog& log, int i)
{
    const ReadResult r = ReadParam(link, g, log, i);
    if (r.outcome == ReadOutcome::NoAddress)
        return TallyOf(r);
    if (r.outcome == ReadOutcome::Number)
        g.Param[i].Wert = r.number;
    else if (r.outcome == ReadOutcome::Text)
        g.Param[i].WertStr = r.text;
    if (r.outcome == ReadOutcome::Number || r.outcome == ReadOutcome::Text)
        g.ParamsChanged = true;
    log.AddC(QStringLiteral("."));
    return TallyOf(r);
}

}  // namespace

void Exchange::ReceiveAll()
{
    Globals& g = G();
    DeadLineWatch watch(core_, link_);
    // A cancel given before the first parameter (or while the program closes) reads nothing.
    for (int i = 1; i < g.ParamCount && !g.Abbruch; ++i) {
        if (g.NodeChecked[i]) {
            if (watch.Stop())
                break;
            watch.Begin();
            Count(i, ReceiveOne(link_, g, log_, i));
            watch.End();
        }
    }
}

CommandResult Exchange::Receive()
{
    BeginCommand(QStringLiteral("Empfangen.."));
    const bool finished = IdentifyAndReceive();
    return EndCommand(finished, QStringLiteral("Empfangen beendet"), QStringLiteral("Empfangen abgebrochen"));
}

// False when the command was cancelled or the controller could not be identified.
bool Exchange::IdentifyAndReceive()
{
    Globals& g = G();
    g.ReglerVersion = link_.ReadReglerVersion(1);
    if (IsError(g.ReglerVersion)) {
        log_.Add(g.ReglerVersion);
        return false;
    }
    const int position = g.ComboVN.items.indexOf(g.ReglerVersion);
    if (position < 0) {
        ReportUnknownVersion();
        return false;
    }
    if (position != g.ComboVN.index)
        SelectVersionKeepingBusy(position);
    if (g.Abbruch)
        return false;
    if (!IdentifyInstallationType())
        return true;
    ReceiveAll();
    ReinitialiseKeepingBusy(2);
    return !g.Abbruch;
}

}  // namespace kembrix
