// The in-process fake controller of the engine tests speaks what kembrix-sim speaks: without
// faults it answers every frame exactly as the simulator's model, cuts what is written into
// frames as the simulator's line does, and its faults undo what they swallow.

#include "sim/ControllerModel.h"
#include "support/FakeController.h"
#include "support/FakeSerialPort.h"

#include <gtest/gtest.h>

#include <functional>

namespace kembrix::test {
namespace {

// Independent of both: the checksum as the program computes it.
QByteArray Sum(const QByteArray& text)
{
    int sum = 0;
    for (char c : text) sum += static_cast<unsigned char>(c);
    return QByteArray::number(sum % 256, 16).toUpper().rightJustified(2, '0');
}

// A request frame without its CR: start, address, mode, text, checksum.
QByteArray Frame(const QByteArray& text, const QByteArray& address = "01", const QByteArray& mode = "02")
{
    const QByteArray body = "#" + address + mode + text;
    return body + Sum(body);
}

const QMap<int, quint16> Held = {{0x0100, 0x1234}, {0x0109, 0x4103}, {0x01AC, 0x0042}};

class FakeControllerTest : public ::testing::Test {
protected:
    FakeControllerTest()
    {
        port.Open(1, LineSettings{9600, Parity::Odd, 7, 1});
        for (auto it = Held.begin(); it != Held.end(); ++it) {
            fake.SetRecord(it.key(), it.value());
            model.SetRecord(static_cast<quint16>(it.key()), it.value());
        }
        // Who the controller is changes after its records were set, as in the exchange tests.
        fake.SetCommandLetters(QStringLiteral("WR"));
        fake.versionData = QStringLiteral("HZR-007B");
    }

    // What arrives on the line for these written bytes (empty: no answer).
    QByteArray Line(const QByteArray& bytes)
    {
        port.Write(bytes);
        port.WaitForReadyRead(0);
        return port.ReadAll();
    }
    QByteArray ModelAnswer(const QByteArray& frame) { return model.Answer(frame).value_or(QByteArray()); }

    FakeSerialPort port;
    FakeController fake{port};
    sim::ControllerModel model{1, 'W', 'R', "HZR-007B"};
};

TEST_F(FakeControllerTest, withoutFaults_answersEveryFrameAsTheSimulatorsModel)
{
    // In order: the writes change what the later reads see.
    const QByteArray frames[] = {
        Frame("v00"),
        Frame("R0100"),
        Frame("R0101"),            // the lower byte's number: the record at 0100
        Frame("R01ac"),            // lower-case digits
        Frame("R0200"),            // not held
        Frame("X0100"),            // unknown letter
        Frame("R010"),             // wrong length
        Frame(""),                 // no request at all
        Frame("v01"),              // not the version request
        Frame("R01G0"),            // not hexadecimal
        "#0102R010000",            // wrong checksum
        Frame("v00", "01", "03"),  // wrong serial mode
        Frame("v00", "02"),        // another controller's
        Frame("W0109ABCD"),        // the lower byte's number writes the record at 0108
        Frame("R0108"),
        Frame("W02001111"),        // not held
        Frame("W0100beef"),
        Frame("R0101"),
    };
    for (const QByteArray& frame : frames) {
        SCOPED_TRACE(frame.constData());
        EXPECT_EQ(Line(frame + '\r'), ModelAnswer(frame));
    }
    for (const int number : {0x0100, 0x0108, 0x01AC, 0x0200})
        EXPECT_EQ(fake.Record(number), model.Record(static_cast<quint16>(number))) << number;
}

TEST_F(FakeControllerTest, writtenBytes_areCutIntoFramesAsOnTheSimulatorsLine)
{
    const QByteArray read = Frame("R0100");
    const QByteArray answer = ModelAnswer(read);
    EXPECT_EQ(Line("\r\x15" + read + '\r'), answer);  // bytes before "#" are dropped
    EXPECT_EQ(Line(read.left(4)), QByteArray());       // half a frame waits for its CR
    EXPECT_EQ(Line(read.mid(4) + '\r'), answer);
    EXPECT_EQ(Line(read + '\r' + Frame("v00") + '\r'), answer + ModelAnswer(Frame("v00")));
    EXPECT_EQ(Line(read), QByteArray());  // without CR no frame ends
}

TEST_F(FakeControllerTest, faultOnAWrite_answersAsSetAndLeavesTheRecord)
{
    struct Case {
        const char* name;
        std::function<void(FakeController&)> fault;
        QByteArray answer;  // empty: none
    };
    const Case cases[] = {
        {"silent record", [](FakeController& c) { c.silentRecords << 0x0101; }, ""},
        {"error code", [](FakeController& c) { c.errorRecords[0x0101] = QStringLiteral("09"); },
         sim::BuildAnswer(1, "?09")},
        {"silent request", [](FakeController& c) { c.silentRequests = 1; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSerialPort line;
        line.Open(1, LineSettings{9600, Parity::Odd, 7, 1});
        FakeController controller(line);
        controller.SetRecord(0x0100, 0x1234);
        c.fault(controller);
        line.Write(Frame("S01015555") + '\r');
        line.WaitForReadyRead(0);
        EXPECT_EQ(line.ReadAll(), c.answer);
        EXPECT_EQ(controller.Record(0x0100), quint16(0x1234));
        EXPECT_TRUE(controller.writes.isEmpty());
    }
}

TEST_F(FakeControllerTest, anyRecordAndIgnoredWrites_followTheRecordPairs)
{
    fake.anyRecord = true;
    EXPECT_EQ(Line(Frame("R0301") + '\r'), sim::BuildAnswer(1, "00000"));
    EXPECT_EQ(Line(Frame("W03017777") + '\r'), sim::BuildAnswer(1, "0"));
    EXPECT_EQ(fake.Record(0x0300), quint16(0x7777));

    fake.IgnoreWritesTo(0x0101);
    EXPECT_EQ(Line(Frame("W01005555") + '\r'), sim::BuildAnswer(1, "0"));
    EXPECT_EQ(fake.Record(0x0100), quint16(0x1234));
    // Both writes went out; the controller saw them under the numbers they named.
    EXPECT_EQ(fake.writes, (QVector<QPair<int, quint16>>{{0x0301, 0x7777}, {0x0100, 0x5555}}));
    EXPECT_EQ(fake.ReadsOf(0x0301), 1);
    // Removed, the pair is unknown again.
    fake.anyRecord = false;
    fake.RemoveRecord(0x0101);
    EXPECT_EQ(Line(Frame("R0100") + '\r'), sim::BuildAnswer(1, "?07"));
}

}  // namespace
}  // namespace kembrix::test
