#pragma once
// The report log: the text of the report window, shared by the window, the console and tests.
// Appending is cheap; nothing rewrites the whole text on each progress mark.

#include <QString>

namespace kembrix {

class Frontend;
class Timers;

class ReportLog {
public:
    ReportLog(Frontend& frontend, Timers& timers);

    // Appends the text and CR LF, pumps events once, restarts timer slot 5 (500 ms).
    void Add(const QString& text);
    // Extends the last line by the text; pumps events only when slot 5 has run out.
    void AddC(const QString& text);
    // Pumps events once, as the link does after every request: "Abbrechen" (or a close of the
    // program) is seen before the next request goes out, not up to 500 ms of requests later.
    void PumpEvents();
    // "OK" of the report window and its load: empty the log.
    void Clear();

    // The line's trace goes past the log, to the front end only (never into the report).
    [[nodiscard]] bool Tracing() const;
    void Trace(const QString& event);

    const QString& Text() const { return text_; }
    // AddC calls so far (the exchange loops write one progress mark per parameter).
    int Extensions() const { return extensions_; }

private:
    Frontend& frontend_;
    Timers& timers_;
    QString text_;
    int extensions_ = 0;
};

}  // namespace kembrix
