#pragma once
// The service commands of kembrix-cli: diff, export, import, check, log, send --verify,
// send --changed-only and send --dry-run,
// and the service-log line of every exchange.

#include "CliOptions.h"

#include <memory>
#include <optional>

class QElapsedTimer;

namespace kembrix {

class Engine;
class ExchangeRecording;
struct Settings;

// Commands that need neither definitions nor the port (check, log); nullopt for any other.
std::optional<int> RunOfflineServiceCommand(const CliOptions& o, const Settings& g);

// diff, export, import and send --verify / --changed-only / --dry-run; nullopt for any other.
std::optional<int> RunServiceCommand(const CliOptions& o, Engine& engine, const QElapsedTimer& clock);

// Writes the service-log line of a receive, send or compare when it goes out of scope
// (unless --no-log); does nothing for other commands.
class CliExchangeLog {
public:
    CliExchangeLog(const CliOptions& o, Engine& engine);
    ~CliExchangeLog();
    CliExchangeLog(const CliExchangeLog&) = delete;
    CliExchangeLog& operator=(const CliExchangeLog&) = delete;

private:
    const CliOptions& o_;
    Engine& engine_;
    std::unique_ptr<ExchangeRecording> recording_;
};

// Appends the entry to the service log unless --no-log; a failure is a message on standard error.
struct ServiceLogEntry;
void WriteServiceLogEntry(const CliOptions& o, const ServiceLogEntry& entry);

// The device behind the selected port number for this run.
QString CliDevice(const CliOptions& o, const Settings& g);

}  // namespace kembrix
