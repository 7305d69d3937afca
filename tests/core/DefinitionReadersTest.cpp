/*
 * Feeds in-memory records to the readers of the version table, the parameter definitions and the
 * address map, and checks the tables they fill in one Globals. Definitions come first: they create
 * the parameters with their identifiers and, when a map is in use, the array length. The address
 * map then finds parameters by identifier and writes their addresses. A reader returns an empty
 * text on success, otherwise a message, and entries stored before the error stay. Reads within one
 * test share the tables, so later expectations can rest on earlier reads.
 */
#include "core/Cp1252.h"
#include "core/DefinitionReaders.h"
#include "core/Globals.h"
#include "support/LargeDefinitions.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include <memory>

using namespace kembrix;

namespace {
// A device holding the records (heading first), joined with CR LF as the files are.
struct Records {
    // The text is encoded in Windows-1252 because the readers take bytes. The buffer must outlive
    // the read, so the helpers hold Records as a local until the reader has returned.
    explicit Records(const QStringList& lines)
    {
        buffer.setData(ToCp1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        buffer.open(QIODevice::ReadOnly);
    }
    QBuffer buffer;
};

const QString Heading = QStringLiteral("Kopfzeile");

// The helpers put a heading in front, since the readers do not store the first record. Calling one
// twice reads into the same tables.
struct Tables : ::testing::Test {
    std::unique_ptr<Globals> owned = std::make_unique<Globals>();
    Globals& g = *owned;

