// Request frames, answer checks and the error texts of the link, without a line.

#include "link/FrameProtocol.h"
#include "link/Link.h"

#include "support/QStringPrint.h"

#include <gtest/gtest.h>

namespace kembrix {
namespace {

// Pins the text form of the link protocol: how BuildFrame and FrameChecksum make a request, how
// CheckAnswer turns an answer into its data or an error text, and which texts IsError takes as
// errors. The functions are called on plain strings, so no port or fixture is needed. Answer()
// gets its checksum from FrameChecksum, so the answer cases rely on the checksum cases.
TEST(BuildFrame, versionRequestForAddress1_matchesTheKnownFrame)
{
    // '#' 35 + "01" 48+49 + "02" 48+50 + "v00" 118+48+48 = 444, modulo 256 = 188 = BC
    EXPECT_EQ(BuildFrame(1, QStringLiteral("v00")), QStringLiteral("#0102v00BC\r"));
}

// The address field has two digits, so 0x1A5 goes out as A5, and the checksum is taken over the
// shortened form.
TEST(BuildFrame, addressAbove255_keepsItsLastTwoHexDigits)
{
    const QString frame = BuildFrame(0x1A5, QStringLiteral("v00"));
    EXPECT_EQ(frame.mid(1, 2), QStringLiteral("A5"));
    EXPECT_EQ(frame, BuildFrame(0xA5, QStringLiteral("v00")));
}

TEST(BuildFrame, writeRequest_checksumCoversEveryCharacterBeforeIt)
{
    const QString frame = BuildFrame(0x2F, QStringLiteral("S00101170"));
    EXPECT_EQ(frame.left(14), QStringLiteral("#2F02S00101170"));
    // One '#', two address digits, 02 and nine command characters make 14; the checksum and CR
    // bring it to 17.
    EXPECT_EQ(frame.mid(14, 2), FrameChecksum(frame.left(14)));
    EXPECT_EQ(frame.back(), QChar(13));
    EXPECT_EQ(frame.size(), 17);
}

TEST(FrameChecksum, sumOfCodesModulo256_asTwoUpperCaseDigits)
{
    struct Case { QString text; QString sum; };
    const Case cases[] = {
        {QString(), QStringLiteral("00")},
        {QStringLiteral("\x01"), QStringLiteral("01")},
        {QStringLiteral("zzz"), QStringLiteral("6E")},            // 3 * 122 = 366 = 0x16E
        {QString(QChar(0xE4)), QStringLiteral("E4")},             // a single-byte code above 127
        {QString(256, QLatin1Char('\x01')), QStringLiteral("00")},  // wraps at 256
    };
    for (const Case& c : cases)
        EXPECT_EQ(FrameChecksum(c.text), c.sum) << c.text.toStdString();
}

// Builds an answer: header, status, data, then its correct checksum and CR.
QString Answer(const QString& headerStatusData)
{
    return headerStatusData + FrameChecksum(headerStatusData) + QChar(13);
}

// The status is the character at index 5, and the data follow it up to the checksum. Six
// characters, two of checksum and the CR make the shortest answer, 9, whose data are an empty
// text.
TEST(CheckAnswer, goodAnswers_yieldTheirDataText)
{
    EXPECT_EQ(CheckAnswer(Answer(QStringLiteral("!01020"))), QString());  // exactly 9 characters
    EXPECT_EQ(CheckAnswer(Answer(QStringLiteral("!01020ABCD00FF"))), QStringLiteral("ABCD00FF"));
    EXPECT_EQ(CheckAnswer(Answer(QStringLiteral("!0102X12"))), QStringLiteral("12"));  // any status but '?'
}

TEST(CheckAnswer, faultyAnswers_yieldTheirErrorTexts)
{
    QString lowerCase = Answer(QStringLiteral("!010200000"));  // checksum D4 ...
    ASSERT_EQ(lowerCase.mid(10, 2), QStringLiteral("D4"));
    lowerCase.replace(10, 2, QStringLiteral("d4"));              // ... written in lower case
    QString wrongSum = Answer(QStringLiteral("!010201A2B"));
    // The last checksum digit becomes 1 if it was 0 and 0 otherwise, so it is wrong whatever the
    // sum was.
    wrongSum[wrongSum.size() - 2] = QLatin1Char(wrongSum.at(wrongSum.size() - 2) == QLatin1Char('0') ? '1' : '0');

    struct Case { QString answer; QString result; };
    // !01020A with its CR has 8 characters, one too few, and is quoted in the message as received.
    // Code 09 has no text of its own, so the message ends after the number.
    const Case cases[] = {
        {QStringLiteral("!0102"), QStringLiteral("ERROR: unvollständige Antwort: !0102")},
        {QStringLiteral("!01020A\r"), QStringLiteral("ERROR: unvollständige Antwort: !01020A\r")},
        {QString(), QStringLiteral("ERROR: unvollständige Antwort: ")},
        {lowerCase, QStringLiteral("ERROR:  Checksumme Falsch")},
        {wrongSum, QStringLiteral("ERROR:  Checksumme Falsch")},
        {Answer(QStringLiteral("!0102?02")), QStringLiteral("ERROR:  Code 02 Falscher Serialmode")},
        {Answer(QStringLiteral("!0102?04")), QStringLiteral("ERROR:  Code 04 Falsches Kennzeichen")},
        {Answer(QStringLiteral("!0102?05")), QStringLiteral("ERROR:  Code 05 Falsche Anzahl Parameter")},
        {Answer(QStringLiteral("!0102?06")), QStringLiteral("ERROR:  Code 06 Falsches Zeichen")},
        {Answer(QStringLiteral("!0102?07")), QStringLiteral("ERROR:  Code 07 Falsche Datensatznummer")},
        {Answer(QStringLiteral("!0102?09")), QStringLiteral("ERROR:  Code 09")},
        // An error answer is taken as it is: its checksum is not examined.
        {QStringLiteral("!0102?04xx\r"), QStringLiteral("ERROR:  Code 04 Falsches Kennzeichen")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckAnswer(c.answer), c.result) << c.answer.toStdString();
}

// The blank after the colon belongs to the prefix, and both case and position count.
TEST(IsError, onlyTheExactPrefixOfSevenCharacters)
{
    EXPECT_TRUE(IsError(QStringLiteral("ERROR: ")));
    EXPECT_TRUE(IsError(QStringLiteral("ERROR:  Code 09")));
    EXPECT_FALSE(IsError(QStringLiteral("ERROR:")));
    EXPECT_FALSE(IsError(QStringLiteral("error: kein Empfang")));
    EXPECT_FALSE(IsError(QStringLiteral(" ERROR: ")));
    EXPECT_FALSE(IsError(QString()));
}

}  // namespace
}  // namespace kembrix
