#include "exchange/Exchange.h"

#include "core/Core.h"
#include "core/Format.h"
#include "exchange/DeadLineWatch.h"
#include "exchange/ValueConversion.h"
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
    Globals& g = G();
    int differences = 0;
    DeadLineWatch watch(core_, link_);
    for (int i = 1; i < g.ParamCount && !g.Abbruch; ++i) {
        if (g.NodeChecked[i]) {
            if (watch.Stop())
                break;
            watch.Begin();
            const ReadResult r = ReadParam(link_, g, log_, i);
            watch.End();
            Count(i, TallyOf(r));
            if (r.outcome != ReadOutcome::NoAddress) {
                if (CompareOne(log_, g.Param[i], r))
                    ++differences;
                log_.AddC(QStringLiteral("."));
            }
        }
    }
    return differences;
}

CommandResult Exchange::Compare()
{
    BeginCommand(QStringLiteral("Vergleichen.."));
    int differences = 0;
    const bool finished = IdentifyAndCompare(differences);
    CommandResult result =
        EndCommand(finished, QStringLiteral("Vergleich beendet"), QStringLiteral("Vergleich abgebrochen"));
    result.differences = differences;
    return result;
}

// Like the receive, but a controller of another version is not adopted.
bool Exchange::IdentifyAndCompare(int& differences)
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
    if (position != g.ComboVN.index) {
        log_.Add(QStringLiteral("Andere ReglerVersion: ") + g.ReglerVersion);
        return false;
    }
    if (g.Abbruch)
        return false;
    if (!IdentifyInstallationType())
        return true;
    differences = CompareAll();
    return !g.Abbruch;
}

}  // namespace kembrix
