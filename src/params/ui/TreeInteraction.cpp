#include "params/ui/TreeInteraction.h"

#include "core/Core.h"
#include "core/TreeBuilder.h"
#include "core/ValueStates.h"
#include "core/ui/TreeAdapter.h"
#include "params/ParamValues.h"
#include "params/ui/DialogEdit.h"
#include "params/ui/DialogEditString.h"

#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>

namespace kembrix {

namespace {
bool IsParamKey(const QString& key)
{
    return key.startsWith(QLatin1String("sK"));
}

bool IsGroupKey(const QString& key)
{
    return key.startsWith(QLatin1Char('K'));
}

bool InTable(int n)
{
    return n >= 0 && n <= MaxParams;
}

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

void ShowNonModal(QWidget& dialog)
{
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}
}  // namespace

TreeInteraction::TreeInteraction(Core& core, TreeAdapter& tree, DialogEdit& edit,
                                 DialogEditString& editString, QObject* parent)
    : QObject(parent), core_(core), tree_(tree), edit_(edit), editString_(editString)
{
    QTreeWidget* widget = &tree.Widget();
    connect(widget, &QTreeWidget::itemChanged, this, &TreeInteraction::NodeCheck);
    connect(widget, &QTreeWidget::itemExpanded, this, &TreeInteraction::NodeExpand);
    connect(widget, &QTreeWidget::itemCollapsed, this, &TreeInteraction::NodeCollapse);
    connect(widget, &QTreeWidget::itemPressed, this, &TreeInteraction::NodePressed);
    connect(widget, &QTreeWidget::itemClicked, this, &TreeInteraction::NodeClick);
    connect(&edit, &DialogEdit::ValueStored, this, &TreeInteraction::ValueStored);
    widget->installEventFilter(this);
}

bool TreeInteraction::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || watched != &tree_.Widget())
        return QObject::eventFilter(watched, event);
    // Enter and F2 on a parameter open its edit dialog, as a click does.
    const int key = static_cast<QKeyEvent*>(event)->key();
    QTreeWidgetItem* item = tree_.Widget().currentItem();
    const bool open = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2;
    if (!open || !item || !IsParamKey(TreeAdapter::KeyOf(item)))
        return QObject::eventFilter(watched, event);
    OpenEditor(NumberFromKey(TreeAdapter::KeyOf(item)), TreeAdapter::IndexOf(item));
    return true;
}

void TreeInteraction::NodeCheck(QTreeWidgetItem* item)
{
    // Items change only by check boxes from the person; the adapter's own changes are silent.
    if (tree_.Changing() || !item)
        return;
    checkedSincePress_ = true;
    Globals& g = core_.G();
    const QString key = TreeAdapter::KeyOf(item);
    const bool s = item->checkState(0) == Qt::Checked;
    if (IsParamKey(key)) {
        const int n = NumberFromKey(key);
        if (InTable(n))
            g.NodeChecked[n] = s;
    } else if (key.startsWith(QLatin1Char('R'))) {
        g.NodeChecked[0] = s;
        tree_.Widget().setUpdatesEnabled(false);
        CheckRange(TreeAdapter::IndexOf(item) + 1, tree_.Count(), s);
        tree_.Widget().setUpdatesEnabled(true);
    } else if (IsGroupKey(key)) {
        CheckChildren(item, s);
    }
}

void TreeInteraction::CheckChildren(QTreeWidgetItem* group, bool checked)
{
    if (group->childCount() == 0)
        return;
    CheckRange(TreeAdapter::IndexOf(group->child(0)),
               TreeAdapter::IndexOf(group->child(group->childCount() - 1)), checked);
}

// Nodes first..last in creation order take the state; parameters also take the flag.
void TreeInteraction::CheckRange(int first, int last, bool checked)
{
    Globals& g = core_.G();
    for (int index = first; index <= last; ++index) {
        QTreeWidgetItem* item = tree_.Item(index);
        tree_.SetChecked(item, checked);
        const QString key = TreeAdapter::KeyOf(item);
        const int n = NumberFromKey(key);
        if (IsParamKey(key) && InTable(n))
            g.NodeChecked[n] = checked;
    }
}

void TreeInteraction::NodeExpand(QTreeWidgetItem* item)
{
    Globals& g = core_.G();
    const QString key = TreeAdapter::KeyOf(item);
    if (g.TreeBusy || tree_.Changing() || !IsGroupKey(key))
        return;
    const int group = NumberFromKey(key);
    if (InTable(group))
        g.NodeExpanded[group] = true;
}

void TreeInteraction::NodeCollapse(QTreeWidgetItem* item)
{
    const QString key = TreeAdapter::KeyOf(item);
    const int group = NumberFromKey(key);
    if (!tree_.Changing() && IsGroupKey(key) && InTable(group))
        core_.G().NodeExpanded[group] = false;
}

void TreeInteraction::NodePressed()
{
    checkedSincePress_ = false;
}

void TreeInteraction::NodeClick(QTreeWidgetItem* item)
{
    // A click on the check box itself is a NodeCheck, not a request to edit.
    if (checkedSincePress_ || !item)
        return;
    const QString key = TreeAdapter::KeyOf(item);
    const int n = NumberFromKey(key);
    if (IsParamKey(key)) {
        OpenEditor(n, TreeAdapter::IndexOf(item));
    } else if (IsGroupKey(key) && InTable(n)) {
        core_.G().NodeExpanded[n] = item->isExpanded();
    }
}

void TreeInteraction::OpenEditor(int n, int treedex)
{
    Globals& g = core_.G();
    if (!InTable(n) || n >= g.ParamCount)
        return;
    const bool text = g.Param[n].Typ.left(6) == QLatin1String("string");
    if (text)
        editString_.Fill(n);
    else
        edit_.Fill(n, treedex);
    g.TreeBusy = true;
    ShowNonModal(text ? static_cast<QWidget&>(editString_) : static_cast<QWidget&>(edit_));
}

void TreeInteraction::ValueStored(int n, int treedex)
{
    Globals& g = core_.G();
    QTreeWidgetItem* item = tree_.Item(treedex);
    if (!InTable(n) || !item)
        return;
    tree_.SetText(item, ParamLine(g.Param[n]));
    tree_.SetBold(item, ChangedFromDefault(g.Param[n]));
    tree_.SetChecked(item, true);
    g.NodeChecked[n] = true;  // an edited parameter is always sent
}

void TreeInteraction::CommandStandard_Click()
{
    // As its tool tip says: the checked parameters only, and only when the person agrees.
    Globals& g = core_.G();
    int checked = 0;
    for (int i = 1; i < g.ParamCount; ++i)
        checked += g.NodeChecked[i] ? 1 : 0;
    if (checked == 0 || !AskStandard(tree_.Widget().window(), checked))
        return;
    for (int i = 1; i < g.ParamCount; ++i) {
        if (!g.NodeChecked[i])
            continue;
        if (ChangedFromDefault(g.Param[i]) || g.Param[i].State != ValueState::Default)
            g.ParamsChanged = true;
        SetDefault(g.Param[i]);
    }
    core_.ReInit(2);
}

}  // namespace kembrix
