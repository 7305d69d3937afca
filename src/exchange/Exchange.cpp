/*
 * Holds what the exchange commands share: opening and closing a command, walking the checked
 * parameters and finding out which controller is connected. A command runs BeginCommand,
 * IdentifyController, ForEachChecked with its own step and finally EndCommand. result_ collects
 * the outcome in between, and G().Abbruch is the cancel flag that both the walk and the
 * identification test. Identification can switch the version or the installation type, which
 * re-initialises the program; KeepingBusy wraps those calls so that the running command stays
 * marked as busy.
 */
#include "exchange/Exchange.h"

#include "core/Core.h"
#include "core/Frontend.h"
#include "core/TreeBuilder.h"
#include "core/ValueStates.h"
#include "exchange/DeadLineWatch.h"
#include "link/CommandHold.h"
#include "exchange/Progress.h"
#include "exchange/ServiceLog.h"
#include "link/Link.h"
#include "link/ReportLog.h"
#include "link/Timers.h"

#include <algorithm>

namespace kembrix {

namespace {
constexpr int NamedWithoutValue = 10;

// The report lines one step wrote, as one line.
QString StepLines(const QString& written)
{
    // Empty parts are dropped, so the line end after the last line leaves no trailing separator:
    // two lines a and b become "a; b".
    QStringList lines = written.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    return lines.join(QStringLiteral("; "));
}
}  // namespace

Tally TallyOf(const ReadResult& r)
{
    switch (r.outcome) {
    case ReadOutcome::Number: return Tally::Exchanged;
    case ReadOutcome::Text: return r.complete ? Tally::Exchanged : Tally::Failed;
    case ReadOutcome::Failed:
    case ReadOutcome::NoAddress: return Tally::Failed;
    case ReadOutcome::Nothing: break;
    }
    return Tally::Neither;
}

Tally TallyOf(WriteOutcome w)
{
    switch (w) {
    case WriteOutcome::Written: return Tally::Exchanged;
    case WriteOutcome::Failed:
    case WriteOutcome::NoAddress: return Tally::Failed;
    case WriteOutcome::Nothing: break;
    }
    return Tally::Neither;
}

// NoAddress counts as failed but gets no progress dot in the report.
Step StepOf(const ReadResult& r) { return {TallyOf(r), r.outcome != ReadOutcome::NoAddress}; }

Step StepOf(WriteOutcome w) { return {TallyOf(w), w != WriteOutcome::NoAddress}; }

Exchange::Exchange(Core& core, Link& link, ReportLog& log) : core_(core), link_(link), log_(log) {}

Globals& Exchange::G() { return core_.G(); }

Frontend& Exchange::UserInterface() { return core_.UserInterface(); }

void Exchange::BeginCommand(const QString& openingLine)
{
    core_.ToBusy();
    UserInterface().ShowReport();
    result_ = CommandResult();
    G().LastOutcome.fill(ExchangeOutcome::None);
    ++begun_;
    // The link's counter runs on across commands, so its value now is the baseline that EndCommand
    // subtracts: 7 here and 9 at the end report 2 discarded answers.
    staleBefore_ = link_.StaleFrames();
    startedMs_ = link_.Clock().Now();
    log_.Add(openingLine);
}

CommandResult Exchange::EndCommand(bool finished, const QString& finishedLine, const QString& cancelledLine)
{
    // Frames nobody asked for were discarded; the person learns that the line is not sound.
    const int stale = link_.StaleFrames() - staleBefore_;
    if (stale > 0)
        log_.Add(QStringLiteral("Warnung: %1 nicht angeforderte Antworten verworfen").arg(stale));
    log_.Add(finished ? finishedLine : cancelledLine);
    CommandResult result = result_;
    result.finished = finished;
    result.staleFrames = stale;
    last_ = result;
    UserInterface().ShowSummary(SummaryText(result, link_.Clock().Now() - startedMs_));
    // Busy ends last, once the closing report line, last_ and the summary are in place.
    core_.FromBusy();
    return result;
}

void Exchange::Count(int i, Tally how)
{
    if (how == Tally::Exchanged) {
        ++result_.exchanged;
        result_.done << i;
    } else if (how == Tally::Failed) {
        result_.failed << i;
        G().LastOutcome[i] = ExchangeOutcome::Failed;
    }
}

void Exchange::ForEachChecked(const std::function<Step(int)>& step)
{
    Globals& g = G();
    DeadLineWatch watch(core_, link_);
    // Counts the same range as the loop below, which leaves out entry 0: with ParamCount 5 these
    // are entries 1 to 4.
    const int total = int(std::count(g.NodeChecked.begin() + 1, g.NodeChecked.begin() + g.ParamCount, true));
    const qint64 started = link_.Clock().Now();
    int walked = 0;
    UserInterface().ShowProgress(0, total, ProgressText(0, total, 0));
    // Tested before each parameter too: a cancel given before the first one (or while the
    // program closes) exchanges nothing.
    for (int i = 1; i < g.ParamCount && !g.Abbruch; ++i) {
        if (!g.NodeChecked[i])
            continue;
        // A stop also sets Abbruch, so the command sees the walk as cancelled.
        if (watch.Stop())
            break;
        watch.Begin();
        // The length before the step marks where its own lines begin; if the step fails, the text
        // from there on becomes the entry's error. The progress dot is added only after that text
        // is taken and so stays out of it.
        const qsizetype reportBefore = log_.Text().size();
        const Step done = step(i);
        watch.End();
        Count(i, done.tally);
        if (done.tally == Tally::Failed)
            result_.errors.insert(i, StepLines(log_.Text().mid(reportBefore)));
        if (done.different)
            ++result_.differences;
        ++walked;
        UserInterface().ShowProgress(walked, total, ProgressText(walked, total, link_.Clock().Now() - started));
        if (done.marked)
            log_.AddC(QStringLiteral("."));
    }
}

Exchange::Identified Exchange::IdentifyController(bool adoptVersion, bool adoptType)
{
    Globals& g = G();
    g.ReglerVersion = link_.ReadReglerVersion(1);
    if (IsError(g.ReglerVersion)) {
        log_.Add(g.ReglerVersion);
        ReportNoAnswer();
        return Identified::Stop;
    }
    const int position = g.ComboVN.items.indexOf(g.ReglerVersion);
    if (position < 0) {
        ReportUnknownVersion();
        return Identified::Stop;
    }
    if (position != g.ComboVN.index) {
        if (!adoptVersion) {
            log_.Add(QStringLiteral("Andere ReglerVersion: ") + g.ReglerVersion);
            return Identified::Stop;
        }
        SelectVersionKeepingBusy(position);
    }
    // A cancel given before the version switch survives it and stops the command here, before the
    // next read.
    if (g.Abbruch)
        return Identified::Stop;
    return IdentifyInstallationType(adoptType);
}

// Gives a refused port the same result as a failed identification, so that a command handles both
// in one switch.
Exchange::Identified Exchange::RefusedPort(const CommandHold& hold)
{
    log_.Add(hold.Error());
    return Identified::Stop;
}

void Exchange::ReportWithoutValue(const QString& notDone)
{
    Globals& g = G();
    QStringList names;
    for (int i : UnknownEntries(g)) {
        if (!g.NodeChecked[i])
            continue;
        // Each checked entry without a value is recorded, but at most ten are named: with 13 of
        // them the line lists ten and ends in "und 3 weitere".
        result_.withoutValue << i;
        if (names.size() < NamedWithoutValue)
            names << g.Param[i].Name;
    }
    if (result_.withoutValue.isEmpty())
        return;
    QString line = notDone + QStringLiteral(" (kein Wert): ") + names.join(QStringLiteral(", "));
    if (result_.withoutValue.size() > NamedWithoutValue)
        line += QStringLiteral(" und %1 weitere").arg(result_.withoutValue.size() - NamedWithoutValue);
    log_.Add(line);
}

void Exchange::ReportUnknownVersion()
{
    const QString& version = G().ReglerVersion;
    if (version.left(5) == QLatin1String("Error"))
        log_.Add(version);
    else
        log_.Add(QStringLiteral("Unbekannte ReglerVersion: ") + version);
}

void Exchange::ReportNoAnswer()
{
    log_.Add(QStringLiteral("Keine Antwort von %1, Adresse %2")
                 .arg(PortText(G().Schnittstelle, link_.DeviceName()))
                 .arg(G().Adresse));
}

void Exchange::ReportTooBig(int anl)
{
    log_.Add(QStringLiteral("Empfangene Anlagennummer (") + SignedNumberText(anl) + QStringLiteral(") zu gross"));
}

// Go lets the walk begin, Stop ends the command, and Skip leaves out the walk although RunCompare
// still reports the command as finished. An unreadable number is no obstacle when there is at most
// one type to choose from.
Exchange::Identified Exchange::IdentifyInstallationType(bool adoptType)
{
    Globals& g = G();
    const int anl = link_.ReadAnlagenNummer();
    // A number that cannot be read only matters when there is a choice of installation types.
    if (anl < 0)
        return g.ComboArt.items.size() < 2 ? Identified::Go : Identified::Skip;
    // Valid numbers are 0 to size - 1, so with three types a 3 is already too big.
    if (anl >= g.ComboArt.items.size()) {
        ReportTooBig(anl);
        return Identified::Skip;
    }
    if (anl != g.ComboArt.index && !adoptType) {
        log_.Add(QStringLiteral("Andere Anlageart: ") + g.ComboArt.items[anl]);
        return Identified::Stop;
    }
    if (anl != g.ComboArt.index) {
        // The same definitions under another type: what the person left unchecked stays so.
        const auto checked = g.NodeChecked;
        SelectInstallationTypeKeepingBusy(anl);
        ReinitialiseKeepingBusy(3);
        // Put back after both calls, so that nothing they did to the check marks remains.
        g.NodeChecked = checked;
    }
    // ForEachChecked skips entry 0, so the installation type just read is stored in it here,
    // provided the entry has an address.
    if (!g.Param[0].Adr.isEmpty())
        SetNumber(g.Param[0], anl, ValueState::Read);
    return Identified::Go;
}

// A re-initialisation marks the program ready when it ends, although the command that asked
// for it is still running: mark it busy again, so that no second command can start and
// "Abbrechen" stays available, and keep a cancel the person gave before.
void Exchange::KeepingBusy(const std::function<void()>& step)
{
    // Afterwards Abbruch has the value it had before the step, whatever the step and ToBusy did to
    // it.
    const bool cancelled = G().Abbruch;
    step();
    core_.ToBusy();
    G().Abbruch = cancelled;
}

void Exchange::ReinitialiseKeepingBusy(int level) { KeepingBusy([&] { core_.ReInit(level); }); }

void Exchange::SelectVersionKeepingBusy(int index) { KeepingBusy([&] { core_.SelectVersion(index); }); }

void Exchange::SelectInstallationTypeKeepingBusy(int index) { KeepingBusy([&] { core_.SelectInstallationType(index); }); }

}  // namespace kembrix
