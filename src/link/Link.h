#pragma once
// The controller link: four link slots (0..3, the program uses slot 1), the framed request/answer exchange with one
// controller over the serial port, and the typed reads and writes built on it. Every failure
// comes back as a text starting with "ERROR: ".

#include "link/SerialPort.h"

#include <QHash>
#include <QString>
#include <array>
#include <deque>

namespace kembrix {

struct Globals;
class Timers;
class ReportLog;

struct LinkSlot {
    bool IsOpen = false;
    int Port = 0;
    int Kind = 0;
    int Address = 0;
    QString LineSettings;
};

// True when the first 7 characters are "ERROR: ".
[[nodiscard]] bool IsError(const QString& text);

class Link {
public:
    static constexpr int SlotCount = 4;  // slots 0..3

    Link(Globals& g, Timers& timers, ReportLog& log, SerialPort& port);

    [[nodiscard]] QString LinkSetup(int slot, int kind, int address, int port, const QString& lineSettings);
    [[nodiscard]] QString LinkInit(int slot, int address, int port, const QString& lineSettings);
    [[nodiscard]] QString OpenPort(int slot);
    void ClosePort();
    // One command keeps the port from every other program from before its first request to
    // after its last; the line is still opened per request. Empty, or the error line when
    // another program holds the port. Holds nest: the outermost release ends it.
    [[nodiscard]] QString HoldPort(int slot);
    void ReleasePort();
    [[nodiscard]] QString Request(int slot, const QString& requestText);
    [[nodiscard]] QString RequestRetry(int slot, const QString& requestText, int attempts);
    [[nodiscard]] QString SendReceive(int slot, const QString& frame);
    [[nodiscard]] QString GetVersion(int slot);
    [[nodiscard]] QString ReadReglerVersion(int slot);
    [[nodiscard]] bool ReadSigned(int slot, qint16& value, const QString& address);
    [[nodiscard]] bool ReadUnsigned(int slot, qint32& value, const QString& address);
    [[nodiscard]] bool WriteValue(int slot, qint32 value, const QString& address);
    qint16 ReadAnlagenNummer();  // Param(0): 0 without address, -1 on failure (reported)
    [[nodiscard]] bool WriteAnlagenNummer();  // false when the write failed (reported)
    const LinkSlot& Slot(int index) const;
    // Requests put on the line so far, and those to which anything besides their echo came
    // back: the exchange loops tell a dead line from a controller that answers badly by them.
    int RequestsSent() const { return requestsSent_; }
    int RequestsHeard() const { return requestsHeard_; }
    // Frames that came when no answer of the request was due (a repeated answer, an answer to
    // an earlier frame): none was taken as a value, but the line did not tell the plain truth.
    int StaleFrames() const { return staleFrames_; }

