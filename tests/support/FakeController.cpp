#include "support/FakeController.h"

namespace kembrix::test {

namespace {

// The request between mode field and checksum: "v00", "L0100", "S01001234" ...
QByteArray RequestText(const QByteArray& frame) { return frame.mid(5, frame.size() - 7); }

// The record number a read or write names (its hex digits checked by the model already).
int RecordIn(const QByteArray& text) { return text.mid(1, 4).toInt(nullptr, 16); }

QByteArray WithWrongChecksum(QByteArray answer)
{
    const int last = answer.size() - 2;  // before the CR
    answer[last] = answer.at(last) == '0' ? '1' : '0';
    return answer;
}

}  // namespace

FakeController::FakeController(FakeSerialPort& port, int address_)
    : address(address_), port_(port),
      model_(address, writeLetter.toLatin1(), readLetter.toLatin1(), versionData.toLatin1())
{
    port_.SetResponder([this](const QByteArray& bytes) { return Respond(bytes); });
}

void FakeController::SetCommandLetters(const QString& kennung)
{
    writeLetter = kennung.size() > 0 ? kennung.at(0) : QChar();
    readLetter = kennung.size() > 1 ? kennung.at(1) : QChar();
}

void FakeController::SetRecord(int number, quint16 value) { model_.SetRecord(static_cast<quint16>(number), value); }

void FakeController::SetRecords(const QMap<int, quint16>& records)
{
    Rebuild({});
    for (auto it = records.begin(); it != records.end(); ++it)
        SetRecord(it.key(), it.value());
}

void FakeController::RemoveRecord(int number)
{
    QMap<quint16, quint16> kept = model_.Records();
    kept.remove(sim::ControllerModel::RecordOf(static_cast<quint16>(number)));
    Rebuild(std::move(kept));
}

std::optional<quint16> FakeController::Record(int number) const
{
    return model_.Record(static_cast<quint16>(number));
}

void FakeController::IgnoreWritesTo(int number)
{
    ignoredWrites_ << number;
    model_.IgnoreWritesTo(static_cast<quint16>(number));
}

QByteArray FakeController::AnswerFrame(const QString& data) const
{
    return sim::BuildAnswer(address, "0" + data.toLatin1());
}

QByteArray FakeController::ErrorFrame(const QString& code) const
{
    return sim::BuildAnswer(address, "?" + code.toLatin1());
}

// The model knows its address, letters and version only from its construction: a change the
// test made since is taken by a new model that keeps the records.
sim::ControllerModel& FakeController::Model()
{
    if (model_.Address() != address || model_.WriteLetter() != writeLetter.toLatin1() ||
        model_.ReadLetter() != readLetter.toLatin1() || model_.VersionData() != versionData.toLatin1())
        Rebuild(model_.Records());
    return model_;
}

void FakeController::Rebuild(QMap<quint16, quint16> records)
{
    model_ = sim::ControllerModel(address, writeLetter.toLatin1(), readLetter.toLatin1(), versionData.toLatin1());
    for (auto it = records.begin(); it != records.end(); ++it)
        model_.SetRecord(it.key(), it.value());
    for (const int number : ignoredWrites_)
        model_.IgnoreWritesTo(static_cast<quint16>(number));
}

Reply FakeController::Respond(const QByteArray& bytes)
{
    // At another baud rate the controller makes nothing of what arrives.
    if (baud != 0 && (port_.openings.isEmpty() || port_.openings.back().settings.baud != baud))
        return {};
    Reply reply;
    for (const QByteArray& frame : line_.Feed(bytes)) {
        const QByteArray answer = Serve(frame);
        if (!answer.isEmpty() && !(answerLost && answerLost(++answersGiven_)))
            reply.chunks.push_back({answer, 0});
    }
    if (reply.chunks.isEmpty())
        return reply;
    if (echo)
        reply.chunks.push_front({bytes, 0});
    reply.chunks.front().delayMs = answerDelayMs;
    return reply;
}

// One frame from "#" up to its CR (without it): the answer, or nothing for silence.
QByteArray FakeController::Serve(const QByteArray& frame)
{
    sim::ControllerModel& model = Model();
    if (!model.IsAddressed(frame))
        return {};
    if (silentRequests > 0) {
        --silentRequests;
        return {};
    }
    const QByteArray text = RequestText(frame);
    requests << QString::fromLatin1(text);
    if (versionSilent && text == "v00")
        return {};
    const sim::ControllerModel before = model;
    QByteArray answer = *model.Answer(frame);
    const bool unknownRecord = answer == ErrorFrame(QLatin1String(sim::Code::NoRecord));
    if (unknownRecord && anyRecord) {
        model.SetRecord(static_cast<quint16>(RecordIn(text)), 0);
        answer = *model.Answer(frame);
    }
    // Only a read or a write the model did or refused for its record is a record request.
    const bool done = answer.at(5) == '0' && text != "v00";
    if (!done && !unknownRecord)
        return answer;
    return ServeRecord(text, answer, before);
}

// The record faults on the model's answer to a read or write; a request that a fault swallows
// leaves the records as they were.
QByteArray FakeController::ServeRecord(const QByteArray& text, QByteArray answer, const sim::ControllerModel& before)
{
    const int record = RecordIn(text);
    if (silentRecords.contains(record) || errorRecords.contains(record)) {
        model_ = before;
        return silentRecords.contains(record) ? QByteArray() : ErrorFrame(errorRecords.value(record));
    }
    if (answer.at(5) != '0')
        return answer;
    if (answer == AnswerFrame(QString())) {
        writes.push_back({record, static_cast<quint16>(text.mid(5, 4).toUInt(nullptr, 16))});
    } else {
        reads[record] += 1;
        if (dataOverride.contains(record))
            answer = AnswerFrame(dataOverride.value(record));
    }
    return badChecksumRecords.contains(record) ? WithWrongChecksum(answer) : answer;
}

}  // namespace kembrix::test
