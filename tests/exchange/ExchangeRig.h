#pragma once
// The engine parts of one receive/send/compare test over the in-process fake controller, on a
// small definition set in a temporary folder:
//   "EXA-001.0" (no address map, installation types "Eins Zwei", Kennung "WR"):
//       1 Temperatur int 0100 (1 decimal)   2 Zaehler long 0102/0104
//       3 Grob int 0106 (Skala 1, 1 decimal) 4 Stufe char 0109 (lower byte)
//       5 Bezeichnung string04 0110/0112;    installation-type number at 0010
//   "EXB-002.0" (address map, one installation type "Solo", Kennung "SL"):
//       1 Zuluft int 0200   2 Ohne (no address)   3 Abluft int 0202;  number at 0020
// The timers run on the fake port's manual clock, so time-outs cost no real time.

#include "core/Core.h"
#include "core/Globals.h"
#include "exchange/Exchange.h"
#include "link/Link.h"
#include "link/ReportLog.h"
#include "link/Timers.h"
#include "support/FakeController.h"
#include "support/FakeSerialPort.h"
#include "support/QStringPrint.h"
#include "support/RecordingFrontend.h"

#include <QStringList>
#include <QTemporaryDir>
#include <ostream>

namespace kembrix::test {

// Parameter indexes of the two versions.
namespace Exa {
constexpr int Temperatur = 1, Zaehler = 2, Grob = 3, Stufe = 4, Bezeichnung = 5;
}
namespace Exb {
constexpr int Zuluft = 1, Ohne = 2, Abluft = 3;
}

// The data text of the version answer that the link turns into this name ("EXA-001.0" ->
// "EXA-000A").
QString VersionData(const QString& versionName);

// Writes the two versions' files into the folder.
void WriteExchangeFixture(const QString& folder);

// Mixed into a test fixture (fixtures live on the heap; the tables are large).
struct ExchangeRig {
    ExchangeRig();

    // Select version 0/1 and installation type as the person would (defaults, all checked).
    void SelectPc(int version, int art);
    // The controller of EXA holding the EXA defaults and installation-type number anl.
    void ControllerIsExa(int anl);
    // The controller of EXB holding Zuluft, Abluft and installation-type number anl.
    void ControllerIsExb(int anl, quint16 zuluft, quint16 abluft);
    void UncheckAll();

    // The report as lines (without their CR LF).
    QStringList Lines() const;

    Globals g;
    RecordingFrontend frontend{g};
    FakeSerialPort port;
    FakeController controller{port};
    Timers timers;
    ReportLog log{frontend, timers};
    Core core{g, frontend};
    Link link{g, timers, log, port};
    Exchange exchange{core, link, log};
    QTemporaryDir dir;
};

}  // namespace kembrix::test
