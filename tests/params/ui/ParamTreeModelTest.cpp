// The tree model over the table: the same nodes as the node list, on the demo's every version
// and installation type and on a full-size set; check boxes read and written through
// NodeChecked and passed down, never up.

#include "core/Core.h"
#include "core/Format.h"
#include "core/ValueStates.h"
#include "params/ui/ParamTreeModel.h"
#include "support/LargeDefinitions.h"
#include "support/LoadedConfig.h"
#include "support/RecordingFrontend.h"
#include "support/SmallConfig.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QFont>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace kembrix::test {
namespace {

// Loads a configuration and puts the tree model over its globals, so that a test can change a flag
// or value in g and read the effect through the model's roles, or set a check box in the model and
// read the flag behind it. The order of construction matters: the base brings g before the model
// takes it, and the tester is attached before the body runs, so the first Rebuild is checked as
// well.
struct Table : LoadedConfig {
    explicit Table(const QString& folder, const QString& inifile = QStringLiteral("VF.INI"))
    {
        Load(folder, inifile);
        model.SetRootText(HeadingLine());
        model.Rebuild();
    }
    ParamTreeModel model{*g};
    // Every change of the model is checked for consistency (parents, rows, signals).
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

// Gives a node the key that the node list uses. SignedNumberText puts a blank before a number that
// is not negative, so group 2 becomes "K 2" and parameter 4 "sK 4".
QString KeyOf(const QModelIndex& node)
{
    switch (node.data(ParamTreeModel::KindRole).toInt()) {
    case TreeRow::Root: return QStringLiteral("R");
    case TreeRow::Group: return QStringLiteral("K") + SignedNumberText(node.data(ParamTreeModel::GroupNumberRole).toInt());
    default: return QStringLiteral("sK") + SignedNumberText(node.data(ParamTreeModel::ParamIndexRole).toInt());
    }
}

// The model walked depth first, as the node list is ordered.
void Walk(const QAbstractItemModel& model, const QModelIndex& parent, int level, QVector<TreeNode>& out)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        // The walk stays in column 0, which carries the line's text and check box; the state
        // column takes no part in the comparison.
        const QModelIndex node = model.index(row, 0, parent);
        TreeNode n;
        n.key = KeyOf(node);
        n.parentKey = parent.isValid() ? KeyOf(parent) : QString();
        n.text = node.data().toString();
        n.checked = node.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        n.level = level;
        // The node is stored before its children are visited, so a group stands directly before
        // its parameters.
        out << n;
        Walk(model, node, level + 1, out);
    }
}

// The model's nodes equal the node list in order, and creation index i names the i-th of them.
void ExpectSameNodes(const Table& t, const std::string& where)
{
    const QVector<TreeNode> expected = BuildTreeNodes(*t.g, *t.g, *t.g);
    QVector<TreeNode> walked;
    Walk(t.model, QModelIndex(), 0, walked);
    // The sizes must agree before the loop, which indexes both lists with the same i. A failing
    // ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(walked.size(), expected.size()) << where;
    ASSERT_EQ(t.model.NodeCount(), expected.size()) << where;
    for (int i = 0; i < expected.size(); ++i) {
        const std::string at = where + " node " + std::to_string(i);
        EXPECT_EQ(walked[i].key, expected[i].key) << at;
        EXPECT_EQ(walked[i].parentKey, expected[i].parentKey) << at;
        EXPECT_EQ(walked[i].text, expected[i].text) << at;
        EXPECT_EQ(walked[i].checked, expected[i].checked) << at;
        EXPECT_EQ(walked[i].level, expected[i].level) << at;
        // NodeAt counts from 1: entry 0 of the list, the root, is node 1, and the last entry is
        // node NodeCount().
        EXPECT_EQ(KeyOf(t.model.NodeAt(i + 1)), expected[i].key) << at;
    }
}

TEST(ParamTreeModelTest, demo_everyVersionAndType_givesTheNodeList)
{
    Table t(QStringLiteral(KEMBRIX_EXAMPLES "/demo/"));
    ASSERT_EQ(t.g->ComboVN.items.size(), 3);
    int types = 0;
    for (int v = 0; v < t.g->ComboVN.items.size(); ++v) {
        t.core.SelectVersion(v);
        for (int a = 0; a < t.g->ComboArt.items.size(); ++a, ++types) {
            t.core.SelectInstallationType(a);
            // The flag goes off before the rebuild because that is when a group takes over its
            // first parameter's flag. The first type clears parameter 2, the second parameter 3.
            t.g->NodeChecked[a + 2] = false;  // a check box off, a first parameter among them
            t.model.Rebuild();
            ExpectSameNodes(t, t.g->ComboVN.items[v].toStdString() + " " + t.g->ComboArt.items[a].toStdString());
        }
    }
    // The installation types of all three versions together. Without this total, a version with an
    // empty type list would pass unnoticed.
    EXPECT_EQ(types, 8);
    EXPECT_TRUE(t.person.messages.isEmpty());
}

