// The menu Extras and what goes with it: changed parameters in bold, "Nur geänderte anzeigen"
// in the tree and the printout, comparing two files, exporting, and saving the report.

#include "core/TreeBuilder.h"
#include "core/ui/MainFixture.h"
#include "dialogs/ui/DialogReport.h"
#include "dialogs/ui/ReportSaveMenu.h"
#include "params/ParamFileCommands.h"
#include "print/PrintList.h"
#include "support/TempDir.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kembrix::test {
namespace {

// Works the Extras menu in a started main window: actions are triggered by object name, and the
// effect is read from the tree, the print lines, the log or the files written. File dialogs are
// answered by f.chooser, which hands out its queued answers in order, so answers are queued before
// the trigger. Changes are made directly in Param, and the tests call RebuildTree before they look
// at the tree.
class ExtrasMenuTest : public ::testing::Test {
protected:
    void SetUp() override { f.Start(); }
    void Trigger(const char* name) { f.main.findChild<QAction*>(name)->trigger(); }
    bool Bold(const char* key) { return f.Node(key)->font(0).bold(); }
    // Builds the print lines anew from the globals at each call, so a filter switched in between
    // shows up in the next result.
    QStringList PrintedKeys()
    {
        QStringList keys;
        for (const PrintLine& line : MakePrintLines(*f.g, false))
            keys << line.key;
        return keys;
    }

