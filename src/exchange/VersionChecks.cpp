#include "exchange/Exchange.h"

#include "core/Core.h"
#include "core/Frontend.h"
#include "core/TreeBuilder.h"
#include "core/ValueStates.h"
#include "link/Link.h"
#include "link/ReportLog.h"

namespace kembrix {

namespace {

// Line breaks of the choice texts: line feed, then carriage return.
const QString LfCr = QStringLiteral("\n\r");

QString VersionQuestion()
{
    return QStringLiteral("Die Version auf dem Regler stimmt nicht mit derjenigen auf dem PC überein.") + LfCr
           + QStringLiteral("Der Befehl Senden kann nicht ausgeführt werden.") + LfCr + LfCr
           + QStringLiteral("Bitte wählen Sie:");
}

QString InstallationTypeQuestion()
{
    return QStringLiteral("Die Anlageart auf dem Regler stimmt nicht mit derjenigen auf dem PC überein.") + LfCr
           + LfCr + QStringLiteral("Bitte wählen Sie:");
}

}  // namespace

bool Exchange::VersionVergleichen()
{
    Globals& g = G();
    g.ReglerVersion = link_.ReadReglerVersion(1);
    if (g.ReglerVersion == g.ComboVN.SelectedText())
        return true;
    // A failed request is not in the list either: its error text follows the same words.
    const int position = g.ComboVN.items.indexOf(g.ReglerVersion);
    if (position < 0) {
        log_.Add(QStringLiteral("Unbekannte ReglerVersion: ") + g.ReglerVersion);
        if (IsError(g.ReglerVersion))
            ReportNoAnswer();
        return false;
    }
    const int answer = core_.AskChoice(VersionQuestion(),
                                       QStringLiteral("PC     (Senden Abbrechen)  : ") + g.ComboVN.SelectedText(),
                                       QStringLiteral("Regler (Werte neu Einlesen): ") + g.ReglerVersion);
    if (answer == 2 && UserInterface().MayReplaceValues()) {
        g.VersionIdx = position + 1;
        SelectVersionKeepingBusy(position);
        ReinitialiseKeepingBusy(4);
        ReceiveAll();
        ReinitialiseKeepingBusy(2);
    }
    // Either way nothing is sent: the PC's values were not meant for this controller.
    return false;
}

bool Exchange::AnlagenVergleichen()
{
    Globals& g = G();
    const int anl = link_.ReadAnlagenNummer();
    if (anl < 0)
        return false;
    if (anl == g.ComboArt.index)
        return true;
    if (anl >= g.ComboArt.items.size()) {
        ReportTooBig(anl);
        return false;
    }
    const int answer = core_.AskChoice(InstallationTypeQuestion(), QStringLiteral("PC: ") + g.ComboArt.SelectedText(),
                                       QStringLiteral("Regler: ") + g.ComboArt.items[anl]);
    // Closed without a choice: the send ends here, with nothing written.
    if (answer == Core::ChoiceClosed || g.Abbruch)
        return false;
    if (answer == 1) {
        // The controller takes the PC's number before any parameter goes out. A failed write
        // does not stop the send, but the send has not done all it should.
        if (!link_.WriteAnlagenNummer())
            Count(0, Tally::Failed);
        return true;
    }
    // The controller's values replace the PC's: unsaved edits are offered for saving first.
    if (!UserInterface().MayReplaceValues())
        return false;
    SelectInstallationTypeKeepingBusy(anl);
    ReinitialiseKeepingBusy(3);
    ReceiveAll();
    ReinitialiseKeepingBusy(2);
    return false;
}

// A value set by name must not change what the plant is: the controller's installation type
// is never written unasked. The definitions are the same under every type, so the named values
// stay; only a parameter the controller's type does not have stops the write.
bool Exchange::KeepControllerType()
{
    Globals& g = G();
    const int anl = link_.ReadAnlagenNummer();
    if (anl < 0)
        return false;
    if (anl == g.ComboArt.index)
        return true;
    if (anl >= g.ComboArt.items.size()) {
        ReportTooBig(anl);
        return false;
    }
    const QString art = g.ComboArt.items[anl];
    for (int i = 1; i < g.ParamCount; ++i) {
        if (g.NodeChecked[i] && !IsForAnlage(g.Param[i], art)) {
            log_.Add(QStringLiteral("ERROR: %1 gibt es in der Anlageart %2 des Reglers nicht").arg(g.Param[i].Ident, art));
            return false;
        }
    }
    log_.Add(QStringLiteral("Anlageart des Reglers: %1, bleibt unverändert").arg(art));
    g.ComboArt.index = anl;
    UserInterface().ListsChanged();
    if (!g.Param[0].Adr.isEmpty())
        SetNumber(g.Param[0], anl, ValueState::Read);
    return true;
}

}  // namespace kembrix
