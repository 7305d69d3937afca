#pragma once
// The files a command writes, checked before anything happens: none may be a file of the
// configuration in use (the version table, a definition file, an address map), which a
// mistyped receive or convert would otherwise overwrite.

#include "CliOptions.h"

namespace kembrix {

struct Globals;

// The files the command writes (receive OUT, convert and import OUT, export --csv/--json,
// print --pdf).
QStringList OutputsOf(const CliOptions& o);

// "-": standard input (import IN, one side of diff) or standard output (export --csv, --json,
// print --pdf).
inline const QString StandardStream = QStringLiteral("-");
// Why "-" cannot stand where it was given; empty when it stands nowhere else.
QString StandardStreamProblem(const CliOptions& o);

// Why the command may not write its outputs; empty when it may.
QString ConfigurationOutputProblem(const CliOptions& o, const Globals& g);

}  // namespace kembrix
