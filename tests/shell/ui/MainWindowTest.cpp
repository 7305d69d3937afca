// The main window shell: captions, menu, buttons, lists, busy marking and layout.

#include "dialogs/ui/DialogReport.h"
#include "print/ui/MDIFormPrint.h"
#include "shell/ui/MainFixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace kembrix::test {
namespace {

// Every test runs on a freshly started main window of its own, since gtest builds a new fixture
// object per test. A version picked or a size set in one test therefore never reaches the next.
// When the fixture goes, MainFixture fails the test if a recorded message was not taken.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override { f.Start(); }
    template <class T>
    T* Find(const char* name)
    {
        // Searches all levels below the main window by object name and type, and gives nullptr
        // when nothing fits. Controls of the report window are not found this way; they are looked
        // up through f.main.Report().
        return f.main.findChild<T*>(QString::fromLatin1(name));
    }
    QLabel* BusyPanel() { return Find<QLabel>("panelBusy"); }
    MainFixture f;
};

TEST_F(MainWindowTest, menu_hasCaptionsAccessKeysAndShortcuts)
{
    struct Item {
        const char* name;
        const char* caption;
        // An empty sequence is compared like the others, so an item listed with {} must have no
        // shortcut at all.
        QKeySequence shortcut;
    };
    const Item items[] = {
        {"mnuFileOpen", "Ö&ffnen...", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"mnuFileClose", "S&chließen", {}},
        {"mnuFileSave", "&Speichern", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"mnuFileSaveAs", "Speichern &unter...", {}},
        {"mnuFilePrint", "&Drucken...", QKeySequence(Qt::CTRL | Qt::Key_P)},  // "Dru&cken" shared C with "S&chließen"
        {"mnuFileExit", "&Beenden", {}},
        {"mnuEditUndo", "&Rückgängig", QKeySequence(Qt::CTRL | Qt::Key_Z)},  // nothing to undo yet
        {"mnuEditRedo", "&Wiederherstellen", QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {"mnuOptioenSchnittstelle", "&Schnittstelle", {}},
        {"mnuOptioenRegler", "&Regler", QKeySequence(Qt::CTRL | Qt::Key_R)},
        {"mnuOptioenFiles", "&Dateien", {}},
        {"mnuHelpAbout", "Inf&o ", {}},
    };
    for (const Item& item : items) {
        auto* action = Find<QAction>(item.name);
        // ASSERT leaves the test at a missing item, before the lines below would use the null
        // pointer.
        ASSERT_NE(action, nullptr) << item.name;
        EXPECT_EQ(action->text(), QString::fromUtf8(item.caption)) << item.name;
        EXPECT_EQ(action->shortcut(), item.shortcut) << item.name;
    }
    QStringList menus;
    for (QAction* action : f.main.menuBar()->actions())
        menus << action->text();
    // The actions come in menu bar order, so this also fails on a moved or an additional menu.
    EXPECT_EQ(menus, QStringList({"&Datei", "&Bearbeiten", "&Optionen", "E&xtras", "&?"}));
    EXPECT_EQ(f.main.windowTitle(), "KEMBRIX[*]");  // shown as "KEMBRIX" while nothing is unsaved
    EXPECT_FALSE(f.main.isWindowModified());
}

TEST_F(MainWindowTest, buttons_haveCaptionsToolTipsAndPlaces)
{
    struct Button {
        const char* name;
        const char* caption;
        const char* toolTip;
        // Relative to the button's parent. The places step by 88: a width of 81 and a gap of 7
        // give 0, 88, 176, 264.
        int left;
    };
    const Button buttons[] = {
        {"CommandEmpfangen", "Empfangen", "Empfängt alle angekreuzten Parameter vom angeschlossenen Regler.", 0},
        {"CommandSenden", "Senden", "Sendet alle angekreuzten Parameter an den angeschlossenen Regler.", 88},
        {"CommandVergleichen", "Vergleichen",
         "Vergleicht alle angekreuzten Parameter mit den entsprechenden im angeschlossenen Regler und "
         "meldet alle Abweichungen.", 176},
        {"CommandStandard", "Standard", "Setzt alle angekreuzten Parameter auf den jeweiligen Standardwert.", 264},
    };
    for (const Button& expected : buttons) {
        auto* button = Find<QPushButton>(expected.name);
        ASSERT_NE(button, nullptr) << expected.name;
        EXPECT_EQ(button->text(), QString::fromUtf8(expected.caption));
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(expected.toolTip));
        EXPECT_EQ(button->geometry().left(), expected.left);
        EXPECT_EQ(button->size(), QSize(81, 25));
    }
}

TEST_F(MainWindowTest, resize_placesTreeAndButtonRowFromClientSize)
{
    // Measures anew at each call. With a client 400 high, height is 418: the tree runs from 50 to
    // 368, and the button from 373 to 398, which leaves 5 pixels between them and 2 below the
    // button.
    const auto check = [this] {
        QWidget* client = f.main.centralWidget();
        const int height = client->height() + 18;  // the status bar counts as client area
        EXPECT_EQ(f.Tree().geometry(), QRect(0, 50, client->width(), height - 100));
        EXPECT_EQ(Find<QPushButton>("CommandSenden")->geometry(), QRect(88, height - 45, 81, 25));
    };
    f.main.resize(640, 500);
    // Lets pending resize and layout events run first; otherwise check() could measure the old
    // places.
    QCoreApplication::processEvents();
    check();
    const QRect before = f.Tree().geometry();
    f.main.showMinimized();
    QCoreApplication::processEvents();
    f.main.showNormal();
    // Sets the size again, so that the comparison with the earlier geometry does not depend on the
    // size the restored window comes back with.
    f.main.resize(640, 500);
    QCoreApplication::processEvents();
    check();
    EXPECT_EQ(f.Tree().geometry(), before);
}

