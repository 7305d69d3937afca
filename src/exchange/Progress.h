#pragma once
// What the person reads while an exchange runs and when it has ended: the count with the time
// left, and one summary line (exchanged, failed, different, elapsed).

#include <QString>

namespace kembrix {

struct CommandResult;

// "0:07", "12:30": minutes and seconds, rounded up to the next second.
[[nodiscard]] QString MinutesSeconds(qint64 ms);

// "12 von 144, noch etwa 0:35": the time left from the pace so far; without it before the
// first parameter is done and once all are.
[[nodiscard]] QString ProgressText(int done, int total, qint64 elapsedMs);

// "144 ausgetauscht, 0 fehlgeschlagen, 2 abweichend, Dauer 0:03".
[[nodiscard]] QString SummaryText(const CommandResult& result, qint64 elapsedMs);

}  // namespace kembrix
