#pragma once
// The text of kembrix-cli --help (usage, options, commands and exit status) and the help of
// one command.

#include <QString>
#include <QStringList>

namespace kembrix {

QString CliHelp();

// The command that a --help anywhere on the command line asks about: the first argument that
// is neither an option nor an option's value; empty when there is none.
QString HelpedCommand(const QStringList& arguments);

// "help [COMMAND]" and "COMMAND --help" on standard output: the list of commands, or the
// command's usage, options and example. Exit status 0; 2 for a command the program does not
// have; 1 for one that has no help (a fault of the program).
int RunHelp(const QString& command);

}  // namespace kembrix
