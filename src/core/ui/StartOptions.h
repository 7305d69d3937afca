#pragma once
// The program's command line: --settings FILE (an INI file instead of the user's settings
// store), --ini PATH (the version table for this run only), --device PATH (the serial device
// behind every port number, for this run only), and at most one parameter file to open once
// the main window is up (as the desktop passes a file opened with the program).

#include <QString>
#include <QStringList>

#include <optional>

namespace kembrix {

struct StartOptions {
    QString settingsFile;
    QString iniPath;
    QString device;
    QString paramFile;
};

// nullopt with the reason in error when the arguments are not understood.
std::optional<StartOptions> ParseStartOptions(const QStringList& arguments, QString* error);

// The text of kembrix --help.
QString StartHelp();

}  // namespace kembrix
