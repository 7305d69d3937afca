// Receive of the whole demo set against kembrix-sim on a pseudo-terminal without pacing, and
// the report log's appending on a long log.
//
// Goals: a receive spends at most 5 % more wall time than its requests x 20 ms (the pause
// after each closing of the port, which bounds every request from below); Add and AddC cost
// the same on a log of 10 000 lines as on an empty one.
// Counters of the receive: requests and wall_ms per receive of the set, budget_ms (requests
// x 20 ms), over_pct (wall time above the budget, in per cent), and per request the time the
// port was open (open, write, answer, close) and the time between a closing and the next
// opening (the pause, plus what the exchange loop does between two requests); of the open
// time, how much is spent inside Open, inside the waits for the answer and inside Close.

#include "core/Core.h"
#include "core/Frontend.h"
#include "core/Globals.h"
#include "exchange/Exchange.h"
#include "link/Link.h"
#include "link/ReportLog.h"
#include "link/SystemSerialPort.h"
#include "link/Timers.h"
#include "support/SimulatorProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace kembrix;

constexpr double PauseMs = 20.0;

// Nobody watches a benchmark.
class SilentFrontend : public Frontend {
public:
    void PumpEvents() override {}
    void MessageBox(const QString&) override {}
    void ShowChoice(const QString&, const QString&, const QString&) override {}
    void SetBusy(bool) override {}
};

// The real port, counting the frames written (one per request) and the time the port is
// open (opening, exchange and closing) against the time between a closing and the next opening.
class CountingPort : public SerialPort {
public:
    explicit CountingPort(SerialPort& inner) : inner_(inner) { clock_.start(); }
    qint64 writes = 0;
    qint64 openNs = 0;    // from the start of Open to the end of Close
    qint64 closedNs = 0;  // from the end of Close to the start of the next Open
    qint64 inOpenNs = 0, inWaitNs = 0, inCloseNs = 0;  // inside the three calls

    void Reset()
    {
        writes = openNs = closedNs = inOpenNs = inWaitNs = inCloseNs = 0;
        closedAt_ = -1;
    }
    bool Open(int n, const LineSettings& s) override
    {
        openedAt_ = clock_.nsecsElapsed();
        if (closedAt_ >= 0)
            closedNs += openedAt_ - closedAt_;
        const bool ok = inner_.Open(n, s);
        inOpenNs += clock_.nsecsElapsed() - openedAt_;
        return ok;
    }
    bool IsOpen() const override { return inner_.IsOpen(); }
    void Close() override
    {
        const bool wasOpen = inner_.IsOpen();
        const qint64 start = clock_.nsecsElapsed();
        inner_.Close();
        inCloseNs += clock_.nsecsElapsed() - start;
        if (wasOpen) {
            closedAt_ = clock_.nsecsElapsed();
            openNs += closedAt_ - openedAt_;
        }
    }
    void DiscardOutput() override { inner_.DiscardOutput(); }
    void DiscardInput() override { inner_.DiscardInput(); }
    void SetRts(bool on) override { inner_.SetRts(on); }
    bool Write(const QByteArray& bytes) override
    {
        ++writes;
        return inner_.Write(bytes);
    }
    bool WaitForReadyRead(int ms) override
    {
        const qint64 start = clock_.nsecsElapsed();
        const bool ok = inner_.WaitForReadyRead(ms);
        inWaitNs += clock_.nsecsElapsed() - start;
        return ok;
    }
    qint64 BytesAvailable() const override { return inner_.BytesAvailable(); }
    QByteArray ReadAll() override { return inner_.ReadAll(); }
    int CommEvent() const override { return inner_.CommEvent(); }
    QString ErrorString() const override { return inner_.ErrorString(); }

private:
    SerialPort& inner_;
    QElapsedTimer clock_;
    qint64 openedAt_ = 0;
    qint64 closedAt_ = -1;
};

QString DemoIni() { return QStringLiteral(KEMBRIX_EXAMPLES "/demo/VF.INI"); }

// Starts the simulator of one version; the device path, or empty when it did not come up.
QString StartSim(kembrix::test::SimulatorProcess& sim, const QString& version)
{
    return sim.Start({"--ini", DemoIni(), "--version", version}).isEmpty() ? sim.Device() : QString();
}

void StopSim(kembrix::test::SimulatorProcess& sim) { sim.Stop(); }

// The engine on the simulator's device, on the demo table with the given version selected.
struct DemoEngine {
    explicit DemoEngine(const QString& device) : real(Devices(device)), port(real) {}

    static PortDevices Devices(const QString& device)
    {
        PortDevices devices;
        devices.SetOverride(device);
        return devices;
    }

