/*
 * Keeps the report text and tells the front end of each change, with one timer slot limiting how
 * often progress marks let events run.
 */
#include "link/ReportLog.h"

#include "core/Frontend.h"
#include "link/Timers.h"

namespace kembrix {

namespace {
constexpr int PumpSlot = 5;
constexpr int PumpIntervalMs = 500;
const QString CrLf = QStringLiteral("\r\n");
}  // namespace

ReportLog::ReportLog(Frontend& frontend, Timers& timers) : frontend_(frontend), timers_(timers) {}

void ReportLog::Add(const QString& text)
{
    text_ += text;
    text_ += CrLf;
    frontend_.LogLineAdded(text);
    frontend_.PumpEvents();
    timers_.StartTimer(PumpSlot, PumpIntervalMs);
}

// The line end moves behind the new text: "ab\r\n" extended by "." becomes "ab.\r\n".
void ReportLog::AddC(const QString& text)
{
    // Callers always Add a line first; on a shorter log the text simply starts it.
    if (text_.endsWith(CrLf))
        text_.chop(2);
    text_ += text;
    text_ += CrLf;
    ++extensions_;
    frontend_.LogLineExtended(text);
    // Marks that follow within 500 ms of the last restart skip the pump, so fast loops stay cheap.
    if (timers_.TimeUp(PumpSlot)) {
        frontend_.PumpEvents();
        timers_.StartTimer(PumpSlot, PumpIntervalMs);
    }
}

void ReportLog::PumpEvents()
{
    frontend_.PumpEvents();
}

bool ReportLog::Tracing() const { return frontend_.Tracing(); }

void ReportLog::Trace(const QString& event) { frontend_.Trace(event); }

// Only the text is emptied; the count of extensions runs on.
void ReportLog::Clear()
{
    text_.clear();
    frontend_.LogCleared();
}

}  // namespace kembrix
