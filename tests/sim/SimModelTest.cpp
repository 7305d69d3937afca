// The simulated controller's answers, driven in-process frame by frame.

#include "sim/ControllerModel.h"

#include <gtest/gtest.h>

namespace kembrix::sim {
namespace {

// Independent of the model: the checksum as the program checks it.
QByteArray Sum(const QByteArray& text)
{
    int sum = 0;
    // char may be signed; without the cast a byte above 7F would be subtracted instead of added.
    for (char c : text) sum += static_cast<unsigned char>(c);
    // Two upper-case digits, filled with a zero: a sum of 5 gives "05".
    return QByteArray::number(sum % 256, 16).toUpper().rightJustified(2, '0');
}

// A request frame without its CR: start, address, mode, text, checksum.
QByteArray Frame(const QByteArray& text, const QByteArray& address = "01")
{
    // The sum includes the "#": for "#0102v00" it is 444, and 444 mod 256 = 188 = BC.
    const QByteArray body = "#" + address + "02" + text;
    return body + Sum(body);
}

// The model holds just the three records set here; requests for others are how the tests reach the
// error for a record not held.
class ModelTest : public ::testing::Test {
protected:
    ModelTest() : model(1, 'W', 'R', "HZR-007B")
    {
        model.SetRecord(0x0100, 0x1234);
        model.SetRecord(0x0104, 0xFFFF);
        model.SetRecord(0x01AC, 0x0042);
    }

    // The answer split into its fields; the frame's own checksum must be right.
    struct Fields {
        QByteArray header, status, rest;
    };
    // Cuts from both ends: five characters of header, one of status, then data up to the two
    // checksum digits and the CR. The shortest answer is thus 5 + 1 + 2 + 1 = 9. For an error the
    // status is only the "?", and its code lands in rest.
    Fields Split(const QByteArray& answer) const
    {
        EXPECT_TRUE(answer.endsWith('\r')) << answer.constData();
        EXPECT_GE(answer.size(), 9);
        const QByteArray text = answer.left(answer.size() - 3);
        EXPECT_EQ(answer.mid(answer.size() - 3, 2), Sum(text)) << answer.constData();
        return {text.left(5), text.mid(5, 1), text.mid(6)};
    }

