/*
 * Goes through the tree twice: first it marks and hides the parameters, then it hides groups by
 * what is left of their children. The second pass reads what the first has set, so the two cannot
 * be swapped or merged.
 */
#include "core/ui/ChangedMarks.h"

#include "core/Globals.h"
#include "core/ui/TreeAdapter.h"
#include "params/ParamValues.h"

#include <QTreeWidgetItem>

namespace kembrix {

void ApplyChangedMarks(TreeAdapter& tree, const Globals& g)
{
    for (int index = 1; index <= tree.Count(); ++index) {
        QTreeWidgetItem* item = tree.Item(index);
        if (!TreeAdapter::KeyOf(item).startsWith(QLatin1String("sK")))
            continue;
        const int n = NumberFromKey(TreeAdapter::KeyOf(item));
        // A number outside the table counts as unchanged, which keeps the access to Param in
        // range.
        const bool changed = n >= 0 && n < g.ParamCount && ChangedFromDefault(g.Param[n]);
        tree.SetBold(item, changed);
        item->setHidden(g.OnlyChangedShown && !changed);
    }
    for (int index = 1; index <= tree.Count(); ++index) {
        QTreeWidgetItem* item = tree.Item(index);
        if (!TreeAdapter::KeyOf(item).startsWith(QLatin1Char('K')))
            continue;
        bool anyShown = false;
        for (int c = 0; c < item->childCount() && !anyShown; ++c)
            anyShown = !item->child(c)->isHidden();
        item->setHidden(g.OnlyChangedShown && !anyShown);
    }
}

}  // namespace kembrix
