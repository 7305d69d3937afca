// Faults found while hardening the exchange against bad definition files, kept as cases.

#include "core/Globals.h"
#include "link/ReportLog.h"
#include "exchange/ValueConversion.h"
#include "link/Link.h"
#include "link/Timers.h"
#include "support/FakeController.h"
#include "support/FakeSerialPort.h"
#include "support/RecordingFrontend.h"

#include <gtest/gtest.h>

#include <memory>

namespace kembrix::test {
namespace {

// A version without address map takes field 9 of a definition as the address text as it
// stands, so it can be far longer than the 4 or 8 digits of a record address. Whether a char
// sits in the upper or the lower byte came from that text read as a number and narrowed to 64
// bits, which is undefined once the text has more than 15 digits. Such a number is even (a
// double holds no odd number that large), so the byte is the upper one.
struct LongAddress : ::testing::Test {
    std::unique_ptr<Globals> g = std::make_unique<Globals>();
    RecordingFrontend person{*g};
    Timers timers;
    ReportLog log{person, timers};
    FakeSerialPort port;
    FakeController controller{port};
    Link link{*g, timers, log, port};

    void SetUp() override
    {
        port.UseClock(timers);
        g->VersionTab.resize(3);
        g->VersionTab[1].Kennung = QStringLiteral("SL");
        g->VersionIdx = 1;
        link.LinkSetup(1, 16, 1, 1, QStringLiteral("9600,o,7,1"));
        ParamRec& p = g->Param[1];
        p.Ident = QStringLiteral("Stufe");
        p.Typ = QStringLiteral("char    ");
        p.Adr = QStringLiteral("10000000000000001");  // 17 digits; the request names record 0001
        g->ParamCount = 2;
        controller.records[0x0001] = 0x4142;
    }
};

TEST_F(LongAddress, charRead_takesTheUpperByte)
{
    const ReadResult r = ReadParam(link, *g, log, 1);
    ASSERT_EQ(r.outcome, ReadOutcome::Number);
    EXPECT_EQ(r.number, 0x41);
}

TEST_F(LongAddress, charWrite_replacesTheUpperByte_keepsTheLowerOne)
{
    g->Param[1].Wert = 0x7A;
    WriteParam(link, *g, log, person, 1);
    EXPECT_EQ(controller.records.value(0x0001), 0x7A42);
}

}  // namespace
}  // namespace kembrix::test
