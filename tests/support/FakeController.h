#pragma once
// A controller on a FakeSerialPort, for tests of the link and of receive, send and compare.
//
// The simulator's own controller (sim::ControllerModel) gives every answer, so the fake speaks
// exactly what kembrix-sim speaks: the frame, its checksum and device address, the version
// request "v00", the read and write letters, the records and the error codes. The two bytes of
// a record share one value: a request for an odd number reads or writes the record at the even
// number below. What is written is cut into frames as the simulator's line cuts it ("#" up to
// CR). A frame for another address gets no answer; neither does anything while the port was
// opened at a baud rate other than baud (when baud is not 0).
//
// On top of the model a test sets what a controller on a bad day does (faults for single
// records or requests, an echo, a delay) and sees every request, read and write.
//
// Usage:
//     FakeSerialPort port;  FakeController controller(port);   // answers every write from now on
//     controller.SetRecord(0x0010, 0x1234);  controller.SetCommandLetters("SL");
// Queued replies of the port still take precedence, so one exchange can be staged by hand.

#include "support/FakeSerialPort.h"

#include "sim/ControllerModel.h"
#include "sim/FrameAssembler.h"

#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

namespace kembrix::test {

class FakeController {
public:
    explicit FakeController(FakeSerialPort& port, int address = 1);

    // --- who the controller is (the model takes a change at the next request) ---
    QChar writeLetter = QLatin1Char('S');
    QChar readLetter = QLatin1Char('L');
    QString versionData = QStringLiteral("ABCD00FF");
    int address = 1;
    int baud = 0;                        // 0: answers at any baud rate
    bool anyRecord = false;              // records it does not hold read as 0 and take writes (else "07")
    // Characters 1..2 of a Kennung: write letter, read letter (VersionRec::Kennung).
    void SetCommandLetters(const QString& kennung);

    // --- what it holds: the model's records, a byte number naming the record of its pair ---
    void SetRecord(int number, quint16 value);
    void SetRecords(const QMap<int, quint16>& records);  // replaces every record
    void RemoveRecord(int number);                       // the controller no longer holds it
    std::optional<quint16> Record(int number) const;
    // Writes to this record are answered as done but change nothing.
    void IgnoreWritesTo(int number);

    // --- how it answers ---
    bool echo = false;                   // the line returns the request before the answer
    int answerDelayMs = 0;               // time from the write to the first character

    // --- failures to inject; a record fault applies to the number a read or write names ---
    int silentRequests = 0;              // so many next requests get no answer and are not done
    QSet<int> silentRecords;             // reads and writes of these records get no answer, are not done
    QMap<int, QString> errorRecords;     // record -> error code answered for it ("07", "09" ...)
    QMap<int, QString> dataOverride;     // record -> data text answered instead of its value
    QSet<int> badChecksumRecords;        // answers for these records carry a wrong checksum
    bool versionSilent = false;          // the version request gets no answer
    // A lossy line: answer n (counted from 1 over every answer given) is lost on its way; the
    // request was done all the same.
    std::function<bool(int n)> answerLost;

    // --- what it saw ---
    QStringList requests;                // every request text addressed to it (without frame)
    QVector<QPair<int, quint16>> writes; // every write done (or ignored), in order
    QMap<int, int> reads;                // record -> number of reads answered with a value
    int ReadsOf(int record) const { return reads.value(record); }

    // The answer frame for a data text (status "0") or an error code (status "?").
    QByteArray AnswerFrame(const QString& data) const;
    QByteArray ErrorFrame(const QString& code) const;

private:
    Reply Respond(const QByteArray& bytes);
    QByteArray Serve(const QByteArray& frame);
    QByteArray ServeRecord(const QByteArray& text, QByteArray answer, const sim::ControllerModel& before);
    sim::ControllerModel& Model();
    void Rebuild(QMap<quint16, quint16> records);  // a copy: the old model goes

    FakeSerialPort& port_;
    sim::ControllerModel model_;
    QSet<int> ignoredWrites_;            // kept for a rebuilt model
    sim::FrameAssembler line_;
    int answersGiven_ = 0;               // for answerLost
};

}  // namespace kembrix::test
