// A whole receive against kembrix-sim on a pseudo-terminal, side by side with its floor and
// with a script client, in one run: the demo set and the generated 2000-parameter set,
// unpaced and paced at 9600 baud, through the Linux port and through QtSerialPort.
//
// Floor: every request waits 20 ms after the previous closing, so requests x 20 ms bounds a
// receive from below; paced, the characters of request and answer (10 bits each at 9600 baud)
// add to it. Goals: wall <= 1.05 x floor unpaced, <= 1.02 x floor paced; CPU <= 0.3 ms per
// request unpaced; the 2000-parameter receive no slower than the script client
// (bench/script_client.py, pyserial; skipped when python3 or pyserial is missing), which
// sends the very frames this receive sent to a fresh simulator of the same set.
//
// Counters per receive: requests; per request wall_ms, cpu_ms (this process) and floor_ms;
// over_floor (wall / floor); script_wall_ms, script_cpu_ms and vs_script (wall / script wall).
// The lock directory is wherever the machine has it (QtSerialPort writes its lock file there).

#include "core/Core.h"
#include "core/Frontend.h"
#include "core/Globals.h"
#include "exchange/Exchange.h"
#include "link/Link.h"
#include "link/QtSerialPort.h"
#include "link/ReportLog.h"
#include "link/SystemSerialPort.h"
#include "link/Timers.h"
#include "support/LargeDefinitions.h"
#include "support/SimulatorProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

namespace {

using namespace kembrix;

constexpr double PauseMs = 20.0;
constexpr int Baud9600 = 9600;

class SilentFrontend : public Frontend {
public:
    void PumpEvents() override {}
    void MessageBox(const QString&) override {}
    void ShowChoice(const QString&, const QString&, const QString&) override {}
    void SetBusy(bool) override {}
};

// The real port, keeping the frames written and counting the characters on the line.
class RecordingPort : public SerialPort {
public:
    explicit RecordingPort(SerialPort& inner) : inner_(inner) {}
    QByteArrayList frames;
    qint64 characters = 0;

