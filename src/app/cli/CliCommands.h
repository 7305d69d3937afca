#pragma once
// The commands of kembrix-cli on a prepared engine. Each returns the exit status (ExitStatus.h).

#include "CliOptions.h"

namespace kembrix {

class ConsoleFrontend;
class Engine;

int RunCliCommand(const CliOptions& options, Engine& engine, ConsoleFrontend& console);

// True for the commands that talk to the controller; only they set up (and so open) the
// serial port: opening a port moves its control lines, which can disturb a device on it.
bool CommandUsesLine(const QString& command);

}  // namespace kembrix
