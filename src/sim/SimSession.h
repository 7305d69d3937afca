#pragma once
// What the simulated line does with each request frame around the controller's own answer:
// the echo of the request, a delay, injected faults, requests left unanswered, and the
// moment the line goes down. Decides only; the server writes and waits.

#include "sim/ControllerModel.h"

#include <QList>
#include <QString>
#include <optional>

namespace kembrix::sim {

enum class FaultKind { None, NoAnswer, Checksum, Error, Half };

struct Fault {
    FaultKind kind = FaultKind::None;
    QByteArray code;  // two characters, for FaultKind::Error
    int every = 1;    // every Nth request (counted from 1) gets the fault

    // "none", "noanswer", "checksum", "half" or "error:CODE" (CODE two printable characters).
    [[nodiscard]] static std::optional<Fault> Parse(const QString& text);
};

// Gap between echo and answer with echoSplit: long enough for the program to read the echo
// alone in its first reading pass.
inline constexpr int EchoSplitGapMs = 20;
// Gap between the echoes of an echo storm: each arrives on its own.
inline constexpr int EchoStormGapMs = 100;

struct Behaviour {
    bool echo = false;
    bool echoSplit = false;  // implies echo
    int delayMs = 0;
    Fault fault;
    int closeAfter = 0;  // 0: never
    int ignoreFirst = 0;
    int echoStorm = 0;   // the line returns each request this many times (EchoStormGapMs apart)
    // The controller falls silent after this many requests (0: never), as a line that goes
    // dead mid-exchange: the next silentFor requests (0: all) are neither answered nor done.
    int silentAfter = 0;
    int silentFor = 0;
    // The line sends every repeatEvery-th answer a second time, repeatMs after the first (as
    // some adapters and repeaters do); 0: never.
    int repeatMs = 0;
    int repeatEvery = 1;
    // After this many requests the line streams characters without a line end for good, as
    // a broken adapter may (0: never); requests are no longer answered.
    int floodAfter = 0;
    // Requests for records are answered this much later (after delayMs), except for those
    // records named in promptRecords; the version request is answered at once.
    int recordDelayMs = 0;
    QList<quint16> promptRecords;

    [[nodiscard]] bool IsSilent(int request) const
    {
        return silentAfter > 0 && request > silentAfter && (silentFor == 0 || request <= silentAfter + silentFor);
    }
};

struct Reaction {
    QByteArray echo;         // the request as the line returns it; empty: no echo
    int echoCount = 1;       // times the echo is written, EchoStormGapMs apart
    QByteArray answer;       // empty: no answer
    int answerGapMs = 0;     // between the echo (or the request) and the answer
    bool separate = false;   // echo and answer are written as two chunks
    bool closeLine = false;  // the line goes down after this exchange
    int repeatAfterMs = 0;   // the answer comes once more this long after it (0: not)
    bool flood = false;      // from now on the line streams without a line end
    QString note;            // what happened, for the log
};

class SimSession {
public:
    SimSession(ControllerModel& model, Behaviour behaviour);

    // One complete frame ("#" .. checksum, without CR).
    Reaction React(const QByteArray& frame);
    // Frames addressed to this controller so far.
    int Requests() const { return requests_; }

    // One log line: request number, request, answer and note, control characters shown as <0D>.
    [[nodiscard]] static QString LogLine(int request, const QByteArray& frame, const Reaction& reaction);

private:
    void ApplyFault(Reaction& reaction) const;
    int RecordDelay(const QByteArray& frame) const;

    ControllerModel& model_;
    Behaviour behaviour_;
    int requests_ = 0;
};

}  // namespace kembrix::sim
