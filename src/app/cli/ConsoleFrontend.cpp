#include "ConsoleFrontend.h"

#include "TerminalText.h"

#include "core/Globals.h"
#include "link/Link.h"

#include <QTime>

#include <csignal>

namespace kembrix {

namespace {
volatile std::sig_atomic_t interruptRequested = 0;

// Ctrl+C, and the requests to end that a service manager or a closed terminal sends: each
// ends the running exchange after the current parameter, as "Abbrechen" does, so that what
// was read is saved and the service log has its line.
constexpr int StopSignals[] = {
    SIGINT,
    SIGTERM,
#ifdef SIGHUP
    SIGHUP,
#endif
};

extern "C" void OnInterrupt(int signal)
{
    interruptRequested = 1;
    // A second one of the same kind ends the program the usual way.
    std::signal(signal, SIG_DFL);
}

QString WithLf(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    return text;
}
}  // namespace

ConsoleFrontend::ConsoleFrontend(Globals& g, int choiceAnswer) : g_(g), choiceAnswer_(choiceAnswer) {}

ConsoleFrontend::~ConsoleFrontend() { Finish(); }

void ConsoleFrontend::InstallInterruptHandler()
{
    for (const int signal : StopSignals)
        std::signal(signal, OnInterrupt);
}

bool ConsoleFrontend::Interrupted() { return interruptRequested != 0; }

void ConsoleFrontend::Finish()
{
    if (lineOpen_)
        Write(report_, QStringLiteral("\n"));
    lineOpen_ = false;
}

void ConsoleFrontend::Write(std::FILE* stream, const QString& text)
{
    if (stream)
        WriteTerminal(stream, text);
}

void ConsoleFrontend::PumpEvents()
{
    if (interruptRequested)
        g_.Abbruch = true;
}

void ConsoleFrontend::MessageBox(const QString& text)
{
    ++messageCount_;
    QString shown = WithLf(text);
    if (!shown.endsWith(QLatin1Char('\n')))
        shown += QLatin1Char('\n');
    Write(stderr, shown);
}

// A warning is no error: it does not count as a message.
void ConsoleFrontend::Warning(const QString& text)
{
    if (!quiet_)
        Write(stderr, WithLf(text) + QStringLiteral("\n"));
}

void ConsoleFrontend::ShowChoice(const QString& label, const QString& button1, const QString& button2)
{
    const QString& chosen = choiceAnswer_ == 2 ? button2 : button1;
    if (!quiet_)
        Write(stderr, WithLf(label) + QStringLiteral("\n-> ") + chosen + QStringLiteral("\n"));
    g_.Antwort = choiceAnswer_;
}

void ConsoleFrontend::SetQuiet(bool on)
{
    quiet_ = on;
    if (on)
        report_ = nullptr;
}

void ConsoleFrontend::WriteErrorLine(const QString& text)
{
    // A report line of progress marks on the same stream is ended first, and goes on below.
    if (report_ == stderr && lineOpen_) {
        Write(stderr, QStringLiteral("\n"));
        lineOpen_ = false;
    }
    Write(stderr, text + QStringLiteral("\n"));
}

void ConsoleFrontend::Trace(const QString& event)
{
    WriteErrorLine(QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz ")) + event);
}

// A line at each tenth of the parameters, not one per parameter: a log file of a long receive
// stays readable. Where the report's marks go to standard error, they show the progress there.
void ConsoleFrontend::ShowProgress(int done, int total, const QString& text)
{
    if (done == 0 || total <= 0) {
        progressShown_ = 0;
        return;
    }
    const int tenths = int(qint64(done) * 10 / total);
    if (quiet_ || report_ == stderr || tenths <= progressShown_)
        return;
    progressShown_ = tenths;
    WriteErrorLine(QStringLiteral("Fortschritt: ") + text);
}

void ConsoleFrontend::ShowSummary(const QString& text)
{
    if (!quiet_)
        WriteErrorLine(QStringLiteral("Ergebnis: ") + text);
}

void ConsoleFrontend::LogLineAdded(const QString& text)
{
    // The line break of a line is written only when the next line starts, so that progress
    // marks can still extend it.
    Write(report_, (lineOpen_ ? QStringLiteral("\n") : QString()) + text);
    lineOpen_ = true;
    if (!takeReason_ || reasonShown_ || !IsError(text))
        return;
    const QString reason = takeReason_();
    if (reason.isEmpty())
        return;
    reasonShown_ = true;
    Write(stderr, reason + QStringLiteral("\n"));
}

void ConsoleFrontend::LogLineExtended(const QString& text)
{
    Write(report_, text);
    lineOpen_ = true;
    // A progress mark ends a parameter: a stop request takes effect before the next one
    // (the report log pumps events only every 500 ms).
    if (interruptRequested)
        g_.Abbruch = true;
}

}  // namespace kembrix
