// Opening a set in the window: the installation type it was made for is shown, the tree
// follows it, and records the definitions do not know are named in the report window.

#include "core/Cp1252.h"
#include "dialogs/ui/DialogReport.h"
#include "params/ParamFile.h"
#include "shell/ui/MainFixture.h"
#include "support/TempDir.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kembrix::test {
namespace {

class OpenSetTest : public ::testing::Test {
protected:
    void SetUp() override { f.Start(); }
    void Open(const QString& path)
    {
        f.chooser.answers << path;
        f.main.findChild<QAction*>("mnuFileOpen")->trigger();
    }
    bool ShowsNodeNamed(const QString& name)
    {
        for (int i = 1; i <= f.main.TreeModel().NodeCount(); ++i) {
            if (f.main.TreeModel().NodeAt(i).data().toString().startsWith(name))
                return true;
        }
        return false;
    }

    MainFixture f;
    QTemporaryDir files;
};

TEST_F(OpenSetTest, setOfTheOtherType_isShownUnderItsType)
{
    // A set of A10 (Steigung is an A10 parameter, WW Soll one of A1), saved while A10 was chosen.
    f.engine.core.SelectInstallationType(1);
    f.g->ParamFileName = files.filePath("a10.lpf");
    ASSERT_TRUE(f.engine.files.SaveParamFile());
    f.g->ParamFileName.clear();  // saved earlier: no file is current when the person opens it
    f.engine.core.SelectInstallationType(0);
    auto* combo = f.main.findChild<QComboBox*>("ComboArt");
    ASSERT_EQ(combo->currentText(), "A1");
    ASSERT_TRUE(ShowsNodeNamed("WW Soll"));

    Open(files.filePath("a10.lpf"));

    EXPECT_TRUE(f.messages.isEmpty()) << f.messages.join("|").toStdString();
    EXPECT_EQ(combo->currentText(), "A10");
    EXPECT_TRUE(ShowsNodeNamed("Steigung"));
    EXPECT_FALSE(ShowsNodeNamed("WW Soll"));
    EXPECT_FALSE(f.main.Report().isVisible());  // nothing to warn about
}

TEST_F(OpenSetTest, recordsNoParameterMatches_areOneLineInTheShownReportWindow)
{
    f.g->ParamFileName = files.filePath("set.lpf");
    ASSERT_TRUE(f.engine.files.SaveParamFile());
    QByteArray image = kembrix::test::ReadBytes(f.g->ParamFileName);
    QByteArray foreign = image.right(ParamFileRecordSize);
    foreign.replace(24, 30, QByteArray("Fremd").leftJustified(30, ' '));
    kembrix::test::WriteBytes(f.g->ParamFileName, image + foreign);

    Open(f.g->ParamFileName);

    EXPECT_TRUE(f.messages.isEmpty()) << f.messages.join("|").toStdString();
    EXPECT_TRUE(f.main.Report().isVisible());
    const QString log = f.main.Report().findChild<QPlainTextEdit*>()->toPlainText();
    EXPECT_EQ(log.count('\n'), 0) << log.toStdString();
    EXPECT_TRUE(log.contains("1 Datensatz der Datei passt") && log.contains("\"Fremd\"")) << log.toStdString();
}

}  // namespace
}  // namespace kembrix::test
