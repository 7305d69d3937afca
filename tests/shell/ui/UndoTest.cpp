// Rückgängig and Wiederherstellen (Strg+Z, Strg+Y) of the values in the table: an edit,
// "Standard" and a file loaded into it, back to the last exchange with the controller.

#include "params/TableValues.h"
#include "params/ui/DialogEdit.h"
#include "shell/ui/MainFixture.h"
#include "shell/ui/TableUndo.h"
#include "support/FakeController.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace kembrix::test {
namespace {

class UndoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.port.UseClock(f.engine.timers);
        f.Start();
    }
    QAction* Action(const char* name) { return f.main.findChild<QAction*>(name); }
    // The shortcut, typed in the main window (brought back to the front after a question).
    void Key(Qt::Key key)
    {
        f.main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f.main));
        QTest::keyClick(&f.main, key, Qt::ControlModifier);
    }
    void EditValue(int n, const char* text)
    {
        f.main.Edit().Fill(n, f.NodeIndex(QStringLiteral("sK %1").arg(n)));
        f.main.Edit().findChild<QLineEdit*>("TextWert")->setText(QString::fromLatin1(text));
        f.main.Edit().findChild<QPushButton*>("OKButton")->click();
    }
    // Answers the next question box with the button of that name.
    void Answer(const char* button)
    {
        QTimer::singleShot(0, [button] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        });
    }
    QString File(const char* name) { return QDir::toNativeSeparators(files.filePath(name)); }

    MainFixture f;
    QTemporaryDir files;
};

// Each kind of change is undone to the table before it and redone to the table after it,
// the tree and the title following; the file name goes back with a load.
TEST_F(UndoTest, editStandardAndLoad_areUndoneAndRedoneWithTreeAndTitle)
{
    // A file that holds Vorlauf Soll 70.0, then the defaults again without a file.
    EditValue(1, "70");
    f.chooser.answers << File("set.lpf");
    Action("mnuFileSaveAs")->trigger();
    Action("mnuFileClose")->trigger();
    f.engine.core.ReInit(3);
    ASSERT_FALSE(Action("mnuEditUndo")->isEnabled());

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"edit", [this] { EditValue(1, "55.5"); }},
        {"Standard", [this] {
             Answer("Ja");
             f.main.findChild<QPushButton*>("CommandStandard")->click();
         }},
        {"load", [this] {
             f.chooser.answers << File("set.lpf");
             Answer("Nein");  // the unsaved values before it are dropped: the undo brings them back
             Action("mnuFileOpen")->trigger();
         }},
    };
    for (const Case& c : cases) {
        const TableValues before = CaptureValues(*f.g);
        const bool titleBefore = f.main.isWindowModified();
        c.change();
        const TableValues after = CaptureValues(*f.g);
        ASSERT_FALSE(after.SameValues(before)) << c.what;
        ASSERT_TRUE(Action("mnuEditUndo")->isEnabled()) << c.what;

        Key(Qt::Key_Z);
        EXPECT_TRUE(CaptureValues(*f.g) == before) << c.what;
        EXPECT_EQ(f.Text("sK 1"), ParamLine(f.g->Param[1])) << c.what;
        EXPECT_EQ(f.main.isWindowModified(), titleBefore) << c.what;
        Key(Qt::Key_Y);
        EXPECT_TRUE(CaptureValues(*f.g) == after) << c.what;
        EXPECT_EQ(f.Text("sK 1"), ParamLine(f.g->Param[1])) << c.what;
        EXPECT_EQ(f.g->ParamFileName, after.fileName) << c.what;
    }
    // All three back, one after another: the defaults without a file, as after ReInit(3).
    for (int i = 0; i < 3; ++i)
        Action("mnuEditUndo")->trigger();
    EXPECT_EQ(f.g->Param[1].Wert, 450);
    EXPECT_EQ(f.g->ParamFileName, "");
    EXPECT_FALSE(Action("mnuEditUndo")->isEnabled());
}

// No step reaches behind an exchange with the controller or into other definitions.
TEST_F(UndoTest, afterAnExchangeOrNewDefinitions_nothingIsLeftToUndo)
{
    FakeController controller(f.port);
    controller.SetCommandLetters("WR");
    controller.versionData = "TST-000A";  // TST-001.0
    controller.anyRecord = true;
    controller.SetRecord(0x0010, 0);
    (void)f.engine.SetUpLink();
    struct Case {
        const char* what;
        const char* edit;
        std::function<void()> base;
    };
    const Case cases[] = {
        {"Vergleichen", "60", [this] { f.main.findChild<QPushButton*>("CommandVergleichen")->click(); }},
        {"Empfangen", "61", [this] { f.main.findChild<QPushButton*>("CommandEmpfangen")->click(); }},
        {"another version", "62", [this] {
             Answer("Nein");
             emit f.main.findChild<QComboBox*>("ComboVN")->activated(1);
         }},
    };
    for (const Case& c : cases) {
        f.engine.core.SelectVersion(0);
        EditValue(1, c.edit);
        ASSERT_TRUE(Action("mnuEditUndo")->isEnabled()) << c.what;
        c.base();
        const TableValues now = CaptureValues(*f.g);
        EXPECT_FALSE(Action("mnuEditUndo")->isEnabled()) << c.what;
        Key(Qt::Key_Z);
        EXPECT_TRUE(CaptureValues(*f.g) == now) << c.what;
        f.messages.clear();  // the compare's differences are not the point here
    }
}

}  // namespace
}  // namespace kembrix::test
