#pragma once
// Prints the result of an exchange command in the form --format asks for.

#include "CliOptions.h"
#include "CliResult.h"

class QElapsedTimer;

namespace kembrix {

class Engine;

// The header from the engine's state now (version, installation type, device, address, the
// report's last line, the time since clock started), then the rows: JSON or CSV on standard
// output; as text only for get and set, whose report goes to standard error (for the other
// commands the report on standard output is the text form).
void PrintExchangeResult(const CliOptions& o, const Engine& engine, const QElapsedTimer& clock,
                         const QVector<ResultRow>& rows);

// True when the command's report goes to standard error: its standard output is the result.
bool ResultOnStandardOutput(const CliOptions& o);

}  // namespace kembrix
