#include "core/Core.h"
#include "core/Globals.h"
#include "params/ParamFile.h"
#include "params/ParamFileCommands.h"
#include "support/RecordingFrontend.h"
#include "support/LoadedConfig.h"
#include "support/SmallConfig.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>

using namespace kembrix;
using kembrix::test::RecordingFrontend;
using kembrix::test::SmallConfig;

namespace {

struct FileCommands : test::LoadedSmallConfig {
    void SetUp() override
    {
        LoadedSmallConfig::SetUp();
        ASSERT_TRUE(person.messages.isEmpty());
    }
    QString SaveCurrent(const QString& name) { return SaveAs(config.Path(name)); }
};

TEST_F(FileCommands, saveThenLoad_restoresValues_andRebuildsTheTree)
{
    const int vl = IndexOf("VlSoll");
    g->Param[vl].Wert = 777;
    g->Param[IndexOf("AnlName")].WertStr = "Haus";
    const QString path = SaveCurrent("set.lpf");
    EXPECT_EQ(kembrix::test::ReadBytes(path).size(), (g->ParamCount + 1) * 62);

    core.ReInit(3);
    EXPECT_EQ(g->Param[vl].Wert, 450);
    const int rebuilds = person.treeRebuilds;
    EXPECT_TRUE(files.LoadParamFile());
    EXPECT_EQ(g->Param[vl].Wert, 777);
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

    person.choiceAnswers = {1};
    EXPECT_TRUE(files.LoadParamFile());
    ASSERT_EQ(person.choices.size(), 1);
    EXPECT_EQ(person.choices[0].label,
              "Die Version in der Datei stimmt nicht mit derjenigen auf dem PC überein.\n\r\n\rBitte wählen Sie:");
    EXPECT_EQ(person.choices[0].button1, "PC (Daten werden konvertiert): TST-001.0");
    EXPECT_EQ(person.choices[0].button2, "Datei: TST-002.0");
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
    EXPECT_EQ(g->VersionIdx, 2);
    EXPECT_EQ(g->Param[1].Wert, 250);
}

TEST_F(FileCommands, fileOfUnknownVersion_isRefused_tableUntouched_fileStaysCurrent)
{
    Globals other;
    other.ParamCount = 1;
    const QString path = config.Path("fremd.lpf");
    kembrix::test::WriteBytes(path, EncodeParamFile(other, "XYZ-999.9"));
    g->Param[IndexOf("VlSoll")].Wert = 600;
    g->ParamFileName = path;

    EXPECT_FALSE(files.LoadParamFile());
    const QStringList shown = person.TakeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], "Unbekannte ReglerVersion: XYZ-999.9" + QString(21, ' '));
    EXPECT_EQ(g->Param[IndexOf("VlSoll")].Wert, 600);
    EXPECT_EQ(g->ParamFileName, path);
}

TEST_F(FileCommands, truncatedFile_appliesCompleteRecords_reportsTheFile_noRebuild)
{
    const int vl = IndexOf("VlSoll");
    g->Param[vl].Wert = 701;
    const QString path = SaveCurrent("kurz.lpf");
    QByteArray bytes = kembrix::test::ReadBytes(path);
    bytes.chop(30);  // the last record (entry ParamCount-1) loses half
    kembrix::test::WriteBytes(path, bytes);
    core.ReInit(3);

    const int rebuilds = person.treeRebuilds;
    EXPECT_FALSE(files.LoadParamFile());
    const QStringList shown = person.TakeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Fehler beim lesen von\r\n" + path + "\r\n"));
    EXPECT_EQ(g->Param[vl].Wert, 701);
    EXPECT_EQ(person.treeRebuilds, rebuilds);
}

TEST_F(FileCommands, missingFile_isReported)
{
    g->ParamFileName = config.Path("gibtsnicht.lpf");
    EXPECT_FALSE(files.LoadParamFile());
    const QStringList shown = person.TakeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Fehler beim lesen von\r\n"));
}

TEST_F(FileCommands, saveIntoMissingFolder_showsTheWriteMessageNamingTheFile)
{
    g->ParamFileName = config.Path("fehlt/set.lpf");
    EXPECT_FALSE(files.SaveParamFile());
    const QStringList shown = person.TakeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Fehler beim schreiben von\r\n" + g->ParamFileName + "\r\n"));
}

}  // namespace
