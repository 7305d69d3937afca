/*
 * Turns the flat row list of GroupedRows into a tree of root, groups and parameters: each row
 * becomes an entry in nodes_, and its position there is the internalId of its model index. Rebuild
 * fills nodes_ and the lookup lists groups_ and paramNode_; index, parent and rowCount then work
 * from these positions, while data reads texts and states from the table at each call. Flags are
 * written first and reported through ChangedRange afterwards, since a view learns of a change in
 * the table only by dataChanged. Until the first Rebuild the model is empty and its lookups give
 * invalid indexes.
 */
#include "params/ui/ParamTreeModel.h"

#include "core/Globals.h"
#include "core/ValueStates.h"
#include "params/ParamValues.h"
#include "params/ui/ValueStateLook.h"

#include <QFont>

namespace kembrix {

namespace {
// A box is on or off, never partial: a group whose parameters differ shows its own flag.
Qt::CheckState StateOf(bool checked)
{
    return checked ? Qt::Checked : Qt::Unchecked;
}
}  // namespace

ParamTreeModel::ParamTreeModel(Globals& g, QObject* parent) : QAbstractItemModel(parent), g_(g) {}

// The reset encloses the whole rebuild because every index handed out earlier holds a position in
// the old nodes_. GroupedRows has to deliver the root first and each parameter after its group.
// Example: root, a group with two parameters and a group with one take positions 0 to 5; groups_
// becomes {1, 4} and the parameters stand at 2, 3 and 5.
void ParamTreeModel::Rebuild()
{
    beginResetModel();
    nodes_.clear();
    groups_.clear();
    // One slot more than MaxParams, so a parameter's index is used without an offset; a parameter
    // without a row keeps -1.
    paramNode_.fill(-1, MaxParams + 1);
    // The filler at 0 lets a group's number index its flag directly. This holds as long as
    // GroupedRows numbers the groups 1, 2, 3 in the order of their rows.
    groupChecked_.fill(false, 1);
    const QVector<TreeRow> rows = GroupedRows(g_, g_);
    nodes_.reserve(rows.size());
    int group = -1;
    for (const TreeRow& row : rows) {
        Node node;
        node.row = row;
        const int position = int(nodes_.size());
        switch (row.kind) {
        case TreeRow::Root:
            break;
        case TreeRow::Group:
            node.parent = 0;
            // Read before the append below, so the first group gets row 0.
            node.rowInParent = int(groups_.size());
            groups_ << position;
            group = position;
            // After a rebuild a group's box shows the flag of its first parameter.
            groupChecked_ << g_.NodeChecked[row.param];
            break;
        case TreeRow::Parameter:
            node.parent = group;
            // The old count is this parameter's row, the new one the number of children so far:
            // the first gets row 0 and leaves 1.
            node.rowInParent = nodes_[group].children++;
            paramNode_[row.param] = position;
            break;
        }
        nodes_ << node;
    }
    endResetModel();
}

void ParamTreeModel::SetRootText(const QString& text)
{
    rootText_ = text;
    if (!nodes_.isEmpty())
        ChangedRange(0, 0);
}

void ParamTreeModel::RefreshAll()
{
    // A data change instead of a reset, so the view keeps its selection and its open groups.
    if (!nodes_.isEmpty())
        ChangedRange(0, int(nodes_.size()) - 1);
}

void ParamTreeModel::RefreshParameter(int n)
{
    // A parameter without a row, or a call before the first Rebuild, gives an invalid index and
    // nothing is reported.
    const QModelIndex node = ParameterNode(n);
    if (node.isValid())
        ChangedRange(int(node.internalId()), int(node.internalId()));
}

QModelIndex ParamTreeModel::NodeAt(int nodeIndex) const
{
    return nodeIndex >= 1 && nodeIndex <= nodes_.size() ? IndexOfNode(nodeIndex - 1) : QModelIndex();
}

QModelIndex ParamTreeModel::ParameterNode(int n) const
{
    return n >= 1 && n < paramNode_.size() && paramNode_[n] >= 0 ? IndexOfNode(paramNode_[n]) : QModelIndex();
}

QModelIndex ParamTreeModel::GroupNode(int group) const
{
    return group >= 1 && group <= groups_.size() ? IndexOfNode(groups_[group - 1]) : QModelIndex();
}

int ParamTreeModel::Nummer(int nodeIndex) const
{
    const Node* node = NodeOf(NodeAt(nodeIndex));
    if (!node)
        return 0;
    return node->row.kind == TreeRow::Group ? node->row.group : node->row.param;
}

const ParamTreeModel::Node* ParamTreeModel::NodeOf(const QModelIndex& index) const
{
    // Refuses indexes of another model, such as those of the filter in front of this one, and
    // positions past the end. The pointer returned leads into nodes_ and is good only until the
    // next Rebuild.
    if (!index.isValid() || index.model() != this || index.internalId() >= quintptr(nodes_.size()))
        return nullptr;
    return &nodes_[int(index.internalId())];
}

QModelIndex ParamTreeModel::IndexOfNode(int position, int column) const
{
    return createIndex(nodes_[position].rowInParent, column, quintptr(position));
}

QModelIndex ParamTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column < 0 || column >= columnCount(parent))
        return QModelIndex();
    if (!parent.isValid())
        return row == 0 && !nodes_.isEmpty() ? IndexOfNode(0, column) : QModelIndex();
    const Node* node = NodeOf(parent);
    // Only cells of the first column have children, as Qt's views expect of a tree; rowCount keeps
    // the same rule.
    if (!node || parent.column() != 0)
        return QModelIndex();
    switch (node->row.kind) {
    case TreeRow::Root:
        return row < groups_.size() ? IndexOfNode(groups_[row], column) : QModelIndex();
    case TreeRow::Group:
        // The parameters follow their group directly: below the group at position 1, row 1 is
        // position 1 + 1 + 1 = 3.
        return row < node->children ? IndexOfNode(int(parent.internalId()) + 1 + row, column) : QModelIndex();
    case TreeRow::Parameter:
        break;
    }
    return QModelIndex();
}

