#pragma once
// The service log: one JSON line per receive, send or compare (and per comparison of two
// files), kept in the user's data folder, so a technician can tell later what was done at
// which plant. Appending never changes what an exchange did; a log that cannot be written
// is reported by the caller and the exchange's outcome stands.

#include <QDateTime>
#include <QString>
#include <QVector>

namespace kembrix {

struct Globals;
class ReportLog;

struct ServiceLogEntry {
    QDateTime time;     // written as ISO 8601 with the zone offset
    QString command;    // "receive", "send", "send --verify", "compare", "diff", "get", "set"
    QString device;     // the serial device, empty when none was used
    int address = -1;   // device address, -1 when none was used
    QString version;    // the controller's version as it answered, else the PC's
    QString art;        // the selected installation type
    int exchanged = 0;  // parameters exchanged
    int failed = 0;     // parameters that failed
    int different = 0;  // parameters found different
    QString result;     // the closing line ("Empfangen beendet", ...)
    QString file;       // the parameter file involved (two joined by " | " for a diff)
};

// AppDataLocation/service-log.jsonl.
QString ServiceLogPath();

// Appends one whole line or nothing (a write the disk refuses is taken back); the description
// of the error, empty on success.
[[nodiscard]] QString AppendServiceLog(const QString& path, const ServiceLogEntry& entry);

// The log never grows near this in a technician's lifetime; a larger file is refused.
constexpr qint64 ServiceLogLimit = 64 * 1024 * 1024;

struct ServiceLogContent {
    QVector<ServiceLogEntry> entries;
    QVector<int> damaged;  // numbers (from 1) of the lines that hold no entry
    QString error;         // the file cannot be read (a missing file is an empty log)
};
ServiceLogContent ReadServiceLog(const QString& path);

// One line per entry under a heading, columns separated by two blanks.
QString ServiceLogTable(const QVector<ServiceLogEntry>& entries);

// Counts from the report lines an exchange wrote: marks = progress marks written; failed =
// lines naming a failed parameter ("Fehler bei ..."); different = parameters listed as
// different ("Änderung bei: ", "Prüfung: "); result = the last line.
void TallyReport(ServiceLogEntry& entry, const QString& reportSince, int marks);

// The entry of an exchange from the tables: version, installation type, address, time now.
ServiceLogEntry ExchangeEntry(const Globals& g, const QString& command, const QString& device);

// The entry of a send followed by its read-back: parameters and failures of the send, the
// read-back's failures and differences added, the result line of the read-back.
ServiceLogEntry SendAndVerifyEntry(ServiceLogEntry send, const ServiceLogEntry& verify);

// The entry of a comparison of two files (no device, no address).
ServiceLogEntry DiffEntry(const Globals& g, const QString& fileA, const QString& fileB, int differences);

// "COM1", or "COM1 (/dev/ttyUSB0)" when the device behind the port number is known.
QString PortText(int portNumber, const QString& device);

// Marks where an exchange starts in the report, and makes its entry when it has ended.
class ExchangeRecording {
public:
    explicit ExchangeRecording(const ReportLog& log);
    ServiceLogEntry Finish(const Globals& g, const QString& command, const QString& device) const;

private:
    const ReportLog& log_;
    int textStart_;
    int marksStart_;
};

}  // namespace kembrix
