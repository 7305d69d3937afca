#pragma once
// What the main window does when the person works in the parameter tree: expansions are
// remembered in NodeExpanded, a click on a parameter (or Enter, F2) opens its edit dialog, and
// "Standard" puts every checked parameter back to its default once the person agrees. The
// check boxes are the model's.

#include <QObject>

class QModelIndex;
class QTreeView;

namespace kembrix {

class Core;
class DialogEdit;
class DialogEditString;
class ParamTreeFilter;
class ParamTreeModel;

class TreeInteraction : public QObject {
    Q_OBJECT
public:
    TreeInteraction(Core& core, ParamTreeModel& model, ParamTreeFilter& filter, QTreeView& view,
                    DialogEdit& edit, DialogEditString& editString, QObject* parent = nullptr);

    // The groups open as NodeExpanded says; while a search text is given, every group shown
    // (which holds a match) is open. The person's own expansions are not changed by this.
    void ShowExpansion();

public slots:
    void CommandStandard_Click();
    // The numeric dialog stored a new value: that one line changes and is checked.
    void ValueStored(int n, int treedex);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void NodeExpand(const QModelIndex& shown);
    void NodeCollapse(const QModelIndex& shown);
    void NodePressed();
    void NodeClick(const QModelIndex& shown);

private:
    void OpenEditor(const QModelIndex& node);
    // Right and Left as in a tree of one column; the view never jumps sideways.
    void Step(bool right);
    QModelIndex SourceOf(const QModelIndex& shown) const;
    int GroupOf(const QModelIndex& shown) const;

    Core& core_;
    ParamTreeModel& model_;
    ParamTreeFilter& filter_;
    QTreeView& view_;
    DialogEdit& edit_;
    DialogEditString& editString_;
    bool checkedSincePress_ = false;
    bool showing_ = false;  // ShowExpansion at work: its expansions are not the person's
};

}  // namespace kembrix
