#pragma once
// An in-process serial device for engine tests and the answer fuzzer (Qt Core only, no GoogleTest).
//
// Every written frame is answered by the next queued Reply, or, when none is queued, by the
// responder (FakeController is one); without either the line stays silent. A reply comes in
// chunks, each arriving delayMs after the previous one (the first after the write), so split
// and late answers can be staged. Time passes only inside WaitForReadyRead: with UseClock the
// link's Timers run on a manual clock that the waits move forward (a 400 ms time-out costs no
// real time); without it the waits sleep for real.
//
// Records: every Open (port number, line settings, whether it succeeded), every written frame,
// every RTS change, and the order of all calls.

#include "link/SerialPort.h"

#include <QByteArray>
#include <QSet>
#include <QStringList>
#include <QVector>
#include <deque>
#include <functional>

namespace kembrix {
class Timers;
}

namespace kembrix::test {

struct Chunk {
    QByteArray bytes;
    int delayMs = 0;  // after the previous chunk, or after the write for the first
};

struct Reply {
    QVector<Chunk> chunks;
    int commEvent = 0;      // CommEvent() reports this from the write on
    // The device goes away once the chunks are delivered: at the first wait that finds nothing
    // more to come, also after a Close dropped them and the port was opened again.
    bool loseLine = false;
};

// Reply helpers: one chunk at once; the same split in pieces.
Reply ReplyOf(const QByteArray& bytes, int delayMs = 0);
Reply SplitReply(const QVector<QByteArray>& pieces, int delayMs);

class FakeSerialPort : public SerialPort {
public:
    using Responder = std::function<Reply(const QByteArray& frame)>;

    struct Opening {
        int port = 0;
        LineSettings settings;
        bool succeeded = false;
    };

    // --- script ---
    void QueueReply(const Reply& reply) { replies_.push_back(reply); }
    void QueueReply(const QByteArray& bytes) { replies_.push_back(ReplyOf(bytes)); }
    void SetResponder(Responder responder) { responder_ = std::move(responder); }
    // Put the timers on their manual clock; waits advance it instead of sleeping.
    void UseClock(Timers& timers);
    // The device goes away now: pending answers are dropped, the next wait or write fails and
    // closes the port, and openings fail until Reconnect.
    void LoseLine();
    void Reconnect()  // a fresh device: it stays until told otherwise
    {
        gone_ = false;
        loseAfterPending_ = false;
    }
    // Bytes that arrive without a request (delayMs after now), e.g. line noise.
    void Feed(const QByteArray& bytes, int delayMs = 0) { pending_.push_back({bytes, delayMs}); }

    QSet<int> missingPorts;        // Open of these numbers fails
    int failingOpens = 0;          // so many next openings fail
    std::function<bool(int port, const LineSettings&)> refuseOpen;  // true: this opening fails
    int commEvent = 0;             // what CommEvent() reports (a Reply's event overwrites it)
    // Answers still on their way when the port closes keep coming after the next opening (the
    // line holds them, as a slow controller's answers do); off: a Close drops them.
    bool keepBytesOverClose = false;
    bool heldByOther = false;      // HoldForCommand is refused: another program holds the port

    // --- record ---
    QVector<Opening> openings;
    QVector<QByteArray> frames;
    QVector<qint64> writeTimes;    // clock reading at each write (with UseClock)
    QVector<bool> rtsChanges;
    QStringList calls;             // "Open", "Close", "DiscardOutput", "DiscardInput", "Rts1", "Rts0", "Write",
                                   // "Hold", "Release"
    bool held = false;             // a command holds the port now
    int opensUnheld = 0;           // openings while no command held the port
    qint64 waitedMs = 0;           // time spent in WaitForReadyRead
    int SuccessfulOpenings() const;

    // --- SerialPort ---
    bool Open(int portNumber, const LineSettings& settings) override;
    bool IsOpen() const override { return open_; }
    void Close() override;
    void DiscardOutput() override { calls << QStringLiteral("DiscardOutput"); }
    void DiscardInput() override;
    void SetRts(bool on) override;
    bool Write(const QByteArray& bytes) override;
    bool WaitForReadyRead(int milliseconds) override;
    qint64 BytesAvailable() const override { return open_ ? input_.size() : 0; }
    QByteArray ReadAll() override;
    int CommEvent() const override { return commEvent; }
    QString ErrorString() const override { return error_; }
    bool HoldForCommand(int portNumber) override;
    void Release() override;

private:
    void Pass(int milliseconds);
    void Deliver();
    bool OpeningRefused(int portNumber, const LineSettings& settings);

    std::deque<Reply> replies_;
    Responder responder_;
    Timers* timers_ = nullptr;
    std::deque<Chunk> pending_;
    QByteArray input_;
    bool open_ = false;
    bool gone_ = false;
    bool loseAfterPending_ = false;
    QString error_;
};

}  // namespace kembrix::test
