// Link slots: set-up, the test opening, opening and closing around a request.

#include "LinkFixture.h"

namespace kembrix::test {
namespace {

// Follows "ERROR: COM n " when the test opening of LinkInit or LinkSetup fails; OpenPort itself
// returns only "ERROR: ".
const QString NotAvailable =
    QStringLiteral("nicht verfügbar. Ändern Sie die 'CommPort'-Einstellung in einen anderen Anschluß.");

using LinkSlots = LinkFixture;

TEST_F(LinkSlots, linkInit_storesTheSettingsAndTestOpensThePort)
{
    EXPECT_EQ(link.LinkInit(1, 7, 2, QStringLiteral("19200,o,7,1")), QString());
    const LinkSlot& slot = link.Slot(1);
    EXPECT_EQ(slot.Address, 7);
    EXPECT_EQ(slot.Port, 2);
    EXPECT_EQ(slot.LineSettings, QStringLiteral("19200,o,7,1"));
    EXPECT_FALSE(slot.IsOpen);
    // The fixture has dropped its own test opening, so the one counted here is LinkInit's. It is
    // closed again without a frame being sent.
    ASSERT_EQ(port.openings.size(), 1);
    EXPECT_EQ(port.openings[0].port, 2);
    EXPECT_EQ(port.openings[0].settings, (LineSettings{19200, Parity::Odd, 7, 1}));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_TRUE(port.frames.isEmpty());
}

TEST_F(LinkSlots, linkInitOnAMissingPort_isNichtVerfuegbarAndKeepsTheNewSettings)
{
    port.missingPorts << 5;
    EXPECT_EQ(link.LinkInit(1, 9, 5, QStringLiteral("9600,o,7,1")),
              QStringLiteral("ERROR: COM 5 ") + NotAvailable);
    // A failed test opening does not bring the old settings back: the slot stays on port 5 and
    // address 9.
    EXPECT_EQ(link.Slot(1).Port, 5);
    EXPECT_EQ(link.Slot(1).Address, 9);
    EXPECT_FALSE(link.Slot(1).IsOpen);
    EXPECT_GE(timers.Remaining(2), 1);  // the pause is started in every case
}

TEST_F(LinkSlots, unreadableLineSettings_failTheOpeningWithoutTouchingThePort)
{
    // The x is not accepted as a parity, so the settings cannot be parsed and no opening is tried.
    // The caller gets the same text as for a missing port.
    EXPECT_EQ(link.LinkInit(1, 1, 1, QStringLiteral("9600,x,7,1")), QStringLiteral("ERROR: COM 1 ") + NotAvailable);
    EXPECT_TRUE(port.openings.isEmpty());
}

TEST_F(LinkSlots, linkSetup_storesTheKind)
{
    EXPECT_EQ(link.LinkSetup(2, 16, 3, 4, QStringLiteral("9600,o,7,1")), QString());
    EXPECT_EQ(link.Slot(2).Kind, 16);
    EXPECT_EQ(link.Slot(2).Port, 4);
    port.missingPorts << 6;
    EXPECT_EQ(link.LinkSetup(2, 17, 3, 6, QStringLiteral("9600,o,7,1")), QStringLiteral("ERROR: COM 6 ") + NotAvailable);
    EXPECT_EQ(link.Slot(2).Kind, 17);  // stored also when the port is missing
}

TEST_F(LinkSlots, linkSetupWhileAbbruch_changesNothingAndReturnsEmpty)
{
    g.Abbruch = true;
    // An empty string also means a successful set-up, so the caller cannot tell from it that this
    // one was skipped. Kind, address, port and baud rate all differ from the fixture's, so a
    // stored one would show.
    EXPECT_EQ(link.LinkSetup(1, 99, 42, 8, QStringLiteral("19200,o,7,1")), QString());
    const LinkSlot& slot = link.Slot(1);
    EXPECT_EQ(slot.Kind, 16);
    EXPECT_EQ(slot.Address, 1);
    EXPECT_EQ(slot.Port, 1);
    EXPECT_EQ(slot.LineSettings, QStringLiteral("9600,o,7,1"));
    EXPECT_TRUE(port.calls.isEmpty());
}

TEST_F(LinkSlots, openPortOnAnOpenSlot_changesNothing)
{
    ASSERT_EQ(link.OpenPort(1), QString());
    EXPECT_TRUE(link.Slot(1).IsOpen);
    // Only the calls are cleared; openings keeps the first opening, so a size of 1 below means
    // that no second one was made.
    port.calls.clear();
    EXPECT_EQ(link.OpenPort(1), QString());
    EXPECT_TRUE(port.calls.isEmpty());
    EXPECT_EQ(port.openings.size(), 1);
}

TEST_F(LinkSlots, openPortThatFails_isBareErrorAndLeavesTheSlotClosed)
{
    port.failingOpens = 1;
    EXPECT_EQ(link.OpenPort(1), QStringLiteral("ERROR: "));
    EXPECT_FALSE(link.Slot(1).IsOpen);
    // The buffers are discarded only after a successful opening.
    EXPECT_FALSE(port.calls.contains(QStringLiteral("DiscardInput")));
}

TEST_F(LinkSlots, openPort_discardsOutputThenInput)
{
    port.Feed("stale");
    (void)link.OpenPort(1);
    EXPECT_EQ(port.calls, (QStringList{"Open", "DiscardOutput", "DiscardInput"}));
}

TEST_F(LinkSlots, closePortOnAClosedPort_onlyStartsThePause)
{
    // Lets the pause begun by the fixture's set-up run out, so the 20 ms found below can only come
    // from this ClosePort.
    timers.Advance(100);
    ASSERT_TRUE(timers.TimeUp(2));
    link.ClosePort();
    EXPECT_TRUE(port.calls.isEmpty());
    EXPECT_EQ(timers.Remaining(2), 20);
}

TEST_F(LinkSlots, closePort_closesTheOnePortForEverySlot)
{
    (void)link.LinkSetup(2, 16, 1, 1, QStringLiteral("9600,o,7,1"));
    (void)link.OpenPort(1);
    (void)link.OpenPort(2);  // the same port, opened again for the other slot
    port.calls.clear();
    link.ClosePort();
    // RTS drops and both buffers are emptied while the port is still open; Close comes last. One
    // call marks both slots closed, since they share the port.
    EXPECT_EQ(port.calls, (QStringList{"Rts0", "DiscardOutput", "DiscardInput", "Close"}));
    EXPECT_FALSE(link.Slot(1).IsOpen);
    EXPECT_FALSE(link.Slot(2).IsOpen);
}

TEST_F(LinkSlots, afterSetupAt19200_theNextRequestOpensAt19200)
{
    (void)link.LinkSetup(1, 16, 1, 1, QStringLiteral("19200,o,7,1"));
    // Drops the set-up's test opening, so openings[0] is the request's. No reply is queued; the
    // request's result does not matter here.
    ForgetRecords();
    (void)link.Request(1, QStringLiteral("v00"));
    ASSERT_EQ(port.openings.size(), 1);
    EXPECT_EQ(port.openings[0].settings.baud, 19200);
}

TEST(LineSettingsParse, readsTheFourFields)
{
    // The fields are baud rate, parity letter, data bits and stop bits. A missing field, an
    // unknown letter, a number out of range or an empty text gives nullopt, not a default.
    struct Case { QString text; std::optional<LineSettings> settings; };
    const Case cases[] = {
        {QStringLiteral("9600,o,7,1"), LineSettings{9600, Parity::Odd, 7, 1}},
        {QStringLiteral("19200,o,7,1"), LineSettings{19200, Parity::Odd, 7, 1}},
        {QStringLiteral("9600,N,8,2"), LineSettings{9600, Parity::None, 8, 2}},
        {QStringLiteral("4800,e,7,1"), LineSettings{4800, Parity::Even, 7, 1}},
        {QStringLiteral("9600,o,7"), std::nullopt},
        {QStringLiteral("9600,q,7,1"), std::nullopt},
        {QStringLiteral("fast,o,7,1"), std::nullopt},
        {QStringLiteral("9600,o,9,1"), std::nullopt},
        {QStringLiteral("9600,o,7,3"), std::nullopt},
        {QStringLiteral("-9600,o,7,1"), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LineSettings::Parse(c.text), c.settings) << c.text.toStdString();
        if (c.settings) {
            // The round trip compares the parsed settings, not the texts, so ToText need not
            // repeat the spelling of the input.
            EXPECT_EQ(LineSettings::Parse(c.settings->ToText()), c.settings);
        }
    }
}

}  // namespace
}  // namespace kembrix::test
