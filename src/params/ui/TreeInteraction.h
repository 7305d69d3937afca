#pragma once
// What the main window does when the person works in the parameter tree: expansions and check
// boxes are remembered in NodeExpanded / NodeChecked, a check box is passed down to the nodes
// below it (never up), a click on a parameter opens its edit dialog, and "Standard" puts every
// checked parameter back to its default once the person agrees.

#include <QObject>

class QTreeWidgetItem;

namespace kembrix {

class Core;
class DialogEdit;
class DialogEditString;
class TreeAdapter;

class TreeInteraction : public QObject {
    Q_OBJECT
public:
    TreeInteraction(Core& core, TreeAdapter& tree, DialogEdit& edit, DialogEditString& editString,
                    QObject* parent = nullptr);

public slots:
    void CommandStandard_Click();
    // The numeric dialog stored a new value: that one line changes and is checked.
    void ValueStored(int n, int treedex);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void NodeCheck(QTreeWidgetItem* item);
    void NodeExpand(QTreeWidgetItem* item);
    void NodeCollapse(QTreeWidgetItem* item);
    void NodePressed();
    void NodeClick(QTreeWidgetItem* item);

private:
    void CheckRange(int first, int last, bool checked);
    void CheckChildren(QTreeWidgetItem* group, bool checked);
    void OpenEditor(int n, int treedex);

    Core& core_;
    TreeAdapter& tree_;
    DialogEdit& edit_;
    DialogEditString& editString_;
    bool checkedSincePress_ = false;
};

}  // namespace kembrix
