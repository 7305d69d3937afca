#include "exchange/Exchange.h"

#include "core/Core.h"
#include "dialogs/ReportLog.h"
#include "exchange/ValueConversion.h"
#include "link/Link.h"
#include "params/Format.h"

namespace kembrix {

namespace {

void ReportDifference(ReportLog& log, const QString& name, const QString& pc, const QString& regler)
{
    log.Add(QStringLiteral("Änderung bei: ") + name);
    log.Add(QStringLiteral("   PC    : ") + pc);
    log.Add(QStringLiteral("   Regler: ") + regler);
}

// Exact comparison: numbers by value (digits cut off by Skala count too), texts on the
// first len characters of the PC's text. Reports the difference; true when there was one.
bool CompareOne(ReportLog& log, const ParamRec& p, const ReadResult& r)
{
    if (r.outcome == ReadOutcome::Number) {
        if (r.number == p.Wert)
            return false;
        ReportDifference(log, p.Name, FormatColumn(p.Wert, p.Skala, p.NachKomma),
                         FormatColumn(r.number, p.Skala, p.NachKomma));
        return true;
    }
    if (r.outcome == ReadOutcome::Text) {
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
    for (int i = 1; i < g.ParamCount && !g.Abbruch; ++i) {
        if (g.NodeChecked[i]) {
            const ReadResult r = ReadParam(link_, g, log_, i);
            if (r.outcome != ReadOutcome::NoAddress) {
                if (CompareOne(log_, g.Param[i], r))
                    ++differences;
                log_.AddC(QStringLiteral("."));
            }
        }
    }
    return differences;
}

CommandResult Exchange::CommandVergleichen_Click()
{
    BeginCommand(QStringLiteral("Vergleichen.."));
    CommandResult result;
    result.finished = IdentifyAndCompare(result.differences);
    log_.Add(result.finished ? QStringLiteral("Vergleich beendet") : QStringLiteral("Vergleich abgebrochen"));
    core_.FromBusy();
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
    if (!IdentifyAnlage())
        return true;
    differences = CompareAll();
    return !g.Abbruch;
}

}  // namespace kembrix
