#pragma once
// A controller on a FakeSerialPort, for tests of the link and of receive, send and compare.
//
// It answers request frames "#" + address (2 hex) + "02" + request text + checksum + CR as a
// controller does:
//   "v00"                        -> the data text versionData (e.g. "ABCD00FF")
//   read letter + record (4 hex) -> the record's value as 4 upper-case hex digits
//   write letter + record + value (4 hex each) -> stores the value, empty data
// Answer frame: header "!" + address (2 hex) + "02", status "0", data, checksum (the sum of the
// character codes before it, modulo 256, as 2 upper-case hex digits), CR. Error answers carry
// status "?" and a two-digit code: "02" wrong serial mode, "04" unknown command letter,
// "05" wrong length, "07" unknown record. A frame for another address, with a wrong checksum
// or without a CR gets no answer; neither does anything while the port was opened at a baud
// rate other than baud (when baud is not 0).
//
// Usage:
//     FakeSerialPort port;  FakeController controller(port);   // answers every write from now on
//     controller.records[0x0010] = 0x1234;  controller.SetKennung("SL");
// Queued replies of the port still take precedence, so one exchange can be staged by hand.

#include "support/FakeSerialPort.h"

#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVector>

namespace kembrix::test {

class FakeController {
public:
    explicit FakeController(FakeSerialPort& port, int address = 1);

    // --- what the controller holds ---
    QMap<int, quint16> records;          // record number -> value
    QChar writeLetter = QLatin1Char('S');
    QChar readLetter = QLatin1Char('L');
    QString versionData = QStringLiteral("ABCD00FF");
    int address = 1;
    int baud = 0;                        // 0: answers at any baud rate
    bool anyRecord = false;              // unknown records read as 0 and take writes (else "07")
    // Characters 1..2 of a Kennung: write letter, read letter (VersionRec::Kennung).
    void SetKennung(const QString& kennung);

    // --- how it answers ---
    bool echo = false;                   // the line returns the request before the answer
    int answerDelayMs = 0;               // time from the write to the first character

    // --- failures to inject ---
    int silentRequests = 0;              // so many next requests get no answer
    QSet<int> silentRecords;             // reads and writes of these records get no answer
    QMap<int, QString> errorRecords;     // record -> error code answered for it ("07", "09" ...)
    QMap<int, QString> dataOverride;     // record -> data text answered instead of its value
    QSet<int> badChecksumRecords;        // answers for these records carry a wrong checksum
    QSet<int> readOnlyRecords;           // writes answer OK but do not change the value
    bool versionSilent = false;          // the version request gets no answer

    // --- what it saw ---
    QStringList requests;                // every request text understood (without frame)
    QVector<QPair<int, quint16>> writes; // every write, in order
    QMap<int, int> reads;                // record -> number of reads
    int ReadsOf(int record) const { return reads.value(record); }

    // The answer frame for a data text (status "0") or an error code (status "?").
    QByteArray AnswerFrame(const QString& data) const;
    QByteArray ErrorFrame(const QString& code) const;
    static QString Checksum(const QByteArray& text);
    static QString Hex(int value, int digits);

private:
    Reply Respond(const QByteArray& frame);
    Reply Answer(const QByteArray& frame, const QByteArray& answer) const;
    Reply Handle(const QString& text);
    Reply HandleRecord(const QString& text, bool write);

    FakeSerialPort& port_;
};

}  // namespace kembrix::test
