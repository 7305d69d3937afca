// What a parameter file must not do silently: drop records, take the installation type of
// another meaning, be written so that it cannot be read back, or be read from something
// that is no parameter file.

#include "core/Core.h"
#include "core/Cp1252.h"
#include "core/Globals.h"
#include "params/ParamFile.h"
#include "params/ParamFileCommands.h"
#include "support/RecordingFrontend.h"
#include "support/SmallConfig.h"
#include "support/TempDir.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <gtest/gtest.h>
#include <memory>

using namespace kembrix;
using kembrix::test::RecordingFrontend;
using kembrix::test::SmallConfig;

namespace {

// One 62-byte record: value, 20 bytes of text, 30 of key, 8 of type, texts padded with blanks.
QByteArray Record(qint32 value, const QByteArray& key, const QByteArray& type = "int")
{
    char le[4];
    // Fixes the byte order to that of the file, whatever the machine running the test uses.
    qToLittleEndian(value, le);
    // 4 + 20 + 30 + 8 = 62 bytes. leftJustified pads but does not cut, so a key over 30 or a type
    // over 8 characters would shift everything after it.
    return QByteArray(le, 4) + QByteArray(20, ' ') + key.leftJustified(30, ' ') + type.leftJustified(8, ' ');
}

// Has the same field widths as a record, with the count in place of the value and the version in
// place of the key. A version of up to 29 characters leaves the last key byte, byte 53, blank, and
// the image is read in the current layout.
QByteArray Header(const QByteArray& version, qint32 count)
{
    char le[4];
    qToLittleEndian(count, le);
    return QByteArray(le, 4) + QByteArray(20, '\0') + version.leftJustified(30, ' ') + QByteArray(8, '\0');
}

// Each member holds on to those declared before it, down to the commands, which work through the
// core; reordering them would pass on objects not yet built.
struct Guards : ::testing::Test {
    SmallConfig config;
    std::unique_ptr<Globals> g = std::make_unique<Globals>();
    RecordingFrontend person{*g};
    Core core{*g, person};
    ParamFileCommands files{core};

