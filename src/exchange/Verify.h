#pragma once
// Send and check: after the send, every parameter that was sent is read back and each whose
// controller value is not what was sent is listed ("Prüfung: <name> gesendet <a>, gelesen <b>").

#include "exchange/Exchange.h"
#include "exchange/ServiceLog.h"

namespace kembrix {

class Core;
class Link;
class ReportLog;
struct Globals;
struct ParamRec;

// A parameter that the controller does not hold as sent, in display units.
struct VerifyMismatch {
    int index = 0;
    QString sent;
    QString read;
};

struct VerifyResult {
    CommandResult send;     // what the send did
    bool sent = false;      // the send ended with "Senden beendet"
    bool finished = false;  // the read-back ran to its end ("Prüfung beendet")
    int checked = 0;        // parameters read back
    int differences = 0;    // read back with another value
    int failed = 0;         // could not be read back
    QVector<VerifyMismatch> mismatches;  // the differences, in table order
    QHash<int, QString> readBack;  // each parameter read back: what the controller holds, displayed
    QHash<int, QString> errors;    // those that could not be read back: why
};

// True when writing the PC's value of p would change what the controller holds (r, as read):
// an int keeps its lowest 16 bits, a char its lowest 8, a text goes out padded with blanks.
bool WriteWouldChange(const ParamRec& p, const ReadResult& r);

// Reads back every checked parameter that has a value (the send wrote it) and reports each
// difference, on the exchange's loop over the checked parameters (cancel, dead-line question).
VerifyResult VerifyAll(Exchange& exchange, Globals& g, Link& link, ReportLog& log);

// The read-back as a command of its own: busy, "Prüfen..", VerifyAll, "Prüfung beendet" or
// "Prüfung abgebrochen", ready.
VerifyResult CommandPruefen(Core& core, Exchange& exchange, Link& link, ReportLog& log);

// The send command, then (when it ended as it should) CommandPruefen. entry receives the
// service-log line of both (device: the port as the log names it).
VerifyResult CommandSendenUndPruefen(Core& core, Exchange& exchange, Link& link, ReportLog& log,
                                     const QString& device, ServiceLogEntry& entry,
                                     Exchange::OtherType otherType = Exchange::OtherType::Ask);

}  // namespace kembrix
