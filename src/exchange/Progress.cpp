/*
 * Turns the counts and the elapsed time of an exchange into the German text shown to the person,
 * both durations going through MinutesSeconds.
 */
#include "exchange/Progress.h"

#include "exchange/Exchange.h"

namespace kembrix {

QString MinutesSeconds(qint64 ms)
{
    // Adding 999 before dividing rounds up: 7000 ms stays 0:07, 7001 ms becomes 0:08.
    const qint64 seconds = (qMax<qint64>(0, ms) + 999) / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString ProgressText(int done, int total, qint64 elapsedMs)
{
    QString text = QStringLiteral("%1 von %2").arg(done).arg(total);
    // 12 of 144 done in 3000 ms leaves 3000 * 132 / 12 = 33000 ms, shown as 0:33.
    if (done > 0 && done < total)
        text += QStringLiteral(", noch etwa ") + MinutesSeconds(elapsedMs * (total - done) / done);
    return text;
}

QString SummaryText(const CommandResult& result, qint64 elapsedMs)
{
    return QStringLiteral("%1 ausgetauscht, %2 fehlgeschlagen, %3 abweichend, Dauer %4")
        .arg(result.exchanged)
        .arg(result.failed.size())
        .arg(result.differences)
        .arg(MinutesSeconds(elapsedMs));
}

}  // namespace kembrix
