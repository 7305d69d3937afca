// The answer check of the frame protocol on any bytes from the line: a request, a record read,
// a record write or the version search with its baud-rate fall-back, with and without the
// echo of the request, the answer in chunks arriving early or late, a line event, a line that
// goes away. Every request must end (no hang), close the port, and hand back either an error
// text or data taken from the answer.
//
// Input: byte 0 = flags, byte 1 = chunking and timing, the rest = what the controller sends.

#include "core/Cp1252.h"
#include "FuzzSupport.h"
#include "link/Link.h"
#include "link/ReportLog.h"
#include "link/Timers.h"
#include "support/FakeSerialPort.h"

#include <QRegularExpression>
#include <array>

using namespace kembrix;
using kembrix::fuzz::Require;
using kembrix::test::FakeSerialPort;
using kembrix::test::Reply;

namespace {

// How the device answers every written frame: optionally the echo of the frame (whole or in
// two pieces), then the fuzz bytes in chunks, each arriving a fixed time after the previous
// one. After that the line is silent or gone.
struct LineScript {
    bool echo = false;
    bool splitEcho = false;
    int chunkSize = 0;     // 0: the answer in one piece
    int delayMs = 0;       // before every chunk but the echo's first
    bool loseLine = false; // the device goes away once the script is delivered
    bool openFails = false;
    int commEvent = 0;
    QByteArray answer;
};

enum class Operation { Request, ReadRecord, WriteRecord, Version };

struct Case {
    Operation operation = Operation::Request;
    LineScript script;
};

// Waits around the 400 ms stage of the answer time-out.
constexpr std::array<int, 16> DelaysMs{0, 0, 0, 1, 5, 20, 100, 200, 300, 390, 399, 400, 401, 500, 800, 0};
constexpr std::array<int, 4> Events{0, 1009, 1001, 7};

Case Decode(const uint8_t* data, size_t size)
{
    Case c;
    if (size < 2)
        return c;
    const uint8_t flags = data[0];
    c.script.echo = flags & 0x01;
    c.script.splitEcho = flags & 0x02;
    c.operation = static_cast<Operation>((flags >> 2) & 0x03);
    c.script.commEvent = Events[(flags >> 4) & 0x03];
    c.script.loseLine = flags & 0x40;
    c.script.openFails = flags & 0x80;
    c.script.chunkSize = data[1] & 0x0F;
    c.script.delayMs = DelaysMs[data[1] >> 4];
    c.script.answer = QByteArray(reinterpret_cast<const char*>(data + 2), static_cast<int>(size - 2));
    return c;
}

std::unique_ptr<Globals> ControllerTable()
{
    auto g = std::make_unique<Globals>();
    g->VersionTab.resize(3);
    g->VersionTab[1].VersionNr = QStringLiteral("ABCD-025.5");
    g->VersionTab[1].Kennung = QStringLiteral("WR");
    g->VersionIdx = 1;
    g->VersionCount = 2;
    return g;
}

void AddChunk(Reply& reply, const QByteArray& bytes, int delayMs)
{
    if (!bytes.isEmpty())  // a chunk of nothing would wake a wait with no byte to read
        reply.chunks.push_back({bytes, delayMs});
}

// Chunks of no delay arrive together with the one before them, as they would on the line.
Reply ReplyTo(const QByteArray& frame, const LineScript& script)
{
    Reply reply;
    reply.commEvent = script.commEvent;
    reply.loseLine = script.loseLine;
    if (script.echo) {
        const int half = script.splitEcho ? frame.size() / 2 : frame.size();
        AddChunk(reply, frame.left(half), 0);
        AddChunk(reply, frame.mid(half), script.delayMs);
    }
    const int step = script.chunkSize > 0 ? script.chunkSize : qMax<int>(script.answer.size(), 1);
    for (int at = 0; at < script.answer.size(); at += step)
        AddChunk(reply, script.answer.mid(at, step), script.delayMs);
    return reply;
}

void CheckData(const QString& result, const QByteArray& answer)
{
    Require(IsError(result) || FromCp1252(answer).contains(result), "data is taken from the answer");
}

void Run(const Case& c, Globals& g)
{
    fuzz::NullFrontend person;
    Timers timers;
    ReportLog log(person, timers);
    FakeSerialPort line;
    line.UseClock(timers);
    line.SetResponder([&c](const QByteArray& frame) { return ReplyTo(frame, c.script); });
    if (c.script.openFails)
        line.refuseOpen = [](int, const LineSettings&) { return true; };
    line.commEvent = c.script.commEvent;  // also for a port that never gets a frame
    Link link(g, timers, log, line);
    link.LinkSetup(1, 16, g.Adresse, g.Schnittstelle, QStringLiteral("9600,o,7,1"));

    int maxWrites = 3;
    switch (c.operation) {
    case Operation::Request:
        CheckData(link.Request(1, QStringLiteral("v00")), c.script.answer);
        maxWrites = 1;
        break;
    case Operation::ReadRecord: {
        qint16 s = 0;
        qint32 u = -1;
        link.ReadSigned(1, s, QStringLiteral("0100"));
        if (link.ReadUnsigned(1, u, QStringLiteral("0102")))
            Require(u >= 0 && u <= 65535, "an unsigned record is 0..65535");
        maxWrites = 6;
        break;
    }
    case Operation::WriteRecord:
        link.WriteValue(1, 70000, QStringLiteral("0104"));
        break;
    case Operation::Version: {
        const QString v = link.ReadReglerVersion(1);
        static const QRegularExpression form(QStringLiteral("^.{0,4}-[0-9]{3}\\.[0-9]$"),
                                             QRegularExpression::DotMatchesEverythingOption);
        Require(IsError(v) || form.match(v).hasMatch(), "a version reads head, '-', 3 digits, '.', digit");
        break;
    }
    }
    Require(!line.IsOpen(), "the port is closed after every request");
    Require(!link.Slot(1).IsOpen, "the slot is marked closed");
    const int writes = line.frames.size();
    Require(writes <= maxWrites, "no more attempts than allowed");
    Require(!c.script.openFails || writes == 0, "nothing is sent on a port that did not open");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::unique_ptr<Globals> g = ControllerTable();  // read-only for the link
    Run(Decode(data, size), *g);
    return 0;
}