TEST(ParamTreeModelTest, twoThousandParameters_giveTheNodeList)
{
    // Declared before the table, so the folder is removed only after the table loaded from it is
    // gone.
    QTemporaryDir folder;
    WriteLargeDefinitions(folder.path(), MakeLargeDefinitions(2000));
    Table t(folder.path() + QLatin1Char('/'));
    // One more than the number of parameters: they take the indexes 1 to 2000, and flag 0 goes
    // with the root.
    ASSERT_EQ(t.g->ParamCount, 2001);
    for (const int off : {1, 26, 1000, 2000})
        t.g->NodeChecked[off] = false;
    t.model.Rebuild();
    ExpectSameNodes(t, "large set");
    EXPECT_EQ(t.model.Nummer(t.model.NodeCount()), 2000);
}

// Under A1 of the small table: group 1 Heizkreis with 1 and 2, group 2 Warmwasser with 3 and 4.
class SmallTree : public ::testing::Test {
protected:
    // Pins the creation order the tests below count on: R, K 1, sK 1, sK 2, K 2, sK 3, sK 4 are
    // nodes 1 to 7.
    void SetUp() override { ASSERT_EQ(KeyOf(t.model.NodeAt(7)), "sK 4"); }
    bool Shown(const QModelIndex& node) { return node.data(Qt::CheckStateRole).toInt() == Qt::Checked; }
    void Set(const QModelIndex& node, bool checked)
    {
        ASSERT_TRUE(t.model.setData(node, checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole));
    }
    QStringList CheckedKeys()
    {
        QStringList keys;
        for (int i = 1; i <= t.model.NodeCount(); ++i) {
            if (Shown(t.model.NodeAt(i)))
                keys << KeyOf(t.model.NodeAt(i));
        }
        return keys;
    }
    // Must stay above t, whose initialiser reads config.dir. Members are destroyed in reverse
    // order, so the folder outlives the table.
    SmallConfig config;
    Table t{config.dir.path() + QLatin1Char('/')};
};

TEST_F(SmallTree, parameter_roundTripsThroughNodeChecked)
{
    const QModelIndex p3 = t.model.ParameterNode(3);
    QSignalSpy changed(&t.model, &QAbstractItemModel::dataChanged);
    Set(p3, false);
    EXPECT_FALSE(t.g->NodeChecked[3]);
    EXPECT_FALSE(Shown(p3));
    EXPECT_EQ(changed.size(), 1);
    // sK 3 is the first parameter of group 2, yet K 2 stays checked: a group takes over that flag
    // only in a rebuild.
    EXPECT_EQ(CheckedKeys(), QStringList({"R", "K 1", "sK 1", "sK 2", "K 2", "sK 4"}));  // nothing upwards

    // The flag is the check box: set from elsewhere (a file, the command line), shown at once.
    t.g->NodeChecked[3] = true;
    // Parameter 1 leads group 1 and parameter 3 leads group 2, so the rebuild below turns K 1 off
    // and leaves K 2 on. The nodes are fetched afresh after it.
    t.g->NodeChecked[1] = false;
    EXPECT_TRUE(Shown(p3));
    EXPECT_FALSE(Shown(t.model.ParameterNode(1)));
    // After a rebuild the group shows its first parameter's flag.
    t.model.Rebuild();
    EXPECT_FALSE(Shown(t.model.GroupNode(1)));
    EXPECT_TRUE(Shown(t.model.GroupNode(2)));
}

TEST_F(SmallTree, groupAndRoot_passTheirStateDown)
{
    struct Case {
        const char* node;
        bool checked;
        QStringList keys;
        std::array<bool, 5> flags;  // NodeChecked 0..4
    };
    // The cases run one after the other on the same tree, each starting from the state the one
    // before has left. K 2 is cleared while group 1 is checked again by the second case, so flags
    // 1 and 2 must stay true there. Another order of the rows needs other expectations.
    const Case cases[] = {
        {"K 1", false, {"R", "K 2", "sK 3", "sK 4"}, {true, false, false, true, true}},
        {"K 1", true, {"R", "K 1", "sK 1", "sK 2", "K 2", "sK 3", "sK 4"}, {true, true, true, true, true}},
        {"K 2", false, {"R", "K 1", "sK 1", "sK 2"}, {true, true, true, false, false}},
        {"R", false, {}, {false, false, false, false, false}},
        {"R", true, {"R", "K 1", "sK 1", "sK 2", "K 2", "sK 3", "sK 4"}, {true, true, true, true, true}},
    };
    QSignalSpy checks(&t.model, &ParamTreeModel::NodeCheck);
    for (const Case& c : cases) {
        const QString key = c.node;
        // "K 1" cut at position 2 leaves "1", the group number.
        const QModelIndex node = key == "R" ? t.model.NodeAt(1) : t.model.GroupNode(key.mid(2).toInt());
        Set(node, c.checked);
        EXPECT_EQ(CheckedKeys(), c.keys) << c.node << c.checked;
        for (int n = 0; n <= 4; ++n)
            EXPECT_EQ(t.g->NodeChecked[n], c.flags[n]) << c.node << c.checked << " flag " << n;
    }
    // One signal for each of the five calls: nodes that change because a state is passed down to
    // them add none.
    EXPECT_EQ(checks.size(), 5);
}