    // The device behind the selected port number, empty when the port does not know it.
    [[nodiscard]] QString DeviceName() const;
    // The clock of the link's timer slots (a test's manual clock too).
    const Timers& Clock() const { return timers_; }

private:
    LinkSlot& SlotRef(int index);
    // One request; attempt counts the tries of the same request, for the trace.
    [[nodiscard]] QString Attempt(int slot, const QString& requestText, int attempt);
    [[nodiscard]] QString SendReceive(int slot, const QString& frame, QString& received);
    // One request on the open line: write the frame, read passes until the answer is in.
    [[nodiscard]] QString Transfer(int slot, const QString& frame, QString& buffer);
    // Steps of one reading pass: wait for the first character, then for the line end.
    [[nodiscard]] QString AwaitFirstCharacter();
    [[nodiscard]] QString ReadToLineEnd(QString& buffer);
    // The command letters of the selected controller version: write letter, read letter.
    [[nodiscard]] QString CommandLetter(int position) const;
    // One request on the line, without the confirmation of a doubtful answer.
    // attempt: the number the trace shows (a confirming request repeats its attempt's).
    [[nodiscard]] QString RequestOnce(int slot, const QString& requestText, int attempt);
    // On a controller that has answered late, after a request that timed out its answers may
    // still come: read and discard them until every frame sent has had one or is past the time
    // its answer is awaited (counted from its sending), so that the next, different request
    // does not have to confirm its answer against each of them.
    void DrainLateAnswers(int slot);
    // Until when the drain waits: for the frames still awaited, and, on a controller that has
    // answered late, until the line has been silent for an answer's time (-1: no wait).
    qint64 DrainUntilNs() const;
    // How long after its frame an answer is awaited: the slowest controller's time and a margin,
    // or what this controller has shown (the latest answer seen, and a margin).
    qint64 AwaitedNs() const;
    int LearnedWaitMs() const;  // 0 until an answer later than the first stage was seen
    void LearnLateness(qint64 sentNs, qint64 nowNs);
    // Frames past their time are given up; their answers may still come (then they are stale),
    // so they stay in mind until answers account for them or the line has long been still.
    void GiveUpLateFrames();
    [[nodiscard]] QByteArray ReadArrived();  // what the port has received; its time is noted
    // An answer arrived at nowNs: it accounts for the oldest frame (given up ones first).
    void TakeFrame(qint64 nowNs, bool draining);
    // In order: an answer is the oldest frame's, or that one was lost; either way it is done.
    void AccountForOldest();
    struct SentFrame {
        qint64 ns;        // when it was written
        QString request;  // its request text
    };
    // Of these given-up frames, those whose answer could read as this data for this request.
    int Suspects(const std::deque<SentFrame>& givenUp, const QString& requestText, const QString& data) const;
    // When the oldest frame of this request text in mind was sent (the largest time: none).
    qint64 OldestFrameOf(const QString& requestText) const;
    // An answer is confirmed as this request's own, so it came from one of its frames sent at
    // oldestOwnNs or later: the frames of other requests sent before that have had their answers
    // or never will (the controller answers in order), and so has the oldest of its own.
    void AccountForOlderFrames(const QString& requestText, qint64 oldestOwnNs);
    // Closes the port without starting the pause (it has been spent watching the line).
    void CloseLine();
    // The pause after an answer, spent watching the line: what comes now was not asked for.
    // True (and the text in seen) when a frame came.
    [[nodiscard]] bool WatchAfterAnswer(QString& seen);
    // A frame that no request asked for: counted, and the line is from now on given time for
    // the copies of its answers before each request.
    void SeeStale();
    // On a line that repeats answers: wait until the copies of the last answer are through.
    void AwaitRepeats();
    void TakeAnswer();  // an answer was taken: its time is noted

    Globals& g_;
    Timers& timers_;
    ReportLog& log_;
    SerialPort& port_;
    std::array<LinkSlot, SlotCount> slots_{};
    std::deque<SentFrame> outstanding_;  // frames without an answer yet, oldest first
    std::deque<SentFrame> givenUp_;      // frames whose answer did not come in time
    QHash<QString, QString> lastData_;   // the last answer taken for each request text
    qint64 latenessNs_ = -1;             // the latest answer seen after its frame (-1: none yet)
    qint64 lastWriteNs_ = 0;             // when the last frame was written
    qint64 lastHeardNs_ = 0;             // when anything last came from the line
    QString accountedRequest_;           // the request of the frame the last answer accounted for
    bool answersLate_ = false;           // an answer came after its request had given up on it
    qint64 waitedForNs_ = -1;            // frames sent until then have had a drain's wait
    bool lastTaken_ = true;              // the last request took an answer
    QString lastRequest_;  // request text of the last request
    int holds_ = 0;  // nested holds of the running command
    int requestsSent_ = 0;
    int requestsHeard_ = 0;
    int staleFrames_ = 0;
    bool lineEchoes_ = false;  // the line has returned a request: an answer comes after the echo
    QString surplus_;          // text after the answer's line end in the same reading
    qint64 answerNs_ = -1;     // when the last answer was taken, and the one before it
    qint64 previousAnswerNs_ = -1;
    int repeatWaitMs_ = 0;     // after an answer, its copies come within this (0: none seen)
};

}  // namespace kembrix
