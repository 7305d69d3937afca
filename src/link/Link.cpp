/*
 * Opens, closes and reserves the one serial port that all link slots share. LinkSetup and LinkInit
 * store a slot's settings and try them with one opening and closing; each later request opens the
 * line again through OpenPort from what the slot holds. An empty text means success, a failure
 * begins with ErrorPrefix. Holds are counted apart from openings, so closing the line does not end
 * one.
 */
#include "link/Link.h"

#include "core/Format.h"
#include "core/Globals.h"
#include "link/FrameProtocol.h"
#include "link/LineTiming.h"
#include "link/Timers.h"

namespace kembrix {

using line::PauseMs;
using line::PauseSlot;

Link::Link(Globals& g, Timers& timers, ReportLog& log, SerialPort& port)
    : g_(g), timers_(timers), log_(log), port_(port)
{
}

const LinkSlot& Link::Slot(int index) const
{
    Q_ASSERT(index >= 0 && index < SlotCount);
    return slots_.at(static_cast<size_t>(index));
}

LinkSlot& Link::SlotRef(int index)
{
    Q_ASSERT(index >= 0 && index < SlotCount);
    return slots_.at(static_cast<size_t>(index));
}

QString Link::OpenPort(int slot)
{
    LinkSlot& s = SlotRef(slot);
    if (s.IsOpen)
        return QString();
    // Settings that do not parse give the same bare error as a port that fails to open, and the
    // slot stays closed.
    const auto settings = LineSettings::Parse(s.LineSettings);
    if (!settings || !port_.Open(s.Port, *settings))
        return ErrorPrefix;
    s.IsOpen = true;
    port_.DiscardOutput();
    // Bytes from before this opening would otherwise be read as the next request's answer.
    port_.DiscardInput();
    return QString();
}

void Link::ClosePort()
{
    CloseLine();
    // Started after the closing, so the next request waits the full 20 ms from there.
    timers_.StartTimer(PauseSlot, PauseMs);
}

void Link::CloseLine()
{
    if (port_.IsOpen()) {
        port_.SetRts(false);
        port_.DiscardOutput();
        port_.DiscardInput();
        port_.Close();
    }
    // The one port is closed for every slot, also when a lost line closed it already.
    for (LinkSlot& s : slots_)
        s.IsOpen = false;
}

QString Link::HoldPort(int slot)
{
    if (holds_ > 0) {
        // Two holds make 2; the first release leaves 1, the second reaches 0 and frees the port.
        ++holds_;
        return QString();
    }
    const int number = SlotRef(slot).Port;
    if (!port_.HoldForCommand(number))
        return ErrorPrefix + QStringLiteral("COM") + SignedNumberText(number)
               + QStringLiteral(" wird von einem anderen Programm benutzt");
    holds_ = 1;
    return QString();
}

void Link::ReleasePort()
{
    if (holds_ > 0 && --holds_ == 0)
        port_.Release();
}

QString Link::LinkInit(int slot, int address, int port, const QString& lineSettings)
{
    LinkSlot& s = SlotRef(slot);
    s.Port = port;
    s.Address = address;
    s.LineSettings = lineSettings;
    port_.ForgetDevices();
    QString r = OpenPort(slot);
    if (IsError(r))
        r = ErrorPrefix + QStringLiteral("COM") + SignedNumberText(port) + QLatin1Char(' ')
            + QStringLiteral("nicht verfügbar. Ändern Sie die 'CommPort'-Einstellung in einen anderen Anschluß.");
    ClosePort();
    return r;
}

QString Link::LinkSetup(int slot, int kind, int address, int port, const QString& lineSettings)
{
    if (g_.Abbruch)
        return QString();
    const QString r = LinkInit(slot, address, port, lineSettings);
    // Stored even when the opening failed.
    SlotRef(slot).Kind = kind;
    return r;
}

QString Link::DeviceName() const { return port_.DeviceName(g_.Schnittstelle); }

}  // namespace kembrix
