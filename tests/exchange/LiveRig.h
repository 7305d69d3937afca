#pragma once
// The engine parts talking to kembrix-sim (support/SimulatorProcess) over the real port class.

#include "core/Core.h"
#include "core/Globals.h"
#include "exchange/Exchange.h"
#include "link/Link.h"
#include "link/ReportLog.h"
#include "link/SystemSerialPort.h"
#include "link/Timers.h"
#include "support/RecordingFrontend.h"
#include "support/SimulatorProcess.h"

#include <QStringList>

namespace kembrix::test {

// The engine on the real port class, with the device of the simulator for every port number.
struct LiveRig {
    explicit LiveRig(const QString& device);
    // Inipath/Inifile to the table's folder, ReInit(5), link slot 1 set up.
    void Load(const QString& iniFile);
    QStringList Lines() const;

    Globals g;
    RecordingFrontend frontend{g};
    SystemSerialPort port;
    Timers timers;
    ReportLog log{frontend, timers};
    Core core{g, frontend};
    Link link{g, timers, log, port};
    Exchange exchange{core, link, log};
};

}  // namespace kembrix::test
