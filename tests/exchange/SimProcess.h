#pragma once
// kembrix-sim as a child process on a pseudo-terminal, and the engine parts talking to it over
// the real port class. Tests skip when the simulator has not been built.

#include "core/Core.h"
#include "core/Globals.h"
#include "dialogs/ReportLog.h"
#include "exchange/Exchange.h"
#include "link/Link.h"
#include "link/SystemSerialPort.h"
#include "link/Timers.h"
#include "support/RecordingFrontend.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace kembrix::test {

QString SimBinary();

class SimProcess {
public:
    ~SimProcess();
    // Starts the simulator and reads its device path; empty text on success, else why not.
    QString Start(const QStringList& arguments);
    // Ends it with SIGTERM (it then writes its dump) and waits.
    void Stop();
    const QString& Device() const { return device_; }
    QString StandardError();

private:
    QTemporaryDir linkDir_;
    QProcess process_;
    QString device_;
};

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
