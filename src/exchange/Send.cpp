#include "exchange/Exchange.h"

#include "core/Core.h"
#include "core/ValueStates.h"
#include "exchange/ValueConversion.h"
#include "link/CommandHold.h"
#include "link/ReportLog.h"

namespace kembrix {

void Exchange::SendAll()
{
    Globals& g = G();
    ReportWithoutValue(QStringLiteral("Nicht gesendet"));
    ForEachChecked([&](int i) {
        // No stand-in goes to the controller for a value the PC does not have.
        if (!HasValue(g.Param[i]))
            return Step{Tally::Neither, false};
        return StepOf(WriteParam(link_, g, log_, UserInterface(), i));
    });
}

CommandResult Exchange::Send(OtherType otherType)
{
    BeginCommand(QStringLiteral("Senden.."));
    const CommandHold hold(link_);
    if (hold.Refused())
        log_.Add(hold.Error());
    // Both checks must pass; a PC installation type kept by the person is on the controller now.
    bool ok = !hold.Refused() && VersionVergleichen();
    if (ok && !G().Abbruch)
        ok = otherType == OtherType::Ask ? AnlagenVergleichen() : KeepControllerType();
    if (ok && !G().Abbruch)
        SendAll();
    // A check that stops the send may have read the controller's values in its place (the
    // person took the controller's version or type): the send itself exchanged nothing.
    if (!ok)
        result_ = CommandResult();
    return EndCommand(ok && !G().Abbruch, QStringLiteral("Senden beendet"), QStringLiteral("Senden abgebrochen"));
}

}  // namespace kembrix
