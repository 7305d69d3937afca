#pragma once
// The options of the service commands (diff, export, import, check, log, send --verify,
// --changed-only, --dry-run) and
// of the service log.

#include <QString>

class QCommandLineParser;

namespace kembrix {

struct CliOptions;

struct ServiceOptions {
    QString format = QStringLiteral("text");  // diff: text, csv or json
    QString csv;                              // export --csv OUT
    QString json;                             // export --json OUT
    QString xlsx;                             // export --xlsx OUT
    bool verify = false;                      // send --verify
    bool changedOnly = false;                 // send --changed-only: write only what differs, verify
    bool dryRun = false;                      // send --dry-run: list what would be written
    bool complete = false;                    // import --complete: every parameter must have a row
    bool noLog = false;                       // no line in the service log
    QString since;                            // log --since DATE
};

// Reads the options into o.service; false with the reason on a usage error.
bool ReadServiceOptions(const QCommandLineParser& parser, CliOptions& o, QString& error);
// The command's own requirements once it is known (export needs one of --csv / --json /
// --xlsx; --dry-run writes nothing to read back).
bool CheckServiceCommand(const CliOptions& o, QString& error);

}  // namespace kembrix
