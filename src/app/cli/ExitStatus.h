#pragma once
// Exit statuses of kembrix-cli: 0 only for a command that did all it was asked to do;
// 1 when it was cancelled, failed in part or whole, found differences or showed a message box;
// 2 for a usage error.

namespace kembrix {

struct CommandResult;
struct VerifyResult;

constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

// A receive, send or compare: it ran to its "... beendet" line, exchanged at least one
// parameter, every checked parameter went through (none left out for want of a value), the
// line brought no frame unasked, and
// (compare) none differs.
int ExchangeExitStatus(const CommandResult& result);

// A send and its read-back: everything sent, all of it read back, and the controller holds
// what was sent.
int VerifiedExitStatus(const VerifyResult& v);

// The command's own status, raised to a failure when a message box reported an error.
int WithMessages(int status, int messageCount);

}  // namespace kembrix
