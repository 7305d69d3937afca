#pragma once
// The help of each command of kembrix-cli, as one table: its usage, what it does, its options
// with one line each, and an example ("kembrix-cli help COMMAND", "COMMAND --help"). The
// options are described once and named by each command that takes them.

#include <QString>
#include <QStringList>

#include <optional>

namespace kembrix {

// The help of one command; nullopt for a command the table lacks.
std::optional<QString> CommandHelpText(const QString& command);

// "kembrix-cli help": one line per command given (a command the table lacks says so), then one
// per option.
QString CommandListText(const QStringList& commands);

// Whether the option ("--ini") is followed by a value, as the table describes it.
bool OptionTakesValue(const QString& option);

}  // namespace kembrix
