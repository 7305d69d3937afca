#pragma once
// The command line of kembrix-cli: options applied before the command, then the command.

#include "CliServiceOptions.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kembrix {

struct CliOptions {
    QString ini;
    QString version;
    QString art;
    QString device;
    std::optional<int> address;
    int choose = 1;  // 1: pc (Button1), 2: other (Button2)
    QStringList uncheck;
    QStringList only;  // --only: identifier globs or group:NAME, the parameters left checked
    QString pdf;
    bool landscape = false;
    bool verbose = false;  // -v: the line's trace on standard error
    bool quiet = false;    // -q: only errors and the result
    ServiceOptions service;
    QString command;
    QStringList args;
};

// Parses the arguments (without the program name). On a usage error returns nullopt and sets
// error to the reason.
std::optional<CliOptions> ParseCliOptions(const QStringList& arguments, QString& error);

QString CliUsage();

// Every command the command line takes, in the order of the usage.
QStringList CliCommandNames();

}  // namespace kembrix
