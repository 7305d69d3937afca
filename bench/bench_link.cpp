// Consecutive record reads through the program's link against kembrix-sim on a
// pseudo-terminal, without pacing. Each request must wait out the 20 ms pause after the
// previous closing; what the link and the port add on top of it is the figure of interest.
//
// Goals: at most 21 ms wall time and at most 0.3 ms CPU time of this process per request.
// Counters: wall_ms and cpu_ms per request (this process, from std::clock over the loop),
// sim_cpu_ms per request (the simulator's own serving CPU, from its --stats line),
// request_ms (one request after its pause: open, exchange, close).
//
// A second benchmark runs the same reads against the simulator's controller model in-process
// (FakeSerialPort on a manual clock): the CPU of the link itself, without the system's port.

#include "core/Frontend.h"
#include "core/Globals.h"
#include "link/Link.h"
#include "link/ReportLog.h"
#include "link/SystemSerialPort.h"
#include "link/Timers.h"
#include "sim/ControllerModel.h"
#include "support/FakeSerialPort.h"
#include "support/SimulatorProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

namespace {

using namespace kembrix;

// Nobody watches a benchmark.
class SilentFrontend : public Frontend {
public:
    void PumpEvents() override {}
    void MessageBox(const QString&) override {}
    void ShowChoice(const QString&, const QString&, const QString&) override {}
    void SetBusy(bool) override {}
};

void WriteFile(const QString& path, const QString& text)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) QTextStream(&f) << text;
}

// A one-parameter controller; returns the path of its version table.
QString WriteConfig(const QTemporaryDir& dir)
{
    WriteFile(dir.filePath("VF.INI"), "Version  AdrDatei  ParamDatei  Anlagearten  Kennung\r\n"
                                      "BNC-001.0  -  BNC.DEF  A1  WR\r\n");
    WriteFile(dir.filePath("BNC.DEF"),
              "Rubrik  Name  Min  Max  Std  Einheit  NachKomma  Skala  Typ  Adr  Ident  Anlagen  Hilfe\r\n"
              "Werte  Soll  0  900  450  -  1  0  int  0104  Soll  A1  -\r\n");
    return dir.filePath("VF.INI");
}

// Starts the simulator; the device path, or empty when it did not come up.
QString StartSim(kembrix::test::SimulatorProcess& sim, const QString& ini)
{
    return sim.Start({"--ini", ini, "--stats"}).isEmpty() ? sim.Device() : QString();
}

// The simulator's serving CPU per request from its --stats line, -1 when it is missing.
double SimCpuPerRequest(kembrix::test::SimulatorProcess& sim)
{
    sim.Stop();
    static const QRegularExpression stats(QStringLiteral("requests (\\d+), serving cpu ([0-9.]+) ms"));
    const auto m = stats.match(sim.StandardError());
    return m.hasMatch() && m.captured(1).toInt() > 0 ? m.captured(2).toDouble() / m.captured(1).toInt() : -1;
}

void BM_ConsecutiveRecordReads(benchmark::State& state)
{
    QTemporaryDir dir;
    kembrix::test::SimulatorProcess sim;
    const QString device = StartSim(sim, WriteConfig(dir));
    if (device.isEmpty()) return state.SkipWithError("kembrix-sim did not start");

    auto g = std::make_unique<Globals>();
    g->VersionTab.resize(2);
    g->VersionTab[1].Kennung = QStringLiteral("WR");
    g->VersionIdx = 1;
    SilentFrontend frontend;
    Timers timers;
    ReportLog log(frontend, timers);
    QSettings store(dir.filePath("store.ini"), QSettings::IniFormat);
    SystemSerialPort port(PortDevices::FromStore(store, device));
    Link link(*g, timers, log, port);
    (void)link.LinkSetup(1, 16, 1, 1, QStringLiteral("9600,o,7,1"));

    qint64 requests = 0;
    QElapsedTimer wall;
    wall.start();
    const std::clock_t cpuStart = std::clock();
    qint64 requestNs = 0;  // the requests without the pause before them
    for (auto _ : state) {
        qint16 value = 0;
        timers.WaitFor(2);  // the pause the request would sleep out first, slept here
        const qint64 start = wall.nsecsElapsed();
        if (!link.ReadSigned(1, value, QStringLiteral("0104")) || value != 450)
            return state.SkipWithError(qPrintable(QStringLiteral("read failed: ") + log.Text()));
        requestNs += wall.nsecsElapsed() - start;
        ++requests;
    }
    state.counters["request_ms"] = double(requestNs) / 1e6 / double(requests);
    const double cpuMs = 1000.0 * double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const double wallMs = double(wall.nsecsElapsed()) / 1e6;
    state.counters["wall_ms"] = wallMs / double(requests);
    state.counters["cpu_ms"] = cpuMs / double(requests);
    state.counters["sim_cpu_ms"] = SimCpuPerRequest(sim);
}
BENCHMARK(BM_ConsecutiveRecordReads)
    ->Iterations(200)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// Opening and closing the system's port alone, as every request does: the share of the
// figures above that is the port's (the system's port class and the kernel), not the link's.
void BM_PortOpenClose(benchmark::State& state)
{
    QTemporaryDir dir;
    kembrix::test::SimulatorProcess sim;
    const QString device = StartSim(sim, WriteConfig(dir));
    if (device.isEmpty()) return state.SkipWithError("kembrix-sim did not start");
    QSettings store(dir.filePath("store.ini"), QSettings::IniFormat);
    SystemSerialPort port(PortDevices::FromStore(store, device));
    const LineSettings settings = *LineSettings::Parse(QStringLiteral("9600,o,7,1"));
    for (auto _ : state) {
        if (!port.Open(1, settings)) return state.SkipWithError(qPrintable(port.ErrorString()));
        port.Close();
    }
    SimCpuPerRequest(sim);
}
BENCHMARK(BM_PortOpenClose)
    ->Iterations(200)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

void BM_RecordReadsInProcess(benchmark::State& state)
{
    sim::ControllerModel model(1, 'W', 'R', "BNC-000A");
    model.SetRecord(0x0104, 450);
    test::FakeSerialPort port;
    port.SetResponder(
        [&](const QByteArray& frame) { return test::ReplyOf(*model.Answer(frame.chopped(1))); });
    auto g = std::make_unique<Globals>();
    g->VersionTab.resize(2);
    g->VersionTab[1].Kennung = QStringLiteral("WR");
    g->VersionIdx = 1;
    SilentFrontend frontend;
    Timers timers;
    port.UseClock(timers);  // the 20 ms pauses cost no real time here
    ReportLog log(frontend, timers);
    Link link(*g, timers, log, port);
    (void)link.LinkSetup(1, 16, 1, 1, QStringLiteral("9600,o,7,1"));
    for (auto _ : state) {
        qint16 value = 0;
        if (!link.ReadSigned(1, value, QStringLiteral("0104")) || value != 450)
            return state.SkipWithError(qPrintable(QStringLiteral("read failed: ") + log.Text()));
    }
}
BENCHMARK(BM_RecordReadsInProcess)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);  // QSerialPort's notifiers want an application object
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
