/*
 * Translates mouse and keyboard events of the tree view into changes of the shared Globals and
 * into opened dialogs. The view hands out indexes of the filter, so SourceOf maps them to the
 * model before a node is examined. A mouse click arrives as pressed, then NodeCheck if it hit a
 * check box, then clicked; checkedSincePress_ carries the middle step to the last. Expansions flow
 * both ways: the view's signals write NodeExpanded, and ShowExpansion plays it back with showing_
 * set so that its own signals are not recorded.
 */
#include "params/ui/TreeInteraction.h"

#include "core/Core.h"
#include "core/ParamType.h"
#include "core/ValueStates.h"
#include "params/ParamValues.h"
#include "params/ui/DialogEdit.h"
#include "params/ui/DialogEditString.h"
#include "params/ui/ParamTreeFilter.h"
#include "params/ui/ParamTreeModel.h"

#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>

namespace kembrix {

namespace {
// "Nein" is both the default and the escape button, so Enter, Esc or closing the box changes
// nothing; only a click on "Ja" returns true.
bool AskStandard(QWidget* parent, int checked)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("KEMBRIX"),
                    QStringLiteral("Die %1 angekreuzten Parameter auf ihren Standardwert setzen?").arg(checked),
                    QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("StandardQuestion"));
    QPushButton* ja = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
    QPushButton* nein = box.addButton(QStringLiteral("Nein"), QMessageBox::NoRole);
    ja->setObjectName(QStringLiteral("Ja"));
    nein->setObjectName(QStringLiteral("Nein"));
    box.setDefaultButton(nein);
    box.setEscapeButton(nein);
    box.exec();
    return box.clickedButton() == ja;
}

// A dialog that is already open behind the window is brought to the front as well, which show
// alone would not do.
void ShowNonModal(QWidget& dialog)
{
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

// An invalid node gives 0, which can be a kind too, so the callers also test isValid.
int Kind(const QModelIndex& node)
{
    return node.data(ParamTreeModel::KindRole).toInt();
}
}  // namespace

TreeInteraction::TreeInteraction(Core& core, ParamTreeModel& model, ParamTreeFilter& filter, QTreeView& view,
                                 DialogEdit& edit, DialogEditString& editString, QObject* parent)
    : QObject(parent), core_(core), model_(model), filter_(filter), view_(view), edit_(edit),
      editString_(editString)
{
    connect(&view, &QTreeView::expanded, this, &TreeInteraction::NodeExpand);
    connect(&view, &QTreeView::collapsed, this, &TreeInteraction::NodeCollapse);
    connect(&view, &QTreeView::pressed, this, &TreeInteraction::NodePressed);
    connect(&view, &QTreeView::clicked, this, &TreeInteraction::NodeClick);
    connect(&model, &ParamTreeModel::NodeCheck, this, [this] { checkedSincePress_ = true; });
    connect(&edit, &DialogEdit::valueStored, this, &TreeInteraction::ValueStored);
    view.installEventFilter(this);
}

QModelIndex TreeInteraction::SourceOf(const QModelIndex& shown) const
{
    return filter_.mapToSource(shown);
}

// 0 for the root, a parameter or an invalid index; callers that record an expansion therefore ask
// for at least 1.
int TreeInteraction::GroupOf(const QModelIndex& shown) const
{
    return SourceOf(shown).data(ParamTreeModel::GroupNumberRole).toInt();
}

// Has to run after the filter has changed its rows, since it walks the groups shown. During a
// search NodeExpanded stays as it is, so the next call without a search text restores the earlier
// picture.
void TreeInteraction::ShowExpansion()
{
    showing_ = true;
    const QModelIndex root = filter_.index(0, 0);
    view_.setExpanded(root, true);
    if (filter_.Searching()) {
        view_.expandAll();
    } else {
        const Globals& g = core_.G();
        for (int row = 0, rows = filter_.rowCount(root); row < rows; ++row) {
            const QModelIndex group = filter_.index(row, 0, root);
            const int number = GroupOf(group);
            view_.setExpanded(group, number <= MaxParams && g.NodeExpanded[number]);
        }
    }
    showing_ = false;
}

bool TreeInteraction::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || watched != &view_)
        return QObject::eventFilter(watched, event);
    // Enter and F2 on a parameter open its edit dialog, as a click does.
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Consumed even when Step finds nothing to do, otherwise the view would move the cell or
    // scroll by itself.
    if (key == Qt::Key_Right || key == Qt::Key_Left) {
        Step(key == Qt::Key_Right);
        return true;
    }
    const QModelIndex node = SourceOf(view_.currentIndex());
    const bool open = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2;
    if (!open || Kind(node) != TreeRow::Parameter || !node.isValid())
        return QObject::eventFilter(watched, event);
    OpenEditor(node);
    return true;
}

