#pragma once
// A serial device that answers every written frame with the same script: optionally the echo
// of the frame (whole or in two pieces), then the fuzz bytes in chunks, each arriving a fixed
// time after the previous one. Time passes only inside WaitForReadyRead, on the link's manual
// clock, so a time-out costs no real time. After the script the line is silent or gone.

#include "link/SerialPort.h"

#include <QByteArray>
#include <deque>

namespace kembrix {
class Timers;
}

namespace kembrix::fuzz {

struct LineScript {
    bool echo = false;
    bool splitEcho = false;
    int chunkSize = 0;     // 0: the answer in one piece
    int delayMs = 0;       // before every chunk
    bool loseLine = false; // the device goes away once the script is delivered
    bool openFails = false;
    int commEvent = 0;
    QByteArray answer;
};

class ScriptedLine : public SerialPort {
public:
    ScriptedLine(Timers& timers, LineScript script);

    bool Open(int portNumber, const LineSettings& settings) override;
    bool IsOpen() const override { return open_; }
    void Close() override;
    void DiscardOutput() override {}
    void DiscardInput() override { input_.clear(); }
    void SetRts(bool) override {}
    bool Write(const QByteArray& bytes) override;
    bool WaitForReadyRead(int milliseconds) override;
    qint64 BytesAvailable() const override { return input_.size(); }
    QByteArray ReadAll() override;
    int CommEvent() const override { return script_.commEvent; }
    QString ErrorString() const override { return QString(); }

    int Writes() const { return writes_; }

private:
    struct Piece {
        QByteArray bytes;
        int delayMs;
    };
    void Queue(const QByteArray& bytes, int delayMs);

    Timers& timers_;
    LineScript script_;
    std::deque<Piece> pending_;
    int waitedOnFirst_ = 0;  // time already spent waiting for the first pending piece
    QByteArray input_;
    bool open_ = false;
    bool gone_ = false;
    int writes_ = 0;
};

}  // namespace kembrix::fuzz
