// Edges of the definition readers that single slips in the rules would pass: the length at
// which an address-map name wraps, the text-type test, "-" units, exact "NoRubrik", the
// one-character field rule, Windows-1252 text, and the installation-type entry.

#include "core/Core.h"
#include "core/DefinitionReaders.h"
#include "core/Fields.h"
#include "support/LoadedConfig.h"
#include "support/RecordingFrontend.h"
#include "support/TempDir.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace kembrix::test {
namespace {

// A device of Windows-1252 bytes: a heading, then the records, CR LF after each.
struct Bytes {
    explicit Bytes(const QList<QByteArray>& records)
    {
        QByteArray data = "Kopfzeile\r\n";
        for (const QByteArray& r : records)
            data += r + "\r\n";
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
    }
    QBuffer buffer;
};

struct ReaderEdges : ::testing::Test {
    std::unique_ptr<Globals> owned = std::make_unique<Globals>();
    Globals& g = *owned;

    void ReadParams(const QList<QByteArray>& records, bool hasMap = false)
    {
        Bytes b(records);
        EXPECT_EQ(ReadParamRecords(&b.buffer, g, hasMap), QString());
    }
};

TEST_F(ReaderEdges, definitionFields_typeTestUnitDashAndExactNoRubrik)
{
    ReadParams({
        "G  Name  0  0  Kessel Nord  -  0  0  str12  x  Txt  A  -",      // "str" starts a text type
        "G  Zahl  0  99  12  bar  0  0  stri  x  Num  A  -",             // so does "stri"
        "G  Wert  0  99  12  -  0  0  sint  x  Int  A  -",               // "sint" is no text type
        "norubrik  Klein  0  9  1  -  0  0  int  x  Klein  A  -",        // not the entry-0 marker
        "NoRubrik  Art  0  9  0  -  0  0  int  0010  AnlNr  A  -",
    });
    ASSERT_EQ(g.ParamCount, 5);
    EXPECT_EQ(g.Param[1].StdStr, QStringLiteral("Kessel Nord"));
    EXPECT_EQ(g.Param[1].Std, 0);
    EXPECT_EQ(g.Param[2].StdStr, QStringLiteral("12"));
    EXPECT_EQ(g.Param[3].Std, 12);
    EXPECT_EQ(g.Param[3].StdStr, QString());
    EXPECT_EQ(g.Param[1].Einheit, QStringLiteral("    "));  // "-" is no unit
    EXPECT_EQ(g.Param[2].Einheit, QStringLiteral("bar "));
    EXPECT_EQ(g.Param[4].Rubrik, QStringLiteral("norubrik"));
    EXPECT_EQ(g.Param[0].Ident, QStringLiteral("AnlNr"));
}

TEST_F(ReaderEdges, windows1252Bytes_readAsTheirCharacters)
{
    // 0x80 euro, 0x84 low double quote, 0x93 left double quote, 0x96 en dash, 0xB0 degree.
    ReadParams({"Heiz\x96kreis  Preis \x84" "Tag\x93  0  99  12  \x80/h  0  0  int  x  Preis\x96Tag  A  Kosten in \x80"});
    ASSERT_EQ(g.ParamCount, 2);
    const ParamRec& p = g.Param[1];
    EXPECT_EQ(p.Rubrik, QStringLiteral("Heiz–kreis"));
    EXPECT_EQ(p.Name, QStringLiteral("Preis „Tag“"));
    EXPECT_EQ(p.Einheit, QStringLiteral("€/h "));
    EXPECT_EQ(p.Ident, QStringLiteral("Preis–Tag"));
    EXPECT_EQ(p.Hilfetext, QStringLiteral("Kosten in €"));

    // A quoted record (it may hold a comma) is decoded the same way.
    Bytes versions({"V\x80-1  -  V.DEF  A  WR", "\"V\x96 2, neu  -  V.DEF  A  WR\""});
    (void)ReadVersionRecords(&versions.buffer, g);
    EXPECT_EQ(g.ComboVN.items, (QStringList{QStringLiteral("V€-1"), QStringLiteral("V– 2, neu")}));
}

TEST_F(ReaderEdges, addressMapName_wrapsFromTwentyOneCharacters)
{
    const QString twenty(20, QLatin1Char('Z'));
    const QString twentyOne(21, QLatin1Char('E'));
    ReadParams({"G  Zwanzig  0  9  0  -  0  0  int  x  " + twenty.toLatin1() + "  A  -",
                "G  Einundzwanzig  0  9  0  -  0  0  int  x  " + twentyOne.toLatin1() + "  A  -"},
               true);
    ASSERT_EQ(g.ParamCount, 3);
    Bytes map({twenty.toLatin1(), "0A0B", twentyOne.toLatin1(), "0C0D"});
    EXPECT_EQ(ReadAddressRecords(&map.buffer, g), QString());
    EXPECT_EQ(g.Param[1].Adr, QString());  // twenty characters stand alone: no address
    EXPECT_EQ(g.Param[2].Adr, QStringLiteral("0C0D"));
}

TEST(FieldRule, fieldInsideTheRecord_holdsAtLeastOneCharacter)
{
    struct Case {
        const char* line;
        int n;
        const char* field;
    };
    const Case cases[] = {
        // Starts on a pair of blanks: its first character is taken before the search for the
        // pair that ends it begins.
        {"  x", 0, "  x"},
        {"  x  y", 0, "  x"},
        {"  x  y", 1, "x"},  // passing field 0 stops at once, on that pair
        {"a  ", 1, ""},     // past the end
        {" ", 0, " "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetField(QString::fromLatin1(c.line), c.n), QString::fromLatin1(c.field)) << c.line << " / " << c.n;
}

// The installation-type entry takes the selected type's position only when it has an address.
TEST(InstallationTypeEntry, withoutAddress_keepsItsValue)
{
    struct Case {
        const char* noRubrik;  // the definition's entry-0 record, or none
        int expected;          // Param[0].Wert after selecting the second type
    };
    const Case cases[] = {
        {"NoRubrik  Art  0  9  0  -  0  0  int  0010  AnlNr  A B  -", 1},
        {"NoRubrik  Art  0  9  0  -  0  0  int", 0},  // no address: nothing is stored
        {nullptr, 0},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        WriteTextFile(dir.filePath("VF.INI"), {"Kopf", "V-1  -  V.DEF  A B  WR"});
        QStringList defs{"Kopf", "G  Wert  0  9  1  -  0  0  int  0100  W  A B  -"};
        if (c.noRubrik)
            defs << QString::fromLatin1(c.noRubrik);
        WriteTextFile(dir.filePath("V.DEF"), defs);
        LoadedConfig engine;
        engine.Load(dir.path() + "/");
        ASSERT_EQ(engine.g->ComboArt.items.size(), 2);
        engine.core.SelectInstallationType(1);
        EXPECT_EQ(engine.g->Param[0].Wert, c.expected) << (c.noRubrik ? c.noRubrik : "none");
    }
}

}  // namespace
}  // namespace kembrix::test
