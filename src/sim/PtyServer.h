#pragma once
// The serving loop on the pseudo-terminal: cuts arriving bytes into frames, lets the session
// decide, writes echo and answer (paced at a baud rate when asked) and stops on a stop signal,
// or when the session closes the line (LineClosed: the last answer has been read; the caller
// closes the line).

#include <QString>
#include <QVector>

namespace kembrix::sim {

class PtyLine;
class SimSession;

enum class StopReason { Signal, LineClosed, LineLost };

// Makes SIGTERM, SIGINT and SIGHUP end Run (and any wait inside it) instead of the process;
// SIGPIPE is ignored.
// Empty on success, else the description of what failed.
[[nodiscard]] QString InstallStopSignals();

class PtyServer {
public:
    // baud 0: no pacing. log: one line per request on standard error.
    PtyServer(PtyLine& line, SimSession& session, int baud, bool log);

    StopReason Run();
    // Record, per request frame, the monotonic time (ns) at which its first byte was read.
    void RecordArrivals() { recordArrivals_ = true; }
    const QVector<qint64>& Arrivals() const { return arrivals_; }

private:
    // False when a stop signal arrived meanwhile.
    [[nodiscard]] bool Perform(const QByteArray& frame, qint64 arrivalNs);
    [[nodiscard]] bool PacedWrite(const QByteArray& bytes, qint64& atNs);

    PtyLine& line_;
    SimSession& session_;
    qint64 charNs_;  // time of one character on the line, 0 without pacing
    bool log_;
    bool closed_ = false;
    bool recordArrivals_ = false;
    QVector<qint64> arrivals_;
    bool flooding_ = false;  // the line streams without a line end
    QByteArray copy_;       // an answer to be sent again, at copyDueNs_
    qint64 copyDueNs_ = 0;
};

}  // namespace kembrix::sim
