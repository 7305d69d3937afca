// The tree of a full-size table: one rebuild and one keystroke in the search field each stay
// well inside what a click may cost.

#include "shell/ui/MainFixture.h"
#include "support/LargeDefinitions.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace kembrix::test {
namespace {

// The instrumented build runs the same code about three times slower; the bound is for the
// program as shipped.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 RebuildBoundNs = 150'000'000;
#else
constexpr qint64 RebuildBoundNs = 50'000'000;
#endif

TEST(TreeRebuildTest, twoThousandParameters_rebuildUnder50ms)
{
    MainFixture f;
    QTemporaryDir folder;
    WriteLargeDefinitions(folder.path(), MakeLargeDefinitions(2000));
    f.g->Inipath = folder.path() + QLatin1Char('/');
    f.Start();
    ASSERT_EQ(f.g->ParamCount, 2001);
    f.g->NodeExpanded.fill(true);  // every group open: the most the view has to lay out

    qint64 best = -1;
    for (int run = 0; run < 9; ++run) {
        QElapsedTimer clock;
        clock.start();
        f.engine.core.ReInit(2);
        QCoreApplication::processEvents();  // the view lays out and paints
        const qint64 ns = clock.nsecsElapsed();
        best = best < 0 ? ns : std::min(best, ns);
    }
    ASSERT_GE(f.main.TreeModel().NodeCount(), 2001);
    EXPECT_TRUE(f.Expanded("K 1"));
    std::printf("[ measured ] rebuild of %d nodes: best of 9 %.1f ms\n", f.main.TreeModel().NodeCount(), best / 1e6);
    EXPECT_LT(best, RebuildBoundNs);
}

TEST(TreeRebuildTest, twoThousandParameters_searchKeystrokeUnder50ms)
{
    MainFixture f;
    QTemporaryDir folder;
    WriteLargeDefinitions(folder.path(), MakeLargeDefinitions(2000));
    f.g->Inipath = folder.path() + QLatin1Char('/');
    f.Start();
    ASSERT_EQ(f.g->ParamCount, 2001);
    auto* field = f.main.findChild<QLineEdit*>("searchField");
    ASSERT_NE(field, nullptr);

    // "n" keeps every parameter ("Parameter Nummer N") and opens every group; each further key
    // narrows the tree down to parameters 19, 190..199 and 1900..1999.
    const QString typed = QStringLiteral("nummer 19");
    QVector<qint64> best(typed.size(), -1);
    for (int run = 0; run < 5; ++run) {
        field->clear();
        QCoreApplication::processEvents();
        for (int k = 0; k < typed.size(); ++k) {
            QElapsedTimer clock;
            clock.start();
            QTest::keyClick(field, typed.at(k).toLatin1());
            QCoreApplication::processEvents();  // the view lays out and paints
            const qint64 ns = clock.nsecsElapsed();
            best[k] = best[k] < 0 ? ns : std::min(best[k], ns);
        }
    }
    int shown = 0;
    for (int n = 1; n <= 2000; ++n)
        shown += f.Hidden(QStringLiteral("sK %1").arg(n)) ? 0 : 1;
    EXPECT_EQ(shown, 111);
    const qint64 worst = *std::max_element(best.cbegin(), best.cend());
    std::printf("[ measured ] search keystroke on 2000 parameters: worst key, best of 5 %.1f ms (first key %.1f ms)\n",
                worst / 1e6, best[0] / 1e6);
    EXPECT_LT(worst, RebuildBoundNs);
}

}  // namespace
}  // namespace kembrix::test