QModelIndex ParamTreeModel::parent(const QModelIndex& child) const
{
    const Node* node = NodeOf(child);
    return node && node->parent >= 0 ? IndexOfNode(node->parent) : QModelIndex();
}

int ParamTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return nodes_.isEmpty() ? 0 : 1;
    const Node* node = NodeOf(parent);
    if (!node || parent.column() != 0)
        return 0;
    switch (node->row.kind) {
    case TreeRow::Root: return int(groups_.size());
    case TreeRow::Group: return node->children;
    case TreeRow::Parameter: break;
    }
    return 0;
}

int ParamTreeModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

QVariant ParamTreeModel::StateData(const TreeRow& row, int column, int role) const
{
    const ParamRec& p = g_.Param[row.param];
    const ExchangeOutcome outcome = g_.LastOutcome[row.param];
    switch (role) {
    case Qt::DisplayRole:
        return column == StateColumn ? StateMark(p.State, outcome) : QVariant();
    case Qt::ToolTipRole:
        return StateToolTip(p.State, outcome);
    case Qt::ForegroundRole:
        if (const auto colour = StateForeground(p.State))
            return *colour;
        break;
    case Qt::BackgroundRole:
        if (const auto colour = OutcomeBackground(outcome))
            return *colour;
        break;
    default: break;
    }
    return QVariant();
}

