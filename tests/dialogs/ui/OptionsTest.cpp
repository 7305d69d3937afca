// The options dialog: the tab it opens on, Ctrl+Tab, applying port, address and path.

#include "dialogs/ui/FrmOptions.h"
#include "dialogs/ui/PortDeviceAccess.h"
#include "link/PortDevices.h"
#include "shell/ui/MainFixture.h"

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace kembrix::test {
namespace {

// Each test gets a started main window and opens the dialog through its menu, as a person would.
// Find works only while the dialog is open, and MarkValues with Reread tells whether the
// definitions were read again.
class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override { f.Start(); }
    FrmOptions* Open(const char* menuItem)
    {
        // The name must be the object name of an existing action, as the result is used unchecked.
        f.main.findChild<QAction*>(menuItem)->trigger();
        return f.main.Options();
    }
    template <class T>
    T* Find(const char* name)
    {
        return f.main.Options()->findChild<T*>(QString::fromLatin1(name));
    }
    QTabWidget* Tabs() { return Find<QTabWidget>("tbsOptions"); }
    // A value that only a re-read of the definitions (ReInit 3 and above) puts back.
    void MarkValues() { f.g->Param[1].Wert = 123; }
    // Meaningful only after MarkValues: 123 still in place means that no re-read has happened
    // since.
    bool Reread() const { return f.g->Param[1].Wert != 123; }
    MainFixture f;
};

TEST_F(OptionsTest, opens_onTheMenuEntrysTabWithOthersDisabled)
{
    const char* items[] = {"mnuOptioenSchnittstelle", "mnuOptioenRegler", "mnuOptioenFiles"};
    const char* keys[] = {"GroupSchnittstelle", "GroupRegler", "GroupVerzeichnisse"};
    f.g->Adresse = 17;
    for (int tab = 0; tab < 3; ++tab) {
        FrmOptions* dialog = Open(items[tab]);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Optionen");
        EXPECT_EQ(Tabs()->currentIndex(), tab);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(Tabs()->widget(k)->objectName(), keys[k]);
            EXPECT_EQ(Tabs()->widget(k)->isEnabled(), k == tab) << tab << k;
        }
        EXPECT_EQ(Find<QComboBox>("ComboAdresse")->currentText(), " 17");
        QTest::keyClick(dialog, Qt::Key_Escape);
        // Escape only schedules the deletion. Without delivering it here, Options() could still
        // return the old dialog, and the next menu entry would raise that one instead of opening
        // its own tab.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(f.main.Options(), nullptr);
    }
}

TEST_F(OptionsTest, lists_andTabTexts)
{
    Open("mnuOptioenSchnittstelle");
    auto* ports = Find<QComboBox>("ComboSchnittstelle");
    auto* addresses = Find<QComboBox>("ComboAdresse");
    ASSERT_EQ(ports->count(), 8);
    EXPECT_EQ(ports->itemText(0), "COM1");
    EXPECT_EQ(ports->itemText(7), "COM8");
    ASSERT_EQ(addresses->count(), 256);
    EXPECT_EQ(addresses->itemText(0), " 0");
    // Addresses run from 0 to 255, so list index and address are equal; the leading blank is the
    // place of the sign.
    EXPECT_EQ(addresses->itemText(255), " 255");
    EXPECT_EQ(Tabs()->tabToolTip(0), "Optionen für die Serielle Schnittstelle festlegen");
    EXPECT_EQ(Tabs()->tabToolTip(1), "Optionen des angeschlossenen Reglers festlegen");
    EXPECT_EQ(Tabs()->tabText(2), "Dateien");
    EXPECT_EQ(Find<QLineEdit>("TextVerzParameter")->text(), f.g->Inipath + f.g->Inifile);
}

