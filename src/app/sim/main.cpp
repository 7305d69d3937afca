// kembrix-sim: one simulated controller on a pseudo-terminal, for tests, demos and training.

#include "core/ProgramInfo.h"
#include "core/SaveFile.h"
#include "sim/ControllerSetup.h"
#include "sim/PtyLine.h"
#include "sim/PtyServer.h"
#include "sim/RecordDump.h"
#include "sim/SimOptions.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <ctime>

using namespace kembrix::sim;

namespace {

int Fail(const QString& text)
{
    std::fprintf(stderr, "kembrix-sim: %s\n", qPrintable(text));
    return 2;
}

// The path to print: the device, or a symbolic link to it (a stale link of an earlier run is
// replaced; anything else in the way is an error).
QString PublishDevice(const QString& device, const QString& linkPath, QString& error)
{
    if (linkPath.isEmpty()) return device;
    const QFileInfo existing(linkPath);
    if (existing.isSymLink()) QFile::remove(linkPath);
    if (!QFile::link(device, linkPath)) error = linkPath + QStringLiteral(": cannot make the link");
    return linkPath;
}

// servingStart: the CPU clock when serving began, so the figure leaves out the start-up.
void Finish(const SimOptions& o, const ControllerModel& model, const SimSession& session,
            std::clock_t servingStart)
{
    if (!o.dumpFile.isEmpty()) {
        const QString error = WriteDump(o.dumpFile, model);
        if (!error.isEmpty()) Fail(error);
    }
    if (o.stats) {
        const double cpuMs = 1000.0 * double(std::clock() - servingStart) / CLOCKS_PER_SEC;
        std::fprintf(stderr, "kembrix-sim: requests %d, serving cpu %.3f ms\n", session.Requests(), cpuMs);
    }
}

void WriteArrivals(const QString& path, const QVector<qint64>& arrivals)
{
    QByteArray text;
    for (const qint64 ns : arrivals) text += QByteArray::number(ns) + '\n';
    const QString error = kembrix::SaveFile(path, text);
    if (!error.isEmpty()) Fail(path + QStringLiteral(": cannot write the arrival times: ") + error);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const ParsedOptions parsed = ParseSimOptions(app.arguments());
    if (kembrix::AskedForInfo(app.arguments().mid(1)) == kembrix::InfoRequest::Version)
        return kembrix::PrintInfo(kembrix::InfoRequest::Version, QStringLiteral("kembrix-sim"), QString());
    if (parsed.showHelp)
        return kembrix::PrintInfo(kembrix::InfoRequest::Help, QStringLiteral("kembrix-sim"), parsed.helpText);
    if (!parsed.error.isEmpty()) return Fail(parsed.error + QStringLiteral(" (see --help)"));
    const SimOptions& o = parsed.options;
    SetupResult setup = BuildController(o.setup);
    for (const QString& warning : setup.warnings)
        std::fprintf(stderr, "kembrix-sim: warning: %s\n", qPrintable(warning));
    if (!setup.model) return Fail(setup.error);
    for (const quint16 record : o.ignoreWrites) setup.model->IgnoreWritesTo(record);

    PtyLine line;
    QString error = line.Open();
    if (error.isEmpty()) error = InstallStopSignals();
    const QString published =
        error.isEmpty() ? PublishDevice(line.DevicePath(), o.linkPath, error) : QString();
    if (!error.isEmpty()) return Fail(error);
    std::fprintf(stdout, "%s\n", qPrintable(published));
    std::fflush(stdout);

    SimSession session(*setup.model, o.behaviour);
    const std::clock_t servingStart = std::clock();
    PtyServer server(line, session, o.baud, o.log);
    if (!o.arrivalsFile.isEmpty()) server.RecordArrivals();
    const StopReason reason = server.Run();
    if (!o.arrivalsFile.isEmpty()) WriteArrivals(o.arrivalsFile, server.Arrivals());
    // The link goes first, so that nobody opens a pseudo-terminal number given out again.
    if (!o.linkPath.isEmpty()) QFile::remove(o.linkPath);
    line.Close();
    Finish(o, *setup.model, session, servingStart);
    return reason == StopReason::LineLost ? 1 : 0;
}
