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

struct VerifyResult {
    CommandResult send;     // what the send did
    bool sent = false;      // the send ended with "Senden beendet"
    bool finished = false;  // the read-back ran to its end ("Prüfung beendet")
    int checked = 0;        // parameters read back
    int differences = 0;    // read back with another value
    int failed = 0;         // could not be read back
    QHash<int, QString> readBack;  // each parameter read back: what the controller holds, displayed
    QVector<int> differing;        // indexes of those read back with another value
    QHash<int, QString> errors;    // those that could not be read back: why
};

// Reads back every checked parameter that has a value (the send wrote it) and reports each
// difference, on the exchange's loop over the checked parameters (cancel, dead-line question).
VerifyResult VerifyAll(Exchange& exchange, Globals& g, Link& link, ReportLog& log);

// The read-back as a command of its own: busy, "Prüfen..", VerifyAll, "Prüfung beendet" or
// "Prüfung abgebrochen", ready.
VerifyResult CommandPruefen(Core& core, Exchange& exchange, Link& link, ReportLog& log);

// The send command, then (when it ended as it should) CommandPruefen. entry receives the
// service-log line of both (device: the port as the log names it).
VerifyResult CommandSendenUndPruefen(Core& core, Exchange& exchange, Link& link, ReportLog& log,
                                     const QString& device, ServiceLogEntry& entry);

}  // namespace kembrix
