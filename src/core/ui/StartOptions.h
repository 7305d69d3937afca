#pragma once
// The program's command line: --settings FILE (an INI file instead of the user's settings
// store), --ini PATH (the version table for this run only), --device PATH (the serial device
// behind every port number, for this run only).

#include <QString>
#include <QStringList>

#include <optional>

namespace kembrix {

struct StartOptions {
    QString settingsFile;
    QString iniPath;
    QString device;
};

// nullopt with the reason in error when the arguments are not understood.
std::optional<StartOptions> ParseStartOptions(const QStringList& arguments, QString* error);

}  // namespace kembrix
