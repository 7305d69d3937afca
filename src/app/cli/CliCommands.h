#pragma once
// The commands of kembrix-cli on a prepared engine. Each returns the exit status:
// 0 ended as it should, 1 cancelled / differences / an error was shown.

#include "CliOptions.h"

namespace kembrix {

class ConsoleFrontend;
class Engine;

int RunCliCommand(const CliOptions& options, Engine& engine, ConsoleFrontend& console);

}  // namespace kembrix
