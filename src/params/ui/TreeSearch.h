#pragma once
// The search field above the tree: what is typed filters the tree at once (by name or
// identifier, ParamTreeFilter), Strg+F goes to the field, Esc in it clears it.

#include <QObject>

class QAction;
class QLineEdit;
class QWidget;

namespace kembrix {

class ParamTreeFilter;
class TreeInteraction;

class TreeSearch : public QObject {
    Q_OBJECT
public:
    // window: where Strg+F works; the field and the action belong to it, the search to its caller.
    TreeSearch(QWidget& window, QLineEdit& field, ParamTreeFilter& filter, TreeInteraction& tree);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Search(const QString& text);

    QLineEdit& field_;
    ParamTreeFilter& filter_;
    TreeInteraction& tree_;
};

}  // namespace kembrix
