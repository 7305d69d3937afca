// The tree of a full-size table: one rebuild stays well inside what a click may cost.

#include "shell/ui/MainFixture.h"
#include "support/LargeDefinitions.h"

#include <QElapsedTimer>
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

}  // namespace
}  // namespace kembrix::test
