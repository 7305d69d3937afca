// What a Typ says: the element type by its first three characters, the "string" test of the
// tree and dialogs, the text length, and the records a parameter takes at its address.

#include "core/ParamType.h"

#include <gtest/gtest.h>

#include <limits>

namespace kembrix {
namespace {

TEST(ParamType, elementOf_firstThreeCharactersExactCase)
{
    struct Case { const char* typ; ElementType type; };
    const Case cases[] = {
        {"long    ", ElementType::Long}, {"lonx    ", ElementType::Long}, {"LONG    ", ElementType::None},
        {"int     ", ElementType::Int},  {"integer ", ElementType::Int},  {" int    ", ElementType::None},
        {"char    ", ElementType::Char}, {"Char    ", ElementType::None}, {"string20", ElementType::Text},
        {"str", ElementType::Text},      {"strange ", ElementType::Text}, {"st", ElementType::None},
        {"", ElementType::None},         {"float   ", ElementType::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ElementOf(QString::fromLatin1(c.typ)), c.type) << c.typ;
}

// The tree, the print lines and the edit dialog ask for six characters, the exchange for three.
TEST(ParamType, isStringType_firstSixCharacters)
{
    struct Case { const char* typ; bool text; };
    const Case cases[] = {{"string20", true}, {"string  ", true}, {"string", true}, {"strin", false},
                          {"str     ", false}, {"strange ", false}, {"String20", false}, {" string2", false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsStringType(QString::fromLatin1(c.typ)), c.text) << c.typ;
}

TEST(ParamType, textLength_leadingNumberInCharactersSevenAndEight)
{
    struct Case { const char* typ; int length; };
    const Case cases[] = {{"string04", 4}, {"string12", 12}, {"string20", 20}, {"string99", 99},
                          {"string5 ", 5}, {"string 5", 5},  {"string7x", 7},  {"string  ", 0},
                          {"stringab", 0}, {"stringa5", 0},  {"str", 0},       {"string", 0},
                          {"string123", 12}};  // only characters 7 and 8 count
    for (const Case& c : cases)
        EXPECT_EQ(TextLength(QString::fromLatin1(c.typ)), c.length) << c.typ;
}

TEST(ParamType, elementSize_exactEightCharacterTypesOnly)
{
    struct Case { const char* typ; int size; };
    const Case cases[] = {{"long    ", 4}, {"long", 4},   {"int     ", 2}, {"char    ", 1}, {"longer  ", 0},
                          {"LONG    ", 0}, {" int    ", 0}, {"string20", 0}, {"", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ElementSize(QString::fromLatin1(c.typ)), c.size) << c.typ;
}

TEST(ParamType, rangeOf_whatTheRecordsCanHold)
{
    struct Case { ElementType type; qint64 lo, hi; };
    const Case cases[] = {{ElementType::Long, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()},
                          {ElementType::Int, -32768, 32767},
                          {ElementType::Char, 0, 255}};
    for (const Case& c : cases) {
        EXPECT_EQ(RangeOf(c.type).lo, c.lo) << int(c.type);
        EXPECT_EQ(RangeOf(c.type).hi, c.hi) << int(c.type);
    }
}

// The records as "ADR" for a whole record, "ADR:hi" / "ADR:lo" for the upper / lower byte.
QString Layout(const QString& typ, const QString& adr)
{
    QStringList out;
    for (const ParamRecord& r : RecordsOf(typ, adr)) {
        const char* part = r.part == RecordPart::Upper ? ":hi" : r.part == RecordPart::Lower ? ":lo" : "";
        out << r.adr + QLatin1String(part);
    }
    return out.join(QLatin1Char(' '));
}

TEST(ParamType, recordsOf_layoutAtTheAddress)
{
    struct Case { const char* typ; const char* adr; const char* records; };
    const Case cases[] = {
        {"long    ", "1000", "1000 00001002"},       // low word two above, in eight digits
        {"long    ", "FFFE", "FFFE 00010000"},
        {"int     ", "0A00", "0A00"},
        {"char    ", "0A00", "0A00:hi"},              // even address: upper byte
        {"char    ", "0A01", "0A01:lo"},              // odd address: lower byte, of the same record
        {"char    ", "0000000B", "0000000B:lo"},
        {"string04", "2000", "2000 2002"},
        {"string05", "2000", "2000 2002"},           // an odd length leaves its last character out
        {"string06", "1FFC", "1FFC 1FFE 2000"},      // carried into the next digit
        {"string04", "00002000", "00002000 00002002"},  // the address keeps its width
        {"string  ", "2000", ""},                    // no length, no record
        {"string01", "2000", ""},
        {"LONG    ", "1000", ""},                    // not exchanged
        {"float   ", "1000", ""},
        {"int     ", "", ""},                        // no address
        {"string04", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Layout(QString::fromLatin1(c.typ), QString::fromLatin1(c.adr)), QString::fromLatin1(c.records))
            << c.typ << " at " << c.adr;
}

}  // namespace
}  // namespace kembrix