TEST_F(OptionsTest, ctrlTab_wrapsAndCtrlShiftTabDoesNothing)
{
    Open("mnuOptioenFiles");
    QWidget* focus = Find<QLineEdit>("TextVerzParameter");
    focus->setFocus();
    // The dialog opened on tab 2, the last of three, so the next one is tab 0. The tab left behind
    // is disabled again.
    QTest::keyClick(focus, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Tabs()->currentIndex(), 0);
    EXPECT_TRUE(Tabs()->widget(0)->isEnabled());
    EXPECT_FALSE(Tabs()->widget(2)->isEnabled());
    QTest::keyClick(Find<QComboBox>("ComboSchnittstelle"), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Tabs()->currentIndex(), 1);
    // Qt reports Shift+Tab as Key_Backtab, so this is the key a real Ctrl+Shift+Tab sends.
    QTest::keyClick(Find<QComboBox>("ComboAdresse"), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Tabs()->currentIndex(), 1);
}

TEST_F(OptionsTest, okWithoutPathEdit_storesPortAndAddressWithoutRebuilding)
{
    Open("mnuOptioenSchnittstelle");
    MarkValues();
    // Ports count from 1 and the list from 0: index 2 is COM3 and is stored as 3. The address
    // needs no such shift.
    Find<QComboBox>("ComboSchnittstelle")->setCurrentIndex(2);
    Find<QComboBox>("ComboAdresse")->setCurrentIndex(17);
    Find<QPushButton>("cmdOK")->click();
    EXPECT_EQ(f.g->Schnittstelle, 3);
    EXPECT_EQ(f.g->Adresse, 17);
    // The open link must take the new values too, not only the globals.
    EXPECT_EQ(f.engine.link.Slot(1).Port, 3);
    EXPECT_EQ(f.engine.link.Slot(1).Address, 17);
    EXPECT_EQ(f.engine.link.Slot(1).LineSettings, "9600,o,7,1");
    EXPECT_FALSE(Reread());
}

TEST_F(OptionsTest, pathEdit_rebuildsOnceOnApply)
{
    Open("mnuOptioenFiles");
    auto* path = Find<QLineEdit>("TextVerzParameter");
    const QString folder = f.g->Inipath;
    path->setFocus();
    // The cursor goes to the end so that Backspace removes the last "I" of "VF.INI" and typing
    // puts it back.
    path->end(false);
    QTest::keyClick(path, Qt::Key_Backspace);  // the person edits, ending on the same text
    QTest::keyClicks(path, "I");
    EXPECT_EQ(path->text(), folder + "VF.INI");
    EXPECT_TRUE(f.main.Options()->PathChanged());
    MarkValues();
    Find<QPushButton>("cmdApply")->click();
    EXPECT_TRUE(Reread());
    EXPECT_EQ(f.g->Inipath, folder);
    EXPECT_EQ(f.g->Inifile, "VF.INI");
    // The apply has used up the edit, so OK must leave this new mark alone.
    MarkValues();
    Find<QPushButton>("cmdOK")->click();
    EXPECT_FALSE(Reread());
    EXPECT_TRUE(f.messages.isEmpty());
}

// With changed values pending, a re-read would overwrite them, so the dialog asks first.
// "Abbrechen" keeps the values and the pending edit; "Nein" goes on with the re-read.
TEST_F(OptionsTest, pathEditWithChangedValues_asksBeforeReReading)
{
    Open("mnuOptioenFiles");
    auto* path = Find<QLineEdit>("TextVerzParameter");
    const QString table = path->text();
    // Setting the same text would not count as a change in a QLineEdit, hence the detour over
    // another name.
    path->setText(table + "X");
    path->setText(table);  // edited, ending on the same table
    f.g->ParamsChanged = true;
    // The order matters: "Abbrechen" leaves the edit pending, so the second round is asked again
    // without a new edit.
    for (const char* answer : {"Abbrechen", "Nein"}) {
        MarkValues();
        // The message box blocks inside click() in its own event loop, so the answer has to be
        // queued before the click.
        QTimer::singleShot(0, [answer] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->findChild<QPushButton*>(answer)->click();
        });
        Find<QPushButton>("cmdApply")->click();
        const bool kept = QString(answer) == "Abbrechen";
        EXPECT_EQ(Reread(), !kept) << answer;
        EXPECT_EQ(f.main.Options()->PathChanged(), kept) << answer;  // a later apply asks again
    }
    EXPECT_FALSE(f.g->ParamsChanged);
}

