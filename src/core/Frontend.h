#pragma once
// The engine's one way to the person: implemented by the windows, by the console of
// kembrix-cli and by scripted doubles in tests. Every call happens on the one thread.

#include <QString>

namespace kembrix {

class Frontend {
public:
    virtual ~Frontend() = default;

    // Process pending window events once (report log, choice wait loops).
    virtual void PumpEvents() = 0;

    // Wait for the next event and process it: the choice wait loop calls this so that waiting
    // for the person blocks instead of spinning. Defaults to one pump.
    virtual void WaitForEvents() { PumpEvents(); }

    // A modal message box with the application's title and an OK button.
    virtual void MessageBox(const QString& text) = 0;

    // A warning that is no error: one line the person should read, e.g. records of a file
    // that were not taken over (the report window; standard error of the console).
    virtual void Warning(const QString& text) { (void)text; }

    // Show the choice dialog DlgAuswahl without waiting. The front end answers by setting
    // Session::Antwort to 1 (Button1) or 2 (Button2); the caller pumps events until it does.
    virtual void ShowChoice(const QString& label, const QString& button1, const QString& button2) = 0;

    // The table's values are about to be replaced (a command reads them anew from the
    // controller): true when they may be, because nothing is unsaved or the person saved or
    // dropped it; false keeps them and the command stops.
    [[nodiscard]] virtual bool MayReplaceValues() { return true; }

    // Bring the main window to the front (after a choice).
    virtual void RaiseMain() {}

    // Busy / ready marking of the main window and the report window's buttons.
    virtual void SetBusy(bool busy) = 0;

    // Show the report window (non-modal).
    virtual void ShowReport() {}

    // The report log grew: a new line was added, or the last line was extended by text.
    virtual void LogLineAdded(const QString& text) { (void)text; }
    virtual void LogLineExtended(const QString& text) { (void)text; }
    virtual void LogCleared() {}

    // An exchange walks its parameters: done of total, and the text to show with it (the count
    // and the time left). total 0 ends the display.
    virtual void ShowProgress(int done, int total, const QString& text)
    {
        (void)done;
        (void)total;
        (void)text;
    }
    // An exchange ended: one line on what it did.
    virtual void ShowSummary(const QString& text) { (void)text; }

    // The trace of the line: whether the person wants it, and one event (a frame sent, an
    // answer received with its outcome). Off by default: building the lines costs time.
    [[nodiscard]] virtual bool Tracing() const { return false; }
    virtual void Trace(const QString& event) { (void)event; }

    // The tables changed so that the tree must be rebuilt from them (GroupedRows).
    virtual void RebuildTree() {}

    // ComboVN / ComboArt items or selection changed (also whether Frame2 is on).
    virtual void ListsChanged() {}
};

}  // namespace kembrix
