#include "support/FakeController.h"

namespace kembrix::test {

namespace {
constexpr int RecordTextLength = 5;   // letter + 4 hex digits
constexpr int WriteTextLength = 9;    // letter + record + value
}  // namespace

FakeController::FakeController(FakeSerialPort& port, int address_) : address(address_), port_(port)
{
    port_.SetResponder([this](const QByteArray& frame) { return Respond(frame); });
}

void FakeController::SetKennung(const QString& kennung)
{
    writeLetter = kennung.size() > 0 ? kennung.at(0) : QChar();
    readLetter = kennung.size() > 1 ? kennung.at(1) : QChar();
}

QString FakeController::Hex(int value, int digits)
{
    const auto mask = digits >= 8 ? 0xFFFFFFFFu : ((1u << (4 * digits)) - 1);
    return QString::number(static_cast<quint32>(value) & mask, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

QString FakeController::Checksum(const QByteArray& text)
{
    int sum = 0;
    for (const char c : text)
        sum += static_cast<unsigned char>(c);
    return Hex(sum % 256, 2);
}

QByteArray FakeController::AnswerFrame(const QString& data) const
{
    const QByteArray body = (QStringLiteral("!") + Hex(address, 2) + QStringLiteral("020") + data).toLatin1();
    return body + Checksum(body).toLatin1() + '\r';
}

QByteArray FakeController::ErrorFrame(const QString& code) const
{
    const QByteArray body = (QStringLiteral("!") + Hex(address, 2) + QStringLiteral("02?") + code).toLatin1();
    return body + Checksum(body).toLatin1() + '\r';
}

Reply FakeController::Answer(const QByteArray& frame, const QByteArray& answer) const
{
    Reply reply;
    if (echo)
        reply.chunks.push_back({frame, answerDelayMs});
    reply.chunks.push_back({answer, echo ? 0 : answerDelayMs});
    return reply;
}

Reply FakeController::Respond(const QByteArray& frame)
{
    if (baud != 0 && (port_.openings.isEmpty() || port_.openings.back().settings.baud != baud))
        return {};
    // "#", address, mode, text, checksum, CR
    if (frame.size() < 8 || frame.at(0) != '#' || !frame.endsWith('\r'))
        return {};
    const QByteArray body = frame.left(frame.size() - 3);
    if (Checksum(body).toLatin1() != frame.mid(frame.size() - 3, 2))
        return {};
    if (body.mid(1, 2) != Hex(address, 2).toLatin1())
        return {};
    if (silentRequests > 0) {
        --silentRequests;
        return {};
    }
    if (body.mid(3, 2) != "02")
        return Answer(frame, ErrorFrame(QStringLiteral("02")));
    const Reply reply = Handle(QString::fromLatin1(body.mid(5)));
    if (reply.chunks.isEmpty())
        return reply;
    return Answer(frame, reply.chunks.front().bytes);
}

// The answer alone (one chunk), or no chunk for silence.
Reply FakeController::Handle(const QString& text)
{
    requests << text;
    if (text == QLatin1String("v00"))
        return versionSilent ? Reply{} : ReplyOf(AnswerFrame(versionData));
    const QChar letter = text.isEmpty() ? QChar() : text.at(0);
    if (letter != readLetter && letter != writeLetter)
        return ReplyOf(ErrorFrame(QStringLiteral("04")));
    const bool write = letter == writeLetter && (letter != readLetter || text.size() == WriteTextLength);
    return HandleRecord(text, write);
}

Reply FakeController::HandleRecord(const QString& text, bool write)
{
    if (text.size() != (write ? WriteTextLength : RecordTextLength))
        return ReplyOf(ErrorFrame(QStringLiteral("05")));
    bool okRecord = false;
    bool okValue = true;
    const int record = text.mid(1, 4).toInt(&okRecord, 16);
    const int value = write ? text.mid(5, 4).toInt(&okValue, 16) : 0;
    if (!okRecord || !okValue)
        return ReplyOf(ErrorFrame(QStringLiteral("06")));
    if (silentRecords.contains(record))
        return {};
    if (errorRecords.contains(record))
        return ReplyOf(ErrorFrame(errorRecords.value(record)));
    if (!records.contains(record) && !anyRecord)
        return ReplyOf(ErrorFrame(QStringLiteral("07")));
    QString data;
    if (write) {
        writes.push_back({record, static_cast<quint16>(value)});
        if (!readOnlyRecords.contains(record))
            records[record] = static_cast<quint16>(value);
    } else {
        reads[record] += 1;
        data = dataOverride.contains(record) ? dataOverride.value(record) : Hex(records.value(record), 4);
    }
    QByteArray answer = AnswerFrame(data);
    if (badChecksumRecords.contains(record))
        answer[answer.size() - 2] = answer.at(answer.size() - 2) == '0' ? '1' : '0';
    return ReplyOf(answer);
}

}  // namespace kembrix::test
