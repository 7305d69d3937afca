// Building the simulated controller from a version table and its definition files.

#include "sim/ControllerSetup.h"

#include "core/Globals.h"
#include "params/ParamFile.h"
#include "support/TempDir.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kembrix::sim {
namespace {

using Records = QMap<quint16, quint16>;

TEST(VersionAnswer, name_givesDataTheProgramTurnsBackIntoIt)
{
    // The digits without the point are read as a decimal number and written as four hex digits:
    // 012.3 is 123, so 007B. The data has eight characters in each accepted case, so a head of
    // four such as ABCD takes the place of the "-". The refused names lack, in turn, a third digit
    // before the point, the point, a third head letter and the "-"; the last is empty.
    const struct {
        const char* name;
        std::optional<QByteArray> data;
    } cases[] = {
        {"HZR-012.3", QByteArray("HZR-007B")},   // 123
        {"ABCD-025.5", QByteArray("ABCD00FF")},  // head of four, "-" added by the program
        {"AB1-029.1", QByteArray("AB1-0123")},   // 291
        {"KMR-000.0", QByteArray("KMR-0000")},
        {"KMR-999.9", QByteArray("KMR-270F")},  // the largest four-digit number
        {"KMR-12.3", std::nullopt},
        {"KMR-012", std::nullopt},
        {"KM-012.3", std::nullopt},
        {"KMRX012.3", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VersionAnswerData(QString::fromLatin1(c.name)), c.data);
    }
}

// Two versions: the first with an address map (names in other case than the files), the
// second with addresses in its definitions.
class SetupTest : public ::testing::Test {
protected:
    SetupTest()
    {
        test::WriteTextFile(dir.filePath("VF.INI"), {
            "Version  AdrDatei  ParamDatei  Anlagearten  Kennung",
            "ABC-001.0  abc.adr  abc.def  A1 A2  WR",
            "XYZ-002.5  -  XYZ.DEF  B  SLX",
        });
        // The Adr column holds x, which is no hex number, so these entries get an address only
        // through the map.
        test::WriteTextFile(dir.filePath("ABC.DEF"), {
            "Rubrik  Name  Min  Max  Std  Einheit  NachKomma  Skala  Typ  Adr  Ident  Anlagen  Hilfe",
            "NoRubrik  Anlageart  0  1  0  -  0  0  int  x  AnlNr  A1 A2  -",
            "Heizung  Soll  0  900  450  -  1  0  int  x  Soll  A1 A2  -",
            "Heizung  Zähler  0  0  -70000  -  0  0  long  x  Zaehler  A1  -",
            "Heizung  Name  0  0  Kä  -  0  0  string04  x  Name  A1  -",
        });
        // The map is looked up by the Ident column of the definitions, not by Name: AnlNr and
        // Zaehler match there, while the entries are named Anlageart and Zähler.
        test::WriteTextFile(dir.filePath("ABC.ADR"), {
            "Name  Adresse",
            "AnlNr  0010",
            "Soll  0100",
            "Zaehler  0104",
            "Name  0110",
        });
        // Address 0203 is odd, so the default 2 goes into the lower byte of record 0x0202, giving
        // 0x0002.
        test::WriteTextFile(dir.filePath("XYZ.DEF"), {
            "Rubrik  Name  Min  Max  Std  Einheit  NachKomma  Skala  Typ  Adr  Ident  Anlagen  Hilfe",
            "Lueftung  Stufe  1  3  2  -  0  0  char  0203  Stufe  B  -",
        });
    }

    // Without arguments the first row of the table is taken; an unset art leaves the installation
    // type to the definitions or to the loaded file.
    SetupResult Build(const QString& version = QString(), std::optional<int> art = std::nullopt,
                      const QString& load = QString())
    {
        SetupOptions o;
        o.iniPath = dir.filePath("VF.INI");
        o.version = version;
        o.art = art;
        o.loadFile = load;
        return BuildController(o);
    }

