#pragma once
// The text of kembrix-cli --help: usage, options, commands and exit status.

#include <QString>

namespace kembrix {

QString CliHelp();

}  // namespace kembrix
