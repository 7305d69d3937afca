#pragma once
// The command line of kembrix-sim.

#include "sim/ControllerSetup.h"
#include "sim/SimSession.h"

#include <QStringList>

namespace kembrix::sim {

struct SimOptions {
    SetupOptions setup;
    Behaviour behaviour;
    int baud = 0;        // 0: no pacing
    bool log = false;    // every request on standard error
    bool stats = false;  // requests and CPU time on standard error at the end
    QString dumpFile;    // records written here at the end
    QString linkPath;    // a symbolic link to the device, made at the start, removed at the end
    QList<quint16> ignoreWrites;  // records whose writes are answered but not stored
    QString arrivalsFile;  // per request frame the monotonic time of its first byte, written at the end
};

struct ParsedOptions {
    SimOptions options;
    bool showHelp = false;
    QString helpText;
    QString error;  // empty when the command line is valid
};

// arguments as QCoreApplication::arguments() gives them (program name first).
ParsedOptions ParseSimOptions(const QStringList& arguments);

}  // namespace kembrix::sim
