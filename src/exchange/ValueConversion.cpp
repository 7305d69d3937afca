#include "exchange/ValueConversion.h"

#include "core/Cp1252.h"
#include "core/Format.h"
#include "core/Frontend.h"
#include "core/ParamTable.h"
#include "core/ParamType.h"
#include "link/Link.h"
#include "link/ReportLog.h"

namespace kembrix {

namespace {

constexpr int ControllerSlot = 1;

using Records = QVector<ParamRecord>;

// TallyReport recognises a failed parameter that also got a progress mark by this beginning, colon
// included. Changing the text here alone would upset the service log's counts.
QString FailureText(const ParamRec& p) { return QStringLiteral("Fehler bei: ") + p.Ident; }

QString RecordFailureText(const ParamRec& p, int k)
{
    return FailureText(p) + QLatin1Char('[') + QString::number(k) + QLatin1Char(']');
}

// The record's bytes as 0..255 each.
int UpperByte(qint32 word) { return (word >> 8) & 0xFF; }
// The mask also removes the sign: a record read as -2 (FFFE) gives 255 as upper and 254 as lower
// byte.
int LowerByte(qint32 word) { return word & 0xFF; }

ReadResult Number(qint32 value) { return {ReadOutcome::Number, value, QString()}; }

// The 0 is only a filler; callers must look at the outcome before using the number.
ReadResult Failed(ReportLog& log, const ParamRec& p)
{
    log.Add(FailureText(p));
    return {ReadOutcome::Failed, 0, QString()};
}

ReadResult ReadLong(Link& link, ReportLog& log, const ParamRec& p, const Records& r)
{
    qint16 hi = 0;
    qint32 lo = 0;
    if (!link.ReadSigned(ControllerSlot, hi, r[0].adr) || !link.ReadUnsigned(ControllerSlot, lo, r[1].adr))
        return Failed(log, p);
    return Number(static_cast<qint32>(static_cast<qint64>(hi) * 65536 + lo));
}

ReadResult ReadInt(Link& link, ReportLog& log, const ParamRec& p, const Records& r)
{
    qint16 v = 0;
    if (!link.ReadSigned(ControllerSlot, v, r[0].adr))
        return Failed(log, p);
    return Number(v);
}

ReadResult ReadChar(Link& link, ReportLog& log, const ParamRec& p, const Records& r)
{
    qint16 w = 0;
    if (!link.ReadSigned(ControllerSlot, w, r[0].adr))
        return Failed(log, p);
    return Number(r[0].part == RecordPart::Lower ? LowerByte(w) : UpperByte(w));
}

// Two characters per record, the first in the upper byte; a record FFFF stands for one blank.
ReadResult ReadText(Link& link, ReportLog& log, const ParamRec& p, const Records& r)
{
    ReadResult result{ReadOutcome::Text, 0, QString()};
    for (int k = 0; k < r.size(); ++k) {
        qint16 w = 0;
        if (!link.ReadSigned(ControllerSlot, w, r[k].adr)) {
            log.Add(RecordFailureText(p, k));
            result.complete = false;
            break;
        }
        if (w == -1)
            result.text += QLatin1Char(' ');
        else
            result.text += QString(Cp1252Char(UpperByte(w))) + Cp1252Char(LowerByte(w));
    }
    return result;
}

// Each writer reports its own failure and says whether every record went out.
bool Reported(ReportLog& log, const ParamRec& p)
{
    log.Add(FailureText(p));
    return false;
}

bool WriteLong(Link& link, ReportLog& log, const ParamRec& p, const Records& r)
{
    const auto bits = static_cast<quint32>(p.Wert);
    const auto hi = static_cast<qint32>(bits >> 16);
    const auto lo = static_cast<qint32>(bits & 0xFFFF);
    if (!link.WriteValue(ControllerSlot, hi, r[0].adr) || !link.WriteValue(ControllerSlot, lo, r[1].adr))
        return Reported(log, p);
    return true;
}

bool WriteInt(Link& link, ReportLog& log, const ParamRec& p, const Records& r)
{
    if (!link.WriteValue(ControllerSlot, p.Wert, r[0].adr))
        return Reported(log, p);
    return true;
}

// The byte shares its record with a neighbour, which is read first and written back as it was.
bool WriteChar(Link& link, ReportLog& log, const ParamRec& p, const Records& r)
{
    qint16 w = 0;
    if (!link.ReadSigned(ControllerSlot, w, r[0].adr))
        return Reported(log, p);
    const int b = LowerByte(p.Wert);
    const qint32 word = r[0].part == RecordPart::Lower ? UpperByte(w) * 256 + b : b * 256 + LowerByte(w);
    if (!link.WriteValue(ControllerSlot, word, r[0].adr))
        return Reported(log, p);
    return true;
}

// Past the end of the text a blank is supplied, so the caller may ask for a full record at any
// index.
int CodeAt(const QString& text, int index)
{
    return index < text.size() ? Cp1252Code(text.at(index)) : Cp1252Code(QLatin1Char(' '));
}

bool WriteText(Link& link, ReportLog& log, Frontend& frontend, const ParamRec& p, const Records& r)
{
    const QString t = PadStr(p.WertStr, TextLength(p.Typ), QStringLiteral("L"), QStringLiteral(" "));
    for (int k = 0; k < r.size(); ++k) {
        const qint32 word = CodeAt(t, 2 * k) * 256 + CodeAt(t, 2 * k + 1);
        if (!link.WriteValue(ControllerSlot, word, r[k].adr)) {
            const QString text = RecordFailureText(p, k);
            frontend.MessageBox(text);
            log.Add(text);
            return false;
        }
    }
    return true;
}

// Both directions first look for the address; without one the parameter is not exchanged.
bool ReportMissingAddress(ReportLog& log, const ParamRec& p)
{
    if (!p.Adr.isEmpty())
        return false;
    log.Add(QStringLiteral("Warnung: Variabel <") + p.Ident + QStringLiteral("> nicht bekannt."));
    // There is deliberately no colon after "bei": this tells TallyReport that the parameter failed
    // without getting a progress mark, since the exchange loops give it none.
    log.Add(QStringLiteral("Fehler bei ") + p.Name);
    return true;
}

}  // namespace

ReadResult ReadParam(Link& link, ParamTable& g, ReportLog& log, int i)
{
    const ParamRec& p = g.Param.at(static_cast<size_t>(i));
    if (ReportMissingAddress(log, p))
        return {ReadOutcome::NoAddress, 0, QString()};
    const Records r = RecordsOf(p.Typ, p.Adr);
    switch (ElementOf(p.Typ)) {
    case ElementType::Long: return ReadLong(link, log, p, r);
    case ElementType::Int: return ReadInt(link, log, p, r);
    case ElementType::Char: return ReadChar(link, log, p, r);
    case ElementType::Text: return ReadText(link, log, p, r);
    case ElementType::None: break;
    }
    return {ReadOutcome::Nothing, 0, QString()};
}

WriteOutcome WriteParam(Link& link, ParamTable& g, ReportLog& log, Frontend& frontend, int i)
{
    const ParamRec& p = g.Param.at(static_cast<size_t>(i));
    if (ReportMissingAddress(log, p))
        return WriteOutcome::NoAddress;
    const Records r = RecordsOf(p.Typ, p.Adr);
    bool written = false;
    switch (ElementOf(p.Typ)) {
    case ElementType::Long: written = WriteLong(link, log, p, r); break;
    case ElementType::Int: written = WriteInt(link, log, p, r); break;
    case ElementType::Char: written = WriteChar(link, log, p, r); break;
    case ElementType::Text: written = WriteText(link, log, frontend, p, r); break;
    case ElementType::None: return WriteOutcome::Nothing;
    }
    return written ? WriteOutcome::Written : WriteOutcome::Failed;
}

}  // namespace kembrix
