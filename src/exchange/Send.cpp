#include "exchange/Exchange.h"

#include "core/Core.h"
#include "exchange/DeadLineWatch.h"
#include "exchange/ValueConversion.h"
#include "link/ReportLog.h"

namespace kembrix {

void Exchange::SendAll()
{
    Globals& g = G();
    DeadLineWatch watch(core_, link_);
    // Tested before each parameter too: after a cancel nothing more goes to the controller.
    for (int i = 1; i < g.ParamCount && !g.Abbruch; ++i) {
        if (g.NodeChecked[i]) {
            if (watch.Stop())
                break;
            watch.Begin();
            const WriteOutcome w = WriteParam(link_, g, log_, UserInterface(), i);
            watch.End();
            Count(i, TallyOf(w));
            // A parameter without address has had its warning lines instead of a mark.
            if (w != WriteOutcome::NoAddress)
                log_.AddC(QStringLiteral("."));
        }
    }
}

CommandResult Exchange::Send()
{
    BeginCommand(QStringLiteral("Senden.."));
    // Both checks must pass; a PC installation type kept by the person is on the controller now.
    bool ok = VersionVergleichen();
    if (ok && !G().Abbruch)
        ok = AnlagenVergleichen();
    if (ok && !G().Abbruch)
        SendAll();
    return EndCommand(ok && !G().Abbruch, QStringLiteral("Senden beendet"), QStringLiteral("Senden abgebrochen"));
}

}  // namespace kembrix
