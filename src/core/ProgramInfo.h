#pragma once
// What every program says about itself on the command line: its version and, on request,
// its help. The version comes from the build (the project's one version number).

#include <QString>
#include <QStringList>

namespace kembrix {

enum class InfoRequest { None, Help, Version };

// "1.0.0": major, minor and revision without leading zeros.
[[nodiscard]] QString ProgramVersion();

// The line --version prints: "kembrix-cli (KEMBRIX) Version 1.0.0".
[[nodiscard]] QString VersionLine(const QString& program);

// arguments without the program name. --help, -h or -? anywhere asks for the help; --version
// as the only argument asks for the version (with a value after it, kembrix-cli and
// kembrix-sim read it as the controller version to use).
InfoRequest AskedForInfo(const QStringList& arguments);

// Prints the help text or the version line on standard output (UTF-8). The exit status
// of the program: 0.
int PrintInfo(InfoRequest request, const QString& program, const QString& helpText);

}  // namespace kembrix
