// The set in the window stays the person's: an edit dialog left open across a new table stores
// nothing, a set that is no longer the file's is never written over it unasked, and a command
// that replaces the values by the controller's first offers the unsaved ones for saving.

#include "dialogs/ui/DialogReport.h"
#include "dialogs/ui/DlgAuswahl.h"
#include "params/ui/DialogEdit.h"
#include "shell/ui/MainFixture.h"
#include "support/FakeController.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace kembrix::test {
namespace {

class SetGuardsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.port.UseClock(f.engine.timers);
        f.Start();
        QObject::connect(&person, &QTimer::timeout, [this] { Act(); });
        person.start(0);
    }
    void TearDown() override { person.stop(); }

    // What the person answers when asked: the choice dialog's button (objectName) and the
    // unsaved-values question's button; what was asked is recorded.
    QString choiceButton, questionButton;
    QStringList questions, choices;
    void Act()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && !questionButton.isEmpty()) {
            questions << box->text();
            box->findChild<QPushButton*>(questionButton)->click();
        } else if (f.main.Choice().isVisible() && !choiceButton.isEmpty()) {
            choices << f.main.Choice().findChild<QPushButton*>("Button2")->text();
            f.main.Choice().findChild<QPushButton*>(choiceButton)->click();
        }
    }

    void Trigger(const char* action) { f.main.findChild<QAction*>(action)->trigger(); }
    void Pick(const char* combo, int index) { emit f.main.findChild<QComboBox*>(combo)->activated(index); }
    QString Log() { return f.main.Report().findChild<QPlainTextEdit*>("TextBox")->toPlainText(); }
    QString File(const char* name) { return QDir::toNativeSeparators(files.filePath(name)); }
    QByteArray Bytes(const char* name)
    {
        QFile file(File(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Opens the numeric dialog of parameter 1 as a click does and types the text.
    void TypeIntoDialog(const char* text)
    {
        f.main.Edit().Fill(1, f.NodeIndex("sK 1"));
        f.main.Edit().show();
        f.main.Edit().findChild<QLineEdit*>("TextWert")->setText(QString::fromLatin1(text));
    }

    MainFixture f;
    QTemporaryDir files;
    QTimer person;
};

TEST_F(SetGuardsTest, editDialogLeftOpenAcrossAVersionSwitch_storesNothing)
{
    // "Vorlauf Soll" 10..90 °C; after the switch entry 1 is "Zuluft Soll" 10..30 °C.
    TypeIntoDialog("90");
    Pick("ComboVN", 1);
    ASSERT_EQ(f.g->ComboVN.SelectedText(), "TST-002.0");
    EXPECT_FALSE(f.main.Edit().isVisible());

    f.main.Edit().findChild<QPushButton*>("OKButton")->click();  // a stale OK still arrives
    for (int i = 1; i < f.g->ParamCount; ++i) {
        const ParamRec& p = f.g->Param[i];
        EXPECT_EQ(p.Wert, p.Std) << p.Ident.toStdString();
        EXPECT_EQ(p.State, ValueState::Default) << p.Ident.toStdString();
    }
    EXPECT_FALSE(f.g->ParamsChanged);
    EXPECT_FALSE(f.main.isWindowModified());
}

// After each change the table no longer holds the file's set: the title says so, and
// Speichern asks for a name (cancelled here) instead of writing over the file.
TEST_F(SetGuardsTest, setNoLongerTheFiles_isMarkedAndSaveAsksForAName)
{
    struct Case {
        const char* what;
        const char* combo;
        int index;
    };
    const Case cases[] = {
        {"another installation type", "ComboArt", 1},
        {"another version", "ComboVN", 1},
    };
    for (const Case& c : cases) {
        Pick("ComboVN", 0);
        Pick("ComboArt", 0);
        f.chooser.answers << File("plant.lpf");
        Trigger("mnuFileSaveAs");
        const QByteArray saved = Bytes("plant.lpf");
        ASSERT_FALSE(saved.isEmpty()) << c.what;
        ASSERT_FALSE(f.main.isWindowModified()) << c.what;

        Pick(c.combo, c.index);
        EXPECT_TRUE(f.g->ParamsChanged) << c.what;
        EXPECT_TRUE(f.main.isWindowModified()) << c.what;
        f.chooser.requests.clear();
        Trigger("mnuFileSave");
        ASSERT_EQ(f.chooser.requests.size(), 1) << c.what;
        EXPECT_EQ(f.chooser.requests[0].title, "Speichern unter") << c.what;
        EXPECT_EQ(Bytes("plant.lpf"), saved) << c.what;
        EXPECT_TRUE(f.main.isWindowModified()) << c.what;
        // Back on the file's own version and type, its loaded values save at once again.
        questionButton = "Nein";
        Pick("ComboVN", 0);
        Pick("ComboArt", 0);
        f.chooser.answers << File("plant.lpf");
        Trigger("mnuFileOpen");
        f.chooser.requests.clear();
        Trigger("mnuFileSave");
        EXPECT_TRUE(f.chooser.requests.isEmpty()) << c.what;
        EXPECT_FALSE(f.main.isWindowModified()) << c.what;
    }
}

TEST_F(SetGuardsTest, fileOfAnotherVersionConvertedOnOpen_isMarkedAndSaveAsksForAName)
{
    f.engine.core.SelectVersion(1);
    f.g->ParamFileName = File("lueftung.lpf");
    ASSERT_TRUE(f.engine.files.SaveParamFile());
    f.g->ParamFileName.clear();
    f.engine.core.SelectVersion(0);
    const QByteArray saved = Bytes("lueftung.lpf");

    choiceButton = "Button1";  // "PC (Daten werden konvertiert): TST-001.0"
    f.chooser.answers << File("lueftung.lpf");
    Trigger("mnuFileOpen");
    ASSERT_EQ(choices.size(), 1);
    EXPECT_EQ(f.g->ComboVN.SelectedText(), "TST-001.0");
    EXPECT_TRUE(f.main.isWindowModified());
    f.chooser.requests.clear();
    Trigger("mnuFileSave");
    ASSERT_EQ(f.chooser.requests.size(), 1);
    EXPECT_EQ(f.chooser.requests[0].title, "Speichern unter");
    EXPECT_EQ(Bytes("lueftung.lpf"), saved);
}

// Senden finds installation type A10 on the controller while the PC has A1 and an edit.
TEST_F(SetGuardsTest, reglerChosenInSendWithAnEdit_asksBeforeReadingAnew)
{
    struct Case {
        const char* answer;
        bool replaced;
    };
    const Case cases[] = {{"Abbrechen", false}, {"Nein", true}};
    FakeController controller(f.port);
    for (const Case& c : cases) {
        controller.SetCommandLetters("WR");
        controller.versionData = "TST-000A";  // TST-001.0
        controller.anyRecord = true;
        controller.SetRecord(0x0010, 1);       // A10
        controller.SetRecord(0x0100, 555);
        Pick("ComboArt", 0);
        (void)f.engine.SetUpLink();
        TypeIntoDialog("33.3");
        f.main.Edit().findChild<QPushButton*>("OKButton")->click();
        ASSERT_TRUE(f.g->ParamsChanged) << c.answer;
        questions.clear();
        choiceButton = "Button2";  // "Regler: A10"
        questionButton = QString::fromLatin1(c.answer);

        QTest::mouseClick(f.main.findChild<QPushButton*>("CommandSenden"), Qt::LeftButton);
        ASSERT_EQ(questions.size(), 1) << c.answer;
        EXPECT_EQ(questions[0], "Die Parameter wurden geändert. Änderungen speichern?") << c.answer;
        EXPECT_TRUE(controller.writes.isEmpty()) << c.answer;
        EXPECT_EQ(f.g->Param[1].Wert, c.replaced ? 555 : 333) << c.answer;
        EXPECT_EQ(f.g->ComboArt.index, c.replaced ? 1 : 0) << c.answer;
        EXPECT_EQ(controller.ReadsOf(0x0100) > 0, c.replaced) << c.answer;
        EXPECT_TRUE(Log().endsWith("Senden abgebrochen")) << Log().toStdString();
        f.main.Report().findChild<QPushButton*>("OKButton")->click();
        choiceButton.clear();
    }
}

}  // namespace
}  // namespace kembrix::test