// The state marks stand in a column of their own in front of the lines: arrow keys would move
// into it, or scroll the wide lines sideways. Right opens a group, then steps to its first
// line; Left closes it, or steps up to the group.
void TreeInteraction::Step(bool right)
{
    const QModelIndex current = view_.currentIndex();
    if (!current.isValid())
        return;
    // Starts from the line's cell even if the state mark was current, because only that column has
    // children.
    const QModelIndex line = current.siblingAtColumn(ParamTreeModel::LineColumn);
    const bool group = filter_.hasChildren(line);
    QModelIndex next = line;
    if (right && group && !view_.isExpanded(line))
        view_.expand(line);
    else if (right && group)
        next = filter_.index(0, ParamTreeModel::LineColumn, line);
    else if (!right && group && view_.isExpanded(line))
        view_.collapse(line);
    else if (!right && line.parent().isValid())
        next = line.parent();
    // Making the wide line current scrolls to its start; the marks in front stay in view.
    QScrollBar* across = view_.horizontalScrollBar();
    // Read before setCurrentIndex, which may scroll, and put back after it.
    const int offset = across->value();
    view_.setCurrentIndex(next);
    across->setValue(offset);
}

// The root has number 0 and is not recorded; ShowExpansion opens it each time.
void TreeInteraction::NodeExpand(const QModelIndex& shown)
{
    const int group = GroupOf(shown);
    if (!core_.G().TreeBusy && !showing_ && group >= 1 && group <= MaxParams)
        core_.G().NodeExpanded[group] = true;
}

void TreeInteraction::NodeCollapse(const QModelIndex& shown)
{
    const int group = GroupOf(shown);
    if (!showing_ && group >= 1 && group <= MaxParams)
        core_.G().NodeExpanded[group] = false;
}

// Runs before the click's other signals. It also clears a flag left by a check made with the
// keyboard, which would otherwise swallow the next click.
void TreeInteraction::NodePressed()
{
    checkedSincePress_ = false;
}

void TreeInteraction::NodeClick(const QModelIndex& shown)
{
    // A click on the check box itself is a NodeCheck, not a request to edit.
    if (checkedSincePress_)
        return;
    const QModelIndex node = SourceOf(shown);
    const int group = GroupOf(shown);
    if (Kind(node) == TreeRow::Parameter && node.isValid())
        OpenEditor(node);
    else if (group >= 1 && group <= MaxParams)
        core_.G().NodeExpanded[group] = view_.isExpanded(shown);
}

// The numeric dialog also gets the node's place in creation order, counted from 1 as NodeAt takes
// it. Both dialogs are filled before they are shown. From here on NodeExpand records nothing while
// TreeBusy is set.
void TreeInteraction::OpenEditor(const QModelIndex& node)
{
    Globals& g = core_.G();
    const int n = node.data(ParamTreeModel::ParamIndexRole).toInt();
    if (n < 1 || n >= g.ParamCount || n > MaxParams)
        return;
    const bool text = IsStringType(g.Param[n].Typ);
    if (text)
        editString_.Fill(n);
    else
        edit_.Fill(n, node.data(ParamTreeModel::NodeIndexRole).toInt());
    g.TreeBusy = true;
    ShowNonModal(text ? static_cast<QWidget&>(editString_) : static_cast<QWidget&>(edit_));
}

void TreeInteraction::ValueStored(int n, int)
{
    if (n < 1 || n > MaxParams)
        return;
    // Written straight to the table, so neither NodeCheck nor the group's box reacts; the refresh
    // below is what makes the new value and check visible.
    core_.G().NodeChecked[n] = true;  // an edited parameter is always sent
    model_.RefreshParameter(n);
}

void TreeInteraction::CommandStandard_Click()
{
    // As its tool tip says: the checked parameters only, and only when the person agrees.
    Globals& g = core_.G();
    int checked = 0;
    // Entry 0 is the root's flag and does not count. With ParamCount 4 the parameters are 1 to 3.
    // Checked parameters hidden by the filter are counted and reset too.
    for (int i = 1; i < g.ParamCount; ++i)
        checked += g.NodeChecked[i] ? 1 : 0;
    if (checked == 0 || !AskStandard(view_.window(), checked))
        return;
    for (int i = 1; i < g.ParamCount; ++i) {
        if (!g.NodeChecked[i])
            continue;
        // Compared before SetDefault overwrites value and state. A value typed by hand that
        // happens to equal the default still counts as a change, because its state is not Default.
        if (ChangedFromDefault(g.Param[i]) || g.Param[i].State != ValueState::Default)
            g.ParamsChanged = true;
        SetDefault(g.Param[i]);
    }
    // Once after the loop, not per parameter.
    core_.ReInit(2);
}

}  // namespace kembrix
