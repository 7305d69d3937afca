// Start-up pieces and the close: command line, settings of one run (an override is not
// written back), geometry written only in the normal state, splash and about box.

#include "core/ui/FrmAbout.h"
#include "dialogs/ui/DialogReport.h"
#include "dialogs/ui/FrmOptions.h"
#include "params/ui/DialogEdit.h"
#include "print/ui/MDIFormPrint.h"
#include "shell/ui/FrmSplash.h"
#include "shell/ui/MainFixture.h"
#include "shell/ui/SettingsSession.h"
#include "shell/ui/StartOptions.h"
#include "support/RecordingFrontend.h"

#include <QAction>
#include <QElapsedTimer>

#include <QLabel>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace kembrix::test {
namespace {

// Covers how a run begins and ends: the command line is parsed into options, SettingsSession loads
// the stored settings with an override on top and later saves them, and the main window reports
// its geometry through a signal when it closes. Load has to come before Save, since Save leaves a
// stored value alone where the run still uses the override. The settings cases work on an ini file
// in a temporary folder, and the close cases record the signal instead of writing anything. Splash
// and about box are tested without a main window.
TEST(StartOptionsTest, readsSettingsIniAndDevice)
{
    // The first entry is the program name, as in argv. The error text is optional: nullptr is
    // passed where none is expected.
    const auto options = ParseStartOptions(
        {"kembrix", "--settings", "/tmp/s.ini", "--ini", "/demo/VF.INI", "--device", "/dev/pts/3"}, nullptr);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->settingsFile, "/tmp/s.ini");
    EXPECT_EQ(options->iniPath, "/demo/VF.INI");
    EXPECT_EQ(options->device, "/dev/pts/3");
    QString error;
    EXPECT_FALSE(ParseStartOptions({"kembrix", "--bogus"}, &error));
    EXPECT_FALSE(error.isEmpty());
    // At most one parameter file may be named; a second one is refused, not ignored.
    EXPECT_FALSE(ParseStartOptions({"kembrix", "one.lpf", "two.lpf"}, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(StartOptionsTest, oneFileArgument_isTheParameterFileToOpen)
{
    // The desktop starts the program as "kembrix %f": with the file, or with nothing.
    const auto withFile = ParseStartOptions({"kembrix", "--ini", "/demo/VF.INI", "/home/t/Anlage 1.lpf"}, nullptr);
    ASSERT_TRUE(withFile);
    // The blank is part of the one argument, so the path must come through whole.
    EXPECT_EQ(withFile->paramFile, "/home/t/Anlage 1.lpf");
    EXPECT_EQ(withFile->iniPath, "/demo/VF.INI");
    const auto without = ParseStartOptions({"kembrix"}, nullptr);
    ASSERT_TRUE(without);
    EXPECT_TRUE(without->paramFile.isEmpty());
}

// Gives each case its own settings file, which does not exist until the case writes to it, and a
// fresh table of globals.
class SettingsSessionTest : public ::testing::Test {
protected:
    QString Stored(const QString& key)
    {
        // Opens the file by itself, so the value comes from the settings and not from the globals
        // under test. A missing key gives an empty string.
        QSettings store(file, QSettings::IniFormat);
        return store.value("Settings/" + key).toString();
    }
    QTemporaryDir dir;
    // Built from dir, so dir must stay declared before it: members are initialised in the order of
    // their declaration.
    QString file = dir.filePath("settings.ini");
    std::unique_ptr<Globals> g = std::make_unique<Globals>();
};

TEST_F(SettingsSessionTest, iniOverride_holdsForTheRunOnly)
{
    {
        // The inner block ends this object's life, and its destructor writes the values out before
        // the session's own store is opened.
        QSettings store(file, QSettings::IniFormat);
        store.setValue("Settings/Inipath", "C:\\Lumar\\");
        store.setValue("Settings/Inifile", "MY.INI");
        store.setValue("Settings/Adresse", "4");
    }
    QSettings store(file, QSettings::IniFormat);
    SettingsSession session(store, *g);
    // The path is split: the folder goes to Inipath with a separator at its end, the name to
    // Inifile. Adresse has no override and comes from the store as 4.
    session.Load(dir.filePath("DEMO.INI"));
    EXPECT_EQ(g->Inipath, QDir::toNativeSeparators(dir.path()) + QDir::separator());
    EXPECT_EQ(g->Inifile, "DEMO.INI");
    EXPECT_EQ(g->Adresse, 4);
    g->Adresse = 9;
    session.Save(nullptr);
    // Path and name still equal the override, so the stored ones stay, while the address changed
    // during the run is written as 9.
    EXPECT_EQ(Stored("Inipath"), "C:\\Lumar\\");
    EXPECT_EQ(Stored("Inifile"), "MY.INI");
    EXPECT_EQ(Stored("Adresse"), "9");
    EXPECT_EQ(g->Inifile, "DEMO.INI");  // the run goes on with its own table

    // A table the person chose in the options during the run is kept.
    g->Inifile = "OTHER.INI";
    // Inifile now differs from the override DEMO.INI, so Save takes it as a choice to keep.
    session.Save(nullptr);
    EXPECT_EQ(Stored("Inifile"), "OTHER.INI");
}

TEST_F(SettingsSessionTest, folderOverride_keepsTheStoredFileName)
{
    QSettings store(file, QSettings::IniFormat);
    SettingsSession session(store, *g);
    // A folder replaces the path alone. Nothing is stored yet, so the file name and the geometry,
    // in twips, are the defaults.
    const WindowGeometry geometry = session.Load(dir.path());
    EXPECT_EQ(g->Inifile, "VF.INI");
    EXPECT_EQ(g->Inipath, QDir::toNativeSeparators(dir.path()) + QDir::separator());
    EXPECT_EQ(geometry.left, 1000);
    EXPECT_EQ(geometry.height, 6500);
}

// Records what the window hands out on closing. An empty written can mean "not closed yet" or
// "closed without geometry", so the cases check closings first.
class CloseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QObject::connect(&f.main, &FrmMain::closing, [this](const WindowGeometry* geometry) {
            ++closings;
            // The geometry is copied inside the handler, so the test does not depend on how long
            // the pointer stays valid.
            written = geometry ? std::optional<WindowGeometry>(*geometry) : std::nullopt;
        });
        f.Start();
    }
    MainFixture f;
    int closings = 0;
    std::optional<WindowGeometry> written;
};

TEST_F(CloseTest, normalWindow_writesItsGeometryInTwips)
{
    // 15 twips make one pixel: 9000 by 7500 is a window of 600 by 500 pixels, which converts back
    // without a remainder.
    f.main.ApplyGeometry({1500, 3000, 9000, 7500});
    f.main.close();
    ASSERT_EQ(closings, 1);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->width, 9000);
    EXPECT_EQ(written->height, 7500);
    // The window manager may place the window elsewhere, so the position is just checked to be a
    // whole number of pixels.
    EXPECT_EQ(written->left % 15, 0);
}

