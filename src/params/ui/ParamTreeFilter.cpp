/*
 * Decides which lines of the parameter tree are visible. The two setters change a condition and
 * invalidate the filter, whereupon Qt asks filterAcceptsRow again for the rows; a parameter must
 * meet both conditions.
 */
#include "params/ui/ParamTreeFilter.h"

#include "core/ParamTable.h"
#include "params/ParamValues.h"
#include "params/ui/ParamTreeModel.h"

namespace kembrix {

ParamTreeFilter::ParamTreeFilter(const ParamTable& g, QObject* parent) : QSortFilterProxyModel(parent), g_(g)
{
    // An edit that turns a value back to its default takes its line out at once.
    setDynamicSortFilter(true);
}

void ParamTreeFilter::SetOnlyChanged(bool on)
{
    if (on == onlyChanged_)
        return;
    onlyChanged_ = on;
    invalidateRowsFilter();
}

void ParamTreeFilter::SetSearchText(const QString& text)
{
    // Blanks at the ends don't count, so typing one there causes no new filtering.
    const QString trimmed = text.trimmed();
    if (trimmed == search_)
        return;
    search_ = trimmed;
    invalidateRowsFilter();
}

// The search text may occur in either Name or Ident, in upper or lower case.
bool ParamTreeFilter::Shows(int n) const
{
    const ParamRec& p = g_.Param[n];
    if (onlyChanged_ && !ChangedFromDefault(p))
        return false;
    return search_.isEmpty() || p.Name.contains(search_, Qt::CaseInsensitive)
        || p.Ident.contains(search_, Qt::CaseInsensitive);
}

bool ParamTreeFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QAbstractItemModel* model = sourceModel();
    const QModelIndex node = model->index(sourceRow, 0, sourceParent);
    switch (node.data(ParamTreeModel::KindRole).toInt()) {
    case TreeRow::Parameter:
        return Shows(node.data(ParamTreeModel::ParamIndexRole).toInt());
    // A group is visible if at least one of its parameters is. Its own caption isn't searched, and
    // a group without rows is hidden.
    case TreeRow::Group:
        for (int row = 0, rows = model->rowCount(node); row < rows; ++row) {
            if (Shows(model->index(row, 0, node).data(ParamTreeModel::ParamIndexRole).toInt()))
                return true;
        }
        return false;
    default:
        return true;  // the root line with the captions
    }
}

}  // namespace kembrix
