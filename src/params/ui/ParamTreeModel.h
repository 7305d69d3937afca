#pragma once
// The parameter tree as a model over the table: the rows come from GroupedRows (the printout
// groups through the same function), the texts from ParamLine, the check boxes are NodeChecked
// itself. Nothing of the table is copied: a row knows its kind, parameter and group number.
// A check box the person changes is passed down to the nodes below it, never up. Each
// parameter row also shows its value state and the last exchange's outcome.

#include "core/TreeBuilder.h"

#include <QAbstractItemModel>
#include <QVector>

namespace kembrix {

struct Globals;

class ParamTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Role {
        ParamIndexRole = Qt::UserRole + 1,  // the index in Param; 0 for the root and groups
        GroupNumberRole,                    // a group's number; 0 for the root and parameters
        NodeIndexRole,                      // the node's place in creation order, from 1
        KindRole,                           // TreeRow::Kind
    };

    // The line with the check box and the tree; the value state's mark, which the view shows
    // in front of it (its tool tip and the line's colours tell the same, StateLegend).
    enum Column { LineColumn = 0, StateColumn = 1, ColumnCount = 2 };

    explicit ParamTreeModel(Globals& g, QObject* parent = nullptr);

    // Every row anew from the tables (version, installation type, values, checks).
    void Rebuild();
    // The root line's text (the captions over the columns).
    void SetRootText(const QString& text);
    // Values, states or outcomes changed without a new set of rows (an exchange ended).
    void RefreshAll();
    // The line of parameter n changed (value, check box): its row is drawn again.
    void RefreshParameter(int n);

    int NodeCount() const { return int(nodes_.size()); }
    // The node with creation index 1..NodeCount(); invalid outside.
    QModelIndex NodeAt(int nodeIndex) const;
    QModelIndex ParameterNode(int n) const;
    QModelIndex GroupNode(int group) const;
    // 0 for the root, else the parameter index of a parameter node and the number of a group.
    int Nummer(int nodeIndex) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Only check boxes are set, as the person does: the state is passed down.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // The person changed a check box (setData): the click that did it opens no dialog.
    void NodeCheck(const QModelIndex& index);

private:
    struct Node {
        TreeRow row;
        int parent = -1;     // position in nodes_ of the parent, -1 for the root
        int rowInParent = 0;
        int children = 0;    // a group's children follow it directly
    };

    const Node* NodeOf(const QModelIndex& index) const;
    QVariant StateData(const TreeRow& row, int column, int role) const;
    QModelIndex IndexOfNode(int position, int column = 0) const;
    bool Checked(int position) const;
    void SetChecked(int position, bool checked);
    void ChangedRange(int first, int last);

    Globals& g_;
    QVector<Node> nodes_;        // in creation order: root, each group and its parameters
    QVector<int> groups_;        // positions of the groups, the root's children
    QVector<int> paramNode_;     // by parameter index: position, -1 when not in the tree
    QVector<bool> groupChecked_; // by group number: a group has no flag of its own
    QString rootText_;
};

}  // namespace kembrix
