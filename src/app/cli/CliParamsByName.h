#pragma once
// get NAME... and set NAME=VALUE...: a few parameters of the controller by identifier or glob.

#include "CliOptions.h"

class QElapsedTimer;

namespace kembrix {

class Engine;
struct ParamTable;

// Before anything is exchanged: checks exactly the parameters get or set names and, for set,
// puts each value into the table (display units, decimal comma or point, within [Min, Max]).
// False with the reason when a name matches nothing or a value cannot be taken; the table is
// then unchanged. Any other command: true, nothing done.
bool TakeParameterNames(const CliOptions& o, ParamTable& g, QString& error);

// get, set; nullopt for any other command.
std::optional<int> RunParameterCommand(const CliOptions& o, Engine& engine, const QElapsedTimer& clock);

}  // namespace kembrix
