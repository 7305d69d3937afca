/*
 * Makes service-log entries and lays them out as the rows of a text table. ExchangeEntry fills in
 * what the global tables know; the diff entry and ExchangeRecording::Finish start from it and add
 * counts and a result line. An ExchangeRecording must be constructed before its command begins and
 * finished after it has ended, because it works from the growth of the report and of the command
 * counter. It keeps references only, so the log and the exchange must outlive it.
 */
#include "exchange/ServiceLog.h"

#include "core/FileNames.h"
#include "core/Format.h"
#include "core/Globals.h"
#include "exchange/Exchange.h"
#include "link/ReportLog.h"

#include <QStandardPaths>

namespace kembrix {

namespace {

QString Pad(const QString& text, int width)
{
    return PadStr(text, width, QStringLiteral("L"), QStringLiteral(" "));
}

}  // namespace

QString ServiceLogPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
           + QStringLiteral("/service-log.jsonl");
}

QString ServiceLogHeading()
{
    // Each width is one more than the same column's in ServiceLogRow, which adds its blank
    // separately: 26 here is 25 + 1 there. Change both together.
    return Pad(QStringLiteral("Zeit"), 26) + Pad(QStringLiteral("Befehl"), 15) + Pad(QStringLiteral("Gerät"), 16)
           + Pad(QStringLiteral("Adr"), 5) + Pad(QStringLiteral("Version"), 11) + Pad(QStringLiteral("Art"), 9)
           + Pad(QStringLiteral("ok/Fehler/Abw."), 16) + Pad(QStringLiteral("Ergebnis"), 22) + QStringLiteral("Datei\n");
}

QString ServiceLogRow(const ServiceLogEntry& e)
{
    const QString counts = QStringLiteral("%1/%2/%3").arg(e.exchanged).arg(e.failed).arg(e.different);
    return Pad(e.time.toString(Qt::ISODate), 25) + QLatin1Char(' ') + Pad(e.command, 14) + QLatin1Char(' ')
           + Pad(e.device.isEmpty() ? QStringLiteral("-") : e.device, 15) + QLatin1Char(' ')
           + Pad(e.address < 0 ? QStringLiteral("-") : QString::number(e.address), 4) + QLatin1Char(' ')
           + Pad(e.version, 10) + QLatin1Char(' ') + Pad(e.art, 8) + QLatin1Char(' ') + Pad(counts, 15)
           + QLatin1Char(' ') + Pad(e.result, 21) + QLatin1Char(' ') + e.file + QLatin1Char('\n');
}

ServiceLogEntry ExchangeEntry(const Globals& g, const QString& command, const QString& device)
{
    ServiceLogEntry e;
    e.time = QDateTime::currentDateTime();
    e.command = command;
    e.device = device;
    e.address = g.Adresse;
    // An empty version or one starting with "ERROR" is no answer from the controller, so the
    // version selected on the PC stands in.
    e.version = g.ReglerVersion.isEmpty() || g.ReglerVersion.startsWith(QLatin1String("ERROR"))
                    ? g.ComboVN.SelectedText()
                    : g.ReglerVersion;
    e.art = g.ComboArt.SelectedText();
    e.file = g.ParamFileName;
    return e;
}

ServiceLogEntry SendAndVerifyEntry(ServiceLogEntry send, const ServiceLogEntry& verify)
{
    send.command = QStringLiteral("send --verify");
    // Failures of both steps add up: 2 failed writes and 1 failed read-back give 3. Exchanged,
    // time and file stay those of the send.
    send.failed += verify.failed;
    send.different = verify.different;
    if (!verify.result.isEmpty())
        send.result = verify.result;
    return send;
}

ServiceLogEntry DiffEntry(const Globals& g, const QString& fileA, const QString& fileB, int differences)
{
    ServiceLogEntry e = ExchangeEntry(g, QStringLiteral("diff"), QString());
    e.address = -1;
    // No controller takes part in a file comparison, so a version left from an earlier exchange
    // must not appear here.
    e.version = g.ComboVN.SelectedText();
    e.different = differences;
    e.result = differences == 0 ? QStringLiteral("Keine Unterschiede")
                                : CountedText(differences, QStringLiteral("Unterschied"), QStringLiteral("Unterschiede"));
    e.file = AbsoluteFileName(fileA) + QStringLiteral(" | ") + AbsoluteFileName(fileB);
    return e;
}

QString PortText(int portNumber, const QString& device)
{
    const QString port = QStringLiteral("COM%1").arg(portNumber);
    return device.isEmpty() ? port : port + QStringLiteral(" (") + device + QLatin1Char(')');
}

ExchangeRecording::ExchangeRecording(const ReportLog& log, const Exchange& exchange)
    : log_(log), exchange_(exchange), textStart_(int(log.Text().size())), commandsStart_(exchange.CommandsBegun())
{
}

ServiceLogEntry ExchangeRecording::Finish(const Globals& g, const QString& command, const QString& device) const
{
    ServiceLogEntry e = ExchangeEntry(g, command, device);
    // If no command began since the constructor ran, LastResult would still be that of an earlier
    // command; the counts then stay 0.
    if (exchange_.CommandsBegun() > commandsStart_) {
        const CommandResult& r = exchange_.LastResult();
        e.exchanged = r.exchanged;
        e.failed = int(r.failed.size());
        e.different = r.differences;
    }
    // The report may have been emptied in between ("OK"): then all of it is this exchange's.
    const int start = textStart_ <= log_.Text().size() ? textStart_ : 0;
    // Skipping empty parts keeps the line end after the closing line from counting as the last
    // line. With no new text the result stays empty.
    const QStringList lines = log_.Text().mid(start).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    if (!lines.isEmpty())
        e.result = lines.last();
    return e;
}

}  // namespace kembrix
