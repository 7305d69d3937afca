// The menu Extras and what goes with it: changed parameters in bold, "Nur geänderte anzeigen"
// in the tree and the printout, comparing two files, exporting, and saving the report.

#include "core/TreeBuilder.h"
#include "dialogs/ui/DialogReport.h"
#include "dialogs/ui/ReportSaveMenu.h"
#include "exchange/ServiceLog.h"
#include "params/ParamFileCommands.h"
#include "params/ui/DialogEdit.h"
#include "print/PrintList.h"
#include "shell/ui/MainFixture.h"
#include "support/FakeController.h"
#include "support/TempDir.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kembrix::test {
namespace {

class ExtrasMenuTest : public ::testing::Test {
protected:
    void SetUp() override { f.Start(); }
    void Trigger(const char* name) { f.main.findChild<QAction*>(name)->trigger(); }
    bool Bold(const char* key) { return f.Node(key)->font(0).bold(); }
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
    EXPECT_FALSE(Bold("K 1"));
    EXPECT_EQ(f.Node("sK 1")->text(0), ParamLine(f.g->Param[1]));
    f.g->Param[1].Wert = 450;
    f.main.RebuildTree();
    EXPECT_FALSE(Bold("sK 1"));
}

TEST_F(ExtrasMenuTest, editedValue_turnsItsLineBold_andBackOnTheDefault)
{
    f.Node("K 1")->setExpanded(true);
    auto edit = [&](const char* value) {
        QTreeWidgetItem* item = f.Node("sK 1");
        f.Tree().scrollToItem(item);
        const QRect rect = f.Tree().visualItemRect(item);
        QTest::mouseClick(f.Tree().viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 60, rect.center().y()));
        f.main.Edit().findChild<QLineEdit*>("TextWert")->setText(value);
        f.main.Edit().findChild<QPushButton*>("OKButton")->click();
    };
    edit("50.5");
    EXPECT_TRUE(Bold("sK 1"));
    EXPECT_EQ(f.Node("sK 1")->text(0), ParamLine(f.g->Param[1]));
    edit("45.0");
    EXPECT_FALSE(Bold("sK 1"));
}

TEST_F(ExtrasMenuTest, onlyChanged_hidesTheRestInTreeAndPrintout_andOffShowsAllAgain)
{
    f.g->Param[1].Wert = 455;
    f.main.RebuildTree();
    const QStringList all = PrintedKeys();
    ASSERT_GT(all.size(), 3);

    Trigger("mnuExtrasNurGeaenderte");
    EXPECT_FALSE(f.Node("sK 1")->isHidden());
    EXPECT_TRUE(f.Node("sK 2")->isHidden());
    EXPECT_FALSE(f.Node("K 1")->isHidden());
    EXPECT_TRUE(f.Node("K 2")->isHidden());  // Warmwasser: nothing changed there
    EXPECT_EQ(PrintedKeys(), QStringList({"R", "K 1", "sK 1"}));
    EXPECT_EQ(f.main.Tree().Count(), int(BuildTreeNodes(*f.g).size()));  // indexes stay

    Trigger("mnuExtrasNurGeaenderte");
    EXPECT_FALSE(f.Node("sK 2")->isHidden());
    EXPECT_FALSE(f.Node("K 2")->isHidden());
    EXPECT_EQ(PrintedKeys(), all);
}

TEST_F(ExtrasMenuTest, export_writesTheChosenCsvOrJson)
{
    f.chooser.answers << files.filePath("set.csv") << files.filePath("set.json");
    Trigger("mnuExtrasExportieren");
    EXPECT_EQ(f.chooser.requests[0].title, "Exportieren");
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
    f.g->Param[1].Wert = 500;
    f.g->ParamFileName = files.filePath("b.lpf");
    ASSERT_TRUE(files_.SaveParamFile());
    f.g->Param[1].Wert = 321;

    f.chooser.answers << files.filePath("a.lpf") << files.filePath("b.lpf");
    Trigger("mnuExtrasVergleichen");
    const QString log = f.engine.log.Text();
    EXPECT_TRUE(log.contains("Dateien vergleichen: A = ")) << log.toStdString();
    EXPECT_TRUE(log.contains(QString("Heizkreis / Vorlauf Soll").leftJustified(50, '.') + "         45.0 |         50.0 °C"))
        << log.toStdString();
    EXPECT_TRUE(log.contains("1 Unterschied\r\n"));
    EXPECT_EQ(f.g->Param[1].Wert, 321);
    EXPECT_TRUE(f.messages.isEmpty());
}

