#include "ExitStatus.h"

#include "exchange/Exchange.h"

namespace kembrix {

int ExchangeExitStatus(const CommandResult& result)
{
    const bool complete = result.finished && result.exchanged > 0 && result.failed.isEmpty()
                          && result.withoutValue.isEmpty();
    return complete && result.differences == 0 ? ExitOk : ExitFailed;
}

int WithMessages(int status, int messageCount)
{
    return status == ExitOk && messageCount > 0 ? ExitFailed : status;
}

}  // namespace kembrix