TEST_F(CloseTest, untouchedWindow_writesBackExactlyWhatWasRead)
{
    // Twips that are no whole number of pixels must not shrink by rounding at every start.
    const WindowGeometry stored[] = {{1000, 1000, 6500, 6500}, {1007, 29, 6494, 9001}};
    for (const WindowGeometry& g : stored) {
        f.main.ApplyGeometry(g);
        const WindowGeometry back = f.main.CurrentGeometry();
        EXPECT_EQ(back.left, g.left);
        EXPECT_EQ(back.top, g.top);
        EXPECT_EQ(back.width, g.width);
        EXPECT_EQ(back.height, g.height);
    }
    f.main.resize(f.main.width() + 10, f.main.height());  // moved by the person: pixels count
    EXPECT_EQ(f.main.CurrentGeometry().width, f.main.width() * 15);
    // The height was not touched, so it keeps its exact 9001 while the width beside it is now
    // counted from pixels.
    EXPECT_EQ(f.main.CurrentGeometry().height, 9001);
}

TEST_F(CloseTest, maximisedWindow_keepsTheStoredGeometry)
{
    f.main.showMaximized();
    f.main.close();
    ASSERT_EQ(closings, 1);
    // The signal still comes, but with a null pointer: the size of a maximised window must not
    // replace the stored normal one.
    EXPECT_FALSE(written);
}

TEST_F(CloseTest, close_closesTheOtherWindowsAndTheExitCommandCloses)
{
    f.engine.frontend.ShowReport();
    f.main.ShowOptions(0);
    ASSERT_TRUE(f.main.Report().isVisible());
    f.main.findChild<QAction*>("mnuFileExit")->trigger();
    EXPECT_EQ(closings, 1);
    EXPECT_FALSE(f.main.isVisible());
    EXPECT_FALSE(f.main.Report().isVisible());
    // Deletion asked for with deleteLater waits for the event loop, which does not run here, so
    // the pending deletions are carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The window gives up its pointer once the options dialog is deleted, so nothing dangling is
    // handed out.
    EXPECT_EQ(f.main.Options(), nullptr);
}

