#pragma once
// Rückgängig and Wiederherstellen of the values in the table: edits, "Standard" and a file
// loaded into it. Each change becomes one step when it is recorded (after every command of
// the main window and every stored edit); the steps reach back to the last exchange with the
// controller or the last reading of the definitions, whichever came later.

#include "params/TableValues.h"

#include <QObject>
#include <QUndoStack>

namespace kembrix {

class Link;

class TableUndo : public QObject {
    Q_OBJECT
public:
    TableUndo(Globals& g, const Link& link, QObject* parent = nullptr);

    QUndoStack& Stack() { return stack_; }
    // The name of the next step ("Standard", "Öffnen"); without one it is "Bearbeiten".
    void NameNext(const QString& text) { nextText_ = text; }
    // The values as they are now become the latest step when they differ from the last one.
    void Record();
    // Puts back the values of a step (the undo commands call it).
    void Apply(const TableValues& values);

signals:
    // The values were put back: the window shows them.
    void restored();

private:
    // An exchange or new definitions since the last record: no step reaches behind them.
    bool BaseMoved() const;
    void Rebase();

    Globals& g_;
    const Link& link_;
    QUndoStack stack_;
    TableValues last_;
    QString nextText_;
    int definitionsRead_ = -1;
    int requestsSent_ = -1;
    bool applying_ = false;
};

}  // namespace kembrix
