#pragma once
// The main window's parameter tree on a QTreeWidget: filled in one batch from the node list,
// nodes numbered in creation order from 1 (children of a group are consecutive), keys kept on
// the items. Changes made here never reach the tree handlers: they only react to the person.

#include "core/TreeBuilder.h"

#include <QVector>

class QTreeWidget;
class QTreeWidgetItem;

namespace kembrix {

class TreeAdapter {
public:
    explicit TreeAdapter(QTreeWidget& tree);

    void Rebuild(const QVector<TreeNode>& nodes);

    int Count() const { return int(items_.size()); }
    // The node with creation index 1..Count(), nullptr outside.
    QTreeWidgetItem* Item(int index) const;
    static int IndexOf(const QTreeWidgetItem* item);
    static QString KeyOf(const QTreeWidgetItem* item);

    void SetChecked(QTreeWidgetItem* item, bool checked);
    void SetText(QTreeWidgetItem* item, const QString& text);
    // Bold marks a parameter whose value differs from its default; the text is not touched.
    void SetBold(QTreeWidgetItem* item, bool bold);
    // True while this adapter itself changes items (the handlers then do nothing).
    bool Changing() const { return changing_ > 0; }

    // 0 for the root, else the number in the key from its 3rd character on.
    int Nummer(int index) const;

    QTreeWidget& Widget() { return tree_; }

private:
    class ChangeScope;

    QTreeWidget& tree_;
    QVector<QTreeWidgetItem*> items_;
    int changing_ = 0;
};

}  // namespace kembrix
