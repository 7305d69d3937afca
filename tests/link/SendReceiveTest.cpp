// One request on the fake line: reading passes, time limits, the echo rule, line events.

#include "LinkFixture.h"

#include "link/FrameProtocol.h"

namespace kembrix::test {
namespace {

// The text opens with a blank of its own and the messages below put ") " before it, so two blanks
// stand between the parenthesis and the event text.
const QString ParityText =
    QStringLiteral(" Paritätsfehler (Parity Error). Die Hardware hat einen Paritätsfehler entdeckt.");

class SendReceive : public LinkFixture {
protected:
    QString Version() { return link.Request(1, QStringLiteral("v00")); }
    // The two digits before the CR are the checksum: the codes of "#0102v00" add up to 444, which
    // is 1BC in hexadecimal, and the low byte BC is sent. With the CR the frame is 11 bytes long.
    QByteArray VersionFrame() const { return QByteArrayLiteral("#0102v00BC\r"); }
};

TEST_F(SendReceive, promptAnswer_returnsItsDataAndWritesTheFrameOnce)
{
    port.QueueReply(AnswerBytes("ABCD00FF"));
    EXPECT_EQ(Version(), QStringLiteral("ABCD00FF"));
    ASSERT_EQ(port.frames.size(), 1);
    EXPECT_EQ(port.frames[0], VersionFrame());
}

TEST_F(SendReceive, portHandling_opensRaisesRtsWritesLowersAndCloses)
{
    port.QueueReply(AnswerBytes("ABCD00FF"));
    Version();
    // The whole list is compared, so order and repeats count. RTS is up just around the write; a
    // second Rts0 and a second pair of discards come before Close.
    const QStringList expected = {"Open",  "DiscardOutput", "DiscardInput", "Rts1",         "Write",
                                  "Rts0",  "Rts0",          "DiscardOutput", "DiscardInput", "Close"};
    EXPECT_EQ(port.calls, expected);
    EXPECT_FALSE(link.Slot(1).IsOpen);
    EXPECT_FALSE(port.IsOpen());
}

TEST_F(SendReceive, splitAnswer_isCollectedUntilItsLineEnd)
{
    const QByteArray answer = AnswerBytes("ABCD00FF");
    port.QueueReply(SplitReply({answer.left(3), answer.mid(3, 5), answer.mid(8)}, 150));
    EXPECT_EQ(Version(), QStringLiteral("ABCD00FF"));
}

TEST_F(SendReceive, firstCharacterTimeLimit_is400ms)
{
    port.QueueReply(ReplyOf(AnswerBytes("0001"), 399));
    EXPECT_EQ(Version(), QStringLiteral("0001"));
    port.QueueReply(ReplyOf(AnswerBytes("0001"), 401));
    EXPECT_EQ(Version(), QStringLiteral("ERROR: kein Empfang"));
}

// No reply is queued, so the fake line stays silent. The exact 400 ms show that no further stage
// or pass is waited for when no first character has come.
TEST_F(SendReceive, silence_costs400msAndGivesKeinEmpfang)
{
    EXPECT_EQ(Version(), QStringLiteral("ERROR: kein Empfang"));
    EXPECT_EQ(port.waitedMs, 400);
    EXPECT_FALSE(port.IsOpen());
}

TEST_F(SendReceive, answerNotEndedWithin400msAfterItsStart_isUngueltigerEmpfang)
{
    // The second stage starts when the first characters are read: 200 + 250 ms exceed it.
    const QByteArray answer = AnswerBytes("ABCD00FF");
    port.QueueReply(SplitReply({"!01", "020AB", answer.mid(8)}, 0));
    // Each delay counts from the piece before it, so the last piece would come 550 ms after the
    // start. The wait ends before that, and the error text shows the eight characters read by
    // then.
    port.QueueReply(Reply{{{"!01", 100}, {"020AB", 200}, {answer.mid(8), 250}}, 0, false});
    EXPECT_EQ(Version(), QStringLiteral("ABCD00FF"));
    EXPECT_EQ(Version(), QStringLiteral("ERROR: ungültiger Empfang:  (!01020AB)."));
}

TEST_F(SendReceive, anyControlCharacterEndsTheAnswer)
{
    QByteArray answer = AnswerBytes("0001", "!0102", '0', '\x05');
    port.QueueReply(answer);
    EXPECT_EQ(Version(), QStringLiteral("0001"));
}

TEST_F(SendReceive, echoAndAnswerTogether_echoIsRemovedByLength)
{
    // The echo ends in a CR too, so the first line end received is not the end of the answer. The
    // data comes out right only if the 11 echoed bytes are taken off first.
    port.QueueReply(VersionFrame() + AnswerBytes("ABCD00FF"));
    EXPECT_EQ(Version(), QStringLiteral("ABCD00FF"));
}

TEST_F(SendReceive, onlyEchoInFirstPass_secondPassWaitsForTheAnswer)
{
    // The second pass has its own 400 ms: the answer comes 399 ms after the echo.
    port.QueueReply(Reply{{{VersionFrame(), 100}, {AnswerBytes("ABCD00FF"), 399}}, 0, false});
    EXPECT_EQ(Version(), QStringLiteral("ABCD00FF"));
    // The 499 ms are 100 for the echo and 399 for the answer. A single 400 ms limit over both
    // would have ended in an error.
    EXPECT_EQ(port.waitedMs, 499 + 20);  // and the pause after the answer, watching the line
}

TEST_F(SendReceive, echoWithoutAnswer_isKeinEmpfangOfTheSecondPass)
{
    // Once the echo is taken off nothing is left, so the result is that of a silent line and not
    // of an incomplete answer.
    port.QueueReply(VersionFrame());
    EXPECT_EQ(Version(), QStringLiteral("ERROR: kein Empfang"));
}

TEST_F(SendReceive, afterAnEcho_onlyCrLfOrCodes10To13EndTheAnswer)
{
    port.QueueReply(VersionFrame() + AnswerBytes("0001", "!0102", '0', '\n'));
    EXPECT_EQ(Version(), QStringLiteral("0001"));
    // A code below 10 ends the pass, but behind an echo it is no answer: a new pass waits.
    port.QueueReply(VersionFrame() + AnswerBytes("0001", "!0102", '0', '\x05'));
    EXPECT_EQ(Version(), QStringLiteral("ERROR: kein Empfang"));
}

TEST_F(SendReceive, nineCharacterAnswer_givesEmptyData)
{
    // Five characters of header, one of status, no data, two checksum digits and the CR make nine.
    // An empty result is a success here, as failures begin with "ERROR".
    port.QueueReply(AnswerBytes(""));
    EXPECT_EQ(link.Request(1, QStringLiteral("S00101234")), QString());
}

TEST_F(SendReceive, answerErrorsAndChecksum_reachTheCaller)
{
    port.QueueReply(AnswerBytes("09", "!0102", '?'));
    EXPECT_EQ(Version(), QStringLiteral("ERROR:  Code 09"));
    QByteArray lower = AnswerBytes("0000");
    ASSERT_EQ(lower.mid(10, 2), QByteArray("D4"));
    // The codes of "!010200000" add up to 468, 1D4 in hexadecimal, hence D4. Written as d4 it has
    // the same value but is refused, so the case of the digits matters.
    lower.replace(10, 2, "d4");
    port.QueueReply(lower);
    EXPECT_EQ(Version(), QStringLiteral("ERROR:  Checksumme Falsch"));
    port.QueueReply(QByteArray("!01\r"));
    EXPECT_EQ(Version(), QStringLiteral("ERROR: unvollständige Antwort: !01\r"));
}

TEST_F(SendReceive, portThatCannotOpen_isNichtVerfuegberWithItsNumber)
{
    (void)link.LinkSetup(1, 16, 1, 3, QStringLiteral("9600,o,7,1"));
    port.missingPorts << 3;
    EXPECT_EQ(Version(), QStringLiteral("ERROR: COM 3 nicht verfügber"));
    EXPECT_TRUE(port.frames.isEmpty());
}

TEST_F(SendReceive, lineEventAfterAFailure_appendsBufferAndEventText)
{
    port.QueueReply(Reply{{}, 1009, false});
    EXPECT_EQ(Version(), QStringLiteral("ERROR: kein Empfang") + QStringLiteral(" (") + QStringLiteral(") ") + ParityText);

    port.QueueReply(Reply{{{"!01AB", 0}}, 1009, false});
    EXPECT_EQ(Version(), QStringLiteral("ERROR: ungültiger Empfang:  (!01AB). (!01AB) ") + ParityText);

    port.missingPorts << 1;
    // No frame is written when the opening fails, so no queued reply could bring the event; it is
    // set on the port directly.
    port.commEvent = 1009;
    EXPECT_EQ(Version(), QStringLiteral("ERROR: COM 1 nicht verfügber () ") + ParityText);
}

TEST_F(SendReceive, eventCodes_eachAppendItsText)
{
    struct Case { int code; QString text; };
    const Case cases[] = {
        {1001, QStringLiteral(" Es wurde ein Anhaltesignal (Break-Signal) empfangen.")},
        {1004, QStringLiteral(" Datenblockfehler (Framing Error). Die Hardware hat einen Datenblockfehler entdeckt.")},
        {1006, QStringLiteral(" Anschlußüberlauf (Port Overrun). Es ist ein Zeichen verlorengegangen, da die Hardware "
                              "nicht in der Lage war, dieses Zeichen zu lesen, bevor das nächste Zeichen eintraf.")},
        {1008, QStringLiteral(" Überlauf des Empfangspuffers (Receive Buffer Overflow). Der Empfangspuffer ist voll.")},
        {1009, ParityText},
        {1010, QStringLiteral(" Sendepuffer voll (Transmit Buffer Full). Bei dem Versuch, ein Zeichen in die "
                              "Warteschlange aufzunehmen, wurde festgestellt, daß der Sendepuffer voll war.")},
        {1011, QStringLiteral(" Unerwarteter Fehler beim Abrufen des Device Control Block (DCB) für den Anschluß.")},
    };
    for (const Case& c : cases) {
        port.QueueReply(Reply{{}, c.code, false});
        EXPECT_EQ(Version(), QStringLiteral("ERROR: kein Empfang () ") + c.text) << c.code;
    }
}

TEST_F(SendReceive, otherEventCodesAndGoodAnswers_addNothing)
{
    for (const int code : {0, 1, 2, 1002, 1003, 1005, 1007, 1012}) {
        port.QueueReply(Reply{{}, code, false});
        EXPECT_EQ(Version(), QStringLiteral("ERROR: kein Empfang")) << code;
    }
    port.QueueReply(Reply{{{AnswerBytes("0001"), 0}}, 1009, false});
    EXPECT_EQ(Version(), QStringLiteral("0001"));
}

TEST_F(SendReceive, nextRequest_transmitsNoEarlierThan20msAfterClosing)
{
    port.QueueReply(AnswerBytes("0001"));
    port.QueueReply(AnswerBytes("0002"));
    Version();
    Version();
    ASSERT_EQ(port.writeTimes.size(), 2);
    // The times are those of the writes, and the first closing lies between them, so a pause of 20
    // ms after closing makes this gap at least 20.
    EXPECT_GE(port.writeTimes[1] - port.writeTimes[0], 20);
}

TEST_F(SendReceive, lostLine_failsTheRequestAndTheNextOpening)
{
    port.QueueReply(Reply{{{"!01", 10}}, 0, true});  // a few characters, then the device is gone
    EXPECT_EQ(Version(), QStringLiteral("ERROR: ungültiger Empfang:  (!01)."));
    EXPECT_LT(port.waitedMs, 400);  // the loss ends the wait, not the time limit
    EXPECT_EQ(Version(), QStringLiteral("ERROR: COM 1 nicht verfügber"));
    port.Reconnect();
    port.QueueReply(AnswerBytes("0001"));
    EXPECT_EQ(Version(), QStringLiteral("0001"));
}

TEST_F(SendReceive, requestRetry_stopsAtTheFirstGoodAnswer)
{
    // An empty reply counts as silence and uses up the first attempt. The second succeeds, so the
    // third is not sent and two frames remain.
    port.QueueReply(Reply{});
    port.QueueReply(AnswerBytes("0001"));
    EXPECT_EQ(link.RequestRetry(1, QStringLiteral("L0010"), 3), QStringLiteral("0001"));
    EXPECT_EQ(port.frames.size(), 2);
}

TEST_F(SendReceive, requestRetry_givesUpAfterItsAttemptsWithTheLastResult)
{
    port.QueueReply(AnswerBytes("07", "!0102", '?'));
    port.QueueReply(AnswerBytes("07", "!0102", '?'));
    // The last attempt fails in another way than the first two, so the result shows which attempt
    // is returned.
    port.QueueReply(Reply{});
    EXPECT_EQ(link.RequestRetry(1, QStringLiteral("L0010"), 3), QStringLiteral("ERROR: kein Empfang"));
    EXPECT_EQ(port.frames.size(), 3);
    EXPECT_EQ(link.RequestRetry(1, QStringLiteral("L0010"), 1), QStringLiteral("ERROR: kein Empfang"));
    // The frames add up across calls: three from the first call and one from the second, which
    // allows a single attempt.
    EXPECT_EQ(port.frames.size(), 4);
}

}  // namespace
}  // namespace kembrix::test
