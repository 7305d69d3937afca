/*
 * Runs kembrix-sim as a child process and ties the engine parts to its pseudo-terminal. Start has
 * to succeed before Device() names a path; that path goes to the LiveRig constructor, which hands
 * it to the port class as an override, and Load then reads the table and sets up link slot 1. Stop
 * also runs from the destructor.
 */
#include "SimProcess.h"

#include <QFileInfo>

namespace kembrix::test {

namespace {
PortDevices DevicesFor(const QString& device)
{
    PortDevices devices;
    devices.SetOverride(device);
    return devices;
}
}  // namespace

QString SimBinary() { return QStringLiteral(KEMBRIX_BIN_DIR "/kembrix-sim"); }

SimProcess::~SimProcess() { Stop(); }

QString SimProcess::Start(const QStringList& arguments)
{
    // A link that the simulator removes at its end: a bare /dev/pts/N is soon given to the
    // next pseudo-terminal, and requests after the simulator ended would reach that one.
    process_.start(SimBinary(), arguments + QStringList{QStringLiteral("--link"), linkDir_.filePath(QStringLiteral("tty"))});
    if (!process_.waitForStarted(5000))
        return process_.errorString();
    // Output can arrive in pieces, so this waits until a whole line is buffered; every wait gets
    // its own 5 seconds.
    while (!process_.canReadLine()) {
        if (!process_.waitForReadyRead(5000))
            return QStringLiteral("no device path: ") + StandardError();
    }
    device_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
    return QString();
}

void SimProcess::Stop()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

QString SimProcess::StandardError() { return QString::fromLocal8Bit(process_.readAllStandardError()); }

LiveRig::LiveRig(const QString& device) : port(DevicesFor(device)) {}

void LiveRig::Load(const QString& iniFile)
{
    const QFileInfo info(iniFile);
    g.Inipath = info.absolutePath() + QLatin1Char('/');
    g.Inifile = info.fileName();
    core.ReInit(5);
    link.LinkSetup(1, 16, g.Adresse, g.Schnittstelle, QStringLiteral("9600,o,7,1"));
}

QStringList LiveRig::Lines() const
{
    // A text ending in a line end leaves an empty last piece, which is dropped so that counts
    // match the lines.
    QStringList lines = log.Text().split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

}  // namespace kembrix::test
