#include "ExitStatus.h"

#include "exchange/Exchange.h"
#include "exchange/Verify.h"

namespace kembrix {

int ExchangeExitStatus(const CommandResult& result)
{
    // A line that brought answers nobody asked for is not trusted with a clean status either.
    const bool complete = result.finished && result.exchanged > 0 && result.failed.isEmpty()
                          && result.withoutValue.isEmpty() && result.staleFrames == 0;
    return complete && result.differences == 0 ? ExitOk : ExitFailed;
}

int VerifiedExitStatus(const VerifyResult& v)
{
    const bool verified = v.finished && v.differences == 0 && v.failed == 0;
    return ExchangeExitStatus(v.send) == ExitOk && verified ? ExitOk : ExitFailed;
}

int WithMessages(int status, int messageCount)
{
    // Status 0 with one message becomes 1; other statuses stay.
    return status == ExitOk && messageCount > 0 ? ExitFailed : status;
}

}  // namespace kembrix
