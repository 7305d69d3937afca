#pragma once
// The person of kembrix-cli: the report log goes to standard output exactly as the log holds
// it (line ends LF), message boxes and warnings to standard error, every choice is answered by --choose,
// and Ctrl+C, SIGTERM and SIGHUP ask the running operation to stop. An exchange's progress
// (every tenth of its parameters) and its summary go to standard error.

#include "core/Frontend.h"

#include <QString>

#include <cstdio>
#include <functional>

namespace kembrix {

struct Globals;

class ConsoleFrontend : public Frontend {
public:
    ConsoleFrontend(Globals& g, int choiceAnswer);
    ~ConsoleFrontend() override;

    // Ends the last log line; call once before the program ends.
    void Finish();
    int MessageCount() const { return messageCount_; }
    // Where to ask why the port could not be opened (PermissionWatch::TakeReason): the first
    // port error of the run is followed on standard error by the device and the reason.
    void SetPortReason(std::function<QString()> take) { takeReason_ = std::move(take); }
    // Where the report log goes (standard output unless told; nullptr: nowhere), so that a
    // command whose result is its output keeps standard output for the result.
    void SetReportStream(std::FILE* stream) { report_ = stream; }
    // -v: every frame and answer on standard error, with the time of day to the millisecond.
    void SetTracing(bool on) { tracing_ = on; }
    // -q: no report, no warnings, no choices shown: only errors (and the command's result).
    void SetQuiet(bool on);

    // Installs the handler of Ctrl+C, SIGTERM and SIGHUP: the first sets Abbruch at the next
    // event pump or progress mark.
    static void InstallInterruptHandler();
    static bool Interrupted();

    void PumpEvents() override;
    void MessageBox(const QString& text) override;
    void Warning(const QString& text) override;
    void ShowChoice(const QString& label, const QString& button1, const QString& button2) override;
    void SetBusy(bool busy) override { (void)busy; }
    void LogLineAdded(const QString& text) override;
    void LogLineExtended(const QString& text) override;
    void ShowProgress(int done, int total, const QString& text) override;
    void ShowSummary(const QString& text) override;
    bool Tracing() const override { return tracing_; }
    void Trace(const QString& event) override;

private:
    void Write(std::FILE* stream, const QString& text);
    // A line on standard error; a report line of progress marks there is ended first.
    void WriteErrorLine(const QString& text);

    Globals& g_;
    std::FILE* report_ = stdout;
    int choiceAnswer_;
    int messageCount_ = 0;
    bool lineOpen_ = false;
    bool tracing_ = false;
    bool quiet_ = false;
    int progressShown_ = 0;  // the tenths of the running exchange shown so far
    std::function<QString()> takeReason_;
    bool reasonShown_ = false;
};

}  // namespace kembrix
