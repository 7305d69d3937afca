#include "exchange/Verify.h"

#include "core/Core.h"
#include "core/Format.h"
#include "core/Frontend.h"
#include "core/ValueStates.h"
#include "exchange/ValueConversion.h"
#include "link/CommandHold.h"
#include "link/ReportLog.h"
#include "params/ParamValues.h"

namespace kembrix {

namespace {

// What the write put on the controller: an int keeps its lowest 16 bits, a char its lowest 8,
// a text is padded with blanks to its length and goes out in whole records.
qint32 SentNumber(const ParamRec& p)
{
    const QString kind = p.Typ.left(3);
    // The qint16 cast brings the sign back: a Wert of 40000 is 0x9C40 and is compared as -25536.
    if (kind == QLatin1String("int"))
        return qint16(quint16(quint32(p.Wert) & 0xFFFF));
    // No sign here: a Wert of -1 is compared as 255.
    if (kind == QLatin1String("cha"))
        return p.Wert & 0xFF;
    return p.Wert;
}

QString SentText(const ParamRec& p)
{
    // A record holds two characters and the division drops an odd one: length 5 gives 2 records,
    // so 4 characters are compared.
    const int records = TextLength(p.Typ) / 2;
    return PadStr(p.WertStr, 2 * records, QStringLiteral("L"), QStringLiteral(" ")).left(2 * records);
}

void ReportDifference(ReportLog& log, const ParamRec& p, const QString& sent, const QString& read)
{
    log.Add(QStringLiteral("Prüfung: %1 gesendet %2, gelesen %3").arg(p.Name, sent, read));
}

// Listed in the report and kept for the result table; the step counts as different.
void Mismatch(ReportLog& log, const ParamRec& p, int i, VerifyResult& v, Step& step, const QString& sent,
              const QString& read)
{
    ++v.differences;
    v.mismatches << VerifyMismatch{i, sent, read};
    step.different = true;
    ReportDifference(log, p, sent, read);
}

// What the controller holds against what was sent; a parameter the send left out (no value)
// is not read back.
Step VerifyOne(Globals& g, Link& link, ReportLog& log, int i, VerifyResult& v)
{
    const ParamRec& p = g.Param[i];
    if (!HasValue(p))
        return {Tally::Neither, false};
    const ReadResult r = ReadParam(link, g, log, i);
    Step step = StepOf(r);
    if (r.outcome == ReadOutcome::Number) {
        ++v.checked;
        v.readBack.insert(i, DisplayNumber(r.number, p));
        if (r.number != SentNumber(p))
            Mismatch(log, p, i, v, step, DisplayNumber(p.Wert, p), DisplayNumber(r.number, p));
    } else if (r.outcome == ReadOutcome::Text) {
        ++v.checked;
        v.readBack.insert(i, DisplayText(r.text));
        if (r.text != SentText(p))
            Mismatch(log, p, i, v, step, DisplayText(p.WertStr), DisplayText(r.text));
    } else if (r.outcome == ReadOutcome::Failed) {
        ++v.failed;
    }
    if (step.different)
        g.LastOutcome[i] = ExchangeOutcome::Different;
    return step;
}

}  // namespace

bool WriteWouldChange(const ParamRec& p, const ReadResult& r)
{
    if (r.outcome == ReadOutcome::Number)
        return r.number != SentNumber(p);
    if (r.outcome == ReadOutcome::Text)
        return r.text != SentText(p);
    return false;
}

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
    const CommandHold hold(link);
    if (hold.Refused())
        log.Add(hold.Error());
    VerifyResult v = hold.Refused() ? VerifyResult{} : VerifyAll(exchange, core.G(), link, log);
    v.sent = true;
    v.errors = exchange.EndCommand(v.finished, QStringLiteral("Prüfung beendet"), QStringLiteral("Prüfung abgebrochen")).errors;
    return v;
}

VerifyResult CommandSendenUndPruefen(Core& core, Exchange& exchange, Link& link, ReportLog& log,
                                     const QString& device, ServiceLogEntry& entry, Exchange::OtherType otherType)
{
    // One hold over both: nobody writes between the send and its read-back. Refused, the send
    // is refused too and says so.
    const CommandHold hold(link);
    const ExchangeRecording sending(log, exchange);
    const CommandResult send = exchange.Send(otherType);
    const ServiceLogEntry sent = sending.Finish(core.G(), QStringLiteral("send"), device);
    const ExchangeRecording checking(log, exchange);
    VerifyResult v;
    if (send.finished)
        v = CommandPruefen(core, exchange, link, log);
    v.send = send;
    v.sent = send.finished;
    ServiceLogEntry checked = checking.Finish(core.G(), QString(), QString());
    checked.different = v.differences;  // the read-back's own count: values not as sent
    entry = SendAndVerifyEntry(sent, checked);
    return v;
}

}  // namespace kembrix
