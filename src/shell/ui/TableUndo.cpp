#include "shell/ui/TableUndo.h"

#include "link/Link.h"

#include <QUndoCommand>

namespace kembrix {

namespace {
// One change of the values: the table before and after it.
class ValuesStep : public QUndoCommand {
public:
    ValuesStep(TableUndo& owner, const QString& text, TableValues before, TableValues after)
        : QUndoCommand(text), owner_(owner), before_(std::move(before)), after_(std::move(after))
    {
    }
    void undo() override { owner_.Apply(before_); }
    void redo() override
    {
        if (done_)
            owner_.Apply(after_);
        done_ = true;  // pushed after the change was made: the first redo has nothing to do
    }

private:
    TableUndo& owner_;
    TableValues before_, after_;
    bool done_ = false;
};
}  // namespace

TableUndo::TableUndo(Globals& g, const Link& link, QObject* parent) : QObject(parent), g_(g), link_(link)
{
    stack_.setParent(this);
    Rebase();
}

bool TableUndo::BaseMoved() const
{
    return g_.DefinitionsRead != definitionsRead_ || link_.RequestsSent() != requestsSent_;
}

void TableUndo::Rebase()
{
    stack_.clear();
    last_ = CaptureValues(g_);
    definitionsRead_ = g_.DefinitionsRead;
    requestsSent_ = link_.RequestsSent();
}

void TableUndo::Record()
{
    if (applying_)
        return;
    const QString text = nextText_.isEmpty() ? QStringLiteral("Bearbeiten") : nextText_;
    nextText_.clear();
    if (BaseMoved()) {
        Rebase();
        return;
    }
    TableValues now = CaptureValues(g_);
    if (now.SameValues(last_)) {
        last_ = now;  // saved, or the file closed: that is no step of its own
        return;
    }
    TableValues before = last_;
    last_ = now;
    stack_.push(new ValuesStep(*this, text, std::move(before), std::move(now)));
}

void TableUndo::Apply(const TableValues& values)
{
    // Never behind an exchange or into other definitions (the next record forgets the steps).
    if (BaseMoved())
        return;
    applying_ = true;
    RestoreValues(g_, values);
    last_ = values;
    emit restored();
    applying_ = false;
}

}  // namespace kembrix