TEST_F(ExtrasMenuTest, reportText_isSavedFromItsContextMenu)
{
    ReportSaveMenu& save = f.main.Report().SaveMenu();
    save.SetFileChooser(&f.chooser);
    f.engine.log.Add("Empfangen..");
    f.engine.log.AddC(".");
    f.engine.log.Add("Empfangen beendet");
    std::unique_ptr<QMenu> menu(save.BuildMenu());
    QAction* item = menu->findChild<QAction*>("mnuReportSaveAs");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Speichern unter ...");
    f.chooser.answers << files.filePath("report.txt");
    item->trigger();
    EXPECT_EQ(ReadBytes(files.filePath("report.txt")), QByteArray("Empfangen...\r\nEmpfangen beendet\r\n"));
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
    return lines.size() >= 2 ? QString::fromUtf8(lines[lines.size() - 2]) : QString();
}

TEST(ExtrasSendVerify, sendAndCheck_listsTheRecordThatKeptItsValue_andEachExchangeIsLogged)
{
    // Qt's test mode keeps the user's own log out of reach (~/.qttest, on Windows ...\qttest).
#if defined(Q_OS_WIN)
    const char* testModeFolder = "/qttest/";
#else
    const char* testModeFolder = ".qttest";
#endif
    ASSERT_TRUE(ServiceLogPath().contains(testModeFolder)) << ServiceLogPath().toStdString();
    QFile::remove(ServiceLogPath());
    MainFixture f;
    f.port.UseClock(f.engine.timers);
    FakeController controller(f.port);
    controller.SetKennung("WR");
    controller.versionData = "TST-000A";  // TST-001.0
    controller.anyRecord = true;
    controller.SetRecord(0x0010, 0);       // installation type A1
    controller.SetRecord(0x0100, 450);     // Vorlauf Soll 45.0
    controller.IgnoreWritesTo(0x0100);
    f.Start();
    f.engine.SetUpLink();
    f.g->Param[1].Wert = 555;
    f.g->Param[2].Wert = 33;

    f.main.findChild<QAction*>("mnuExtrasSendenPruefen")->trigger();
    const QString log = f.engine.log.Text();
    EXPECT_TRUE(log.contains("Senden beendet\r\nPrüfen..")) << log.toStdString();
    EXPECT_EQ(log.count("Prüfung: "), 1) << log.toStdString();
    EXPECT_TRUE(log.contains("Prüfung: Vorlauf Soll gesendet 55.5, gelesen 45.0")) << log.toStdString();
    EXPECT_TRUE(log.endsWith("Prüfung beendet\r\n"));
    EXPECT_TRUE(f.messages.isEmpty()) << f.messages.join("|").toStdString();
    QString line = LastServiceLogLine();
    EXPECT_TRUE(line.contains("\"command\":\"send --verify\"")) << line.toStdString();
    EXPECT_TRUE(line.contains("\"different\":1")) << line.toStdString();
    EXPECT_TRUE(line.contains("\"device\":\"COM1\"")) << line.toStdString();

    QTest::mouseClick(f.main.findChild<QPushButton*>("CommandEmpfangen"), Qt::LeftButton);
    line = LastServiceLogLine();
    EXPECT_TRUE(line.contains("\"command\":\"receive\"")) << line.toStdString();
    EXPECT_TRUE(line.contains("\"result\":\"Empfangen beendet\"")) << line.toStdString();
    EXPECT_TRUE(line.contains("\"version\":\"TST-001.0\"")) << line.toStdString();
    QFile::remove(ServiceLogPath());
}

}  // namespace
}  // namespace kembrix::test