QVariant ParamTreeModel::data(const QModelIndex& index, int role) const
{
    const Node* node = NodeOf(index);
    if (!node)
        return QVariant();
    const TreeRow& row = node->row;
    const int position = int(index.internalId());
    // Which node a cell belongs to, whichever column was clicked.
    switch (role) {
    case ParamIndexRole: return row.kind == TreeRow::Parameter ? row.param : 0;
    case GroupNumberRole: return row.kind == TreeRow::Group ? row.group : 0;
    case NodeIndexRole: return position + 1;
    case KindRole: return int(row.kind);
    default: break;
    }
    // Tool tip and colours hold for both cells of a parameter's row, so they go to StateData
    // whatever the column. In the state column all remaining roles end there too, which keeps
    // check box and font out of it.
    const bool stateRole = role == Qt::ToolTipRole || role == Qt::ForegroundRole || role == Qt::BackgroundRole;
    if (row.kind == TreeRow::Parameter && (index.column() == StateColumn || stateRole))
        return StateData(row, index.column(), role);
    if (index.column() == StateColumn)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        switch (row.kind) {
        case TreeRow::Root: return rootText_;
        case TreeRow::Group: return g_.Param[row.param].Rubrik;
        case TreeRow::Parameter: return ParamLine(g_.Param[row.param]);
        }
        break;
    case Qt::CheckStateRole: return StateOf(Checked(position));
    case Qt::FontRole:
        // Bold: the value differs from its default; italic: it is not known. Only weight and
        // style are set, so the view keeps its font.
        if (row.kind == TreeRow::Parameter) {
            const ParamRec& p = g_.Param[row.param];
            QFont font;
            if (ChangedFromDefault(p))
                font.setBold(true);
            if (!HasValue(p))
                font.setItalic(true);
            // The resolve mask is 0 until an attribute is set, so a known value equal to its
            // default returns no font at all.
            return font.resolveMask() ? QVariant(font) : QVariant();
        }
        break;
    default: break;
    }
    return QVariant();
}

bool ParamTreeModel::Checked(int position) const
{
    const TreeRow& row = nodes_[position].row;
    return row.kind == TreeRow::Group ? groupChecked_[row.group] : g_.NodeChecked[row.param];
}

void ParamTreeModel::SetChecked(int position, bool checked)
{
    const TreeRow& row = nodes_[position].row;
    if (row.kind == TreeRow::Group)
        groupChecked_[row.group] = checked;
    else
        g_.NodeChecked[row.param] = checked;  // the root's flag is entry 0
}

bool ParamTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const Node* node = NodeOf(index);
    if (!node || role != Qt::CheckStateRole || index.column() != LineColumn)
        return false;
    // A partial state counts as off.
    const bool s = value.toInt() == Qt::Checked;
    const int position = int(index.internalId());
    // The node and every node below it, which follow it in creation order.
    int last = position;
    if (node->row.kind == TreeRow::Root)
        last = int(nodes_.size()) - 1;
    else if (node->row.kind == TreeRow::Group)
        last = position + node->children;
    // For a group at position 1 with two parameters this covers 1 to 3, for a parameter just
    // itself.
    for (int p = position; p <= last; ++p)
        SetChecked(p, s);
    // All flags are written by now, so whoever receives either signal reads the final state.
    // NodeCheck is sent even when the flag had this value before.
    ChangedRange(position, last);
    emit NodeCheck(index);
    return true;
}

// Reports the nodes first to last as runs of siblings, because dataChanged needs both corners
// under one parent. With groups at 1 and 4 and parameters at 2, 3 and 5, the range 0 to 5 gives
// the runs 0, 1, 2 to 3, 4 and 5.
void ParamTreeModel::ChangedRange(int first, int last)
{
    // Consecutive nodes share a parent only within a group: one notice per parent.
    int from = first;
    for (int p = first; p <= last; ++p) {
        // The test for last comes first: at the end of nodes_ there is no p + 1 to look at.
        if (p == last || nodes_[p + 1].parent != nodes_[from].parent) {
            emit dataChanged(IndexOfNode(from), IndexOfNode(p, columnCount() - 1));
            from = p + 1;
        }
    }
}

Qt::ItemFlags ParamTreeModel::flags(const QModelIndex& index) const
{
    if (!NodeOf(index))
        return Qt::NoItemFlags;
    if (index.column() == StateColumn)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

}  // namespace kembrix
