// Saving and loading the table through the File commands: the version question, records that
// match no parameter, the installation type the file names, version names compared exactly,
// files that are cut short, longer than a table or written so that they cannot be read back.

#include "core/Core.h"
#include "core/Cp1252.h"
#include "core/Globals.h"
#include "params/ParamFile.h"
#include "params/ParamFileCommands.h"
#include "support/RecordingFrontend.h"
#include "support/LoadedConfig.h"
#include "support/ParamFileImage.h"
#include "support/SmallConfig.h"
#include "support/TempDir.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>

using namespace kembrix;
using kembrix::test::LpfHeader;
using kembrix::test::LpfRecord;
using kembrix::test::OneEntry;
using kembrix::test::RecordingFrontend;
using kembrix::test::SmallConfig;

namespace {

// Checks the save and load commands as the user meets them: tests fill the table, write a file
// through the command or byte by byte, load it, then look at the table, the selected version and
// what the recording frontend was shown. The fixtures build on LoadedSmallConfig, which supplies
// the table g, the commands in files and the frontend person. The commands take no path but work
// on g->ParamFileName, so a save or an assignment has to set that name before a load.
struct FileCommands : test::LoadedSmallConfig {
    void SetUp() override
    {
        LoadedSmallConfig::SetUp();
        // The tests compare exact message counts, so a message left over from the start would make
        // a count of 1 come out as 2.
        ASSERT_TRUE(person.messages.isEmpty());
    }
    // Returns the full path for comparison with the messages. A load that follows finds the same
    // file without the name being set again.
    QString SaveCurrent(const QString& name) { return SaveAs(config.Path(name)); }
};

TEST_F(FileCommands, saveThenLoad_restoresValues_andRebuildsTheTree)
{
    const int vl = IndexOf("VlSoll");
    g->Param[vl].Wert = 777;
    g->Param[IndexOf("AnlName")].WertStr = "Haus";
    const QString path = SaveCurrent("set.lpf");
    // The file holds one header of 62 bytes and one record of 62 bytes per entry, entry 0
    // included.
    EXPECT_EQ(kembrix::test::ReadBytes(path).size(), (g->ParamCount + 1) * 62);

    // Puts the default 450 back, so that the 777 after the load can only come from the file.
    core.ReInit(3);
    EXPECT_EQ(g->Param[vl].Wert, 450);
    // Taken after ReInit, so that rebuilds caused by the start itself do not count for the load.
    const int rebuilds = person.treeRebuilds;
    EXPECT_TRUE(files.LoadParamFile());
    EXPECT_EQ(g->Param[vl].Wert, 777);
    // The text field is 20 bytes wide and its padding is kept on reading: 4 letters come back with
    // 16 blanks.
    EXPECT_EQ(g->Param[IndexOf("AnlName")].WertStr, "Haus" + QString(16, ' '));
    EXPECT_GT(person.treeRebuilds, rebuilds);
    EXPECT_TRUE(person.choices.isEmpty());
}

TEST_F(FileCommands, fileOfAnotherKnownVersion_button1ConvertsIntoThePcVersion)
{
    core.SelectVersion(1);  // TST-002.0
    g->Param[1].Wert = 250;
    const QString path = SaveCurrent("v2.lpf");
    core.SelectVersion(0);

    // The answer has to be queued before the load, because the question comes up inside
    // LoadParamFile.
    person.choiceAnswers = {1};
    EXPECT_TRUE(files.LoadParamFile());
    ASSERT_EQ(person.choices.size(), 1);
    EXPECT_EQ(person.choices[0].label,
              "Die Version in der Datei stimmt nicht mit derjenigen auf dem PC überein.\n\r\n\rBitte wählen Sie:");
    EXPECT_EQ(person.choices[0].button1, "PC (Daten werden konvertiert): TST-001.0");
    EXPECT_EQ(person.choices[0].button2, "Datei: TST-002.0");
    // Converting keeps the PC's version selected; only values whose keys occur in both versions
    // can be taken over.
    EXPECT_EQ(g->ComboVN.index, 0);
    EXPECT_EQ(g->Param[IndexOf("VlSoll")].Wert, 450);  // no record of that key in the file
}

TEST_F(FileCommands, fileOfAnotherKnownVersion_button2SwitchesToTheFileVersion)
{
    core.SelectVersion(1);
    g->Param[1].Wert = 250;
    SaveCurrent("v2.lpf");
    core.SelectVersion(0);

    person.choiceAnswers = {2};
    EXPECT_TRUE(files.LoadParamFile());
    EXPECT_EQ(g->ComboVN.index, 1);
    // VersionIdx runs one ahead of the list position here: index 1 goes with version 2.
    EXPECT_EQ(g->VersionIdx, 2);
    // Under the file's own version entry 1 has the key of its record again, so the 250 arrives.
    EXPECT_EQ(g->Param[1].Wert, 250);
}

TEST_F(FileCommands, fileOfUnknownVersion_isRefused_tableUntouched_fileStaysCurrent)
{
    Globals other;
    // Entry 0 alone is enough, since the load is refused because of the version name in the
    // header.
    other.ParamCount = 1;
    const QString path = config.Path("fremd.lpf");
    kembrix::test::WriteBytes(path, EncodeParamFile(other, "XYZ-999.9"));
    g->Param[IndexOf("VlSoll")].Wert = 600;
    g->ParamFileName = path;

    EXPECT_FALSE(files.LoadParamFile());
    const QStringList shown = person.TakeMessages();
    ASSERT_EQ(shown.size(), 1);
    // The name is shown with the padding of its 30-byte field: 9 characters and 21 blanks.
    EXPECT_EQ(shown[0], "Unbekannte ReglerVersion: XYZ-999.9" + QString(21, ' '));
    // 600 is neither the default nor in the file, so it shows that the table was neither loaded
    // nor reset.
    EXPECT_EQ(g->Param[IndexOf("VlSoll")].Wert, 600);
    EXPECT_EQ(g->ParamFileName, path);
}

TEST_F(FileCommands, truncatedFile_appliesCompleteRecords_reportsTheFile_noRebuild)
{
    const int vl = IndexOf("VlSoll");
    g->Param[vl].Wert = 701;
    const QString path = SaveCurrent("kurz.lpf");
    QByteArray bytes = kembrix::test::ReadBytes(path);
    // Of the last 62 bytes 32 remain, too few for a record; the records before it, VlSoll among
    // them, stay whole.
    bytes.chop(30);  // the last record (entry ParamCount-1) loses half
    kembrix::test::WriteBytes(path, bytes);
    core.ReInit(3);

    const int rebuilds = person.treeRebuilds;
    // The result is false although values have been applied: a failed load does not mean an
    // unchanged table.
    EXPECT_FALSE(files.LoadParamFile());
    const QStringList shown = person.TakeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Fehler beim lesen von\r\n" + path + "\r\n"));
    EXPECT_EQ(g->Param[vl].Wert, 701);
    EXPECT_EQ(person.treeRebuilds, rebuilds);
}

TEST_F(FileCommands, missingFile_isReported)
{
    // The name is set without creating the file, so the failure comes from opening it.
    g->ParamFileName = config.Path("gibtsnicht.lpf");
    EXPECT_FALSE(files.LoadParamFile());
    const QStringList shown = person.TakeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Fehler beim lesen von\r\n"));
}

TEST_F(FileCommands, saveIntoMissingFolder_showsTheWriteMessageNamingTheFile)
{
    // The folder "fehlt" is never created, and the save must not create it silently either.
    g->ParamFileName = config.Path("fehlt/set.lpf");
    EXPECT_FALSE(files.SaveParamFile());
    const QStringList shown = person.TakeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Fehler beim schreiben von\r\n" + g->ParamFileName + "\r\n"));
}

// Fixture for images built byte by byte, which can hold records and numbers that a save of this
// table would not produce.
struct Guards : test::LoadedSmallConfig {
    void SetUp() override
    {
        LoadedSmallConfig::SetUp();
        ASSERT_TRUE(person.messages.isEmpty());
    }
    // Writes the image under one fixed name, replacing that of an earlier call, and returns the
    // result of the load. Messages and warnings pile up over several calls unless the test clears
    // them.
    bool Load(const QByteArray& image)
    {
        g->ParamFileName = config.Path("set.lpf");
        test::WriteBytes(g->ParamFileName, image);
        return files.LoadParamFile();
    }
};

TEST_F(Guards, recordsMatchingNoParameter_areCountedInOneWarningNamingTenOfThem)
{
    // The count of 14 covers the two records that match and the twelve strangers added below.
    QByteArray image = LpfHeader("TST-001.0", 14) + LpfRecord(1, "", "AnlNr", "int") + LpfRecord(555, "", "VlSoll", "int");
    for (int k = 1; k <= 12; ++k)
        image += LpfRecord(k, "", "Fremd" + QByteArray::number(k), "int");
    ASSERT_TRUE(Load(image));
    EXPECT_EQ(g->Param[IndexOf("VlSoll")].Wert, 555);
    EXPECT_TRUE(person.messages.isEmpty());
    ASSERT_EQ(person.warnings.size(), 1);
    const QString& w = person.warnings[0];
    EXPECT_TRUE(w.contains("12 Datensätze")) << w.toStdString();
    // The closing quotation mark matters: without it a search for Fremd1 would also be met by
    // Fremd10.
    EXPECT_TRUE(w.contains("\"Fremd1\", \"Fremd2\"")) << w.toStdString();
    EXPECT_TRUE(w.contains("\"Fremd10\"")) << w.toStdString();
    EXPECT_FALSE(w.contains("\"Fremd11\"")) << w.toStdString();
    // Of 12 unmatched records 10 are named, which leaves 2 for the closing words.
    EXPECT_TRUE(w.endsWith("und 2 weitere")) << w.toStdString();
    EXPECT_FALSE(w.contains('\n'));
}

TEST_F(Guards, everyRecordMatched_noWarning)
{
    ASSERT_TRUE(Load(LpfHeader("TST-001.0", 2) + LpfRecord(0, "", "AnlNr", "int") + LpfRecord(555, "", "VlSoll", "int")));
    EXPECT_TRUE(person.warnings.isEmpty());
}

// The installation type of entry 0 in the file becomes the selected one (A1 A10 in this version).
TEST_F(Guards, loading_selectsTheInstallationTypeTheFileNames)
{
    // One load each: what the file and the root check box say, then the selection, the value of
    // entry 0 and whether a warning is expected.
    struct Case {
        const char* what;
        qint32 fileInstallationType;
        bool rootChecked;
        int selectedAfter;
        qint32 entryZeroAfter;
        bool warned;
    };
    // This version has two types, so 0 and 1 are valid and 2 is the first number past the end. An
    // invalid number leaves the selection and entry 0 at 0 and gives a warning; an unchecked root
    // ignores the number without one.
    const Case cases[] = {
        {"the other type", 1, true, 1, 1, false},
        {"the type already selected", 0, true, 0, 0, false},
        {"a type the version does not have", 2, true, 0, 0, true},
        {"a negative number", -1, true, 0, 0, true},
        {"entry 0 not checked: not read", 1, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        core.ReInit(3);
        // Each case starts from type 0. Otherwise the switch to type 1 in the first case could
        // carry over into the next.
        core.SelectInstallationType(0);
        g->NodeChecked[0] = c.rootChecked;
        person.warnings.clear();
        // Read after the reset above, whose own list changes must not be counted.
        const int listChanges = person.listChanges;
        ASSERT_TRUE(Load(LpfHeader("TST-001.0", 2) + LpfRecord(c.fileInstallationType, "", "AnlNr", "int") + LpfRecord(123, "", "Steig", "int"))) << c.what;
        EXPECT_EQ(g->ComboArt.index, c.selectedAfter) << c.what;
        EXPECT_EQ(g->Param[0].Wert, c.entryZeroAfter) << c.what;
        EXPECT_EQ(person.warnings.size(), c.warned ? 1 : 0) << c.what;
        // The frontend is told about a changed list only if the type really switched, which among
        // these cases is where the selection ends at 1.
        EXPECT_EQ(person.listChanges > listChanges, c.selectedAfter != 0) << c.what;
        EXPECT_EQ(g->Param[IndexOf("Steig")].Wert, 123) << c.what << ": the values are read all the same";
    }
}

TEST_F(Guards, switchingTheTypeOnLoad_keepsCheckBoxesAndUnreadValues)
{
    const int steig = IndexOf("Steig");
    const int ww = IndexOf("WwSoll");
    // An unchecked entry is skipped on loading, so the 99 in the file must not replace the 33.
    g->NodeChecked[steig] = false;
    g->Param[steig].Wert = 33;
    g->Param[ww].Wert = 444;  // the file holds no record for it
    // The 1 in entry 0 forces the switch from type 0; a switch that reset the table would lose the
    // check box, the 33 and the 444.
    ASSERT_TRUE(Load(LpfHeader("TST-001.0", 2) + LpfRecord(1, "", "AnlNr", "int") + LpfRecord(99, "", "Steig", "int")));
    EXPECT_EQ(g->ComboArt.index, 1);
    EXPECT_FALSE(g->NodeChecked[steig]);
    EXPECT_EQ(g->Param[steig].Wert, 33);
    EXPECT_EQ(g->Param[ww].Wert, 444);
}

TEST_F(Guards, versionNameThatOverrunsTheLayoutMark_isRefused_29CharactersAreSaved)
{
    const QString name29(29, 'V');
    const QString name30(30, 'V');
    // The two names differ by one character. The key field starts at byte 24, so the 29th
    // character stands at byte 52 and the 30th at byte 53, where the layout mark is read.
    test::WriteTextFile(config.Path("VF.INI"), {"Kopf", name29 + "  -  TST2.DEF  B  SL", name30 + "  -  TST2.DEF  B  SL"});
    // ReInit reads the rewritten VF.INI; before it the list still holds the old version names.
    core.ReInit(5);
    ASSERT_EQ(g->ComboVN.SelectedText(), name29);

    g->ParamFileName = config.Path("29.lpf");
    ASSERT_TRUE(files.SaveParamFile());
    EXPECT_TRUE(files.LoadParamFile()) << person.messages.join("|").toStdString();
    EXPECT_TRUE(person.messages.isEmpty());

    core.SelectVersion(1);
    // Content that is no parameter file at all makes any write to it visible.
    const QByteArray previous("the set of yesterday");
    g->ParamFileName = config.Path("30.lpf");
    test::WriteBytes(g->ParamFileName, previous);
    EXPECT_FALSE(files.SaveParamFile());
    const QStringList shown = person.TakeMessages();
    ASSERT_EQ(shown.size(), 1);
    const QString& m = shown[0];
    EXPECT_TRUE(m.startsWith("Fehler beim schreiben von\r\n" + g->ParamFileName + "\r\n")) << m.toStdString();
    EXPECT_TRUE(m.contains("29 Zeichen")) << m.toStdString();
    // The name is refused before the target is touched, so the earlier file survives byte for
    // byte.
    EXPECT_EQ(test::ReadBytes(g->ParamFileName), previous);
}

TEST_F(Guards, parameterFileLongerThanAFullTable_isAReadError_nothingApplied)
{
    const int vl = IndexOf("VlSoll");
    QByteArray image = LpfHeader("TST-001.0", MaxParams + 1) + LpfRecord(777, "", "VlSoll", "int");
    // Blanks fill the image up to exactly the limit, the largest size that is still read.
    image += QByteArray(ParamFileLimit - image.size(), ' ');
    ASSERT_EQ(image.size(), ParamFileLimit);
    ASSERT_TRUE(Load(image)) << person.messages.join("|").toStdString();
    EXPECT_EQ(g->Param[vl].Wert, 777);

    // Back to 450 by hand, so that a 777 applied by the second load would show.
    g->Param[vl].Wert = 450;
    person.messages.clear();
    // One byte over the limit rejects the whole file, unlike a cut file, whose complete records
    // are applied.
    EXPECT_FALSE(Load(image + ' '));
    const QStringList shown = person.TakeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Fehler beim lesen von\r\n" + g->ParamFileName + "\r\n"));
    EXPECT_EQ(g->Param[vl].Wert, 450);
}

struct FileEdges : test::LoadedSmallConfig {
    void SetUp() override
    {
        LoadedSmallConfig::SetUp();
        g->ParamFileName = config.Path("set.lpf");
    }
};

TEST_F(FileEdges, installationTypeEntry_isReadOnlyWhenTheRootIsChecked)
{
    ASSERT_EQ(g->Param[0].Ident, QStringLiteral("AnlNr"));
    g->Param[0].Wert = 1;
    ASSERT_TRUE(files.SaveParamFile());
    // The same file is read twice. Unchecked, entry 0 keeps the 0 set before the load; checked, it
    // takes the saved 1.
    for (const bool rootChecked : {false, true}) {
        g->Param[0].Wert = 0;
        g->NodeChecked[0] = rootChecked;
        ASSERT_TRUE(files.LoadParamFile());
        EXPECT_EQ(g->Param[0].Wert, rootChecked ? 1 : 0) << rootChecked;
    }
}

TEST_F(FileEdges, versionName_isComparedWithItsCase)
{
    ASSERT_EQ(g->ComboVN.SelectedText(), QStringLiteral("TST-001.0"));
    const int value = g->Param[1].Wert;
    auto other = OneEntry(g->Param[1].Ident, QString());
    // A value that differs from the table's own, so that a wrongly accepted file would be noticed.
    other->Param[1].Wert = value + 7;
    // WriteParamFile returns the error text; an empty string means the file was written.
    ASSERT_EQ(WriteParamFile(g->ParamFileName, EncodeParamFile(*other, QStringLiteral("tst-001.0"))), QString());
    EXPECT_FALSE(files.LoadParamFile());
    EXPECT_EQ(person.TakeMessage(QStringLiteral("Unbekannte ReglerVersion: ")),
              QStringLiteral("Unbekannte ReglerVersion: tst-001.0") + QString(21, QLatin1Char(' ')));
    // A name differing only in case counts as unknown, so the load ends with the message and
    // offers no choice between versions.
    EXPECT_TRUE(person.choices.isEmpty());
    EXPECT_EQ(g->Param[1].Wert, value);
}

}  // namespace
