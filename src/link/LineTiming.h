#pragma once
// Times and limits of the line that the request, the watch after an answer and the late-answer
// drain share (internal to the link).

namespace kembrix::line {

constexpr int PauseSlot = 2;  // the pause after a request, before the next one goes out
constexpr int PauseMs = 20;
// A request reads at most this much: an echo and an answer are far shorter, so more is a line
// that streams without a line end (it would otherwise fill the memory and the report).
constexpr int MaxReceived = 1024;

[[nodiscard]] inline bool IsLineEnd(int code) { return code >= 10 && code <= 13; }

}  // namespace kembrix::line
