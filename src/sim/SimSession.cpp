/*
 * Decides, frame by frame, what the simulated line sends back, and fills a Reaction without
 * writing or waiting itself. React first sets the echo, then counts the addressed request; that
 * one count, requests_, drives closing, ignoring, flooding, silence, faults and repeats. A request
 * reaches the model's Answer only after passing the ignore, flood and silence checks, in that
 * order. ApplyFault then alters the finished answer, and LogLine renders the result as text.
 */
#include "sim/SimSession.h"

namespace kembrix::sim {

namespace {

// Expects two checksum digits and a CR at the end. Adding one modulo 256 always gives a different
// value that still fits two digits: 3F becomes 40, FF becomes 00.
QByteArray WithWrongChecksum(const QByteArray& answer)
{
    const QByteArray text = answer.left(answer.size() - 3);
    const QByteArray good = Checksum(text);
    const uint wrong = (good.toUInt(nullptr, 16) + 1) % 256;
    return text + QByteArray::number(wrong, 16).toUpper().rightJustified(2, '0') + '\r';
}

QString Printable(const QByteArray& bytes)
{
    QString text;
    for (char c : bytes) {
        // Where char is signed, bytes from 80 up would be negative; the cast makes them print as
        // <80> to <FF>.
        const auto code = static_cast<unsigned char>(c);
        text += (code >= 32 && code < 127)
                    ? QString(QLatin1Char(c))
                    : QStringLiteral("<%1>").arg(code, 2, 16, QLatin1Char('0')).toUpper();
    }
    return text;
}

}  // namespace

std::optional<Fault> Fault::Parse(const QString& text)
{
    static const QMap<QString, FaultKind> plain = {{QStringLiteral("none"), FaultKind::None},
                                                   {QStringLiteral("noanswer"), FaultKind::NoAnswer},
                                                   {QStringLiteral("checksum"), FaultKind::Checksum},
                                                   {QStringLiteral("half"), FaultKind::Half}};
    Fault fault;
    if (plain.contains(text)) {
        fault.kind = plain.value(text);
        return fault;
    }
    // Cut out before the prefix is checked: a text of six characters or fewer gives an empty code,
    // and the size test then keeps code[0] from being read.
    const QString code = text.mid(6);
    const bool printable = code.size() == 2 && code[0].unicode() > 32 && code[0].unicode() < 127 &&
                           code[1].unicode() > 32 && code[1].unicode() < 127;
    if (!text.startsWith(QLatin1String("error:")) || !printable) return std::nullopt;
    fault.kind = FaultKind::Error;
    fault.code = code.toLatin1();
    return fault;
}

SimSession::SimSession(ControllerModel& model, Behaviour behaviour)
    : model_(model), behaviour_(std::move(behaviour))
{
}

Reaction SimSession::React(const QByteArray& frame)
{
    Reaction r;
    // Set before the address check, so frames for other controllers are echoed too.
    if (behaviour_.echo || behaviour_.echoSplit || behaviour_.echoStorm > 0) r.echo = frame + '\r';
    if (behaviour_.echoStorm > 0) r.echoCount = behaviour_.echoStorm;
    r.separate = r.echoCount > 1;  // every echo of a storm on its own
    if (!model_.IsAddressed(frame)) {
        r.note = QStringLiteral("not addressed to this controller");
        return r;
    }
    ++requests_;
    // Set ahead of the early returns, so an ignored or silent request can also close the line.
    r.closeLine = behaviour_.closeAfter > 0 && requests_ >= behaviour_.closeAfter;
    if (requests_ <= behaviour_.ignoreFirst) {
        // Not understood at all (as at a wrong baud rate): nothing is stored either.
        r.note = QStringLiteral("ignored");
        return r;
    }
    if (behaviour_.floodAfter > 0 && requests_ > behaviour_.floodAfter) {
        r.note = QStringLiteral("flooding");
        return r;
    }
    // With floodAfter 3, request 3 still gets its normal treatment and starts the flood; request 4
    // onward stops at the check above.
    r.flood = behaviour_.floodAfter > 0 && requests_ == behaviour_.floodAfter;
    if (behaviour_.IsSilent(requests_)) {
        r.note = QStringLiteral("silent");
        return r;
    }
    r.answer = *model_.Answer(frame);
    r.answerGapMs = behaviour_.delayMs + RecordDelay(frame) + (behaviour_.echoSplit ? EchoSplitGapMs : 0);
    r.separate = r.separate || r.answerGapMs > 0;
    ApplyFault(r);
    // Runs after ApplyFault: a lost answer is not repeated, a damaged one is repeated damaged.
    // repeatEvery must not be 0 when repeatMs is set.
    if (behaviour_.repeatMs > 0 && !r.answer.isEmpty() && requests_ % behaviour_.repeatEvery == 0) {
        r.repeatAfterMs = behaviour_.repeatMs;
        r.note += (r.note.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("repeated");
    }
    return r;
}

// "#", address, mode, then the command letter and the record number for a read or write.
int SimSession::RecordDelay(const QByteArray& frame) const
{
    if (behaviour_.recordDelayMs == 0 || frame.mid(5, 3) == "v00") return 0;
    bool ok = false;
    // The lowest bit is cleared, so 0013 is looked up as 0012 and promptRecords matches only by
    // even numbers. A number that does not parse gets the delay.
    const quint16 record = quint16(frame.mid(6, 4).toUInt(&ok, 16) & ~1u);
    return ok && behaviour_.promptRecords.contains(record) ? 0 : behaviour_.recordDelayMs;
}

void SimSession::ApplyFault(Reaction& r) const
{
    const Fault& f = behaviour_.fault;
    // The test for every <= 0 must precede the modulo, which would divide by zero. With every 3,
    // requests 3, 6 and 9 are hit, ignored and silent ones included in the count.
    if (f.kind == FaultKind::None || f.every <= 0 || requests_ % f.every != 0) return;
    // The controller has done the request; only its answer is lost or damaged on the way.
    switch (f.kind) {
    case FaultKind::NoAnswer:
        r.answer.clear();
        r.note = QStringLiteral("fault: no answer");
        break;
    case FaultKind::Checksum:
        r.answer = WithWrongChecksum(r.answer);
        r.note = QStringLiteral("fault: checksum");
        break;
    case FaultKind::Error:
        r.answer = BuildAnswer(model_.Address(), "?" + f.code);
        r.note = QStringLiteral("fault: error");
        break;
    case FaultKind::Half:
        // Rounds down, so 9 characters leave 4 and the closing CR is always lost.
        r.answer = r.answer.left(r.answer.size() / 2);
        r.note = QStringLiteral("fault: half");
        break;
    case FaultKind::None:
        break;
    }
}

QString SimSession::LogLine(int request, const QByteArray& frame, const Reaction& reaction)
{
    // Both texts go into one arg call, so a "%3" inside the request is not taken for a
    // placeholder.
    QString line = QStringLiteral("%1  %2  ->  %3")
                       .arg(request)
                       .arg(Printable(frame + '\r'), reaction.answer.isEmpty() ? QStringLiteral("(no answer)")
                                                                               : Printable(reaction.answer));
    if (!reaction.note.isEmpty()) line += QStringLiteral("  [") + reaction.note + QLatin1Char(']');
    if (reaction.closeLine) line += QStringLiteral("  [line closed]");
    if (reaction.flood) line += QStringLiteral("  [flood begins]");
    return line;
}

}  // namespace kembrix::sim
