// The main tree's look: captions over their columns, no scroll bar for an empty tree.

#include "core/TreeBuilder.h"
#include "core/ui/TreeHeading.h"
#include "shell/ui/MainFixture.h"

#include <QScrollBar>
#include <gtest/gtest.h>

namespace kembrix::test {
namespace {

// The last column of each caption in the root line, and of each column in a parameter line.
int LastOf(const QString& line, const QString& text) { return int(line.indexOf(text) + text.size() - 1); }

TEST(TreeHeadingTest, captionsEndWhereTheirColumnsEnd)
{
    ParamRec p;
    p.Name = "Raumsollwert Tag";
    p.Typ = "int     ";
    p.Einheit = "°C  ";
    p.NachKomma = 1;
    p.Wert = 215;
    p.Min = 50;
    p.Max = 300;
    p.Std = 210;
    // "...    21.5  °C  |     5.0  |    30.0  |    21.0  ": each caption ends over the decimal.
    const QString line = ParamLine(p);
    for (const int offset : {0, 6}) {
        const QString heading = AlignedHeadingLine(offset);
        EXPECT_TRUE(heading.startsWith("Anlage")) << offset;
        EXPECT_EQ(LastOf(heading, "Wert"), LastOf(line, "21.5") + offset);
        EXPECT_EQ(LastOf(heading, "Min."), LastOf(line, " 5.0") + offset);
        EXPECT_EQ(LastOf(heading, "Max."), LastOf(line, "30.0") + offset);
        EXPECT_EQ(LastOf(heading, "Standard"), LastOf(line, "21.0") + offset);
    }
}

TEST(TreeLayoutTest, rootLineTakesTheAlignedCaptions_emptyTreeHasNoScrollBar)
{
    MainFixture f;
    f.Start();
    EXPECT_EQ(f.Text("R"), AlignedHeadingLine(6));
    // The parameter lines stand two levels deeper: six characters of the tree's font.
    EXPECT_EQ(2 * f.Tree().indentation(), 6 * QFontMetrics(f.Tree().font()).horizontalAdvance('M'));


    // A version table that cannot be read leaves the tree empty: nothing to scroll to.
    MainFixture empty;
    empty.g->Inifile = "MISSING.INI";
    empty.Start();
    EXPECT_TRUE(empty.TakeMessage(QStringLiteral("MISSING.INI")).startsWith(QStringLiteral("Fehler beim Lesen von")));
    QCoreApplication::processEvents();
    EXPECT_EQ(empty.main.TreeModel().NodeCount(), 0);
    EXPECT_EQ(empty.Tree().horizontalScrollBar()->maximum(), 0);
    EXPECT_FALSE(empty.Tree().horizontalScrollBar()->isVisible());
}

}  // namespace
}  // namespace kembrix::test
