#include "exchange/Exchange.h"

#include "core/Core.h"
#include "dialogs/ReportLog.h"
#include "exchange/ValueConversion.h"

namespace kembrix {

void Exchange::SendAll()
{
    Globals& g = G();
    for (int i = 1; i < g.ParamCount; ++i) {
        if (g.NodeChecked[i]) {
            WriteParam(link_, g, log_, UserInterface(), i);
            // A parameter without address has had its warning lines instead of a mark.
            if (!g.Param[i].Adr.isEmpty())
                log_.AddC(QStringLiteral("."));
        }
        if (g.Abbruch)
            break;
    }
}

CommandResult Exchange::CommandSenden_Click()
{
    BeginCommand(QStringLiteral("Senden.."));
    // Both checks must pass; a PC installation type kept by the person is on the controller now.
    bool ok = VersionVergleichen();
    if (ok)
        ok = AnlagenVergleichen();
    if (ok)
        SendAll();
    CommandResult result;
    result.finished = ok && !G().Abbruch;
    log_.Add(result.finished ? QStringLiteral("Senden beendet") : QStringLiteral("Senden abgebrochen"));
    core_.FromBusy();
    return result;
}

}  // namespace kembrix
