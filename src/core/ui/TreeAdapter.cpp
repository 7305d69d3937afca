/*
 * Fills the tree widget from the node list and makes later changes to single items. Rebuild
 * creates the items and records them in items_, whose order gives each its 1-based index; index
 * and key are also stored on the item, so either can be found from the other. The methods that
 * change items hold a ChangeScope, which blocks the widget's signals and makes Changing() true
 * meanwhile.
 */
#include "core/ui/TreeAdapter.h"

#include <QHash>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace kembrix {

namespace {
constexpr int KeyRole = Qt::UserRole;
constexpr int IndexRole = Qt::UserRole + 1;

Qt::CheckState StateOf(bool checked)
{
    return checked ? Qt::Checked : Qt::Unchecked;
}

QTreeWidgetItem* NewItem(const TreeNode& node, int index)
{
    auto* item = new QTreeWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setText(0, node.text);
    item->setCheckState(0, StateOf(node.checked));
    item->setData(0, KeyRole, node.key);
    item->setData(0, IndexRole, index);
    return item;
}
}  // namespace

// Marks the adapter busy and silences the widget while it changes items.
class TreeAdapter::ChangeScope {
public:
    explicit ChangeScope(TreeAdapter& adapter) : adapter_(adapter), blocker_(&adapter.tree_)
    {
        // A counter instead of a flag, so that the end of an inner scope does not clear the mark
        // of an outer one.
        ++adapter_.changing_;
    }
    ~ChangeScope() { --adapter_.changing_; }

private:
    TreeAdapter& adapter_;
    QSignalBlocker blocker_;
};

TreeAdapter::TreeAdapter(QTreeWidget& tree) : tree_(tree) {}

// Deletes all earlier items, so pointers obtained from Item() before this call are no longer
// valid. Parents must precede their children in nodes: a parentKey not yet seen makes the node a
// root.
void TreeAdapter::Rebuild(const QVector<TreeNode>& nodes)
{
    ChangeScope scope(*this);
    tree_.setUpdatesEnabled(false);
    tree_.clear();
    // The widget owns the items; these pointers dangle after clear() and must go with it.
    items_.clear();
    items_.reserve(nodes.size());

    QHash<QString, QTreeWidgetItem*> byKey;
    byKey.reserve(nodes.size());
    QList<QTreeWidgetItem*> roots;
    for (const TreeNode& node : nodes) {
        QTreeWidgetItem* item = NewItem(node, int(items_.size()) + 1);
        items_.push_back(item);
        byKey.insert(node.key, item);
        QTreeWidgetItem* parent = node.parentKey.isEmpty() ? nullptr : byKey.value(node.parentKey);
        if (parent)
            parent->addChild(item);
        else
            roots << item;
    }
    // Has to come before the expanding below, since setExpanded has no effect on an item that is
    // not yet in a tree.
    tree_.addTopLevelItems(roots);
    // The view lays out lazily after the insert, so expanding here only records the state.
    for (int i = 0; i < nodes.size(); ++i) {
        if (nodes[i].expanded)
            items_[i]->setExpanded(true);
    }
    tree_.setUpdatesEnabled(true);
}

void TreeAdapter::SetBold(QTreeWidgetItem* item, bool bold)
{
    if (!item)
        return;
    ChangeScope scope(*this);
    // Starts from the tree's font, not the item's, so a later change of the tree's font is picked
    // up here too.
    QFont font = tree_.font();
    font.setBold(bold);
    item->setFont(0, font);
}

QTreeWidgetItem* TreeAdapter::Item(int index) const
{
    return index >= 1 && index <= items_.size() ? items_[index - 1] : nullptr;
}

int TreeAdapter::IndexOf(const QTreeWidgetItem* item)
{
    // Returns 0 for no item, an index that Item() answers with nullptr.
    return item ? item->data(0, IndexRole).toInt() : 0;
}

QString TreeAdapter::KeyOf(const QTreeWidgetItem* item)
{
    return item ? item->data(0, KeyRole).toString() : QString();
}

void TreeAdapter::SetChecked(QTreeWidgetItem* item, bool checked)
{
    if (!item)
        return;
    ChangeScope scope(*this);
    item->setCheckState(0, StateOf(checked));
}

void TreeAdapter::SetText(QTreeWidgetItem* item, const QString& text)
{
    if (!item)
        return;
    ChangeScope scope(*this);
    item->setText(0, text);
}

// The first two characters are replaced by "sK" so that NumberFromKey sees one form of key: "sK12"
// loses its prefix, leaving "12", and is passed on as "sK12". An index outside the tree gives an
// empty key and passes on just "sK".
int TreeAdapter::Nummer(int index) const
{
    const QString key = KeyOf(Item(index));
    if (key.startsWith(QLatin1Char('R')))
        return 0;
    // The number starts at the 3rd character for every key but the root's.
    return NumberFromKey(QStringLiteral("sK") + key.mid(2));
}

}  // namespace kembrix
