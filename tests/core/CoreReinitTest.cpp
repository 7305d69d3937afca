/*
 * Drives the engine through start-up, reinitialisation levels and selections, then compares the
 * shared state in g and the calls noted by person. Most tests begin with a small configuration
 * already loaded by the fixture, so they change something and check what survives. The read-error
 * tests start from an engine without a configuration: each prepares a temporary folder, calls Load
 * and takes the messages shown. Entry 0 of the version and parameter tables is reserved, so a
 * position in the version list is one less than its table index.
 */
#include "core/Core.h"
#include "core/Globals.h"
#include "support/RecordingFrontend.h"
#include "support/LoadedConfig.h"
#include "support/SmallConfig.h"
#include "support/TempDir.h"

#include <QDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

using namespace kembrix;
using kembrix::test::RecordingFrontend;
using kembrix::test::SmallConfig;

namespace {

using CoreFixture = test::LoadedSmallConfig;

TEST_F(CoreFixture, startUp_selectsFirstVersionAndType_loadsDefaultsAndAddresses)
{
    EXPECT_TRUE(person.messages.isEmpty()) << person.messages.join("|").toStdString();
    EXPECT_EQ(g->ComboVN.items, QStringList({"TST-001.0", "TST-002.0"}));
    EXPECT_EQ(g->ComboVN.index, 0);
    EXPECT_EQ(g->VersionIdx, 1);
    // The count includes the reserved entry 0: two versions give 3, and list position 0 belongs to
    // table entry 1.
    EXPECT_EQ(g->VersionCount, 3);
    EXPECT_EQ(g->ComboArt.items, QStringList({"A1", "A10"}));
    EXPECT_EQ(g->ComboArt.index, 0);
    ASSERT_EQ(g->ParamCount, 5);
    EXPECT_EQ(g->Param[0].Ident, "AnlNr");
    EXPECT_EQ(g->Param[0].Adr, "0010");
    EXPECT_EQ(g->Param[0].Wert, 0);  // position of the selected type
    const int vl = IndexOf("VlSoll");
    EXPECT_EQ(g->Param[vl].Wert, 450);
    EXPECT_EQ(g->Param[vl].Adr, "0100");
    EXPECT_EQ(g->Param[IndexOf("AnlName")].WertStr, "Kessel");
    EXPECT_TRUE(g->Inipath.endsWith(QDir::separator()));
    EXPECT_GE(person.treeRebuilds, 1);
    EXPECT_FALSE(person.busyChanges.isEmpty());
    EXPECT_FALSE(person.busyChanges.last());  // ready at the end
}

TEST_F(CoreFixture, levelTwo_keepsValuesChecksAndExpansions_levelThreeResetsThem)
{
    const int vl = IndexOf("VlSoll");
    g->Param[vl].Wert = 500;
    g->Param[IndexOf("AnlName")].WertStr = "Neu";
    g->NodeChecked[vl] = false;
    g->NodeExpanded[1] = true;

    // Level 2 rebuilds the tree but must not lose the user's work: 500 stays although the standard
    // is 450, and so do the cleared check and the expanded node. Level 3 below puts all four back.
    core.ReInit(2);
    EXPECT_EQ(g->Param[vl].Wert, 500);
    EXPECT_EQ(g->Param[IndexOf("AnlName")].WertStr, "Neu");
    EXPECT_FALSE(g->NodeChecked[vl]);
    EXPECT_TRUE(g->NodeExpanded[1]);

    core.ReInit(3);
    EXPECT_EQ(g->Param[vl].Wert, 450);
    EXPECT_EQ(g->Param[IndexOf("AnlName")].WertStr, "Kessel");
    EXPECT_TRUE(g->NodeChecked[vl]);
    EXPECT_FALSE(g->NodeExpanded[1]);
}

TEST_F(CoreFixture, selectingVersionFromCode_runsTheUsersHandling)
{
    core.SelectVersion(1);
    EXPECT_EQ(g->VersionIdx, 2);
    EXPECT_EQ(g->ComboArt.items, QStringList({"B"}));
    // Entry 0 counts even when the version defines nothing for it, so two parameters give 3 and
    // the first of them sits at index 1.
    ASSERT_EQ(g->ParamCount, 3);
    EXPECT_EQ(g->Param[1].Ident, "ZuSoll");
    EXPECT_EQ(g->Param[1].Adr, "0200");  // no map: field 9 as it stands
    EXPECT_EQ(g->Param[0].Ident, "");   // this version has no installation-type entry
}

// The tree is built once per change, however many levels the change runs through (a version
// change runs level 4, whose installation-type selection runs level 3 inside it).
TEST_F(CoreFixture, everyReinitialisation_buildsTheTreeOnce)
{
    // The rows run in this order on one engine and build on each other. Installation type 1 exists
    // only after the switch back, because the second version offers just B while the first offers
    // A1 and A10.
    const struct {
        const char* change;
        std::function<void()> run;
    } changes[] = {
        {"start-up", [&] { core.ReInit(5); }},
        {"version", [&] { core.SelectVersion(1); }},
        {"version back", [&] { core.SelectVersion(0); }},
        {"installation type", [&] { core.SelectInstallationType(1); }},
        {"new values", [&] { core.ReInit(2); }},
    };
    for (const auto& change : changes) {
        const int before = person.treeRebuilds;
        change.run();
        EXPECT_EQ(person.treeRebuilds - before, 1) << change.change;
    }
    EXPECT_EQ(g->ComboArt.index, 1);  // the tree shows the last selection
}

TEST_F(CoreFixture, selectingArt_storesItsPositionInTheInstallationTypeEntry)
{
    core.SelectInstallationType(1);
    EXPECT_EQ(g->ComboArt.index, 1);
    EXPECT_EQ(g->Param[0].Wert, 1);
}

TEST_F(CoreFixture, standardValues_resetUncheckedParametersButNotEntryZero)
{
    const int vl = IndexOf("VlSoll");
    g->Param[vl].Wert = 123;
    g->NodeChecked[vl] = false;
    // Entry 0 holds the position of the selected installation type, so resetting to standards has
    // to leave it alone, even with a number like 7 that matches no type.
    g->Param[0].Wert = 7;
    core.SetAllDefaults();
    EXPECT_EQ(g->Param[vl].Wert, 450);
    EXPECT_EQ(g->Param[0].Wert, 7);
}

TEST_F(CoreFixture, choice_waitsUntilTheAnswerChanges_thenRaisesTheMainWindow)
{
    // The answer has to be queued first, since AskChoice returns the button number from the same
    // call.
    person.choiceAnswers = {2};
    EXPECT_EQ(core.AskChoice("Frage", "eins", "zwei"), 2);
    ASSERT_EQ(person.choices.size(), 1);
    EXPECT_EQ(person.choices[0].button2, "zwei");
    EXPECT_EQ(person.raises, 1);
}

// The engine before its first start-up, to be given a broken configuration.
struct CoreReadErrors : ::testing::Test, test::LoadedConfig {};

TEST_F(CoreReadErrors, missingVersionTable_isReportedWithTheHint_andStartUpGoesOn)
{
    QTemporaryDir dir;
    Load(dir.path(), "FEHLT.INI");  // without trailing separator
    const QStringList shown = person.TakeMessages();
    ASSERT_EQ(shown.size(), 1);
    const QString path = dir.path() + QDir::separator() + "FEHLT.INI";
    EXPECT_TRUE(shown[0].startsWith("Fehler beim Lesen von\r\n" + path + "\r\n"));
    EXPECT_TRUE(shown[0].endsWith("\r\nUeberprüfen Sie die Einstellungen in Optionen -> Dateien\r\n"));
    EXPECT_TRUE(g->ComboVN.items.isEmpty());
    EXPECT_EQ(g->VersionIdx, 0);
    EXPECT_EQ(g->ParamCount, 1);
    EXPECT_EQ(g->Inipath, dir.path() + QDir::separator());
}

TEST_F(CoreReadErrors, emptyVersionTable_endsInTheSameMessage)
{
    QTemporaryDir dir;
    // A single line is the heading, which is not read as a version, so the file can be opened and
    // still yields nothing to select.
    kembrix::test::WriteTextFile(dir.filePath("VF.INI"), {"Version  AdrDatei  ParamDatei  Anlagearten  Kennung"});
    Load(dir.path() + QDir::separator());
    const QStringList shown = person.TakeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Fehler beim Lesen von\r\n"));
    EXPECT_EQ(g->VersionIdx, 0);
}

TEST_F(CoreReadErrors, missingDefinitionFile_isReported_treeStaysEmpty)
{
    QTemporaryDir dir;
    // The dash stands for no address map, which leaves the definition file as the one thing
    // missing and keeps it to one message.
    kembrix::test::WriteTextFile(dir.filePath("VF.INI"), {"Kopf", "TST-009.0  -  FEHLT.DEF  A  WR"});
    Load(dir.path() + QDir::separator());
    const QStringList shown = person.TakeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Fehler beim Lesen von\r\n" + g->Inipath + "FEHLT.DEF\r\n"));
    EXPECT_FALSE(shown[0].contains("Ueberprüfen"));
    EXPECT_EQ(g->ParamCount, 1);
}

}  // namespace
