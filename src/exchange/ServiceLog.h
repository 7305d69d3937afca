#pragma once
// The service log: one JSON line per receive, send or compare (and per comparison of two
// files), kept in the user's data folder, so a technician can tell later what was done at
// which plant. Appending never changes what an exchange did; a log that cannot be written
// is reported by the caller and the exchange's outcome stands.

#include <QDateTime>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>

namespace kembrix {

class Exchange;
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
[[nodiscard]] QString ServiceLogPath();

// The log is moved to PreviousServiceLogPath (replacing the one there) before an append would
// take it past this size, so that it never grows without bound; one previous file is kept.
constexpr qint64 ServiceLogRotateSize = 10 * 1024 * 1024;
// "<path>.1".
[[nodiscard]] QString PreviousServiceLogPath(const QString& path);

// Appends one whole line or nothing (a write the disk refuses is taken back), rotating first
// when the line would take the file past rotateSize; the description of the error, empty on
// success. Many programs may append at the same time: each line stays whole, none is lost.
[[nodiscard]] QString AppendServiceLog(const QString& path, const ServiceLogEntry& entry,
                                       qint64 rotateSize = ServiceLogRotateSize);

// No entry is near this long; a longer line is damaged (and is not held in memory).
constexpr qint64 ServiceLogLineLimit = 64 * 1024;

// What reading the log finds, handed over one at a time, so that a log of any size is read in
// little memory.
struct ServiceLogVisitor {
    std::function<void(const ServiceLogEntry&)> entry;
    // A line that holds no entry: the file and the line's number (from 1).
    std::function<void(const QString& file, int line)> damaged;
};

// Reads the previous file, then the current one (a missing file is empty); the description of
// the first file that cannot be read ("<file>: <reason>"), empty when both could.
[[nodiscard]] QString ReadServiceLog(const QString& path, const ServiceLogVisitor& visit);

// The line of one entry (with its line end), and the entry a line holds.
[[nodiscard]] QByteArray ServiceLogLine(const ServiceLogEntry& entry);
[[nodiscard]] std::optional<ServiceLogEntry> ServiceLogEntryOf(const QByteArray& line);

// The heading of the list and one line per entry (each with its line end), columns separated
// by two blanks.
[[nodiscard]] QString ServiceLogHeading();
[[nodiscard]] QString ServiceLogRow(const ServiceLogEntry& e);

// The entry of an exchange from the tables: version, installation type, address, time now.
ServiceLogEntry ExchangeEntry(const Globals& g, const QString& command, const QString& device);

// The entry of a send followed by its read-back: parameters and failures of the send, the
// read-back's failures and differences added, the result line of the read-back.
ServiceLogEntry SendAndVerifyEntry(ServiceLogEntry send, const ServiceLogEntry& verify);

// The entry of a comparison of two files (no device, no address).
ServiceLogEntry DiffEntry(const Globals& g, const QString& fileA, const QString& fileB, int differences);

// "COM1", or "COM1 (/dev/ttyUSB0)" when the device behind the port number is known.
[[nodiscard]] QString PortText(int portNumber, const QString& device);

// Marks where an exchange starts in the report, and makes its entry when it has ended: the
// counts are the command's own result (what a send that read the controller's values in its
// place wrote: nothing), the result line the last line it reported.
class ExchangeRecording {
public:
    ExchangeRecording(const ReportLog& log, const Exchange& exchange);
    ServiceLogEntry Finish(const Globals& g, const QString& command, const QString& device) const;

private:
    const ReportLog& log_;
    const Exchange& exchange_;
    int textStart_;
    int commandsStart_;
};

}  // namespace kembrix
