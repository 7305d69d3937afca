#pragma once
// Receive, send and compare: the three commands that walk the checked parameters against the
// connected controller, and the version and installation-type checks that guard sending.
// Every step is logged in the report; the person's "Abbrechen" (Globals::Abbruch) is tested
// after each parameter.

#include "exchange/ValueConversion.h"

#include <QString>
#include <QVector>

#include <functional>

namespace kembrix {

class Core;
class Link;
class ReportLog;
class Frontend;
struct Globals;

struct CommandResult {
    bool finished = false;  // the "... beendet" line was written
    int differences = 0;    // compare only: parameters listed as different
    int exchanged = 0;      // checked parameters read or written completely
    QVector<int> failed;    // indexes of checked parameters that could not be (link, no address)
    int staleFrames = 0;    // frames the line brought unasked (discarded, never taken as a value)
};

// How one parameter of a loop counts in the command's result.
// A complete value counts as exchanged; a failed read or write and a parameter without address
// as failed; a type that is never exchanged as neither.
enum class Tally { Exchanged, Failed, Neither };
Tally TallyOf(const ReadResult& r);
Tally TallyOf(WriteOutcome w);

class Exchange {
public:
    Exchange(Core& core, Link& link, ReportLog& log);

    // Identifies the controller (adopting its version and installation type), reads every
    // checked parameter and rebuilds the tree.
    CommandResult Receive();
    // Reads every checked parameter into the table; the caller rebuilds the tree.
    void ReceiveAll();

    // Writes every checked parameter once both checks below have passed.
    CommandResult Send();
    void SendAll();

    // Lists every checked parameter whose controller value differs from the PC's.
    // A controller of another version is not adopted: the compare is cancelled.
    CommandResult Compare();
    // Returns the number of parameters listed as different.
    int CompareAll();

    // True when the controller has the selected version. On a difference the person chooses;
    // taking the controller's version switches the PC and re-reads, and is still false.
    bool VersionVergleichen();
    // True when the controller has, or has just been given, the selected installation type.
    bool AnlagenVergleichen();

private:
    Globals& G();
    Frontend& UserInterface();

    // ToBusy, show the report window, write the opening line, start a new result.
    void BeginCommand(const QString& openingLine);
    // The result so far, with the finished mark; the command's closing line.
    CommandResult EndCommand(bool finished, const QString& finishedLine, const QString& cancelledLine);
    void Count(int i, Tally how);
    // The command bodies; false when cancelled or the controller could not be identified.
    bool IdentifyAndReceive();
    bool IdentifyAndCompare(int& differences);
    void ReportUnknownVersion();
    void ReportTooBig(int anl);
    // Reads the controller's installation-type number and switches the PC to it when it
    // differs; true when the parameters are to be read.
    bool IdentifyInstallationType();
    // The re-initialisations and selections a command runs on its way.
    void KeepingBusy(const std::function<void()>& step);
    void ReinitialiseKeepingBusy(int level);
    void SelectVersionKeepingBusy(int index);
    void SelectInstallationTypeKeepingBusy(int index);

    Core& core_;
    Link& link_;
    ReportLog& log_;
    CommandResult result_;
    int staleBefore_ = 0;  // the link's stale frames when the command began
};

}  // namespace kembrix