TEST_F(MainWindowTest, lists_showTablesAndFrame2NeedsTwoTypes)
{
    auto* comboVN = Find<QComboBox>("ComboVN");
    auto* comboArt = Find<QComboBox>("ComboArt");
    EXPECT_EQ(comboVN->count(), 2);
    EXPECT_EQ(comboVN->currentText(), "TST-001.0");
    EXPECT_EQ(comboArt->count(), 2);
    EXPECT_TRUE(Find<QGroupBox>("Frame2")->isEnabled());

    // The person picks the second version: its single type switches Frame2 off.
    comboVN->setFocus();
    // A key press goes through the combo box as the person's own choice does. VersionIdx counts
    // from 1, so the second entry gives 2.
    QTest::keyClick(comboVN, Qt::Key_Down);
    EXPECT_EQ(f.g->VersionIdx, 2);
    EXPECT_EQ(comboArt->count(), 1);
    EXPECT_EQ(comboArt->currentText(), "B");
    EXPECT_FALSE(Find<QGroupBox>("Frame2")->isEnabled());
    // The tree has to follow the new version too: parameter 1 now has another name. Only the first
    // 12 characters are compared, which leaves out the rest of the line.
    EXPECT_EQ(f.Text("sK 1").left(12), "Zuluft Soll.");
}

TEST_F(MainWindowTest, busy_disablesWindowAndSwapsReportButtons)
{
    auto* ok = f.main.Report().findChild<QPushButton*>("OKButton");
    auto* cancel = f.main.Report().findChild<QPushButton*>("Command_Abbruch");
    EXPECT_EQ(BusyPanel()->text(), "Ready");
    EXPECT_TRUE(f.main.isEnabled());
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_FALSE(cancel->isEnabled());

    // Set beforehand so that the check after ToBusy proves the flag is cleared there; a flag that
    // was false from the start would prove nothing.
    f.g->Abbruch = true;
    f.engine.core.ToBusy();
    EXPECT_EQ(BusyPanel()->text(), "Busy");
    EXPECT_FALSE(f.main.isEnabled());
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_TRUE(cancel->isEnabled());
    EXPECT_FALSE(f.g->Abbruch);
    // The report window is no child of the main window, so "Abbrechen" still works.
    cancel->click();
    EXPECT_TRUE(f.g->Abbruch);

    f.engine.core.FromBusy();
    EXPECT_EQ(BusyPanel()->text(), "Ready");
    EXPECT_TRUE(f.main.isEnabled());
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_FALSE(cancel->isEnabled());
    // The cancel request ends with the exchange: FromBusy has to clear what the click set.
    EXPECT_FALSE(f.g->Abbruch);
}

// "Dru&cken..." asks with the printer dialog each time, on the one printer of the run (so the
// printer and orientation chosen stay chosen); a cancelled dialog shows no preview.
TEST_F(MainWindowTest, printCommand_asksOnOnePrinterAndCancelShowsNoPreview)
{
    auto* print = Find<QAction>("mnuFilePrint");
    QVector<QPrinter*> printers;
    // Has to be called before each trigger(). The dialog blocks inside trigger() in its own event
    // loop, and the zero timer fires in that loop to close it.
    const auto cancelDialog = [&] {
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            // A missing dialog is recorded as nullptr, so the count still fits and the null check
            // below reports it. Without that check, two nulls would pass as the same printer.
            printers << (dialog ? dialog->printer() : nullptr);
            if (dialog)
                dialog->reject();
        });
    };
    cancelDialog();
    print->trigger();
    cancelDialog();
    print->trigger();
    ASSERT_EQ(printers.size(), 2);
    ASSERT_NE(printers[0], nullptr);
    EXPECT_EQ(printers[1], printers[0]);
    EXPECT_EQ(f.main.findChild<MDIFormPrint*>(), nullptr);

    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    print->trigger();
    // trigger() has returned by now, so the preview must stay open by itself, as a child of the
    // main window.
    auto* preview = f.main.findChild<MDIFormPrint*>();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
}

TEST_F(MainWindowTest, versionTableMissing_isReportedAndTreeStaysEmpty)
{
    // Names a file that cannot be read as the version table, then has the tables read again.
    f.g->Inifile = "NONE.INI";
    f.engine.core.ReInit(5);
    // Taking the messages also empties the list; the expected error would otherwise fail the test
    // when the fixture is destroyed. The size is asserted before shown[0] is used.
    const QStringList shown = f.TakeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Fehler beim Lesen von\r\n"));
    EXPECT_EQ(Find<QComboBox>("ComboVN")->count(), 0);
    // A failed read must not leave the window marked as busy.
    EXPECT_EQ(BusyPanel()->text(), "Ready");
}

}  // namespace
}  // namespace kembrix::test