TEST_F(SmallTree, onlyCheckStatesAreSet_andNummerReadsTheRoles)
{
    EXPECT_FALSE(t.model.setData(t.model.ParameterNode(1), "x", Qt::EditRole));
    EXPECT_EQ(t.model.Nummer(1), 0);                   // the root
    // A heading gives its group number and a line its parameter index, so the result alone does
    // not tell the kind of node.
    EXPECT_EQ(t.model.Nummer(5), 2);                   // group 2
    EXPECT_EQ(t.model.Nummer(6), 3);                   // parameter 3
    // An index outside 1 to 7 gives 0 just as the root does; a caller cannot tell the two apart by
    // the result.
    EXPECT_EQ(t.model.Nummer(0), 0);                   // no such node
    EXPECT_EQ(t.model.Nummer(8), 0);
    EXPECT_FALSE(t.model.ParameterNode(5).isValid());  // not in the table
}

TEST_F(SmallTree, everyValueStateAndOutcome_isShownBesideAnUnchangedLine)
{
    struct Case {
        ValueState state;
        ExchangeOutcome outcome;
        qint32 value;  // VlSoll, default 450
        const char* mark;
        bool coloured, background, bold, italic;
        const char* tip;
    };
    // The columns follow simple rules here: the text is coloured for Edited and Unknown, the
    // background for an outcome other than None, bold goes with a value other than 450, italic
    // with Unknown. Read therefore appears twice: 455 is bold, 450 is not.
    const Case cases[] = {
        {ValueState::Default, ExchangeOutcome::None, 450, "S", false, false, false, false, "Standard"},
        {ValueState::Read, ExchangeOutcome::None, 455, "G", false, false, true, false, "vom Regler empfangen"},
        {ValueState::Loaded, ExchangeOutcome::Different, 450, "D\u2260", false, true, false, false, "anderen Wert"},
        {ValueState::Edited, ExchangeOutcome::None, 460, "E", true, false, true, false, "von Hand"},
        {ValueState::Unknown, ExchangeOutcome::Failed, 450, "?!", true, true, false, true, "fehlgeschlagen"},
        {ValueState::Read, ExchangeOutcome::Failed, 450, "G!", false, true, false, false, "fehlgeschlagen"},
    };
    const QModelIndex line = t.model.ParameterNode(1);
    const QModelIndex state = line.siblingAtColumn(ParamTreeModel::StateColumn);
    for (const Case& c : cases) {
        // The not-equal sign lies outside Latin-1, so the mark has to be decoded as UTF-8.
        const QString mark = QString::fromUtf8(c.mark);
        // State and outcome go straight into the globals with no rebuild between; the two indexes
        // fetched before the loop must show them at once.
        SetNumber(t.g->Param[1], c.value, c.state);
        t.g->LastOutcome[1] = c.outcome;
        EXPECT_EQ(state.data().toString(), mark) << mark.toStdString();
        EXPECT_EQ(line.data().toString(), ParamLine(t.g->Param[1])) << mark.toStdString();
        EXPECT_EQ(line.data(Qt::ForegroundRole).isValid(), c.coloured) << mark.toStdString();
        // Both cells carry the same colour, or neither has one.
        EXPECT_EQ(state.data(Qt::ForegroundRole), line.data(Qt::ForegroundRole)) << mark.toStdString();
        for (const QModelIndex& cell : {line, state})
            EXPECT_EQ(cell.data(Qt::BackgroundRole).isValid(), c.background) << mark.toStdString();
        const QFont font = line.data(Qt::FontRole).value<QFont>();
        EXPECT_EQ(font.bold(), c.bold) << mark.toStdString();
        EXPECT_EQ(font.italic(), c.italic) << mark.toStdString();
        EXPECT_TRUE(line.data(Qt::ToolTipRole).toString().contains(c.tip)) << mark.toStdString();
    }
    // A state is not a check box, and heading rows carry no state.
    EXPECT_FALSE(t.model.flags(state) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(t.model.GroupNode(1).siblingAtColumn(ParamTreeModel::StateColumn).data().isValid());
    EXPECT_FALSE(t.model.NodeAt(1).data(Qt::ToolTipRole).isValid());
}

}  // namespace
}  // namespace kembrix::test