TEST_F(OptionsTest, browse_putsTheChosenPathInAndCancelKeepsIt)
{
    Open("mnuOptioenFiles");
    auto* path = Find<QLineEdit>("TextVerzParameter");
    const QString before = path->text();
    // No answer is queued, so the chooser acts as cancelled, but it still records the request.
    Find<QPushButton>("CommandBrowse")->click();
    EXPECT_EQ(path->text(), before);
    EXPECT_FALSE(f.main.Options()->PathChanged());
    ASSERT_EQ(f.chooser.requests.size(), 1);
    EXPECT_EQ(f.chooser.requests[0].title, "Parameterfile");
    EXPECT_EQ(f.chooser.requests[0].startDir, f.g->Inipath);
    EXPECT_EQ(f.chooser.requests[0].filter, "Alle Dateien (*.*)");
    f.chooser.answers << "/elsewhere/OTHER.INI";
    Find<QPushButton>("CommandBrowse")->click();
    EXPECT_EQ(path->text(), "/elsewhere/OTHER.INI");
    EXPECT_TRUE(f.main.Options()->PathChanged());
}

// The text ends in a separator, so the file part is empty. The dialog stores that as it is, and
// the one message comes from the failed read and points back to this tab.
TEST_F(OptionsTest, pathEndingInSeparator_givesEmptyFileAndTheReaderReports)
{
    Open("mnuOptioenFiles");
    Find<QLineEdit>("TextVerzParameter")->setText(f.g->Inipath);
    Find<QPushButton>("cmdApply")->click();
    EXPECT_EQ(f.g->Inifile, "");
    const QStringList shown = f.TakeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains("Optionen -> Dateien"));
}

TEST_F(OptionsTest, secondMenuEntry_onlyRaisesTheOpenDialog)
{
    FrmOptions* first = Open("mnuOptioenRegler");
    // Tab 2 belongs to neither menu entry (they stand for 1 and 0), so staying on it shows that
    // the second entry selects nothing.
    Tabs()->setCurrentIndex(2);
    EXPECT_EQ(Open("mnuOptioenSchnittstelle"), first);
    EXPECT_EQ(Tabs()->currentIndex(), 2);
}

// Two adapters on the system; what was assigned is recorded.
class ScriptedPortDevices : public PortDeviceAccess {
public:
    QString DeviceFor(int portNumber) const override
    {
        // A port without an assignment falls back to its default device, as a fresh system would
        // show it.
        return assigned.value(portNumber, PortDevices::DefaultDevice(portNumber));
    }
    void Assign(int portNumber, const QString& device) override { assigned[portNumber] = device; }
    QList<SystemPort> SystemPorts() const override
    {
        // The second adapter has no description or maker, so its list entry must be the bare
        // device path.
        return {{"/dev/ttyUSB0", "FT232R USB UART", "FTDI"}, {"/dev/ttyACM0", "", ""}};
    }
    QMap<int, QString> assigned;
};

