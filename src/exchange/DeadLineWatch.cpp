#include "exchange/DeadLineWatch.h"

#include "core/Core.h"
#include "link/Link.h"

namespace kembrix {

namespace {
const QString LfCr = QStringLiteral("\n\r");
constexpr int StopAnswer = 1;  // Button1
}  // namespace

DeadLineWatch::DeadLineWatch(Core& core, Link& link) : core_(core), link_(link) {}

bool DeadLineWatch::Stop()
{
    if (silentInRow_ < SilentLimit || asked_)
        return false;
    asked_ = true;
    const int answer = core_.AskChoice(QStringLiteral("Der Regler antwortet nicht.") + LfCr + LfCr
                                           + QStringLiteral("Bitte wählen Sie:"),
                                       QStringLiteral("Abbrechen"), QStringLiteral("Weiter versuchen"));
    // Closing the question (or the program) stops as well.
    if (answer != StopAnswer && answer != Core::ChoiceClosed)
        return false;
    core_.G().Abbruch = true;
    return true;
}

void DeadLineWatch::Begin()
{
    sentBefore_ = link_.RequestsSent();
    heardBefore_ = link_.RequestsHeard();
}

void DeadLineWatch::End()
{
    if (link_.RequestsSent() == sentBefore_)
        return;  // nothing went out (no address, a type that is not exchanged)
    if (link_.RequestsHeard() != heardBefore_) {
        silentInRow_ = 0;
        asked_ = false;
        return;
    }
    ++silentInRow_;
}

}  // namespace kembrix
