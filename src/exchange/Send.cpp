#include "exchange/Exchange.h"

#include "core/Core.h"
#include "dialogs/ReportLog.h"
#include "exchange/ValueConversion.h"

namespace kembrix {

void Exchange::SendAll()
{
    Globals& g = G();
    // Tested before each parameter too: after a cancel nothing more goes to the controller.
    for (int i = 1; i < g.ParamCount && !g.Abbruch; ++i) {
        if (g.NodeChecked[i]) {
            WriteParam(link_, g, log_, UserInterface(), i);
            // A parameter without address has had its warning lines instead of a mark.
            if (!g.Param[i].Adr.isEmpty())
                log_.AddC(QStringLiteral("."));
        }
    }
}

CommandResult Exchange::CommandSenden_Click()
{
    BeginCommand(QStringLiteral("Senden.."));
    // Both checks must pass; a PC installation type kept by the person is on the controller now.
    bool ok = VersionVergleichen();
    if (ok && !G().Abbruch)
        ok = AnlagenVergleichen();
    if (ok && !G().Abbruch)
        SendAll();
    CommandResult result;
    result.finished = ok && !G().Abbruch;
    log_.Add(result.finished ? QStringLiteral("Senden beendet") : QStringLiteral("Senden abgebrochen"));
    core_.FromBusy();
    return result;
}

}  // namespace kembrix
