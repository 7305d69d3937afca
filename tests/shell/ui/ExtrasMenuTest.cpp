// The menu Extras and what goes with it: changed parameters in bold, "Nur geänderte anzeigen"
// in the tree and the printout, comparing two files, exporting, and saving the report.

#include "core/TreeBuilder.h"
#include "dialogs/ui/DialogReport.h"
#include "dialogs/ui/DialogResultTable.h"
#include "dialogs/ui/ReportSaveMenu.h"
#include "dialogs/ui/PortDeviceAccess.h"
#include "exchange/ServiceLog.h"
#include "params/ParamFileCommands.h"
#include "params/ui/DialogEdit.h"
#include "print/PrintList.h"
#include "shell/ui/MainFixture.h"
#include "support/FakeController.h"
#include "support/TempDir.h"
#include "support/TestModeFolder.h"

#include <QAction>
#include <QFile>
#include <QFont>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kembrix::test {
namespace {

// Triggers the actions of the Extras menu by their object names and checks what they leave in the
// tree, the print list, the log, the result table and the written files. The tests share one
// pattern: set values in the table f.g, rebuild the tree where it has to follow, queue file names
// in f.chooser before the action that asks for them, then compare. The send and check test stands
// outside the class because its controller has to be set up before the window starts.
class ExtrasMenuTest : public ::testing::Test {
protected:
    void SetUp() override { f.Start(); }
    void Trigger(const char* name) { f.main.findChild<QAction*>(name)->trigger(); }
    bool Bold(const char* key) { return f.Node(key).data(Qt::FontRole).value<QFont>().bold(); }
    // Takes the keys from the list behind the printout, so no printer is needed. The list is built
    // anew on each call and so follows the filter as it stands then.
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

TEST_F(ExtrasMenuTest, menu_standsBeforeHelp_withItsFiveItems)
{
    const QList<QAction*> menus = f.main.menuBar()->actions();
    // Has to stop the test on failure, since the index 3 below relies on it; Help is then the
    // last, at 4.
    ASSERT_EQ(menus.size(), 5);
    EXPECT_EQ(menus[3]->text(), "E&xtras");
    QStringList items;
    for (QAction* a : menus[3]->menu()->actions())
        items << a->text();
    EXPECT_EQ(items, QStringList({"Senden und &prüfen", "&Unterschiede senden ...", "Dateien &vergleichen ...",
                                  "&Exportieren ...", "", "&Nur geänderte anzeigen"}));
}

TEST_F(ExtrasMenuTest, changedParameter_isBold_withItsTextUnchanged)
{
    // Wert counts in tenths here, so 455 is 45.5. Writing to the table does not touch the tree,
    // hence the rebuild after each change.
    f.g->Param[1].Wert = 455;  // VlSoll: default 450
    f.main.RebuildTree();
    EXPECT_TRUE(Bold("sK 1"));
    EXPECT_FALSE(Bold("sK 2"));
    // The mark stays on the parameter's own line; the branch above it is not bold.
    EXPECT_FALSE(Bold("K 1"));
    EXPECT_EQ(f.Text("sK 1"), ParamLine(f.g->Param[1]));
    f.g->Param[1].Wert = 450;
    f.main.RebuildTree();
    EXPECT_FALSE(Bold("sK 1"));
}

TEST_F(ExtrasMenuTest, editedValue_turnsItsLineBold_andBackOnTheDefault)
{
    f.SetExpanded("K 1", true);
    // Goes through the dialog and calls no RebuildTree, so the line has to refresh by itself.
    // "50.5" becomes 505 and differs from the default 450; "45.0" is 450 again.
    auto edit = [&](const char* value) {
        f.Click("sK 1");
        f.main.Edit().findChild<QLineEdit*>("TextWert")->setText(value);
        f.main.Edit().findChild<QPushButton*>("OKButton")->click();
    };
    edit("50.5");
    EXPECT_TRUE(Bold("sK 1"));
    EXPECT_EQ(f.Text("sK 1"), ParamLine(f.g->Param[1]));
    edit("45.0");
    EXPECT_FALSE(Bold("sK 1"));
}

TEST_F(ExtrasMenuTest, onlyChanged_hidesTheRestInTreeAndPrintout_andOffShowsAllAgain)
{
    f.g->Param[1].Wert = 455;
    f.main.RebuildTree();
    const QStringList all = PrintedKeys();
    // The filtered list below has three keys, so the full one must be longer or the comparison
    // would prove nothing.
    ASSERT_GT(all.size(), 3);

    Trigger("mnuExtrasOnlyChanged");
    EXPECT_FALSE(f.Hidden("sK 1"));
    EXPECT_TRUE(f.Hidden("sK 2"));
    EXPECT_FALSE(f.Hidden("K 1"));
    EXPECT_TRUE(f.Hidden("K 2"));  // Warmwasser: nothing changed there
    // The root and the branch stay in the printout, since a changed line without them would lose
    // its place.
    EXPECT_EQ(PrintedKeys(), QStringList({"R", "K 1", "sK 1"}));
    EXPECT_EQ(f.main.TreeModel().NodeCount(), int(BuildTreeNodes(*f.g, *f.g, *f.g).size()));  // the model keeps every row

    Trigger("mnuExtrasOnlyChanged");
    EXPECT_FALSE(f.Hidden("sK 2"));
    EXPECT_FALSE(f.Hidden("K 2"));
    EXPECT_EQ(PrintedKeys(), all);
}

TEST_F(ExtrasMenuTest, export_writesTheChosenCsvOrJson)
{
    // One name is used up per export, in this order; the two runs differ only in the ending of the
    // name.
    f.chooser.answers << files.filePath("set.csv") << files.filePath("set.json");
    Trigger("mnuExtrasExport");
    EXPECT_EQ(f.chooser.requests[0].title, "Exportieren");
    // Compared as raw bytes, so that the UTF-8 mark at the start and the CRLF line end count too.
    EXPECT_TRUE(ReadBytes(files.filePath("set.csv")).startsWith("\xEF\xBB\xBF# Version: TST-001.0  Anlageart: A1\r\n"));
    Trigger("mnuExtrasExport");
    EXPECT_TRUE(ReadBytes(files.filePath("set.json")).contains("\"version\": \"TST-001.0\""));
    EXPECT_TRUE(f.messages.isEmpty());
}

TEST_F(ExtrasMenuTest, compareFiles_listsTheDifferenceInTheReport_andLeavesTheTableAlone)
{
    // Works on the same core as the window, so it saves whatever f.g holds at that moment under
    // ParamFileName: a.lpf gets 450, b.lpf gets 500.
    ParamFileCommands files_(f.engine.core);
    f.g->ParamFileName = files.filePath("a.lpf");
    ASSERT_TRUE(files_.SaveParamFile());
    f.g->Param[1].Wert = 500;
    f.g->ParamFileName = files.filePath("b.lpf");
    ASSERT_TRUE(files_.SaveParamFile());
    // Matches neither file, so a comparison that loaded one of them into the table would show up
    // in the check for 321 below.
    f.g->Param[1].Wert = 321;

    f.chooser.answers << files.filePath("a.lpf") << files.filePath("b.lpf");
    Trigger("mnuExtrasCompareFiles");
    const QString log = f.engine.log.Text();
    EXPECT_TRUE(log.contains("Dateien vergleichen: A = ")) << log.toStdString();
    EXPECT_TRUE(log.contains(QString("Heizkreis / Vorlauf Soll").leftJustified(50, '.') + "         45.0 |         50.0 °C"))
        << log.toStdString();
    EXPECT_TRUE(log.contains("1 Unterschied\r\n"));
    EXPECT_EQ(f.g->Param[1].Wert, 321);
    EXPECT_TRUE(f.messages.isEmpty());

    // The same finding in a table of its own, one cell per column, nothing wrapped.
    DialogResultTable* table = f.main.findChild<DialogResultTable*>();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isVisible());
    EXPECT_TRUE(table->Heading().endsWith("\n1 Unterschiede")) << table->Heading().toStdString();
    QTableWidget& t = table->Table();
    ASSERT_EQ(t.rowCount(), 1);
    // Each cell is paired with its heading, so a value in the wrong column fails as well.
    QStringList cells;
    for (int c = 0; c < t.columnCount(); ++c)
        cells << t.horizontalHeaderItem(c)->text() + "=" + t.item(0, c)->text();
    EXPECT_EQ(cells, QStringList({"Rubrik=Heizkreis", "Name=Vorlauf Soll", "Ident=VlSoll", "A=45.0", "B=50.0",
                                  "Einheit=°C", "Befund=geändert"}));
    EXPECT_FALSE(t.wordWrap());
    const int wide = table->width();
    // The table must take the full 200 pixels more, which a fixed or maximum width would prevent.
    table->resize(wide + 200, table->height());
    EXPECT_EQ(table->width(), wide + 200);
}

TEST_F(ExtrasMenuTest, reportText_isSavedFromItsContextMenu)
{
    ReportSaveMenu& save = f.main.Report().SaveMenu();
    save.SetFileChooser(&f.chooser);
    f.engine.log.Add("Empfangen..");
    // AddC continues the last line while Add begins a new one: "Empfangen.." and "." end up as
    // "Empfangen..." in the file.
    f.engine.log.AddC(".");
    f.engine.log.Add("Empfangen beendet");
    // The caller owns the built menu. It has to outlive both triggers, because the item is a child
    // of it.
    std::unique_ptr<QMenu> menu(save.BuildMenu());
    QAction* item = menu->findChild<QAction*>("mnuReportSaveAs");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Speichern unter ...");
    f.chooser.answers << files.filePath("report.txt");
    item->trigger();
    EXPECT_EQ(ReadBytes(files.filePath("report.txt")), QByteArray("Empfangen...\r\nEmpfangen beendet\r\n"));
    // The only answer was used up by the first save. The chooser is still asked, which makes two
    // requests.
    item->trigger();  // cancelled: nothing happens
    EXPECT_EQ(f.chooser.requests.size(), 2);
}

// The windows' service-log lines go to the test-mode data folder, never the user's.
QString LastServiceLogLine()
{
    QFile file(ServiceLogPath());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QList<QByteArray> lines = file.readAll().split('\n');
    // A finished log ends with a line break, so split leaves an empty last piece and the last line
    // is the one before it: "a\nb\n" gives a, b and an empty piece, and b is returned. An empty
    // file yields a single piece and so an empty string.
    return lines.size() >= 2 ? QString::fromUtf8(lines[lines.size() - 2]) : QString();
}

TEST(ExtrasSendVerify, sendAndCheck_listsTheRecordThatKeptItsValue_andEachExchangeIsLogged)
{
    // Must come before the first remove: if the path lay outside the test folder, the user's own
    // log would be deleted.
    ASSERT_TRUE(InQtTestModeFolder(ServiceLogPath())) << ServiceLogPath().toStdString();
    QFile::remove(ServiceLogPath());
    MainFixture f;
    f.port.UseClock(f.engine.timers);
    FakeController controller(f.port);
    controller.SetCommandLetters("WR");
    controller.versionData = "TST-000A";  // TST-001.0
    controller.anyRecord = true;
    controller.SetRecord(0x0010, 0);       // installation type A1
    controller.SetRecord(0x0100, 450);     // Vorlauf Soll 45.0
    // The record keeps its 450 whatever is sent, which gives the check something to find.
    controller.IgnoreWritesTo(0x0100);
    f.Start();
    (void)f.engine.SetUpLink();
    f.g->Param[1].Wert = 555;
    // A second changed value that the controller does accept; it must not be reported.
    f.g->Param[2].Wert = 33;

    f.main.findChild<QAction*>("mnuExtrasSendAndVerify")->trigger();
    const QString log = f.engine.log.Text();
    EXPECT_TRUE(log.contains("Senden beendet\r\nPrüfen..")) << log.toStdString();
    // The colon keeps the closing line "Prüfung beendet" out of the count. Only parameter 1 is
    // listed, sent as 555 (55.5) and read back as 450 (45.0).
    EXPECT_EQ(log.count("Prüfung: "), 1) << log.toStdString();
    EXPECT_TRUE(log.contains("Prüfung: Vorlauf Soll gesendet 55.5, gelesen 45.0")) << log.toStdString();
    EXPECT_TRUE(log.endsWith("Prüfung beendet\r\n"));
    EXPECT_TRUE(f.messages.isEmpty()) << f.messages.join("|").toStdString();
    QString line = LastServiceLogLine();
    EXPECT_TRUE(line.contains("\"command\":\"send --verify\"")) << line.toStdString();
    EXPECT_TRUE(line.contains("\"different\":1")) << line.toStdString();
    // Named as the CLI names it: the port number and the device behind it.
    const QString device = f.main.PortDevicesShown().DeviceFor(1);
    // With an empty name the next check would only look for empty brackets.
    ASSERT_FALSE(device.isEmpty());
    EXPECT_TRUE(line.contains("\"device\":\"COM1 (" + device + ")\"")) << line.toStdString();

    QTest::mouseClick(f.main.findChild<QPushButton*>("CommandEmpfangen"), Qt::LeftButton);
    // Read again, as the receive has added its own entry after that of the send.
    line = LastServiceLogLine();
    EXPECT_TRUE(line.contains("\"command\":\"receive\"")) << line.toStdString();
    EXPECT_TRUE(line.contains("\"result\":\"Empfangen beendet\"")) << line.toStdString();
    EXPECT_TRUE(line.contains("\"version\":\"TST-001.0\"")) << line.toStdString();
    QFile::remove(ServiceLogPath());
}

}  // namespace
}  // namespace kembrix::test
