/*
 * Checks the functions that take a text record apart and read numbers from it. GetField returns
 * one field by its index, GetRest that field with everything after it, GetFieldViews several
 * fields and the rest in one call. NumberFromText turns a text into a qint32. The tests run tables
 * of input and expected result, and the last one compares GetFieldViews with the other two, so
 * their splitting rules must change together.
 */
#include "core/Fields.h"

#include <gtest/gtest.h>

#include <limits>

using namespace kembrix;

TEST(Fields, getField_splitsAtTwoOrMoreBlanks)
{
    struct Case { const char* line; int n; const char* field; };
    const Case cases[] = {
        {"a  b  c", 0, "a"},
        {"a  b  c", 2, "c"},
        {"a  b  c", 3, ""},                      // beyond the end
        {"Vorlauf Soll  100", 0, "Vorlauf Soll"},  // a single blank belongs to the field
        {"Vorlauf Soll  100", 1, "100"},
        {"a   b     c", 1, "b"},                 // three or more blanks separate like two
        {"a   b     c", 2, "c"},
        {"a  b ", 1, "b "},                      // a single trailing blank stays
        {"a  b  ", 2, ""},
        {"", 0, ""},
        {"abc", 0, "abc"},
        {"abc", 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetField(QString::fromUtf8(c.line), c.n), QString::fromUtf8(c.field))
            << c.line << " / " << c.n;
}

TEST(Fields, getRest_keepsEverythingFromTheField)
{
    // Fields 0 and 1 are "a" and "b"; the rest keeps its own double blank and the backslash, where
    // GetField would stop at "Hilfe zum".
    EXPECT_EQ(GetRest("a  b  Hilfe zum  Wert\\zweite Zeile", 2), "Hilfe zum  Wert\\zweite Zeile");
    EXPECT_EQ(GetRest("a  b", 1), "b");
    EXPECT_EQ(GetRest("a  b", 2), "");
    EXPECT_EQ(GetRest("a  b", 12), "");
}

TEST(Fields, numberFromText_readsTheLeadingNumber_halvesToEven)
{
    constexpr qint32 Max = std::numeric_limits<qint32>::max();
    constexpr qint32 Min = std::numeric_limits<qint32>::min();
    struct Case { const char* text; qint32 value; };
    // The long fractions rule out a detour through double: 2.50000000000000000001 would become 2.5
    // and round to 2, not 3. &H8000 and &HFFFF read as negative 16-bit numbers, while &H10000 is
    // positive again.
    const Case cases[] = {
        {"12", 12}, {"-7", -7}, {"+3", 3}, {"  42", 42},
        {"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"0.5", 0}, {"1.5", 2}, {"2.51", 3},
        {".5", 0}, {".6", 1}, {"12.", 12}, {"1.2.3", 1},
        {"12abc", 12}, {"4 2", 4}, {"abc", 0}, {"", 0}, {"-", 0}, {".", 0},
        {"&HFF", 255}, {"&hff", 255}, {"&H7FFF", 32767}, {"&H8000", -32768}, {"&HFFFF", -1},
        {"&H10000", 65536}, {"&HFFFFFFFF", -1}, {"&H7FFFFFFF", Max}, {"&H1G", 1}, {"&H", 0},
        {"-3.5", -4}, {"2.50000000000000000001", 3}, {"3.49999999999999999999", 3},  // exact halves
        {"2147483647", Max}, {"2147483648", Max}, {"-2147483648", Min},
        {"99999999999", Max}, {"-99999999999", Min},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberFromText(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(Fields, numberFromText_hugeDigitRun_saturates)
{
    EXPECT_EQ(NumberFromText(QString(5000, QLatin1Char('9'))), std::numeric_limits<qint32>::max());
    // Eight F digits give -1, but forty exceed 32 bits and stop at the maximum.
    EXPECT_EQ(NumberFromText(QStringLiteral("&H") + QString(40, QLatin1Char('F'))),
              std::numeric_limits<qint32>::max());
}

TEST(Fields, getFieldViews_agreeWithGetFieldAndGetRest)
{
    const char* const lines[] = {"a  b  c", "  a   b c  d ", "x", "", "a  b  ", "1  2  3  4  5  rest  of it"};
    for (const char* text : lines) {
        const QString line = QString::fromLatin1(text);
        QStringView rest;
        const auto fields = GetFieldViews(line, 5, &rest);
        // Even the empty line must give five entries, because the loop below indexes all of them.
        ASSERT_EQ(fields.size(), 5);
        for (int n = 0; n < 5; ++n)
            EXPECT_EQ(fields[n].toString(), GetField(line, n)) << text << " / " << n;
        EXPECT_EQ(rest.toString(), GetRest(line, 5)) << text;
    }
    EXPECT_EQ(NumberFromText(QStringView(u"&HFFFF")), -1);
}
