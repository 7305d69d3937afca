#include "exchange/Exchange.h"

#include "core/Core.h"
#include "core/Frontend.h"
#include "core/TreeBuilder.h"
#include "link/Link.h"
#include "link/ReportLog.h"

namespace kembrix {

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

Exchange::Exchange(Core& core, Link& link, ReportLog& log) : core_(core), link_(link), log_(log) {}

Globals& Exchange::G() { return core_.G(); }

Frontend& Exchange::UserInterface() { return core_.UserInterface(); }

void Exchange::BeginCommand(const QString& openingLine)
{
    core_.ToBusy();
    UserInterface().ShowReport();
    result_ = CommandResult();
    staleBefore_ = link_.StaleFrames();
    log_.Add(openingLine);
}

CommandResult Exchange::EndCommand(bool finished, const QString& finishedLine, const QString& cancelledLine)
{
    // Frames nobody asked for were discarded; the person learns that the line is not sound.
    const int stale = link_.StaleFrames() - staleBefore_;
    if (stale > 0)
        log_.Add(QStringLiteral("Warnung: %1 nicht angeforderte Antworten verworfen").arg(stale));
    log_.Add(finished ? finishedLine : cancelledLine);
    core_.FromBusy();
    CommandResult result = result_;
    result.finished = finished;
    result.staleFrames = stale;
    return result;
}

void Exchange::Count(int i, Tally how)
{
    if (how == Tally::Exchanged)
        ++result_.exchanged;
    else if (how == Tally::Failed)
        result_.failed << i;
}

void Exchange::ReportUnknownVersion()
{
    const QString& version = G().ReglerVersion;
    if (version.left(5) == QLatin1String("Error"))
        log_.Add(version);
    else
        log_.Add(QStringLiteral("Unbekannte ReglerVersion: ") + version);
}

void Exchange::ReportTooBig(int anl)
{
    log_.Add(QStringLiteral("Empfangene Anlagennummer (") + SignedNumberText(anl) + QStringLiteral(") zu gross"));
}

bool Exchange::IdentifyInstallationType()
{
    Globals& g = G();
    const int anl = link_.ReadAnlagenNummer();
    // A number that cannot be read only matters when there is a choice of installation types.
    if (anl < 0)
        return g.ComboArt.items.size() < 2;
    if (anl == g.ComboArt.index)
        return true;
    if (anl >= g.ComboArt.items.size()) {
        ReportTooBig(anl);
        return false;
    }
    g.Param[0].Wert = anl;
    SelectInstallationTypeKeepingBusy(anl);
    ReinitialiseKeepingBusy(3);
    return true;
}

// A re-initialisation marks the program ready when it ends, although the command that asked
// for it is still running: mark it busy again, so that no second command can start and
// "Abbrechen" stays available, and keep a cancel the person gave before.
void Exchange::KeepingBusy(const std::function<void()>& step)
{
    const bool cancelled = G().Abbruch;
    step();
    core_.ToBusy();
    G().Abbruch = cancelled;
}

void Exchange::ReinitialiseKeepingBusy(int level) { KeepingBusy([&] { core_.ReInit(level); }); }

void Exchange::SelectVersionKeepingBusy(int index) { KeepingBusy([&] { core_.SelectVersion(index); }); }

void Exchange::SelectInstallationTypeKeepingBusy(int index) { KeepingBusy([&] { core_.SelectInstallationType(index); }); }

}  // namespace kembrix