    QString ReadParams(const QStringList& lines, bool hasMap)
    {
        Records r(QStringList{Heading} + lines);
        return ReadParamRecords(&r.buffer, g, hasMap);
    }
    QString ReadAddresses(const QStringList& lines)
    {
        Records r(QStringList{Heading} + lines);
        return ReadAddressRecords(&r.buffer, g);
    }
    QString ReadVersions(const QStringList& lines)
    {
        Records r(QStringList{Heading} + lines);
        return ReadVersionRecords(&r.buffer, g);
    }
};
}  // namespace

TEST_F(Tables, versionTable_fillsEntriesFromOne_andTheList)
{
    const QString error = ReadVersions({
        "V-1.0  V1.ADR  V1.DEF  A1 A10  WRX",
        "",
        "V-2.0  -  V2.DEF  B  S",
    });
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(g.VersionCount, 3);
    ASSERT_EQ(g.VersionTab.size(), 4);  // entry 0, two versions, one empty entry
    EXPECT_EQ(g.ComboVN.items, QStringList({"V-1.0", "V-2.0"}));
    const VersionRec& v1 = g.VersionTab[1];
    EXPECT_EQ(v1.AdrDatei, "V1.ADR");
    EXPECT_EQ(v1.ParamDatei, "V1.DEF");
    // The list of types ends in a blank here, whereas Kennung is brought to exactly two
    // characters: WRX is cut to WR and S is padded.
    EXPECT_EQ(v1.Anlagearten, "A1 A10 ");
    EXPECT_EQ(v1.Kennung, "WR");
    EXPECT_EQ(g.VersionTab[2].AdrDatei, "-");
    EXPECT_EQ(g.VersionTab[2].Kennung, "S ");
    EXPECT_TRUE(g.VersionTab[0].VersionNr.isEmpty());
    EXPECT_TRUE(g.VersionTab[3].VersionNr.isEmpty());
}

TEST_F(Tables, versionTable_headingOnlyOrBinaryGarbage_staysConsistent)
{
    EXPECT_TRUE(ReadVersions({}).isEmpty());
    EXPECT_EQ(g.VersionCount, 1);
    EXPECT_TRUE(g.ComboVN.items.isEmpty());

    QByteArray garbage;
    for (int i = 0; i < 8192; ++i)
        garbage.append(static_cast<char>((i * 151 + 7) % 256));
    QBuffer buffer;
    buffer.setData(garbage);
    buffer.open(QIODevice::ReadOnly);
    g.ComboVN.Clear();
    (void)ReadVersionRecords(&buffer, g);
    // Whatever the bytes yield, the list, the count and the table must still agree: n versions
    // mean a count of n + 1 and a table of n + 2 entries.
    EXPECT_EQ(g.VersionCount, g.ComboVN.items.size() + 1);
    EXPECT_EQ(g.VersionTab.size(), g.VersionCount + 1);
    for (int i = 1; i < g.VersionCount; ++i)
        EXPECT_EQ(g.VersionTab[i].Kennung.size(), 2);
}

TEST_F(Tables, definitionRecord_fieldsByTheirRules)
{
    // Fields are numbered from 0, so 450.5 is field 4 and VL[3] field 9. &H marks a hexadecimal
    // number (&H0384 is 900), the unit is cut to four characters and the type padded to eight. The
    // help text is the rest of the line, which is why its double blank survives.
    ASSERT_TRUE(ReadParams({
        "Heizkreis  Vorlauf Soll  -100  &H0384  450.5  °Celsius  1  2  integer  VL[3]  VlSoll  A1 A10  Soll  des\\Vorlaufs",
        "Texte  Anlagenname  -  -  Kessel Nord  Haus 1  0  0  string08  x  Name  A1  -",
    }, true).isEmpty());
    ASSERT_EQ(g.ParamCount, 3);
    const ParamRec& p = g.Param[1];
    EXPECT_EQ(p.Rubrik, "Heizkreis");
    EXPECT_EQ(p.Name, "Vorlauf Soll");
    EXPECT_EQ(p.Min, -100);
    EXPECT_EQ(p.Max, 900);
    EXPECT_EQ(p.Std, 450);  // half to even
    EXPECT_EQ(p.StdStr, "");
    EXPECT_EQ(p.Einheit, QStringLiteral("°Cel"));
    EXPECT_EQ(p.NachKomma, 1);
    EXPECT_EQ(p.Skala, 2);
    EXPECT_EQ(p.Typ, "integer ");
    EXPECT_EQ(p.Laenge, 0);  // "integer " is no known element type
    EXPECT_EQ(p.Adr, "");    // comes from the address map
    EXPECT_EQ(p.Ident, "VlSoll");
    EXPECT_EQ(p.Anlagen, "A1 A10");
    EXPECT_EQ(p.Hilfetext, "Soll  des\\Vorlaufs");

    const ParamRec& s = g.Param[2];
    EXPECT_EQ(s.StdStr, "Kessel Nord");  // a text type takes field 4 as it stands
    EXPECT_EQ(s.Std, 0);
    EXPECT_EQ(s.Name, "Anlagenname");
    EXPECT_EQ(s.Einheit, "Haus");  // field 5 is "Haus 1", cut to 4
    EXPECT_EQ(s.Hilfetext, "");    // "-"
}

TEST_F(Tables, definitionRecordWithFewFields_givesEmptyTextsAndZeros)
{
    // Only three fields are present. The unit and the type are still filled up with four and eight
    // blanks, so their length holds for short records too.
    ASSERT_TRUE(ReadParams({"Gruppe  Nur Name  5"}, false).isEmpty());
    ASSERT_EQ(g.ParamCount, 2);
    const ParamRec& p = g.Param[1];
    EXPECT_EQ(p.Min, 5);
    EXPECT_EQ(p.Max, 0);
    EXPECT_EQ(p.Std, 0);
    EXPECT_EQ(p.Einheit, "    ");
    EXPECT_EQ(p.Typ, "        ");
    EXPECT_EQ(p.Adr, "");
    EXPECT_EQ(p.Ident, "");
    EXPECT_EQ(p.Anlagen, "");
    EXPECT_EQ(p.Hilfetext, "");
}

TEST_F(Tables, field9_withoutMapIsTheAddress_withMapGivesLaenge)
{
    // Field 9 has two meanings. Without a map it is the address text, brackets and all; with one,
    // its bracket is an element count, and 12 elements of 2 bytes give 24.
    const QStringList lines{"G  N  0  9  0  -  0  0  int  0100[12]  Feld  A  -"};
    ReadParams(lines, false);
    EXPECT_EQ(g.Param[1].Adr, "0100[12]");
    EXPECT_EQ(g.Param[1].Laenge, 0);
    ReadParams(lines, true);
    EXPECT_EQ(g.Param[1].Adr, "");
    EXPECT_EQ(g.Param[1].Laenge, 24);
}

TEST(LengthFromField, countTimesElementSize_invalidBracketIsZero)
{
    struct Case { const char* field; const char* typ; int laenge; };
    // Products too large for a signed 16-bit number give 0: 16383 * 2 = 32766 passes, while 16384
    // * 2 = 32768 does not. The bracket must also close the field, hence 0 for a[5]b.
    const Case cases[] = {
        {"feld[12]", "int     ", 24}, {"feld[12]", "long    ", 48}, {"feld[12]", "char    ", 12},
        {"feld[12]", "string08", 0}, {"feld[12]", "int", 24},  // the type is compared padded
        {"a[2][5]", "int     ", 10},                            // the last bracket counts
        {"x]", "int     ", 0}, {"x", "int     ", 0}, {"a[5]b", "int     ", 0}, {"a[]", "int     ", 0},
        {"a[16383]", "int     ", 32766}, {"a[16384]", "int     ", 0}, {"a[99999]", "char    ", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LengthFromField(c.field, c.typ), c.laenge) << c.field << " / " << c.typ;
}

TEST_F(Tables, secondNoRubrik_replacesEntryZero_andLeavesParamCount)
{
    ReadParams({
        "NoRubrik  Art alt  0  1  0  -  0  0  int  x  ArtAlt  A  -",
        "G  P1  0  9  0  -  0  0  int  x  P1  A  -",
        "NoRubrik  Art neu  0  3  0  -  0  0  int  x  ArtNeu  A  -",
    }, true);
    EXPECT_EQ(g.ParamCount, 2);
    EXPECT_EQ(g.Param[0].Ident, "ArtNeu");
    EXPECT_EQ(g.Param[0].Max, 3);
    EXPECT_EQ(g.Param[1].Ident, "P1");
}

TEST_F(Tables, rereading_keepsWertAndWertStrOfEachPlace)
{
    const QStringList lines{
        "NoRubrik  Art  0  1  0  -  0  0  int  x  Art  A  -",
        "G  P1  0  9  7  -  0  0  int  x  P1  A  -",
        "G  T1  -  -  abc  -  0  0  string08  x  T1  A  -",
    };
    ReadParams(lines, true);
    // The reader renews Std but leaves Wert and WertStr alone: after the second read 42 stands
    // beside a standard of 7, and geaendert beside abc.
    g.Param[0].Wert = 1;
    g.Param[1].Wert = 42;
    g.Param[2].WertStr = "geaendert";
    g.Param[3].Wert = 99;  // a stale entry past the table
    ReadParams(lines, true);
    EXPECT_EQ(g.Param[0].Wert, 1);
    EXPECT_EQ(g.Param[1].Wert, 42);
    EXPECT_EQ(g.Param[1].Std, 7);
    EXPECT_EQ(g.Param[2].WertStr, "geaendert");
    EXPECT_EQ(g.Param[2].StdStr, "abc");
}

TEST_F(Tables, moreThan2000Parameters_stopAtTheLastEntry_withAMessage)
{
    const test::LargeDefinitions set = test::MakeLargeDefinitions(MaxParams + 5);
    Records r(set.definitions);
    const QString error = ReadParamRecords(&r.buffer, g, true);
    // Entry 0 is counted as well, so a full table has the count 2001 and its last index is 2000.
    EXPECT_EQ(g.ParamCount, MaxParams + 1);
    EXPECT_EQ(g.Param[MaxParams].Name, QStringLiteral("Parameter Nummer %1").arg(MaxParams));
    EXPECT_EQ(error, "Mehr als 2000 Parameter: die Datei wird nur bis zum 2000. Parameter gelesen.");

    // Stored directly into a full table, a record is refused and nothing changes.
    const ParamRec last = g.Param[MaxParams];
    EXPECT_FALSE(StoreParamRec(g, ParseParamLine("G  Zuviel  0  1  0  -  0  0  int  x  Zuviel  A  -", true)));
    EXPECT_EQ(g.ParamCount, MaxParams + 1);
    EXPECT_EQ(g.Param[MaxParams].Ident, last.Ident);

    // The installation-type entry keeps its own place in a full table.
    EXPECT_TRUE(StoreParamRec(g, ParseParamLine("NoRubrik  Art  0  3  0  -  0  0  int  x  ArtNeu  A  -", true)));
    EXPECT_EQ(g.ParamCount, MaxParams + 1);
    EXPECT_EQ(g.Param[0].Ident, "ArtNeu");
}

TEST_F(Tables, exactly2000Parameters_areReadWithoutMessage)
{
    // Filling the last place is no overflow; the message is due only when a further record
    // arrives.
    const test::LargeDefinitions set = test::MakeLargeDefinitions(MaxParams);
    Records r(set.definitions);
    EXPECT_TRUE(ReadParamRecords(&r.buffer, g, true).isEmpty());
    EXPECT_EQ(g.ParamCount, MaxParams + 1);
}

TEST_F(Tables, recordOf5000Characters_isOneParameter)
{
    const QString help(5000, QLatin1Char('h'));
    ReadParams({"G  Lang  0  1  0  -  0  0  int  x  Lang  A  " + help}, true);
    ASSERT_EQ(g.ParamCount, 2);
    EXPECT_EQ(g.Param[1].Hilfetext, help);
}

namespace {
// Loads nine entries with the map in use, so every address starts out empty and Feld gets a length
// of 24. The tests rely on the indexes: Doppelt is at 3 and 4, the long identifier at 5.
struct AddressMap : Tables {
    void SetUp() override
    {
        ReadParams({
            "NoRubrik  Art  0  1  0  -  0  0  int  x  Art  A  -",
            "G  Eins  0  9  0  -  0  0  int  x  Eins  A  -",
            "G  Feld  0  9  0  -  0  0  int  x[12]  Feld  A  -",
            "G  Zwei  0  9  0  -  0  0  int  x  Doppelt  A  -",
            "G  Drei  0  9  0  -  0  0  int  x  Doppelt  A  -",
            "G  Lang  0  9  0  -  0  0  long  x  Ein_sehr_langer_Bezeichner  A  -",
            "G  Ohne  0  9  0  -  0  0  int  x  NichtImPlan  A  -",
            "G  Sechs  0  9  0  -  0  0  int  x  Sechs  A  -",
            "G  Acht  0  9  0  -  0  0  int  x  Acht  A  -",
        }, true);
    }
    QString Adr(int i) const { return g.Param[i].Adr; }
};
}  // namespace

TEST_F(AddressMap, assignsFourAndEightDigitAddresses_toEveryMatchingIdent)
{
    // Only addresses of four or eight characters are taken. An array is moved on by its length in
    // hexadecimal (24 is 18, so 01A0 becomes 01B8), and the last record leaves Eins at 0100
    // because the case differs.
    EXPECT_TRUE(ReadAddresses({
        "Art  0010",
        "Eins  0100",
        "Feld  01A0",
        "Doppelt  0200",
        "Sechs  010000",  // six characters: ignored
        "Acht  00012000",
        "eins  0999",     // names are compared case-sensitively
    }).isEmpty());
    EXPECT_EQ(Adr(0), "0010");
    EXPECT_EQ(Adr(1), "0100");
    EXPECT_EQ(Adr(2), "01B8");  // 01A0 + Laenge 24
    EXPECT_EQ(Adr(3), "0200");
    EXPECT_EQ(Adr(4), "0200");
    EXPECT_EQ(Adr(6), "");
    EXPECT_EQ(Adr(7), "");
    EXPECT_EQ(Adr(8), "00012000");
}

TEST_F(AddressMap, longNameWrapsItsAddress_andTheContinuationIsReadAgain)
{
    // A long name without an address takes the first field of the next record if that has the
    // length of an address. The record is then read again as an ordinary one, so a pair standing
    // there is not lost.
    EXPECT_TRUE(ReadAddresses({
        "Ein_sehr_langer_Bezeichner",
        "0300",
        "Eins  0100",
    }).isEmpty());
    EXPECT_EQ(Adr(5), "0300");
    EXPECT_EQ(Adr(1), "0100");

    // A long name whose next record is an ordinary pair: the pair still counts.
    EXPECT_TRUE(ReadAddresses({
        "Ein_sehr_langer_Bezeichner",
        "Doppelt  0400",
    }).isEmpty());
    // Doppelt has seven characters and is no address, so nothing is assigned and 0300 remains from
    // the previous read, which a new read does not clear.
    EXPECT_EQ(Adr(5), "0300");
    EXPECT_EQ(Adr(3), "0400");
    EXPECT_EQ(Adr(4), "0400");

    // Only the length marks an address: a 4-character name there is taken for one.
    // The record that supplied the address counts again only when more records follow.
    EXPECT_TRUE(ReadAddresses({"Ein_sehr_langer_Bezeichner", "Eins  0600", "Acht  00012000"}).isEmpty());
    EXPECT_EQ(Adr(5), "Eins");
    EXPECT_EQ(Adr(1), "0600");
    EXPECT_TRUE(ReadAddresses({"Ein_sehr_langer_Bezeichner", "Eins  0700"}).isEmpty());
    EXPECT_EQ(Adr(1), "0600");

    // Twenty characters are not long enough to wrap.
    EXPECT_TRUE(ReadAddresses({"Zwanzig_Zeichen_Nam", "Eins  0500"}).isEmpty());
    EXPECT_EQ(Adr(1), "0500");
}

TEST_F(AddressMap, wrapOnTheLastRecord_readsPastTheEnd_addressesBeforeStay)
{
    // The long name is the last record, so looking for its address runs past the end. The reader
    // reports this and keeps what it had already assigned.
    const QString error = ReadAddresses({
        "Eins  0100",
        "Ein_sehr_langer_Bezeichner",
    });
    EXPECT_EQ(error, "Einlesen hinter Dateiende");
    EXPECT_EQ(Adr(1), "0100");
    EXPECT_EQ(Adr(5), "");
}

TEST_F(Tables, binaryGarbage_asDefinitionsAndAddressMap_staysInsideTheTable)
{
    QByteArray garbage;
    quint32 x = 12345;
    for (int i = 0; i < 200000; ++i) {
        // Unsigned arithmetic wraps by definition, so the fixed start value gives the same bytes
        // on every run and a failure can be repeated.
        x = x * 1103515245u + 12345u;
        // Mostly blanks, line breaks and '[', ']' so that records and fields do occur.
        const char pick[] = {' ', ' ', ' ', '\n', '\r', ',', '"', '[', ']', '0', '8', 'A', '\0', '\xFF'};
        garbage.append(x % 3 == 0 ? static_cast<char>(x >> 24) : pick[(x >> 16) % sizeof pick]);
    }
    QBuffer defs;
    defs.setData(garbage);
    defs.open(QIODevice::ReadOnly);
    (void)ReadParamRecords(&defs, g, true);
    EXPECT_GE(g.ParamCount, 1);
    EXPECT_LE(g.ParamCount, MaxParams + 1);
    EXPECT_GT(g.ParamCount, 100);  // the data did produce records
    for (int i = 1; i < g.ParamCount; ++i) {
        EXPECT_EQ(g.Param[i].Typ.size(), 8);
        EXPECT_EQ(g.Param[i].Einheit.size(), 4);
    }
    // The same bytes now serve as the map, matched against the parameters they have just produced.
    QBuffer map;
    map.setData(garbage);
    map.open(QIODevice::ReadOnly);
    (void)ReadAddressRecords(&map, g);  // may end in an error; it must not end in a crash
}