    // Removes the files with the fixture. As a member it exists before the constructor body writes
    // into it.
    QTemporaryDir dir;
};

TEST_F(SetupTest, firstVersion_holdsItsDefaultsAtTheMappedAddresses)
{
    const SetupResult r = Build();
    // Stops here when no model was built, because the checks below dereference it.
    ASSERT_TRUE(r.model) << r.error.toStdString();
    EXPECT_TRUE(r.warnings.isEmpty()) << r.warnings.join("; ").toStdString();
    EXPECT_EQ(r.versionName, "ABC-001.0");
    // 001.0 is read as 10, hex 000A.
    EXPECT_EQ(r.model->VersionData(), "ABC-000A");
    EXPECT_EQ(r.model->WriteLetter(), 'W');
    EXPECT_EQ(r.model->ReadLetter(), 'R');
    // -70000 = FFFE EE90; "Kä" = 4B E4, then two blanks.
    EXPECT_EQ(r.model->Records(), (Records{{0x0010, 0},
                                           {0x0100, 450},
                                           {0x0104, 0xFFFE},
                                           {0x0106, 0xEE90},
                                           {0x0110, 0x4BE4},
                                           {0x0112, 0x2020}}));
}

TEST_F(SetupTest, namedVersionAndArt_areTaken)
{
    const SetupResult r = Build("XYZ-002.5", 2);
    ASSERT_TRUE(r.model) << r.error.toStdString();
    EXPECT_EQ(r.model->VersionData(), "XYZ-0019");
    EXPECT_EQ(r.model->WriteLetter(), 'S');  // a Kennung is two characters, the third is cut
    EXPECT_EQ(r.model->ReadLetter(), 'L');
    // Its installation-type entry has no address: only the char's record is held.
    EXPECT_EQ(r.model->Records(), (Records{{0x0202, 0x0002}}));
    // The art replaces the default 0 and is not held to the entry's Max of 1.
    EXPECT_EQ(Build(QString(), 3).model->Record(0x0010), quint16(3));
}

TEST_F(SetupTest, unknownVersionOrTable_failsNamingTheCause)
{
    // The message must hold the version asked for and also one that the table offers.
    const SetupResult unknown = Build("NOPE-001.0");
    EXPECT_FALSE(unknown.model);
    EXPECT_TRUE(unknown.error.contains("NOPE-001.0")) << unknown.error.toStdString();
    EXPECT_TRUE(unknown.error.contains("XYZ-002.5")) << unknown.error.toStdString();

    SetupOptions missing;
    missing.iniPath = dir.filePath("NONE.INI");
    const SetupResult r = BuildController(missing);
    EXPECT_FALSE(r.model);
    EXPECT_TRUE(r.error.contains("NONE.INI")) << r.error.toStdString();
}

TEST_F(SetupTest, unreadableDefinitions_areWarnedAbout)
{
    // The definitions are still read without the map, so a model comes back, but an empty one: a
    // missing map is a warning and not an error.
    QFile::remove(dir.filePath("ABC.ADR"));
    const SetupResult r = Build();
    ASSERT_TRUE(r.model);
    EXPECT_FALSE(r.warnings.isEmpty());
    EXPECT_TRUE(r.model->Records().isEmpty());  // no address for any parameter
}

TEST_F(SetupTest, parameterFile_replacesDefaultsMatchedByIdent)
{
    // A file as the program writes it, made for the other version: matched by Ident only.
    auto g = std::make_unique<Globals>();
    g->ParamCount = 4;
    g->Param[0].Ident = "AnlNr";
    g->Param[0].Typ = "int     ";
    g->Param[0].Wert = 1;
    g->Param[1].Ident = "Soll";
    g->Param[1].Typ = "int     ";
    g->Param[1].Wert = 555;
    g->Param[2].Ident = "Name";
    g->Param[2].Typ = "string04";
    g->Param[2].WertStr = "Öl";
    // No entry of ABC.DEF has this Ident, so its 9 has no address to go to.
    g->Param[3].Ident = "Fremd";
    g->Param[3].Typ = "int     ";
    g->Param[3].Wert = 9;
    const QString lpf = dir.filePath("set.lpf");
    // The file names XYZ-002.5 while Build takes ABC-001.0, which causes the warning checked
    // below; its values are used all the same.
    test::WriteBytes(lpf, EncodeParamFile(*g, "XYZ-002.5"));

    const SetupResult r = Build(QString(), std::nullopt, lpf);
    ASSERT_TRUE(r.model) << r.error.toStdString();
    EXPECT_EQ(r.model->Record(0x0010), quint16(1));  // the file's installation type
    EXPECT_EQ(r.model->Record(0x0100), quint16(555));
    EXPECT_EQ(r.model->Record(0x0104), quint16(0xFFFE));  // not in the file: default
    EXPECT_EQ(r.model->Record(0x0110), quint16(0xD66C));  // "Öl"
    EXPECT_EQ(r.model->Record(0x0112), quint16(0x2020));
    EXPECT_FALSE(r.warnings.isEmpty());  // made for another version

    // An art of 0 is a given value and beats the 1 in the file. A parameter file that does not
    // exist, in contrast to a missing map, fails the whole build.
    EXPECT_EQ(Build(QString(), 0, lpf).model->Record(0x0010), quint16(0));  // --art wins
    EXPECT_FALSE(Build(QString(), std::nullopt, dir.filePath("none.lpf")).model);
}

}  // namespace
}  // namespace kembrix::sim
