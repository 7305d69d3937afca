#pragma once
// The port held for one command (Link::HoldPort) while this lives: released on every way out
// of the command.

#include "link/Link.h"

namespace kembrix {

class CommandHold {
public:
    explicit CommandHold(Link& link, int slot = 1) : link_(link), error_(link.HoldPort(slot)) {}
    ~CommandHold()
    {
        if (error_.isEmpty())
            link_.ReleasePort();
    }
    CommandHold(const CommandHold&) = delete;
    CommandHold& operator=(const CommandHold&) = delete;

    [[nodiscard]] bool Refused() const { return !error_.isEmpty(); }
    // The report line of a refusal ("ERROR: COM 1 wird von einem anderen Programm benutzt").
    const QString& Error() const { return error_; }

private:
    Link& link_;
    QString error_;
};

}  // namespace kembrix
