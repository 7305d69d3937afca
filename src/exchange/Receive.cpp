#include "exchange/Exchange.h"

#include "core/Core.h"
#include "core/ValueStates.h"
#include "exchange/ValueConversion.h"
#include "link/CommandHold.h"
#include "link/Link.h"
#include "link/ReportLog.h"

namespace kembrix {

namespace {

// One parameter into the table. Only a complete value is taken, as read; a failed read, a text
// of which a record failed and a parameter without address leave the value as it was, unknown.
// A type that is not exchanged keeps its value and its state.
Step ReceiveOne(Link& link, ParamTable& g, ReportLog& log, int i)
{
    ParamRec& p = g.Param[i];
    const ReadResult r = ReadParam(link, g, log, i);
    if (r.outcome == ReadOutcome::Number)
        SetNumber(p, r.number, ValueState::Read);
    else if (r.outcome == ReadOutcome::Text && r.complete)
        SetText(p, r.text, ValueState::Read);
    else if (r.outcome != ReadOutcome::Nothing)
        MarkUnknown(p);
    if (p.State == ValueState::Read)
        g.ParamsChanged = true;
    return StepOf(r);
}

}  // namespace

void Exchange::ReceiveAll()
{
    ParamTable& g = G();
    // What the receive does not get to (a cancel, the dead-line question) is not known either.
    for (int i = 1; i < g.ParamCount; ++i) {
        if (g.NodeChecked[i])
            MarkUnknown(g.Param[i]);
    }
    ForEachChecked([&](int i) { return ReceiveOne(link_, g, log_, i); });
}

CommandResult Exchange::Receive(OtherVersion otherVersion)
{
    BeginCommand(QStringLiteral("Empfangen.."));
    // No other program on the port until the last parameter is in: the set is of one moment.
    const CommandHold hold(link_);
    bool finished = false;
    switch (hold.Refused() ? RefusedPort(hold) : IdentifyController(otherVersion == OtherVersion::Adopt)) {
    case Identified::Stop: break;
    case Identified::Skip: finished = true; break;
    case Identified::Go:
        ReceiveAll();
        ReinitialiseKeepingBusy(2);
        finished = !G().Abbruch;
        break;
    }
    return EndCommand(finished, QStringLiteral("Empfangen beendet"), QStringLiteral("Empfangen abgebrochen"));
}

}  // namespace kembrix