// The main window goes with every window it opened still open (options, print preview, the edit
// dialog over a selected line): each goes once and before what it uses (the printer, the tree,
// the port devices); the sanitizer build reports any use after its end.
TEST(MainWindowEnd, everyWindowItOpened_goesWithIt)
{
    auto f = std::make_unique<MainFixture>();
    f->Start();
    f->main.ShowOptions(0);
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    f->main.findChild<QAction*>("mnuFilePrint")->trigger();
    f->main.Tree().setCurrentIndex(f->main.TreeFilter().mapFromSource(f->Node("sK 1")));
    f->main.Edit().Fill(1, f->NodeIndex("sK 1"));
    f->main.Edit().show();
    const QPointer<FrmOptions> options = f->main.Options();
    const QPointer<MDIFormPrint> preview = f->main.findChild<MDIFormPrint*>();
    const QPointer<DialogEdit> edit = &f->main.Edit();
    ASSERT_TRUE(options && preview && edit);
    ASSERT_TRUE(preview->isVisible());
    f.reset();
    EXPECT_TRUE(options.isNull());
    EXPECT_TRUE(preview.isNull());
    EXPECT_TRUE(edit.isNull());
}

TEST(SplashAndAboutTest, showProductAndVersion)
{
    FrmSplash splash;
    EXPECT_EQ(splash.findChild<QLabel*>("lblProductName")->text(), "KEMBRIX");
    EXPECT_EQ(splash.findChild<QLabel*>("lblVersion")->text(), "Version 1.0.0");
    EXPECT_EQ(splash.findChild<QLabel*>("lblPresents")->text(), "presents");

    auto g = std::make_unique<Globals>();
    // The about box needs just a frontend, so a recording one stands in for the windows.
    RecordingFrontend frontend(*g);
    FrmAbout about(frontend);
    EXPECT_EQ(about.windowTitle(), "Info");
    EXPECT_EQ(about.findChild<QLabel*>("lblTitle")->text(), "KEMBRIX");
    EXPECT_EQ(about.findChild<QLabel*>("lblVersion")->text(), "Version 1.0.0");
    EXPECT_EQ(about.findChild<QPushButton*>("cmdSysInfo")->text(), "&System-Info...");
}

// The start waits for the splash's first paint (a window manager maps it after a round trip),
// not longer than that, and not past its limit when the paint does not come.
TEST(SplashAndAboutTest, waitUntilPainted_endsAtThePaint_orAtItsLimit)
{
    FrmSplash shown;
    shown.show();
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(shown.WaitUntilPainted(5000));
    EXPECT_TRUE(shown.Painted());
    // Far below the limit of 5000, so the call returned because of the paint and not because time
    // ran out.
    EXPECT_LT(clock.elapsed(), 2500);

    FrmSplash held;
    // With updates switched off Qt sends the widget no paint event, so the wait has to run to its
    // limit.
    held.setUpdatesEnabled(false);  // a window that is never exposed
    held.show();
    clock.restart();
    EXPECT_FALSE(held.WaitUntilPainted(300));
    // A little under 300, because timers may fire some milliseconds early.
    EXPECT_GE(clock.elapsed(), 290);
    EXPECT_LT(clock.elapsed(), 2500);
}

#ifndef Q_OS_WIN
// Built on systems other than Windows, where there is no registry to look the program up in. The
// box must report that through its frontend and stay usable.
TEST(SplashAndAboutTest, sysInfoWithoutRegistry_saysSoAndTheBoxStaysOpen)
{
    auto g = std::make_unique<Globals>();
    RecordingFrontend frontend(*g);
    FrmAbout about(frontend);
    about.show();
    about.findChild<QPushButton*>("cmdSysInfo")->click();
    EXPECT_EQ(frontend.TakeMessages(), QStringList({"Systeminformationsprogramm zur Zeit nicht verfügbar."}));
    // The failed call must not close the box; cmdOK does that below.
    EXPECT_TRUE(about.isVisible());
    about.findChild<QPushButton*>("cmdOK")->click();
    EXPECT_FALSE(about.isVisible());
}
#endif

}  // namespace
}  // namespace kembrix::test
