// The File menu against temporary files: the dialogs' settings, the current file, the user
// folder, and cancel doing nothing.

#include "params/FileMenu.h"
#include "shell/ui/MainFixture.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kembrix::test {
namespace {

// Triggers the File menu's actions in a started main window and checks the current file name, the
// panel label, the user folder and the disk. The chooser in the fixture stands in for the file
// dialogs: it hands out the paths queued in answers and records each request. With no answer
// queued, a command that asks for a file is cancelled. Each test has its own window and temporary
// folder.
class FileMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.Start();
        // A recognisable folder, so a test can tell whether a command replaced it.
        f.g->Userpath = "/start/folder";
    }
    void Trigger(const char* name) { f.main.findChild<QAction*>(name)->trigger(); }
    QString Panel() { return f.main.findChild<QLabel*>("file")->text(); }
    // The application keeps paths with native separators and the tests compare them as text, so
    // expected paths need the same form.
    QString File(const char* name) { return QDir::toNativeSeparators(files.filePath(name)); }

    MainFixture f;
    QTemporaryDir files;
};

TEST_F(FileMenuTest, saveAs_writesTheChosenFileAndMakesItCurrent)
{
    f.chooser.answers << File("a.lpf");
    Trigger("mnuFileSaveAs");
    ASSERT_EQ(f.chooser.requests.size(), 1);
    EXPECT_EQ(f.chooser.requests[0].kind, "save");
    EXPECT_EQ(f.chooser.requests[0].title, "Speichern unter");
    EXPECT_EQ(f.chooser.requests[0].filter, "LUMAR Parameterfile (*.lpf);;Alle Dateien (*.*)");
    EXPECT_TRUE(QFileInfo::exists(File("a.lpf")));
    EXPECT_EQ(f.g->ParamFileName, File("a.lpf"));
    EXPECT_EQ(Panel(), File("a.lpf"));
    // The folder of the chosen file becomes the user folder.
    EXPECT_EQ(f.g->Userpath, QDir::toNativeSeparators(files.path()));
}

TEST_F(FileMenuTest, save_writesAtOnceWhenCurrentAndAsksAfterClose)
{
    f.chooser.answers << File("a.lpf");
    Trigger("mnuFileSaveAs");
    // Without this the file from the first save would still be there, and its existence would not
    // prove that the second command wrote anything.
    QFile::remove(File("a.lpf"));
    Trigger("mnuFileSave");
    EXPECT_EQ(f.chooser.requests.size(), 1);  // no dialog
    EXPECT_TRUE(QFileInfo::exists(File("a.lpf")));

    Trigger("mnuFileClose");
    EXPECT_EQ(Panel(), "");
    EXPECT_EQ(f.g->ParamFileName, "");
    // With no current file the command has to ask. The request is counted although no answer is
    // queued, and the name stays empty.
    Trigger("mnuFileSave");  // cancelled
    ASSERT_EQ(f.chooser.requests.size(), 2);
    EXPECT_EQ(f.chooser.requests[1].title, "Speichern");
    EXPECT_EQ(f.g->ParamFileName, "");
}

TEST_F(FileMenuTest, open_readsTheChosenFileFromTheUserFolder)
{
    f.chooser.answers << File("a.lpf");
    Trigger("mnuFileSaveAs");
    // Differs from the saved 450, so only a real load can bring that value back.
    f.g->Param[1].Wert = 777;
    // The save has moved the user folder to the temporary one. Resetting it shows that the open
    // dialog starts there and that opening moves it again.
    f.g->Userpath = "/start/folder";
    f.chooser.answers << File("a.lpf");
    Trigger("mnuFileOpen");
    ASSERT_EQ(f.chooser.requests.size(), 2);
    EXPECT_EQ(f.chooser.requests[1].kind, "open");
    EXPECT_EQ(f.chooser.requests[1].title, "Öffnen");
    EXPECT_EQ(f.chooser.requests[1].startDir, "/start/folder");
    EXPECT_EQ(f.g->Param[1].Wert, 450);  // the saved default is back
    EXPECT_EQ(f.Text("sK 1"), ParamLine(f.g->Param[1]));
    EXPECT_EQ(f.g->Userpath, QDir::toNativeSeparators(files.path()));
    EXPECT_TRUE(f.messages.isEmpty());
}

// A name that cannot be written is told and forgotten: the current file stays the one the
// values went to last, so the next "Speichern" does not aim at a file that does not exist.
TEST_F(FileMenuTest, saveAsFailure_keepsTheEarlierFileCurrent)
{
    f.chooser.answers << File("a.lpf");
    Trigger("mnuFileSaveAs");
    f.g->Userpath = "/kept";
    // The parent folder does not exist, so the write must fail.
    const QString unwritable = File("missing-folder/b.lpf");
    f.chooser.answers << unwritable;
    Trigger("mnuFileSaveAs");
    EXPECT_FALSE(f.TakeMessage("Fehler beim schreiben von").isEmpty());
    EXPECT_FALSE(QFileInfo::exists(unwritable));
    EXPECT_EQ(f.g->ParamFileName, File("a.lpf"));
    EXPECT_EQ(Panel(), File("a.lpf"));
    EXPECT_EQ(f.g->Userpath, "/kept");
}

TEST_F(FileMenuTest, cancel_changesNothingEvenAfterAnEarlierFile)
{
    f.chooser.answers << File("a.lpf");
    Trigger("mnuFileSaveAs");
    f.g->Userpath = "/kept";
    // The one queued answer was used up by the save above, so both commands are cancelled.
    for (const char* command : {"mnuFileOpen", "mnuFileSaveAs"}) {
        Trigger(command);
        EXPECT_EQ(f.g->ParamFileName, File("a.lpf")) << command;
        EXPECT_EQ(Panel(), File("a.lpf")) << command;
        EXPECT_EQ(f.g->Userpath, "/kept") << command;
    }
}

TEST_F(FileMenuTest, saveAs_addsTheSuffixOnlyToANameWithout)
{
    struct Case {
        const char* typed;
        const char* written;
    };
    const Case cases[] = {
        {"set1", "set1.lpf"},
        {"set2.lpf", "set2.lpf"},
        {"set3.bak", "set3.bak"},  // a suffix the person typed is kept
    };
    for (const Case& c : cases) {
        f.chooser.answers << File(c.typed);
        Trigger("mnuFileSaveAs");
        EXPECT_EQ(f.g->ParamFileName, File(c.written)) << c.typed;
        EXPECT_TRUE(QFileInfo::exists(File(c.written))) << c.typed;
        EXPECT_EQ(Panel(), File(c.written)) << c.typed;
    }
    // The suffix is added before writing, so no file is left under the bare name.
    EXPECT_FALSE(QFileInfo::exists(File("set1")));
    // An empty name stays empty instead of turning into ".lpf".
    EXPECT_EQ(WithParamFileSuffix(""), "");
    // Only the last part of the path counts: the dot in the folder "a.b" is not taken for a
    // suffix.
    EXPECT_EQ(WithParamFileSuffix("/a.b/set"), "/a.b/set.lpf");
}

TEST(FolderOfTest, cutsAtTheLastSeparatorOfEitherKind)
{
    // Backslashes are cut on every platform, also where they are not the native separator.
    EXPECT_EQ(FolderOf("C:\\Daten\\Anlage\\a.lpf"), "C:\\Daten\\Anlage");
    EXPECT_EQ(FolderOf("/home/t/a.lpf"), "/home/t");
    // A bare file name has no folder and gives an empty text, not ".".
    EXPECT_EQ(FolderOf("a.lpf"), "");
}

}  // namespace
}  // namespace kembrix::test
