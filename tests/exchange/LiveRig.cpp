/*
 * Runs the engine on the real port class with one device for every port number; Load fills the
 * globals before ReInit, and the link then takes its address and port from them.
 */
#include "LiveRig.h"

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

LiveRig::LiveRig(const QString& device) : port(DevicesFor(device)) {}

void LiveRig::Load(const QString& iniFile)
{
    const QFileInfo info(iniFile);
    g.Inipath = info.absolutePath() + QLatin1Char('/');
    g.Inifile = info.fileName();
    core.ReInit(5);
    (void)link.LinkSetup(1, 16, g.Adresse, g.Schnittstelle, QStringLiteral("9600,o,7,1"));
}

QStringList LiveRig::Lines() const
{
    QStringList lines = log.Text().split(QStringLiteral("\r\n"));
    // A closing line break leaves an empty last piece: "a\r\n" splits into "a" and "", and one
    // line is returned.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

}  // namespace kembrix::test
