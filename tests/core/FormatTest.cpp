/*
 * Checks the conversions between numbers and their hexadecimal or decimal text. Hex values travel
 * as double, which holds 4294967295 as exactly as -2147483648. Several functions take their width
 * from the text they are given: HexToDblSigned finds the sign by it and HexAdd wraps at it.
 * FormatFix and FormatColumn must give the same text for the column widths used here, so the
 * blanks in the expected strings count.
 */
#include "core/Format.h"

#include <gtest/gtest.h>

#include <limits>

using namespace kembrix;

TEST(Format, hexToDbl_everyCharacterTakesADigitPosition)
{
    struct Case { const char* text; double value; };
    // A character that is no hex digit counts as 0 but still shifts the others: "1G" is 1 * 16 + 0
    // = 16.
    const Case cases[] = {{"", 0}, {"FF", 255}, {"ff", 255}, {"0010", 16}, {"1G", 16}, {" 1", 1},
                          {"FFFFFFFF", 4294967295.0}, {"7fffffff", 2147483647.0}};
    for (const Case& c : cases)
        EXPECT_EQ(HexToDbl(c.text), c.value) << c.text;
}

TEST(Format, hexToDblSigned_isTwoComplementOfTheTextWidth)
{
    struct Case { const char* text; double value; };
    // A leading digit of 8 or more subtracts 16 to the power of the length: "80" is 128 - 256 =
    // -128, whereas "0FFF" starts with 0 and stays 4095.
    const Case cases[] = {{"7F", 127}, {"80", -128}, {"FF", -1}, {"FFFE", -2}, {"8000", -32768},
                          {"", 0}, {"0FFF", 4095}, {"FFFFFFFF", -1}, {"80000000", -2147483648.0},
                          {"G0", -256}};  // G is above 8, so negative, and counts as digit 0
    for (const Case& c : cases)
        EXPECT_EQ(HexToDblSigned(c.text), c.value) << c.text;
}

TEST(Format, toHex_keepsTheRightmostDigits)
{
    struct Case { double value; int digits; const char* text; };
    // -1 is taken as 32 bits, so twelve digits show eight F behind four zeros. Fractions round
    // half to even first: 2.5 gives 02 and 3.5 gives 04.
    const Case cases[] = {
        {255, 4, "00FF"}, {255, 1, "F"}, {0, 2, "00"}, {4096, 2, "00"}, {-1, 4, "FFFF"},
        {-1, 12, "0000FFFFFFFF"}, {-1, 8, "FFFFFFFF"}, {2.5, 2, "02"}, {3.5, 2, "04"},
        {-2147483648.0, 8, "80000000"}, {4294967295.0, 8, "FFFFFFFF"}, {171, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToHex(c.value, c.digits), c.text) << c.value << " / " << c.digits;
    EXPECT_EQ(ToHex(1, 30), QString(16, QLatin1Char('0')) + "1");  // at most sixteen zeros in front
}

TEST(Format, hexAdd_keepsTheWidthOfTheAddress)
{
    struct Case { const char* address; int offset; const char* text; };
    // "FF" + 1 is 256, of which two digits keep "00". The last two cases cross the signed 32-bit
    // range and must not clamp there.
    const Case cases[] = {{"01A0", 5, "01A5"}, {"FF", 1, "00"}, {"0100", -1, "00FF"},
                          {"01A0", 24, "01B8"}, {"0000", -1, "FFFF"},
                          {"FFFFFFFE", 1, "FFFFFFFF"}, {"7FFFFFFF", 1, "80000000"}};
    for (const Case& c : cases)
        EXPECT_EQ(HexAdd(c.address, c.offset), c.text) << c.address << " + " << c.offset;
}

TEST(Format, padStr_fillsButNeverShortens)
{
    EXPECT_EQ(PadStr("ab", 5, "R", " "), "   ab");
    EXPECT_EQ(PadStr("ab", 5, "L", "0"), "ab000");
    EXPECT_EQ(PadStr("abcdef", 3, "L", " "), "abcdef");
    // Only the capital letters "R" and "L" pad; with "r" the text comes back as it is.
    EXPECT_EQ(PadStr("ab", 5, "r", " "), "ab");
    EXPECT_EQ(PadStr("ab", 2, "R", " "), "ab");
    EXPECT_EQ(PadStr("ab", 4, "R", "xy"), "xyxyab");  // the fill is added whole
}

TEST(Format, formatFix_cutsDroppedDigitsAndAlignsTheColumn)
{
    struct Case { qint32 value; qint32 dropped; qint32 decimals; const char* text; };
    // Dropped digits go first, then the point is set: 129 without its last digit is 12, shown with
    // one decimal as 1.2. The number with its sign fills six places before the point, so points
    // line up.
    const Case cases[] = {
        {215, 0, 1, "    21.5  "}, {1234, 0, 2, "    12.34 "}, {125, 1, 1, "     1.2  "},
        {129, 1, 1, "     1.2  "}, {7, 0, 0, "     7    "}, {-1234, 0, 2, "   -12.34 "},
        {-5, 0, 1, "    -0.5  "}, {5, 0, 3, "     0.005"}, {0, 0, 2, "     0.00 "},
        {-129, 1, 1, "    -1.2  "}, {-9, 1, 0, "     0    "},  // a cut-off digit leaves no sign
        {123456789, 0, 2, " 1234567.89"},                      // more digits widen the column
        {std::numeric_limits<qint32>::min(), 0, 0, "-2147483648"},
        {1234, 2, 0, "    12    "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatFix(c.value, c.dropped, c.decimals, 6, 2, " "), c.text)
            << c.value << " / " << c.dropped << " / " << c.decimals;
        EXPECT_EQ(FormatColumn(c.value, c.dropped, c.decimals), c.text);
    }
}

TEST(Format, formatFix_scalesBeyondTheLimits_doNotOverflow)
{
    // Ten dropped digits or twelve decimals need powers of ten that a qint32 cannot hold.
    EXPECT_EQ(FormatFix(123, 10, 0, 6, 2, " "), "     0    ");
    EXPECT_EQ(FormatFix(123, 0, 12, 6, 2, " "), "     0.000000000123");
}

TEST(Format, roundHalfEven_roundsHalvesToTheEvenNeighbour_andClamps)
{
    struct Case { double value; qint32 rounded; };
    // Values outside the qint32 range end at its limits, since converting such a double directly
    // is undefined in C++.
    const Case cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
                          {2.4999, 2}, {2.5001, 3}, {-7.2, -7}, {1e12, std::numeric_limits<qint32>::max()},
                          {-1e12, std::numeric_limits<qint32>::min()}};
    for (const Case& c : cases)
        EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

TEST(SignedNumberText, blankBeforeANumberThatIsNotNegative)
{
    // The blank takes the place of the minus sign, so 3 and -2 have the same width.
    EXPECT_EQ(SignedNumberText(3), QStringLiteral(" 3"));
    EXPECT_EQ(SignedNumberText(0), QStringLiteral(" 0"));
    EXPECT_EQ(SignedNumberText(-2), QStringLiteral("-2"));
}
