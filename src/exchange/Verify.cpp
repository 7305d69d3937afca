#include "exchange/Verify.h"

#include "core/Core.h"
#include "core/Format.h"
#include "core/Frontend.h"
#include "core/ValueStates.h"
#include "exchange/ValueConversion.h"
#include "link/ReportLog.h"
#include "params/ParamValues.h"

namespace kembrix {

namespace {

// What the write put on the controller: an int keeps its lowest 16 bits, a char its lowest 8,
// a text is padded with blanks to its length and goes out in whole records.
qint32 SentNumber(const ParamRec& p)
{
    const QString kind = p.Typ.left(3);
    if (kind == QLatin1String("int"))
        return qint16(quint16(quint32(p.Wert) & 0xFFFF));
    if (kind == QLatin1String("cha"))
        return p.Wert & 0xFF;
    return p.Wert;
}

QString SentText(const ParamRec& p)
{
    const int records = TextLength(p.Typ) / 2;
    return PadStr(p.WertStr, 2 * records, QStringLiteral("L"), QStringLiteral(" ")).left(2 * records);
}

void ReportDifference(ReportLog& log, const ParamRec& p, const QString& sent, const QString& read)
{
    log.Add(QStringLiteral("Prüfung: %1 gesendet %2, gelesen %3").arg(p.Name, sent, read));
}

// What the controller holds against what was sent; a parameter the send left out (no value)
// is not read back.
Step VerifyOne(Globals& g, Link& link, ReportLog& log, int i, VerifyResult& v)
{
    const ParamRec& p = g.Param[i];
    if (!HasValue(p))
        return {Tally::Neither, false};
    const ReadResult r = ReadParam(link, g, log, i);
    if (r.outcome == ReadOutcome::Number) {
        ++v.checked;
        v.readBack.insert(i, DisplayNumber(r.number, p));
        if (r.number != SentNumber(p)) {
            ++v.differences;
            v.differing << i;
            ReportDifference(log, p, DisplayNumber(p.Wert, p), DisplayNumber(r.number, p));
        }
    } else if (r.outcome == ReadOutcome::Text) {
        ++v.checked;
        v.readBack.insert(i, DisplayText(r.text));
        if (r.text != SentText(p)) {
            ++v.differences;
            v.differing << i;
            ReportDifference(log, p, DisplayText(p.WertStr), DisplayText(r.text));
        }
    } else if (r.outcome == ReadOutcome::Failed) {
        ++v.failed;
    }
    return StepOf(r);
}

}  // namespace

VerifyResult VerifyAll(Exchange& exchange, Globals& g, Link& link, ReportLog& log)
{
    VerifyResult v;
    exchange.ForEachChecked([&](int i) { return VerifyOne(g, link, log, i, v); });
    v.finished = !g.Abbruch;
    return v;
}

VerifyResult CommandPruefen(Core& core, Exchange& exchange, Link& link, ReportLog& log)
{
    exchange.BeginCommand(QStringLiteral("Prüfen.."));
    VerifyResult v = VerifyAll(exchange, core.G(), link, log);
    v.sent = true;
    v.errors = exchange.EndCommand(v.finished, QStringLiteral("Prüfung beendet"), QStringLiteral("Prüfung abgebrochen")).errors;
    return v;
}

VerifyResult CommandSendenUndPruefen(Core& core, Exchange& exchange, Link& link, ReportLog& log,
                                     const QString& device, ServiceLogEntry& entry)
{
    const ExchangeRecording sending(log);
    const CommandResult send = exchange.Send();
    const ServiceLogEntry sent = sending.Finish(core.G(), QStringLiteral("send"), device);
    const ExchangeRecording checking(log);
    VerifyResult v;
    if (send.finished)
        v = CommandPruefen(core, exchange, link, log);
    v.send = send;
    v.sent = send.finished;
    entry = SendAndVerifyEntry(sent, checking.Finish(core.G(), QString(), QString()));
    return v;
}

}  // namespace kembrix
