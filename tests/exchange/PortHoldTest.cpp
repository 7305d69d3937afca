// One program on the port for the whole command: receive, send, compare and send-and-check hold
// the port from before their first request to after their last, and when another program
// holds it, the command is refused before anything goes on the line.

#include "ExchangeRig.h"

#include "exchange/ServiceLog.h"
#include "exchange/Verify.h"

#include <gtest/gtest.h>

#include <functional>

namespace kembrix::test {
namespace {

class PortHoldTest : public ::testing::Test, public ExchangeRig {
public:
    void SetUp() override
    {
        ControllerIsExa(0);
        SelectPc(0, 0);
        port.calls.clear();
        port.opensUnheld = 0;
    }
    void SendAndVerify()
    {
        ServiceLogEntry entry;
        (void)SendAndVerifyCommand(core, exchange, link, log, QStringLiteral("COM1"), entry);
    }
};

struct Command {
    const char* name;
    std::function<void(PortHoldTest&)> run;
    QStringList refusedLines;  // the report when another program holds the port
};

const QString Refusal = QStringLiteral("ERROR: COM 1 wird von einem anderen Programm benutzt");

const Command Commands[] = {
    {"receive", [](PortHoldTest& t) { (void)t.exchange.Receive(); }, {"Empfangen..", Refusal, "Empfangen abgebrochen"}},
    {"send", [](PortHoldTest& t) { (void)t.exchange.Send(); }, {"Senden..", Refusal, "Senden abgebrochen"}},
    {"compare", [](PortHoldTest& t) { (void)t.exchange.Compare(); }, {"Vergleichen..", Refusal, "Vergleich abgebrochen"}},
    // The read-back does not start after a send that did not.
    {"send and check", [](PortHoldTest& t) { t.SendAndVerify(); }, {"Senden..", Refusal, "Senden abgebrochen"}},
};

TEST_F(PortHoldTest, everyCommand_holdsThePortOnceAroundAllItsRequests)
{
    for (const Command& c : Commands) {
        SCOPED_TRACE(c.name);
        port.calls.clear();
        port.opensUnheld = 0;
        c.run(*this);
        EXPECT_GT(port.SuccessfulOpenings(), 0);
        EXPECT_EQ(port.opensUnheld, 0);
        EXPECT_FALSE(port.held);  // released at the end
        // One hold for the whole command (a send and its read-back included), taken before the
        // first opening and given back after the last.
        EXPECT_EQ(port.calls.count("Hold"), 1) << port.calls.join(' ').toStdString();
        EXPECT_EQ(port.calls.count("Release"), 1);
        EXPECT_EQ(port.calls.first(), "Hold");
        EXPECT_EQ(port.calls.last(), "Release");
    }
}

TEST_F(PortHoldTest, portHeldByAnotherProgram_commandRefusedBeforeAnyRequest)
{
    port.heldByOther = true;
    for (const Command& c : Commands) {
        SCOPED_TRACE(c.name);
        log.Clear();
        port.calls.clear();
        c.run(*this);
        EXPECT_EQ(Lines(), c.refusedLines);
        EXPECT_TRUE(port.frames.isEmpty());
        EXPECT_FALSE(port.calls.contains("Open")) << port.calls.join(' ').toStdString();
        EXPECT_FALSE(port.calls.contains("Release"));  // nothing was held
    }
    EXPECT_TRUE(controller.writes.isEmpty());
}

}  // namespace
}  // namespace kembrix::test