    bool Load(int versionIndex)
    {
        g->Inipath = QFileInfo(DemoIni()).absolutePath() + QLatin1Char('/');
        core.ReInit(5);
        core.SelectVersion(versionIndex);
        (void)link.LinkSetup(1, 16, 1, 1, QStringLiteral("9600,o,7,1"));
        return g->ComboVN.index == versionIndex;
    }

    std::unique_ptr<Globals> g = std::make_unique<Globals>();
    SilentFrontend frontend;
    SystemSerialPort real;
    CountingPort port;
    Timers timers;
    ReportLog log{frontend, timers};
    Core core{*g, frontend};
    Link link{*g, timers, log, port};
    Exchange exchange{core, link, log};
};

// The version names of the demo table.
QStringList DemoVersions()
{
    auto g = std::make_unique<Globals>();
    SilentFrontend frontend;
    Core core(*g, frontend);
    g->Inipath = QFileInfo(DemoIni()).absolutePath() + QLatin1Char('/');
    core.ReInit(5);
    return g->ComboVN.items;
}

// One receive of every version of the demo set per iteration, each against its own simulator.
void BM_ReceiveDemoSet(benchmark::State& state)
{
    if (!QFileInfo::exists(DemoIni()))
        return state.SkipWithError("no demo set");
    const QStringList versions = DemoVersions();
    qint64 requests = 0;
    double wallMs = 0, openMs = 0, closedMs = 0, inOpenMs = 0, inWaitMs = 0, inCloseMs = 0;
    for (auto _ : state) {
        for (int v = 0; v < versions.size(); ++v) {
            kembrix::test::SimulatorProcess sim;
            const QString device = StartSim(sim, versions[v]);
            if (device.isEmpty())
                return state.SkipWithError("kembrix-sim did not start");
            DemoEngine engine(device);
            if (!engine.Load(v))
                return state.SkipWithError("demo version not selectable");
            engine.port.Reset();
            QElapsedTimer wall;
            wall.start();
            const CommandResult result = engine.exchange.Receive();
            wallMs += double(wall.nsecsElapsed()) / 1e6;
            requests += engine.port.writes;
            openMs += double(engine.port.openNs) / 1e6;
            closedMs += double(engine.port.closedNs) / 1e6;
            inOpenMs += double(engine.port.inOpenNs) / 1e6;
            inWaitMs += double(engine.port.inWaitNs) / 1e6;
            inCloseMs += double(engine.port.inCloseNs) / 1e6;
            StopSim(sim);
            if (!result.finished || engine.log.Text().contains(QStringLiteral("ERROR")))
                return state.SkipWithError(qPrintable(QStringLiteral("receive failed: ") + engine.log.Text()));
        }
    }
    const double perSet = double(state.iterations());
    const double budgetMs = double(requests) * PauseMs;
    state.counters["requests"] = double(requests) / perSet;
    state.counters["wall_ms"] = wallMs / perSet;
    state.counters["budget_ms"] = budgetMs / perSet;
    state.counters["over_pct"] = 100.0 * (wallMs - budgetMs) / budgetMs;
    state.counters["open_ms_per_req"] = openMs / double(requests);
    state.counters["closed_ms_per_req"] = closedMs / double(requests);
    state.counters["in_open_ms"] = inOpenMs / double(requests);
    state.counters["in_wait_ms"] = inWaitMs / double(requests);
    state.counters["in_close_ms"] = inCloseMs / double(requests);
}
BENCHMARK(BM_ReceiveDemoSet)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// A report log of range(0) lines, such as a long session leaves.
struct FilledLog {
    explicit FilledLog(int lines)
    {
        for (int i = 0; i < lines; ++i)
            log.Add(QStringLiteral("Fehler bei: Parameter%1").arg(i));
    }
    SilentFrontend frontend;
    Timers timers;
    ReportLog log{frontend, timers};
};

void BM_ReportLogAdd(benchmark::State& state)
{
    FilledLog filled(static_cast<int>(state.range(0)));
    const QString line = QStringLiteral("Fehler bei: Parameter");
    for (auto _ : state)
        filled.log.Add(line);
    state.counters["lines_at_end"] = double(filled.log.Text().count(QLatin1Char('\n')));
}
BENCHMARK(BM_ReportLogAdd)->Arg(0)->Arg(10000)->Iterations(10000)->Unit(benchmark::kMicrosecond);

void BM_ReportLogAddC(benchmark::State& state)
{
    FilledLog filled(static_cast<int>(state.range(0)));
    filled.log.Add(QStringLiteral("Empfangen.."));
    const QString mark = QStringLiteral(".");
    for (auto _ : state)
        filled.log.AddC(mark);
    state.counters["lines_at_end"] = double(filled.log.Text().count(QLatin1Char('\n')));
}
BENCHMARK(BM_ReportLogAddC)->Arg(0)->Arg(10000)->Iterations(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);  // QSerialPort's notifiers want an application object
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
