/*
 * Connects the search field to the tree: each change of its text goes to the filter and then to
 * the expansion of the groups, and clearing with Esc takes the same path through textChanged.
 */
#include "params/ui/TreeSearch.h"

#include "params/ui/ParamTreeFilter.h"
#include "params/ui/TreeInteraction.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>

namespace kembrix {

TreeSearch::TreeSearch(QWidget& window, QLineEdit& field, ParamTreeFilter& filter, TreeInteraction& tree)
    : field_(field), filter_(filter), tree_(tree)
{
    auto* find = new QAction(&window);
    find->setObjectName(QStringLiteral("actionSuchen"));
    find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    find->setShortcutContext(Qt::WindowShortcut);
    window.addAction(find);
    // The old text is selected, so typing replaces it.
    connect(find, &QAction::triggered, this, [this] {
        field_.setFocus(Qt::ShortcutFocusReason);
        field_.selectAll();
    });
    connect(&field, &QLineEdit::textChanged, this, &TreeSearch::Search);
    field.installEventFilter(this);
}

void TreeSearch::Search(const QString& text)
{
    // Filter first: ShowExpansion works on the rows the filter shows.
    filter_.SetSearchText(text);
    tree_.ShowExpansion();
}

bool TreeSearch::eventFilter(QObject* watched, QEvent* event)
{
    // With an empty field Esc is passed on and keeps its usual effect.
    if (watched == &field_ && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !field_.text().isEmpty()) {
        field_.clear();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kembrix