TEST_F(OptionsTest, port_showsItsDeviceAndTakesASystemAdapterWhenApplied)
{
    ScriptedPortDevices devices;
    // Set before the dialog opens, so that its label and adapter list come from the scripted
    // devices.
    f.main.SetPortDevices(&devices);
    Open("mnuOptioenSchnittstelle");
    auto* label = Find<QLabel>("LabelDevice");
    auto* system = Find<QComboBox>("ComboDevices");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(label->text(), "COM1 = " + PortDevices::DefaultDevice(1));
    EXPECT_EQ(system->itemText(0), "/dev/ttyUSB0 – FT232R USB UART (FTDI)");
    EXPECT_EQ(system->itemText(1), "/dev/ttyACM0");
    Find<QComboBox>("ComboSchnittstelle")->setCurrentIndex(2);
    EXPECT_EQ(label->text(), "COM3 = " + PortDevices::DefaultDevice(3));
    // Takes the adapter selected in the list, here the first one, for the port shown, COM3. Until
    // OK or apply this changes the label only.
    Find<QPushButton>("CommandAssign")->click();
    EXPECT_EQ(label->text(), "COM3 = /dev/ttyUSB0");
    EXPECT_TRUE(devices.assigned.isEmpty());  // only applying assigns
    Find<QPushButton>("cmdOK")->click();
    EXPECT_EQ(devices.assigned, (QMap<int, QString>{{3, "/dev/ttyUSB0"}}));
    EXPECT_EQ(f.g->Schnittstelle, 3);
    // The main window shows the assignment as well, so its tooltip has to follow the applied
    // change.
    EXPECT_EQ(f.main.findChild<QLabel*>("file")->toolTip(), "COM3 = /dev/ttyUSB0");
}

TEST_F(OptionsTest, cancel_dropsAnAssignment_andTheAddressListStaysShort)
{
    ScriptedPortDevices devices;
    f.main.SetPortDevices(&devices);
    Open("mnuOptioenSchnittstelle");
    // Leaves an assignment pending for COM1, which Cancel must then drop.
    Find<QPushButton>("CommandAssign")->click();
    EXPECT_LE(Find<QComboBox>("ComboAdresse")->maxVisibleItems(), 20);
    Find<QPushButton>("cmdCancel")->click();
    EXPECT_TRUE(devices.assigned.isEmpty());
}

TEST(StoredPortDevicesTest, assignment_holdsNowAndAfterTheNextStart)
{
    QTemporaryDir dir;
    // Declared after the folder and so destroyed before it: the settings file is closed while its
    // folder still exists. The person's own settings stay untouched.
    QSettings store(dir.filePath("s.ini"), QSettings::IniFormat);
    PortDevices devices, copy;
    StoredPortDevices access(devices, store);
    // Registered before the assignment, so that the second object receives it too.
    access.AlsoUpdate(copy);
    access.Assign(2, "/dev/ttyUSB1");
    EXPECT_EQ(access.DeviceFor(2), "/dev/ttyUSB1");
    EXPECT_EQ(copy.DeviceFor(2), "/dev/ttyUSB1");
    EXPECT_EQ(access.DeviceFor(1), PortDevices::DefaultDevice(1));
    // Stands for the next start. QSettings objects on the same file share their values within a
    // process, so no sync is needed before this read.
    QSettings reread(dir.filePath("s.ini"), QSettings::IniFormat);
    EXPECT_EQ(PortDevices::FromStore(reread, QString()).DeviceFor(2), "/dev/ttyUSB1");
}

// Backslash and slash both count, whichever comes last. The separator stays with the path, so path
// and file joined give the original text; without a separator the path is empty.
TEST(SplitIniPathTest, splitsAfterTheLastSeparator)
{
    struct Case {
        const char* text;
        const char* path;
        const char* file;
    };
    const Case cases[] = {
        {"C:\\Lumar\\VF.INI", "C:\\Lumar\\", "VF.INI"},
        {"/opt/demo/VF.INI", "/opt/demo/", "VF.INI"},
        {"C:\\mixed/dir\\X.INI", "C:\\mixed/dir\\", "X.INI"},
        {"VF.INI", "", "VF.INI"},
        {"C:\\Lumar\\", "C:\\Lumar\\", ""},
    };
    for (const Case& c : cases) {
        const IniLocation location = SplitIniPath(QString::fromLatin1(c.text));
        EXPECT_EQ(location.path, QString::fromLatin1(c.path)) << c.text;
        EXPECT_EQ(location.file, QString::fromLatin1(c.file)) << c.text;
    }
}

}  // namespace
}  // namespace kembrix::test