    ControllerModel model;
};

TEST_F(ModelTest, versionRequest_answersHeadAndNumber)
{
    // "#0102v00BC" is the program's version request for address 1.
    const auto answer = model.Answer("#0102v00BC");
    ASSERT_TRUE(answer);
    const Fields f = Split(*answer);
    EXPECT_FALSE(f.header.startsWith('#'));  // the program would take it for an echo
    EXPECT_EQ(f.status, "0");
    EXPECT_EQ(f.rest, "HZR-007B");
}

TEST_F(ModelTest, readAnswer_matchesHandComputedChecksum)
{
    // "!0102" "0" "1234": 33+48+49+48+50 + 48 + 49+50+51+52 = 478, 478 mod 256 = 0xDE.
    EXPECT_EQ(model.Answer(Frame("R0100")), QByteArray("!010201234DE\r"));
}

TEST_F(ModelTest, requests_giveDataOrErrorCode)
{
    struct Case {
        const char* name;
        QByteArray frame;
        QByteArray status;  // "0" or "?" + code
        QByteArray data;
    };
    // Frame() gives a right checksum, so those cases fail for the named reason alone. The one with
    // 00 is wrong because the true sum of "#0102R0100" is 505, that is F9. No write in the table
    // succeeds, so the order of the cases does not matter.
    const Case cases[] = {
        {"read", Frame("R0100"), "0", "1234"},
        {"read lower-case record digits", Frame("R01ac"), "0", "0042"},
        {"odd number reads the record of its byte pair", Frame("R0101"), "0", "1234"},
        {"read of FFFF", Frame("R0104"), "0", "FFFF"},
        {"record not held", Frame("R0200"), "?07", ""},
        {"unknown letter", Frame("X0100"), "?04", ""},
        {"read letter, wrong length", Frame("R010"), "?05", ""},
        {"write letter, wrong length", Frame("W0100123"), "?05", ""},
        {"version with other digits", Frame("v01"), "?05", ""},
        {"empty text", Frame(""), "?05", ""},
        {"non-hex record", Frame("R01G0"), "?06", ""},
        {"blank in record", Frame("R 100"), "?06", ""},
        {"write of a record not held", Frame("W02000001"), "?07", ""},
        {"wrong checksum", "#0102R010000", "?06", ""},
        {"checksum in lower case", "#0102v00bc", "?06", ""},
        {"serial mode not 02",
         [] {
             QByteArray b = "#0103v00";
             return b + Sum(b);
         }(),
         "?02", ""},
        {"frame too short for a checksum", "#0102", "?05", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = model.Answer(c.frame);
        ASSERT_TRUE(answer);
        const Fields f = Split(*answer);
        // Joined because Split puts the code into rest while the table keeps it with the "?": "?"
        // + "07" equals "?07" + "".
        EXPECT_EQ(f.status + f.rest, c.status + c.data);
    }
}

TEST_F(ModelTest, write_storesAndAnswersNineCharacters)
{
    const auto answer = model.Answer(Frame("W0100ABCD"));
    ASSERT_TRUE(answer);
    // A write is confirmed by header, status, checksum and CR without repeating the value.
    EXPECT_EQ(answer->size(), 9);
    EXPECT_EQ(Split(*answer).status, "0");
    EXPECT_EQ(model.Record(0x0100), quint16(0xABCD));
    // Lower-case value digits are read as hexadecimal too.
    (void)model.Answer(Frame("W0101beef"));
    // The odd number names the whole record, so both bytes change, not just the lower one.
    EXPECT_EQ(model.Record(0x0100), quint16(0xBEEF));
}

TEST_F(ModelTest, failedWrite_changesNothing)
{
    // A copy, not a reference, so later changes in the model cannot reach it.
    const auto before = model.Records();
    (void)model.Answer(Frame("W0200ABCD"));  // not held
    (void)model.Answer(Frame("W0100XYZ1"));  // not hex
    (void)model.Answer("#0102W0100ABCD00");  // wrong checksum
    // Comparing all records also catches a write that would create 0200.
    EXPECT_EQ(model.Records(), before);
}

TEST_F(ModelTest, ignoredRecord_answersTheWriteButKeepsItsValue_andOnlyThatRecord)
{
    // A second record as a counter-check: it must still take its write below.
    model.SetRecord(0x0102, 0x0001);
    model.IgnoreWritesTo(0x0101);  // a byte address names the record of its pair
    const auto answer = model.Answer(Frame("W0100ABCD"));
    ASSERT_TRUE(answer);
    EXPECT_EQ(Split(*answer).status, "0");
    EXPECT_EQ(model.Record(0x0100), quint16(0x1234));
    (void)model.Answer(Frame("W01025555"));
    EXPECT_EQ(model.Record(0x0102), quint16(0x5555));
}

TEST_F(ModelTest, frameForAnotherAddress_getsNoAnswer)
{
    // No answer at all, in contrast to the "?05" for "#0102": an error code is only sent once
    // start and address are right. A foreign address, a non-hexadecimal one, a cut one, a missing
    // "#" and an empty frame all stay silent.
    EXPECT_FALSE(model.Answer(Frame("v00", "02")));
    EXPECT_FALSE(model.Answer(Frame("v00", "0G")));
    EXPECT_FALSE(model.Answer("#0"));
    EXPECT_FALSE(model.Answer("0102v00BC"));
    EXPECT_FALSE(model.Answer(QByteArray()));
}

TEST(ModelAddress, addressAbove255_answersToItsLastTwoHexDigits)
{
    // Only the low byte of 1A5 fits the two address digits, so the model listens to A5 and puts A5
    // into its answers.
    ControllerModel model(0x1A5, 'S', 'L', "ABCD00FF");
    const auto answer = model.Answer(Frame("v00", "A5"));
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->startsWith("!A502"));
}

TEST(ModelBytes, evenAndOddByte_shareOneRecord)
{
    ControllerModel model(1, 'W', 'R', "HZR-007B");
    // SetByte creates a record that is not held yet. The odd number fills the low byte and the
    // even one the high byte: 05, then 80, gives 8005.
    model.SetByte(0x0105, 0x05);
    model.SetByte(0x0104, 0x80);
    EXPECT_EQ(model.Record(0x0104), quint16(0x8005));
    // Replaces the low byte only; the 80 stays, and reading by the odd number finds the same
    // record.
    model.SetByte(0x0105, 0x2C);
    EXPECT_EQ(model.Record(0x0105), quint16(0x802C));
    EXPECT_EQ(model.Records().size(), 1);
}

}  // namespace
}  // namespace kembrix::sim
