#include "exchange/Exchange.h"

#include "core/Core.h"
#include "core/Format.h"
#include "core/ParamType.h"
#include "core/ValueStates.h"
#include "exchange/ValueConversion.h"
#include "link/CommandHold.h"
#include "link/Link.h"
#include "link/ReportLog.h"

namespace kembrix {

namespace {

void ReportDifference(ReportLog& log, const QString& name, const QString& pc, const QString& regler)
{
    log.Add(QStringLiteral("Änderung bei: ") + name);
    log.Add(QStringLiteral("   PC    : ") + pc);
    log.Add(QStringLiteral("   Regler: ") + regler);
}

// Exact comparison: numbers by value (digits cut off by Skala count too), complete texts on
// the first len characters of the PC's text. Reports the difference; true when there was one.
bool CompareOne(ReportLog& log, const ParamRec& p, const ReadResult& r)
{
    if (r.outcome == ReadOutcome::Number) {
        if (r.number == p.Wert)
            return false;
        ReportDifference(log, p.Name, FormatColumn(p.Wert, p.Skala, p.NachKomma),
                         FormatColumn(r.number, p.Skala, p.NachKomma));
        return true;
    }
    // A text cut short by a failed record was never seen whole: it counts as failed (its
    // record's error lines are written), not as different.
    if (r.outcome == ReadOutcome::Text && r.complete) {
        if (p.WertStr.left(TextLength(p.Typ)) == r.text)
            return false;
        ReportDifference(log, p.Name, p.WertStr, r.text);
        return true;
    }
    return false;
}

}  // namespace

int Exchange::CompareAll()
{
    ParamTable& g = G();
    int differences = 0;
    ReportWithoutValue(QStringLiteral("Nicht verglichen"));
    ForEachChecked([&](int i) {
        // A value the PC does not have cannot differ from the controller's.
        if (!HasValue(g.Param[i]))
            return Step{Tally::Neither, false};
        const ReadResult r = ReadParam(link_, g, log_, i);
        Step step = StepOf(r);
        step.different = CompareOne(log_, g.Param[i], r);
        if (step.different) {
            ++differences;
            g.LastOutcome[i] = ExchangeOutcome::Different;
            result_.differing << Difference{i, r};
        }
        return step;
    });
    return differences;
}

CommandResult Exchange::RunCompare(bool adoptType)
{
    BeginCommand(QStringLiteral("Vergleichen.."));
    const CommandHold hold(link_);
    int differences = 0;
    bool finished = false;
    // Like the receive, but a controller of another version is not adopted.
    switch (hold.Refused() ? RefusedPort(hold) : IdentifyController(false, adoptType)) {
    case Identified::Stop: break;
    case Identified::Skip: finished = true; break;
    case Identified::Go:
        differences = CompareAll();
        finished = !G().Abbruch;
        break;
    }
    CommandResult result =
        EndCommand(finished, QStringLiteral("Vergleich beendet"), QStringLiteral("Vergleich abgebrochen"));
    result.differences = differences;
    return result;
}

CommandResult Exchange::Compare() { return RunCompare(true); }

}  // namespace kembrix
