// The report window grows as the person drags it: the log takes the room, the buttons and the
// progress strip keep to their edges; a stored size comes back within the screen.

#include "core/ui/ScreenFit.h"
#include "dialogs/ui/DialogReport.h"
#include "shell/ui/MainFixture.h"
#include "shell/ui/SettingsSession.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kembrix::test {
namespace {

// Checks how the report window lays itself out when resized, how a stored size is brought back,
// and how the progress strip is filled. The fixture shows the window before each test, and the
// layout test takes its children's rectangles at base size to compare against after growing.
// Stored sizes count 15 units to the pixel and come back through RestoreSize directly or through a
// SettingsSession and its settings file.
class ReportSizeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.Start();
        f.frontend.ShowReport();
    }
    DialogReport& Report() { return f.main.Report(); }
    template <class W>
    QRect Place(const char* name)
    {
        return Report().findChild<W*>(name)->geometry();
    }
    MainFixture f;
};

TEST_F(ReportSizeTest, larger_givesTheRoomToTheLog_buttonsAndStripKeepToTheirEdges)
{
    const QSize base = DialogReport::BaseSize();
    // The offsets below hold only from the base size, so the test stops here if the window starts
    // at another.
    ASSERT_EQ(Report().size(), base);
    const QRect log = Place<QPlainTextEdit>("TextBox");
    const QRect ok = Place<QPushButton>("OKButton");
    const QRect bar = Place<QProgressBar>("ProgressBar");
    const QRect summary = Place<QLabel>("LabelSummary");
    EXPECT_GT(bar.top(), ok.bottom());
    EXPECT_GT(summary.top(), bar.bottom());
    EXPECT_LE(summary.bottom(), base.height());

    Report().resize(base + QSize(200, 150));

    // adjusted moves single edges, translated the whole rectangle: the log gains 200 by 150, the
    // button only moves, and strip and summary drop by 150 and widen by 200 at the same height.
    EXPECT_EQ(Place<QPlainTextEdit>("TextBox"), log.adjusted(0, 0, 200, 150));
    EXPECT_EQ(Place<QPushButton>("OKButton"), ok.translated(200, 150));
    EXPECT_EQ(Place<QProgressBar>("ProgressBar"), bar.adjusted(0, 150, 200, 150));
    EXPECT_EQ(Place<QLabel>("LabelSummary"), summary.adjusted(0, 150, 200, 150));
    // Never smaller than it always was.
    Report().resize(base - QSize(100, 100));
    EXPECT_EQ(Report().size(), base);
}

TEST_F(ReportSizeTest, storedSize_comesBackAtLeastBase_andNeverBeyondTheScreen)
{
    const QSize base = DialogReport::BaseSize();
    const QSize screen = AvailableArea(&Report()).size();
    struct Case {
        const char* what;
        QSize twips;
        QSize expected;
    };
    // At 15 units to the pixel, 1500 by 750 on top of the base gives 100 by 50 more pixels.
    // QSize() is invalid: as input it stands for nothing stored, as expectation it means that only
    // the bounds are checked.
    const Case cases[] = {
        {"nothing stored", QSize(), base},
        {"smaller than base", QSize(1500, 1500), base},
        {"larger", base * 15 + QSize(1500, 750), base + QSize(100, 50)},
        {"larger than the screen", QSize(15 * (screen.width() + 500), 15 * (screen.height() + 500)), QSize()},
    };
    for (const Case& c : cases) {
        // Back to base, so no case passes on the size the one before left.
        Report().resize(base);
        Report().RestoreSize(c.twips);
        if (c.expected.isValid()) {
            EXPECT_EQ(Report().size(), c.expected) << c.what;
        } else {
            EXPECT_LE(Report().frameGeometry().width(), screen.width()) << c.what;
            EXPECT_LE(Report().frameGeometry().height(), screen.height()) << c.what;
            EXPECT_GT(Report().width(), base.width()) << c.what;
        }
    }
}

// The size the person left it at is in the private settings file, and the next start takes it.
TEST_F(ReportSizeTest, size_isKeptInTheSettings_acrossARun)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("settings.ini");
    const QSize wanted = DialogReport::BaseSize() + QSize(120, 80);
    {
        // Store and session end with this block; the QSettings destructor writes what is pending,
        // so the next store finds it.
        QSettings store(file, QSettings::IniFormat);
        SettingsSession session(store, *f.g);
        Report().resize(wanted);
        session.SaveReport(Report());
    }
    QSettings store(file, QSettings::IniFormat);
    EXPECT_EQ(store.value("Settings/ReportWidth").toInt(), wanted.width() * 15);
    EXPECT_EQ(store.value("Settings/ReportHeight").toInt(), wanted.height() * 15);
    // Without this the window would still have the wanted size and the last check would prove
    // nothing.
    Report().resize(DialogReport::BaseSize());
    SettingsSession(store, *f.g).RestoreReport(Report());
    EXPECT_EQ(Report().size(), wanted);
}

TEST_F(ReportSizeTest, progress_showsCountAndTimeLeft_andEmptiesWithoutTotal)
{
    QProgressBar* bar = Report().findChild<QProgressBar*>("ProgressBar");
    Report().SetProgress(3, 4, "3 von 4, noch etwa 0:01");
    EXPECT_EQ(bar->value(), 3);
    EXPECT_EQ(bar->maximum(), 4);
    EXPECT_TRUE(bar->isTextVisible());
    EXPECT_EQ(bar->text(), "3 von 4, noch etwa 0:01");
    // A total of 0 empties the strip and takes its text away.
    Report().SetProgress(0, 0, QString());
    EXPECT_EQ(bar->value(), 0);
    EXPECT_FALSE(bar->isTextVisible());
}

}  // namespace
}  // namespace kembrix::test