    bool Open(int n, const LineSettings& s) override { return inner_.Open(n, s); }
    bool IsOpen() const override { return inner_.IsOpen(); }
    void Close() override { inner_.Close(); }
    void DiscardOutput() override { inner_.DiscardOutput(); }
    void DiscardInput() override { inner_.DiscardInput(); }
    void SetRts(bool on) override { inner_.SetRts(on); }
    bool Write(const QByteArray& bytes) override
    {
        frames << bytes;
        characters += bytes.size();
        return inner_.Write(bytes);
    }
    bool WaitForReadyRead(int ms) override { return inner_.WaitForReadyRead(ms); }
    qint64 BytesAvailable() const override { return inner_.BytesAvailable(); }
    QByteArray ReadAll() override
    {
        const QByteArray bytes = inner_.ReadAll();
        characters += bytes.size();
        return bytes;
    }
    int CommEvent() const override { return inner_.CommEvent(); }
    QString ErrorString() const override { return inner_.ErrorString(); }
    void ForgetDevices() override { inner_.ForgetDevices(); }

private:
    SerialPort& inner_;
};

// The version table of a set: the demo's, or the generated one written into dir.
QString SetTable(bool large, const QTemporaryDir& dir)
{
    if (!large)
        return QStringLiteral(KEMBRIX_EXAMPLES "/demo/VF.INI");
    test::LargeDefinitions set = test::MakeLargeDefinitions(2000);
    // The simulator formats its version as head + "-" + DDD.D: a name it can give back.
    set.versionTable.replaceInStrings(QLatin1String(test::LargeVersionName), QStringLiteral("BIG-200.1"));
    test::WriteLargeDefinitions(dir.path(), set);
    return dir.filePath(QStringLiteral("VF.INI"));
}

QString StartSim(kembrix::test::SimulatorProcess& sim, const QString& ini, int baud)
{
    QStringList args{"--ini", ini};
    if (baud > 0)
        args << "--baud" << QString::number(baud);
    return sim.Start(args).isEmpty() ? sim.Device() : QString();
}

void StopSim(kembrix::test::SimulatorProcess& sim) { sim.Stop(); }

template <typename Port>
struct Engine {
    Engine(const QString& device, const QString& ini) : real(Devices(device)), port(real)
    {
        g->Inipath = QFileInfo(ini).absolutePath() + QLatin1Char('/');
        g->Inifile = QFileInfo(ini).fileName();
        core.ReInit(5);
        (void)link.LinkSetup(1, 16, 1, 1, QStringLiteral("9600,o,7,1"));
    }
    static PortDevices Devices(const QString& device)
    {
        PortDevices devices;
        devices.SetOverride(device);
        return devices;
    }
    std::unique_ptr<Globals> g = std::make_unique<Globals>();
    SilentFrontend frontend;
    Port real;
    RecordingPort port;
    Timers timers;
    ReportLog log{frontend, timers};
    Core core{*g, frontend};
    Link link{*g, timers, log, port};
    Exchange exchange{core, link, log};
};

struct ScriptFigures {
    bool ran = false;
    double wallMs = 0, cpuMs = 0;
};

// The same frames through the script client against a fresh simulator of the set.
ScriptFigures RunScript(const QByteArrayList& frames, const QString& ini, int baud, const QTemporaryDir& dir)
{
    ScriptFigures figures;
    const QString python = QStringLiteral("/usr/bin/python3");
    const QString script = QStringLiteral(KEMBRIX_BENCH_DIR "/script_client.py");
    if (!QFileInfo::exists(python) || QProcess::execute(python, {"-c", "import serial"}) != 0)
        return figures;
    QFile list(dir.filePath(QStringLiteral("frames.txt")));
    if (!list.open(QIODevice::WriteOnly))
        return figures;
    for (const QByteArray& frame : frames)
        list.write(frame + '\n');
    list.close();
    kembrix::test::SimulatorProcess sim;
    const QString device = StartSim(sim, ini, baud);
    QProcess client;
    client.start(python, {script, device, list.fileName()});
    client.waitForFinished(-1);
    StopSim(sim);
    const QList<QByteArray> fields = client.readAllStandardOutput().trimmed().split(' ');
    if (client.exitCode() != 0 || fields.size() != 3)
        return figures;
    figures.ran = true;
    figures.wallMs = fields[1].toDouble() * 1000.0;
    figures.cpuMs = fields[2].toDouble() * 1000.0;
    return figures;
}

// range(0): 1 = the 2000-parameter set; range(1): baud rate of the simulator's pacing (0: none);
// range(2): 1 = QtSerialPort instead of the system's port; range(3): 1 = run the script too.
void BM_Receive(benchmark::State& state)
{
    const bool large = state.range(0) == 1;
    const int baud = static_cast<int>(state.range(1));
    const bool qt = state.range(2) == 1;
    QTemporaryDir dir;
    const QString ini = SetTable(large, dir);
    double wallMs = 0, cpuMs = 0, floorMs = 0;
    qint64 requests = 0;
    QByteArrayList frames;
    for (auto _ : state) {
        kembrix::test::SimulatorProcess sim;
        const QString device = StartSim(sim, ini, baud);
        if (device.isEmpty())
            return state.SkipWithError("kembrix-sim did not start");
        auto run = [&](auto& engine) {
            QElapsedTimer wall;
            wall.start();
            const std::clock_t cpu = std::clock();
            const CommandResult result = engine.exchange.Receive();
            cpuMs += 1000.0 * double(std::clock() - cpu) / CLOCKS_PER_SEC;
            wallMs += double(wall.nsecsElapsed()) / 1e6;
            const qint64 n = engine.port.frames.size();
            requests += n;
            floorMs += double(n) * PauseMs + (baud > 0 ? 1000.0 * 10.0 * double(engine.port.characters) / baud : 0.0);
            frames = engine.port.frames;
            return result.finished && !engine.log.Text().contains(QStringLiteral("ERROR"));
        };
        bool ok = false;
        if (qt) {
            auto engine = std::make_unique<Engine<QtSerialPort>>(device, ini);
            ok = run(*engine);
        } else {
            auto engine = std::make_unique<Engine<SystemSerialPort>>(device, ini);
            ok = run(*engine);
        }
        StopSim(sim);
        if (!ok)
            return state.SkipWithError("the receive failed");
    }
    const double n = double(requests);
    state.counters["requests"] = n / double(state.iterations());
    state.counters["wall_ms"] = wallMs / n;
    state.counters["cpu_ms"] = cpuMs / n;
    state.counters["floor_ms"] = floorMs / n;
    state.counters["over_floor"] = wallMs / floorMs;
    if (state.range(3) == 1) {
        const ScriptFigures script = RunScript(frames, ini, baud, dir);
        if (script.ran) {
            const double per = double(frames.size());
            state.counters["script_wall_ms"] = script.wallMs / per;
            state.counters["script_cpu_ms"] = script.cpuMs / per;
            state.counters["vs_script"] = (wallMs / double(state.iterations())) / script.wallMs;
        }
    }
}
BENCHMARK(BM_Receive)
    ->ArgNames({"big", "baud", "qt", "script"})
    ->Args({0, 0, 0, 1})
    ->Args({0, 0, 1, 0})
    ->Args({0, Baud9600, 0, 1})
    ->Args({0, Baud9600, 1, 0})
    ->Args({1, 0, 0, 1})
    ->Args({1, 0, 1, 0})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);  // QSerialPort's notifiers want an application object
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
