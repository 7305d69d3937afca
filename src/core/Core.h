#pragma once
// Re-initialisation, the two selection handlers and the busy marking: the one path by which
// every part of the program rebuilds the loaded data.

#include "core/Globals.h"

namespace kembrix {

class Frontend;

class Core {
public:
    // Antwort of a choice dialog closed without a choice (close box, Esc, program closing):
    // the caller cancels what it was about to do.
    static constexpr int ChoiceClosed = 0;

    Core(Globals& g, Frontend& frontend);

    Globals& G() { return g_; }
    Frontend& UserInterface() { return frontend_; }

    // Level 5: version table; 4: installation types; 3: definitions, address map, defaults,
    // checks and expansions reset; 2: tree rebuilt. Higher levels include lower ones.
    void ReInit(int level);

    // The handlers of ComboVN and ComboArt: a selection from code runs them as a user's does.
    // Selecting the entry that is already selected does nothing.
    void SelectVersion(int index);
    void SelectInstallationType(int index);

    void SetAllDefaults();
    void SetAnlageWert();

    void ReadVersionTable();
    // True when it selected a first installation type (which runs level 3).
    [[nodiscard]] bool FillArtCombo();
    void ReadParamDefs();
    void ReadAddressMap();
    void BuildTree();

    void ToBusy();
    void FromBusy();

    // The choice protocol of DlgAuswahl: Antwort := -1, show, pump events until it changes,
    // bring the main window to the front. Returns Antwort: 1 or 2, or ChoiceClosed.
    int AskChoice(const QString& label, const QString& button1, const QString& button2);

    // The selected version's entry, or nullptr when none is selected.
    const VersionRec* SelectedVersion() const;

    // The file messages: heading (e.g. "Fehler beim Lesen von") CR LF path CR LF description CR LF.
    [[nodiscard]] static QString FileErrorText(const QString& heading, const QString& path, const QString& description);

private:
    void ReportReadError(const QString& path, const QString& description, bool withHint);

    Globals& g_;
    Frontend& frontend_;
};

}  // namespace kembrix
