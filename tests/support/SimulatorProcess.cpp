#include "SimulatorProcess.h"

#include <QDeadlineTimer>

namespace kembrix::test {

QString SimulatorProcess::Binary() { return QStringLiteral(KEMBRIX_BIN_DIR "/kembrix-sim" KEMBRIX_EXE_SUFFIX); }

SimulatorProcess::~SimulatorProcess() { Stop(); }

QString SimulatorProcess::Start(const QStringList& arguments, bool ownLink)
{
    log_.clear();
    device_.clear();
    QStringList all = arguments;
    if (ownLink)
        all << QStringLiteral("--link") << linkDir_.filePath(QStringLiteral("tty"));
    process_.start(Binary(), all);
    if (!process_.waitForStarted(5000))
        return process_.errorString();
    // Waits for a whole line, as the path may come in pieces; the 5 seconds apply to each wait,
    // not to the sum.
    while (!process_.canReadLine()) {
        if (!process_.waitForReadyRead(5000))
            return QStringLiteral("no device path: ") + StandardError();
    }
    device_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
    return QString();
}

bool SimulatorProcess::Stop()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
            return false;
        }
    }
    return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
}

bool SimulatorProcess::WaitUntilEnded(int ms)
{
    // waitForFinished returns false for a process that has already ended, so the state is asked
    // first.
    return process_.state() == QProcess::NotRunning || process_.waitForFinished(ms);
}

QString SimulatorProcess::StandardError()
{
    // Reading empties the process's buffer, so the text is collected in log_ until the next Start.
    log_ += QString::fromLocal8Bit(process_.readAllStandardError());
    return log_;
}

bool SimulatorProcess::WaitForErrorLines(int lines, int ms)
{
    const QDeadlineTimer deadline(ms);
    process_.setReadChannel(QProcess::StandardError);
    bool enough = false;
    while (!(enough = StandardError().count(QLatin1Char('\n')) >= lines) && !deadline.hasExpired())
        if (!process_.waitForReadyRead(static_cast<int>(deadline.remainingTime())) && !Running())
            break;
    enough = enough || StandardError().count(QLatin1Char('\n')) >= lines;
    process_.setReadChannel(QProcess::StandardOutput);
    return enough;
}

}  // namespace kembrix::test
