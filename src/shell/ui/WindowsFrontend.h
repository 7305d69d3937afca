#pragma once
// The engine's way to the person through the windows: message boxes, the choice dialog, the
// busy marking, the report window and the tree and lists of the main window.

#include "core/Frontend.h"

#include <functional>

namespace kembrix {

struct Session;
class FrmMain;

class WindowsFrontend : public Frontend {
public:
    explicit WindowsFrontend(Session& g) : g_(g) {}

    // The windows exist only after the engine does; until attached, only events are pumped.
    void Attach(FrmMain* main) { main_ = main; }
    // Replaces the message box (tests record the texts instead of clicking OK).
    void SetMessageSink(std::function<void(const QString&)> sink) { sink_ = std::move(sink); }
    // Where to ask why the port could not be opened (PermissionWatch::TakeHint): a port error
    // in the report then also shows a message box with that line, once per command.
    void SetPortHint(std::function<QString()> takeHint) { takeHint_ = std::move(takeHint); }

    void PumpEvents() override;
    void WaitForEvents() override;
    void MessageBox(const QString& text) override;
    void Warning(const QString& text) override;
    void ShowChoice(const QString& label, const QString& button1, const QString& button2) override;
    bool MayReplaceValues() override;
    void RaiseMain() override;
    void SetBusy(bool busy) override;
    void ShowReport() override;
    void LogLineAdded(const QString& text) override;
    void LogLineExtended(const QString& text) override;
    void LogCleared() override;
    void ShowProgress(int done, int total, const QString& text) override;
    void ShowSummary(const QString& text) override;
    void RebuildTree() override;
    void ListsChanged() override;

private:
    Session& g_;
    FrmMain* main_ = nullptr;
    std::function<void(const QString&)> sink_;
    std::function<QString()> takeHint_;
    bool hintShown_ = false;
};

}  // namespace kembrix
