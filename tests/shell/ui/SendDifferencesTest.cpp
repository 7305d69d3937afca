// "Extras -> Unterschiede senden ...": compare first, show the differences to choose from,
// write only the chosen ones and read them back; "Abbrechen" writes nothing.

#include "exchange/ServiceLog.h"
#include "dialogs/ui/DialogResultTable.h"
#include "exchange/ui/DialogDifferences.h"
#include "dialogs/ui/DialogReport.h"
#include "shell/ui/MainFixture.h"
#include "support/FakeController.h"
#include "support/QStringPrint.h"
#include "support/TestModeFolder.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace kembrix::test {
namespace {

struct SendDifferences : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(InQtTestModeFolder(ServiceLogPath())) << ServiceLogPath().toStdString();
        f.port.UseClock(f.engine.timers);
        controller.SetCommandLetters("WR");
        controller.versionData = "TST-000A";  // TST-001.0
        controller.SetRecords({{0x0010, 0},                            // installation type A1
                               {0x0100, 450},                          // Vorlauf Soll 45.0, as the PC
                               {0x0104, 0}, {0x0106, 600},             // WW Soll 60.0, the PC 50.0
                               {0x0110, 0x4B65}, {0x0112, 0x7373},     // Name "Kessel  ", as the PC
                               {0x0114, 0x656C}, {0x0116, 0x2020}});
        f.Start();
        (void)f.engine.SetUpLink();
    }
    void TearDown() override { QFile::remove(ServiceLogPath()); }
    int Index(const QString& ident)
    {
        for (int i = 1; i < f.g->ParamCount; ++i) {
            if (f.g->Param[i].Ident == ident)
                return i;
        }
        ADD_FAILURE() << ident.toStdString();
        return 0;
    }
    // Triggers the item; the list it shows, nullptr when none.
    DialogDifferences* Open()
    {
        f.main.findChild<QAction*>("mnuExtrasSendDifferences")->trigger();
        return f.main.findChild<DialogDifferences*>();
    }
    static QStringList Rows(DialogDifferences& d)
    {
        QStringList rows;
        QTableWidget& t = d.Table();
        for (int r = 0; r < t.rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < t.columnCount(); ++c)
                cells << t.item(r, c)->text();
            rows << cells.join('|');
        }
        return rows;
    }
    static void Click(DialogDifferences& d, const char* name)
    {
        QTest::mouseClick(d.findChild<QPushButton*>(name), Qt::LeftButton);
    }

    MainFixture f;
    FakeController controller{f.port};
};

TEST_F(SendDifferences, onlyTheCheckedDifferenceIsWritten_thenReadBack)
{
    f.g->Param[Index("VlSoll")].Wert = 555;
    DialogDifferences* d = Open();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(controller.writes.isEmpty()) << "the compare writes nothing";
    EXPECT_EQ(Rows(*d), QStringList({"Vorlauf Soll|45.0|55.5|°C", "WW Soll|60.0|50.0|°C"}));
    EXPECT_TRUE(d->isModal());

    d->Table().item(1, 0)->setCheckState(Qt::Unchecked);
    Click(*d, "cmdSenden");

    EXPECT_EQ(controller.writes, (QVector<QPair<int, quint16>>{{0x0100, 555}}));
    EXPECT_EQ(controller.Record(0x0106), quint16(600));
    const QString log = f.engine.log.Text();
    EXPECT_TRUE(log.contains("Senden beendet\r\nPrüfen..")) << log.toStdString();
    EXPECT_FALSE(log.contains("Prüfung:")) << log.toStdString();
    EXPECT_TRUE(log.endsWith("Prüfung beendet\r\n")) << log.toStdString();
    // Every check mark is as it was before.
    for (int i = 1; i < f.g->ParamCount; ++i)
        EXPECT_TRUE(f.g->NodeChecked[i]) << i;
}

TEST_F(SendDifferences, abbrechen_orNothingChecked_writesNothing)
{
    DialogDifferences* d = Open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Rows(*d), QStringList({"WW Soll|60.0|50.0|°C"}));
    Click(*d, "cmdKeine");
    EXPECT_FALSE(d->findChild<QPushButton*>("cmdSenden")->isEnabled());
    Click(*d, "cmdAlle");
    EXPECT_TRUE(d->findChild<QPushButton*>("cmdSenden")->isEnabled());
    // Enter takes the safe choice.
    QTest::keyClick(d, Qt::Key_Return);
    EXPECT_TRUE(controller.writes.isEmpty());
    EXPECT_FALSE(f.engine.log.Text().contains("Senden.."));
}

TEST_F(SendDifferences, noDifference_showsNoList_andSaysSo)
{
    f.g->Param[Index("WwSoll")].Wert = 600;
    EXPECT_EQ(Open(), nullptr);
    EXPECT_TRUE(f.engine.log.Text().endsWith("Vergleich beendet\r\nNichts zu senden\r\n")) << f.engine.log.Text().toStdString();
    EXPECT_TRUE(controller.writes.isEmpty());
}

// What the person reads after a send with read-back: the bar at its end, the summary line in
// the report and the status bar, and the write the controller kept out of in a table.
TEST_F(SendDifferences, sendAndCheck_endsWithTheSummary_andTheMismatchInATable)
{
    controller.IgnoreWritesTo(0x0100);
    f.g->Param[Index("VlSoll")].Wert = 555;

    f.main.findChild<QAction*>("mnuExtrasSendAndVerify")->trigger();

    const DialogReport& report = f.main.Report();
    const QProgressBar* bar = report.findChild<QProgressBar*>("ProgressBar");
    EXPECT_EQ(bar->value(), bar->maximum());
    // The read-back of Vorlauf Soll, Steigung (a record the controller does not hold), WW Soll
    // and Name.
    EXPECT_EQ(bar->maximum(), 4) << f.engine.log.Text().toStdString();
    EXPECT_EQ(bar->text(), "4 von 4");
    const QString summary = report.findChild<QLabel*>("LabelSummary")->text();
    EXPECT_TRUE(summary.startsWith("3 ausgetauscht, 1 fehlgeschlagen, 1 abweichend, Dauer ")) << summary.toStdString();
    EXPECT_EQ(f.main.findChild<QLabel*>("panelSummary")->text(), summary);

    DialogResultTable* table = f.main.findChild<DialogResultTable*>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Heading(), "3 Parameter geprüft, 1 abweichend, 1 nicht lesbar");
    ASSERT_EQ(table->Table().rowCount(), 1);
    QStringList cells;
    for (int c = 0; c < table->Table().columnCount(); ++c)
        cells << table->Table().item(0, c)->text();
    EXPECT_EQ(cells, QStringList({"Vorlauf Soll", "55.5", "45.0", "°C"}));

    // The next exchange starts without the last one's summary.
    f.g->Abbruch = false;
    f.engine.core.ToBusy();
    EXPECT_TRUE(report.findChild<QLabel*>("LabelSummary")->text().isEmpty());
    f.engine.core.FromBusy();
}

}  // namespace
}  // namespace kembrix::test
