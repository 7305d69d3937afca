// What the person reads during and after an exchange: the count with the time left, and the
// summary line, from the texts to what each command shows.

#include "ExchangeRig.h"
#include "exchange/Progress.h"

#include <gtest/gtest.h>

namespace kembrix::test {
namespace {

TEST(ProgressTextTest, countAndTimeLeft_fromThePaceSoFar)
{
    struct Case {
        int done, total;
        qint64 elapsedMs;
        QString text;
    };
    const Case cases[] = {
        {0, 144, 0, "0 von 144"},                        // no pace yet: no estimate
        {1, 4, 1000, "1 von 4, noch etwa 0:03"},         // 3 more at 1 s each
        {12, 144, 3000, "12 von 144, noch etwa 0:33"},   // 132 * 250 ms
        {143, 144, 3575, "143 von 144, noch etwa 0:01"}, // 25 ms left rounds up to a second
        {2, 1000, 2 * 60000, "2 von 1000, noch etwa 998:00"},
        {144, 144, 3600, "144 von 144"},                 // done: nothing left to estimate
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgressText(c.done, c.total, c.elapsedMs), c.text) << c.done << "/" << c.total;
}

TEST(ProgressTextTest, minutesSeconds_roundUpToTheNextSecond)
{
    const std::pair<qint64, QString> cases[] = {{0, "0:00"}, {1, "0:01"}, {1000, "0:01"}, {1001, "0:02"},
                                                {59999, "1:00"}, {61000, "1:01"}, {-5, "0:00"}};
    for (const auto& [ms, text] : cases)
        EXPECT_EQ(MinutesSeconds(ms), text) << ms;
}

class ProgressTest : public ::testing::Test, public ExchangeRig {};

TEST_F(ProgressTest, compare_countsEveryCheckedParameter_andEndsWithItsSummary)
{
    ControllerIsExa(0);
    controller.SetRecord(0x0100, 220);  // Temperatur 22.0, the PC's default 21.5
    g.NodeChecked[Exa::Stufe] = false;

    const CommandResult result = exchange.Compare();

    ASSERT_TRUE(result.finished);
    QVector<int> done;
    for (const RecordingFrontend::Progress& p : frontend.progress) {
        EXPECT_EQ(p.total, 4);
        EXPECT_EQ(p.text.contains("noch etwa"), p.done > 0 && p.done < 4) << p.text.toStdString();
        EXPECT_TRUE(p.text.startsWith(QStringLiteral("%1 von 4").arg(p.done))) << p.text.toStdString();
        done << p.done;
    }
    EXPECT_EQ(done, QVector<int>({0, 1, 2, 3, 4}));
    ASSERT_EQ(frontend.summaries.size(), 1);
    EXPECT_TRUE(frontend.summaries[0].startsWith("4 ausgetauscht, 0 fehlgeschlagen, 1 abweichend, Dauer "))
        << frontend.summaries[0].toStdString();
}

// A failed parameter counts as failed, and a cancel ends the count where it stopped; the
// summary comes either way.
TEST_F(ProgressTest, failedAndCancelled_areSummedUpAsTheyEnded)
{
    ControllerIsExa(0);
    controller.errorRecords[0x0106] = "07";  // Grob is not held
    // "Abbrechen" while the third parameter (Grob) is exchanged: the loop stops after it.
    frontend.onProgress = [this] {
        if (frontend.progress.last().done == 3)
            g.Abbruch = true;
    };

    const CommandResult result = exchange.Receive();

    EXPECT_FALSE(result.finished);
    ASSERT_FALSE(frontend.progress.isEmpty());
    EXPECT_EQ(frontend.progress.last().done, 3);
    ASSERT_EQ(frontend.summaries.size(), 1);
    EXPECT_TRUE(frontend.summaries[0].startsWith("2 ausgetauscht, 1 fehlgeschlagen, 0 abweichend, Dauer "))
        << frontend.summaries[0].toStdString();
}

}  // namespace
}  // namespace kembrix::test