    void SetUp() override
    {
        config.Apply(*g);
        // The configuration must be applied first, since ReInit reads its files, VF.INI among
        // them.
        core.ReInit(5);
        ASSERT_TRUE(person.messages.isEmpty());
    }
    // Returns the first entry with that identifier, or -1. The tests use the result directly as an
    // index, so they must ask only for identifiers the small configuration has.
    int IndexOf(const QString& ident) const
    {
        for (int i = 0; i < g->ParamCount; ++i)
            if (g->Param[i].Ident == ident)
                return i;
        return -1;
    }
    // Sets the current file name as well, which the load and its error messages go by.
    bool Load(const QByteArray& image)
    {
        g->ParamFileName = config.Path("set.lpf");
        test::WriteBytes(g->ParamFileName, image);
        return files.LoadParamFile();
    }
};

TEST_F(Guards, recordsMatchingNoParameter_areCountedInOneWarningNamingTenOfThem)
{
    QByteArray image = Header("TST-001.0", 14) + Record(1, "AnlNr") + Record(555, "VlSoll");
    // The keys Fremd1 to Fremd12 match no entry; with the two known records they make up the 14 in
    // the header.
    for (int k = 1; k <= 12; ++k)
        image += Record(k, "Fremd" + QByteArray::number(k));
    ASSERT_TRUE(Load(image));
    EXPECT_EQ(g->Param[IndexOf("VlSoll")].Wert, 555);
    EXPECT_TRUE(person.messages.isEmpty());
    // All twelve are gathered into one warning, and the load still counts as successful.
    ASSERT_EQ(person.warnings.size(), 1);
    const QString& w = person.warnings[0];
    EXPECT_TRUE(w.contains("12 Datensätze")) << w.toStdString();
    EXPECT_TRUE(w.contains("\"Fremd1\", \"Fremd2\"")) << w.toStdString();
    EXPECT_TRUE(w.contains("\"Fremd10\"")) << w.toStdString();
    // Ten names are the limit, so the eleventh appears only in the count of the rest.
    EXPECT_FALSE(w.contains("\"Fremd11\"")) << w.toStdString();
    EXPECT_TRUE(w.endsWith("und 2 weitere")) << w.toStdString();
    EXPECT_FALSE(w.contains('\n'));
}

TEST_F(Guards, everyRecordMatched_noWarning)
{
    ASSERT_TRUE(Load(Header("TST-001.0", 2) + Record(0, "AnlNr") + Record(555, "VlSoll")));
    EXPECT_TRUE(person.warnings.isEmpty());
}

// The installation type of entry 0 in the file becomes the selected one (A1 A10 in this version).
TEST_F(Guards, loading_selectsTheInstallationTypeTheFileNames)
{
    // The last three fields are what is expected after the load; what names the case in a failure.
    struct Case {
        const char* what;
        qint32 fileInstallationType;
        bool rootChecked;
        int selectedAfter;
        qint32 entryZeroAfter;
        bool warned;
    };
    // The rows with 2 and -1 lie just outside the valid numbers 0 and 1 on either side. In the
    // last row the number is valid and differs, but the unchecked root keeps it from being read.
    const Case cases[] = {
        {"the other type", 1, true, 1, 1, false},
        {"the type already selected", 0, true, 0, 0, false},
        {"a type the version does not have", 2, true, 0, 0, true},
        {"a negative number", -1, true, 0, 0, true},
        {"entry 0 not checked: not read", 1, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        core.ReInit(3);
        // Sets the starting type anew, so that no row depends on the one before.
        core.SelectInstallationType(0);
        g->NodeChecked[0] = c.rootChecked;
        person.warnings.clear();
        const int listChanges = person.listChanges;
        ASSERT_TRUE(Load(Header("TST-001.0", 2) + Record(c.fileInstallationType, "AnlNr") + Record(123, "Steig"))) << c.what;
        EXPECT_EQ(g->ComboArt.index, c.selectedAfter) << c.what;
        EXPECT_EQ(g->Param[0].Wert, c.entryZeroAfter) << c.what;
        EXPECT_EQ(person.warnings.size(), c.warned ? 1 : 0) << c.what;
        // A list change is expected only in the row where the type goes from 0 to 1.
        EXPECT_EQ(person.listChanges > listChanges, c.selectedAfter != 0) << c.what;
        EXPECT_EQ(g->Param[IndexOf("Steig")].Wert, 123) << c.what << ": the values are read all the same";
    }
}

TEST_F(Guards, switchingTheTypeOnLoad_keepsCheckBoxesAndUnreadValues)
{
    const int steig = IndexOf("Steig");
    const int ww = IndexOf("WwSoll");
    // The check box is cleared before the load: the record for Steig is then passed over and 33
    // stays, although the file offers 99.
    g->NodeChecked[steig] = false;
    g->Param[steig].Wert = 33;
    g->Param[ww].Wert = 444;  // the file holds no record for it
    ASSERT_TRUE(Load(Header("TST-001.0", 2) + Record(1, "AnlNr") + Record(99, "Steig")));
    EXPECT_EQ(g->ComboArt.index, 1);
    EXPECT_FALSE(g->NodeChecked[steig]);
    EXPECT_EQ(g->Param[steig].Wert, 33);
    EXPECT_EQ(g->Param[ww].Wert, 444);
}

TEST_F(Guards, versionNameThatOverrunsTheLayoutMark_isRefused_29CharactersAreSaved)
{
    const QString name29(29, 'V');
    const QString name30(30, 'V');
    // Both versions use the same definition file, so the length of the name is the only difference
    // that matters.
    test::WriteTextFile(config.Path("VF.INI"), {"Kopf", name29 + "  -  TST2.DEF  B  SL", name30 + "  -  TST2.DEF  B  SL"});
    core.ReInit(5);
    ASSERT_EQ(g->ComboVN.SelectedText(), name29);

    g->ParamFileName = config.Path("29.lpf");
    ASSERT_TRUE(files.SaveParamFile());
    // Loading the file again proves that a name ending at byte 52 does not disturb the layout mark
    // at byte 53.
    EXPECT_TRUE(files.LoadParamFile()) << person.messages.join("|").toStdString();
    EXPECT_TRUE(person.messages.isEmpty());

    core.SelectVersion(1);
    const QByteArray previous("the set of yesterday");
    g->ParamFileName = config.Path("30.lpf");
    test::WriteBytes(g->ParamFileName, previous);
    // A 30th character would land on the mark and make the file unreadable, so the save is
    // refused.
    EXPECT_FALSE(files.SaveParamFile());
    const QStringList shown = person.TakeMessages();
    ASSERT_EQ(shown.size(), 1);
    const QString& m = shown[0];
    EXPECT_TRUE(m.startsWith("Fehler beim schreiben von\r\n" + g->ParamFileName + "\r\n")) << m.toStdString();
    EXPECT_TRUE(m.contains("29 Zeichen")) << m.toStdString();
    // The refusal leaves the earlier content in place instead of an empty or half-written file.
    EXPECT_EQ(test::ReadBytes(g->ParamFileName), previous);
}

TEST_F(Guards, parameterFileLongerThanAFullTable_isAReadError_nothingApplied)
{
    const int vl = IndexOf("VlSoll");
    QByteArray image = Header("TST-001.0", MaxParams + 1) + Record(777, "VlSoll");
    // The padding brings the size to the limit exactly, which must still load.
    image += QByteArray(ParamFileLimit - image.size(), ' ');
    ASSERT_EQ(image.size(), ParamFileLimit);
    ASSERT_TRUE(Load(image)) << person.messages.join("|").toStdString();
    EXPECT_EQ(g->Param[vl].Wert, 777);

    g->Param[vl].Wert = 450;
    // Clears what the first load may have shown, so that the count below belongs to the second.
    person.messages.clear();
    // A single extra blank exceeds the limit, and not even the valid VlSoll record at the front is
    // applied.
    EXPECT_FALSE(Load(image + ' '));
    const QStringList shown = person.TakeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Fehler beim lesen von\r\n" + g->ParamFileName + "\r\n"));
    EXPECT_EQ(g->Param[vl].Wert, 450);
}

}  // namespace