    MainFixture f;
    QTemporaryDir files;
};

TEST_F(ExtrasMenuTest, menu_standsBeforeHelp_withItsFourItems)
{
    const QList<QAction*> menus = f.main.menuBar()->actions();
    // An assertion that stops the test, because menus[2] is used right after it.
    ASSERT_EQ(menus.size(), 4);
    EXPECT_EQ(menus[2]->text(), "E&xtras");
    QStringList items;
    for (QAction* a : menus[2]->menu()->actions())
        items << a->text();
    EXPECT_EQ(items, QStringList({"Senden und prüfen", "Dateien vergleichen ...", "Exportieren ...", "",
                                  "Nur geänderte anzeigen"}));
}

TEST_F(ExtrasMenuTest, changedParameter_isBold_withItsTextUnchanged)
{
    f.g->Param[1].Wert = 455;  // VlSoll: default 450
    f.main.RebuildTree();
    EXPECT_TRUE(Bold("sK 1"));
    EXPECT_FALSE(Bold("sK 2"));
    // The group above the changed parameter stays plain; only the parameter's own line is marked.
    EXPECT_FALSE(Bold("K 1"));
    // The mark lies in the font alone: the text is still exactly what ParamLine gives.
    EXPECT_EQ(f.Node("sK 1")->text(0), ParamLine(f.g->Param[1]));
    // Back at the default the bold must go, so it follows the value compared with the default and
    // not the fact that someone edited it.
    f.g->Param[1].Wert = 450;
    f.main.RebuildTree();
    EXPECT_FALSE(Bold("sK 1"));
}

TEST_F(ExtrasMenuTest, onlyChanged_hidesTheRestInTreeAndPrintout_andOffShowsAllAgain)
{
    f.g->Param[1].Wert = 455;
    f.main.RebuildTree();
    const QStringList all = PrintedKeys();
    // The filtered printout below has exactly three keys, so the full one needs more than three
    // for the filter to have anything to remove.
    ASSERT_GT(all.size(), 3);

    Trigger("mnuExtrasNurGeaenderte");
    EXPECT_FALSE(f.Node("sK 1")->isHidden());
    EXPECT_TRUE(f.Node("sK 2")->isHidden());
    EXPECT_FALSE(f.Node("K 1")->isHidden());
    EXPECT_TRUE(f.Node("K 2")->isHidden());  // Warmwasser: nothing changed there
    EXPECT_EQ(PrintedKeys(), QStringList({"R", "K 1", "sK 1"}));
    EXPECT_EQ(f.main.Tree().Count(), int(BuildTreeNodes(*f.g).size()));  // indexes stay

    // The same action switches the filter off again; the printout must then equal the list taken
    // before the first trigger.
    Trigger("mnuExtrasNurGeaenderte");
    EXPECT_FALSE(f.Node("sK 2")->isHidden());
    EXPECT_FALSE(f.Node("K 2")->isHidden());
    EXPECT_EQ(PrintedKeys(), all);
}

TEST_F(ExtrasMenuTest, export_writesTheChosenCsvOrJson)
{
    // One answer for each trigger. The action is the same both times and only the chosen name
    // differs, and the content written follows it.
    f.chooser.answers << files.filePath("set.csv") << files.filePath("set.json");
    Trigger("mnuExtrasExportieren");
    EXPECT_EQ(f.chooser.requests[0].title, "Exportieren");
    // The three leading bytes are the UTF-8 byte order mark, which must come before the text; the
    // line ends in CR LF.
    EXPECT_TRUE(ReadBytes(files.filePath("set.csv")).startsWith("\xEF\xBB\xBF# Version: TST-001.0  Anlageart: A1\r\n"));
    Trigger("mnuExtrasExportieren");
    EXPECT_TRUE(ReadBytes(files.filePath("set.json")).contains("\"version\": \"TST-001.0\""));
    EXPECT_TRUE(f.messages.isEmpty());
}

TEST_F(ExtrasMenuTest, compareFiles_listsTheDifferenceInTheReport_andLeavesTheTableAlone)
{
    ParamFileCommands files_(f.engine.core);
    f.g->ParamFileName = files.filePath("a.lpf");
    ASSERT_TRUE(files_.SaveParamFile());
    // a.lpf was saved with the value 450 and b.lpf gets 500, so exactly one parameter differs
    // between them.
    f.g->Param[1].Wert = 500;
    f.g->ParamFileName = files.filePath("b.lpf");
    ASSERT_TRUE(files_.SaveParamFile());
    // A third value, found in neither file: had the comparison loaded a file into the table, 450
    // or 500 would stand here afterwards.
    f.g->Param[1].Wert = 321;

    f.chooser.answers << files.filePath("a.lpf") << files.filePath("b.lpf");
    Trigger("mnuExtrasVergleichen");
    const QString log = f.engine.log.Text();
    EXPECT_TRUE(log.contains("Dateien vergleichen: A = ")) << log.toStdString();
    // Values are kept as whole numbers and shown with one decimal, so 450 and 500 appear as 45.0
    // and 50.0. The name is filled up with dots to 50 characters.
    EXPECT_TRUE(log.contains(QString("Heizkreis / Vorlauf Soll").leftJustified(50, '.') + "         45.0 |         50.0 °C"))
        << log.toStdString();
    EXPECT_TRUE(log.contains("1 Unterschiede\r\n"));
    EXPECT_EQ(f.g->Param[1].Wert, 321);
    EXPECT_TRUE(f.messages.isEmpty());
}

TEST_F(ExtrasMenuTest, reportText_isSavedFromItsContextMenu)
{
    ReportSaveMenu& save = f.main.Report().SaveMenu();
    // The report's save menu is given the fixture's chooser, so the queued answer below reaches it
    // and no real dialog opens.
    save.SetFileChooser(&f.chooser);
    f.engine.log.Add("Empfangen..");
    // AddC extends the last line instead of starting one: two dots and one more give the three in
    // the saved file.
    f.engine.log.AddC(".");
    f.engine.log.Add("Empfangen beendet");
    std::unique_ptr<QMenu> menu(save.BuildMenu());
    QAction* item = menu->findChild<QAction*>("mnuReportSaveAs");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Speichern unter ...");
    // Only one answer is queued, so the second trigger still asks but gets no name, and the
    // request count ends at 2.
    f.chooser.answers << files.filePath("report.txt");
    item->trigger();
    EXPECT_EQ(ReadBytes(files.filePath("report.txt")), QByteArray("Empfangen...\r\nEmpfangen beendet\r\n"));
    item->trigger();  // cancelled: nothing happens
    EXPECT_EQ(f.chooser.requests.size(), 2);
}

}  // namespace
}  // namespace kembrix::test
