#pragma once
// Receive, send and compare: the three commands that walk the checked parameters against the
// connected controller, and the version and installation-type checks that guard sending.
// Every step is logged in the report; the person's "Abbrechen" (Globals::Abbruch) is tested
// after each parameter.

#include "exchange/ValueConversion.h"

#include <QHash>
#include <QString>
#include <QVector>

#include <functional>

namespace kembrix {

class CommandHold;
class Core;
class Link;
class ReportLog;
class Frontend;
struct Globals;

// A parameter that a compare listed as different, with what the controller holds.
struct Difference {
    int index = 0;
    ReadResult controller;
};

struct CommandResult {
    bool finished = false;  // the "... beendet" line was written
    int differences = 0;    // compare only: parameters listed as different
    QVector<Difference> differing;  // compare only: those parameters, in table order
    int exchanged = 0;      // checked parameters read or written completely
    QVector<int> failed;    // indexes of checked parameters that could not be (link, no address)
    QVector<int> withoutValue;  // send, compare: checked parameters without a value on the PC,
                                // neither written nor compared
    int staleFrames = 0;    // frames the line brought unasked (discarded, never taken as a value)
    QHash<int, QString> errors;  // failed parameters: the report lines their step wrote
    QVector<int> done;           // indexes of the parameters read or written completely
};

// How one parameter of a loop counts in the command's result.
// A complete value counts as exchanged; a failed read or write and a parameter without address
// as failed; a type that is never exchanged as neither.
enum class Tally { Exchanged, Failed, Neither };
Tally TallyOf(const ReadResult& r);
Tally TallyOf(WriteOutcome w);

// What one step of the loop over the checked parameters did: how it counts, and whether it
// gets its progress mark (a parameter without address has its warning lines instead, one that
// is left out gets nothing).
struct Step {
    Tally tally = Tally::Neither;
    bool marked = true;
    bool different = false;  // compare, read-back: the controller's value is not the PC's
};
Step StepOf(const ReadResult& r);
Step StepOf(WriteOutcome w);

class Exchange {
public:
    Exchange(Core& core, Link& link, ReportLog& log);

    // What a receive does when the controller has another version than the selected one.
    enum class OtherVersion { Adopt, Stop };
    // Identifies the controller (adopting its version, or stopping as a compare does, and
    // adopting its installation type), reads every checked parameter and rebuilds the tree.
    CommandResult Receive(OtherVersion otherVersion = OtherVersion::Adopt);
    // Reads every checked parameter into the table; the caller rebuilds the tree.
    void ReceiveAll();

    // What a send does when the controller has another installation type than the selected
    // one: ask (write the PC's type, or take the controller's and its values), or keep the
    // controller's type unwritten and take it for the PC (a set of a few named parameters,
    // each of which must belong to that type).
    enum class OtherType { Ask, KeepController };
    // Writes every checked parameter once both checks below have passed.
    CommandResult Send(OtherType otherType = OtherType::Ask);
    void SendAll();

    // Lists every checked parameter whose controller value differs from the PC's.
    // A controller of another version is not adopted: the compare is cancelled.
    CommandResult Compare();
    // Returns the number of parameters listed as different.
    int CompareAll();

    // The compare that comes before writing only what differs: the controller must already
    // have the PC's version and installation type (nothing is adopted, no value changes on
    // either side); a controller of another type ends it as one of another version does.
    // differing (and differences) hold only the parameters whose write would change the
    // controller.
    CommandResult CompareBeforeSend();

    // The one walk over the checked parameters 1..ParamCount-1 in table order, for every
    // command: before each, the cancel flag and the dead-line question; around each, the
    // dead-line watch; after each, its count, its progress mark (a failed one keeps the report
    // lines it wrote as its error) and the progress shown to the person (count, time left).
    // Stops once Abbruch is set.
    void ForEachChecked(const std::function<Step(int)>& step);

    // The command's opening and closing lines around its body, busy meanwhile; the end shows
    // the summary (exchanged, failed, different, elapsed).
    void BeginCommand(const QString& openingLine);
    CommandResult EndCommand(bool finished, const QString& finishedLine, const QString& cancelledLine);

    // The result of the command that ended last, and how many commands have begun so far (a
    // recording that saw no command begin has nothing to count).
    const CommandResult& LastResult() const { return last_; }
    int CommandsBegun() const { return begun_; }

    // True when the controller has the selected version. On a difference the person chooses;
    // taking the controller's version switches the PC and re-reads, and is still false.
    bool VersionVergleichen();
    // True when the controller has, or has just been given, the selected installation type.
    bool AnlagenVergleichen();
    // True when every checked parameter belongs to the controller's installation type, which
    // the PC then selects; nothing is written.
    bool KeepControllerType();

private:
    Globals& G();
    Frontend& UserInterface();

    void Count(int i, Tally how);
    // The identification of receive and compare: the controller's version (adopted by the
    // receive, a reason to stop for the compare when it differs) and installation type.
    enum class Identified { Stop, Skip, Go };  // Stop: cancelled; Skip: nothing to read
    Identified IdentifyController(bool adoptVersion, bool adoptType = true);
    // Another program holds the port: its line in the report, and the command stops.
    Identified RefusedPort(const CommandHold& hold);
    // "Vergleichen.." to "Vergleich beendet"; adoptType as for IdentifyInstallationType.
    CommandResult RunCompare(bool adoptType);
    void ReportUnknownVersion();
    // The version request got no answer: where the program asked (port, device, address).
    void ReportNoAnswer();
    void ReportTooBig(int anl);
    // Reads the controller's installation-type number and, when it differs, switches the PC to
    // it (adoptType) or stops; Go when the parameters are to be read.
    Identified IdentifyInstallationType(bool adoptType);
    // Lists the checked parameters without a value once, before a send or compare ("Nicht
    // gesendet" / "Nicht verglichen"); the loop leaves them out.
    void ReportWithoutValue(const QString& notDone);
    // The re-initialisations and selections a command runs on its way.
    void KeepingBusy(const std::function<void()>& step);
    void ReinitialiseKeepingBusy(int level);
    void SelectVersionKeepingBusy(int index);
    void SelectInstallationTypeKeepingBusy(int index);

    Core& core_;
    Link& link_;
    ReportLog& log_;
    CommandResult result_;
    CommandResult last_;
    int begun_ = 0;
    int staleBefore_ = 0;  // the link's stale frames when the command began
    qint64 startedMs_ = 0; // the link's clock when the command began
};

}  // namespace kembrix
