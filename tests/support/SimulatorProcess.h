#pragma once
// kembrix-sim as a child process on a pseudo-terminal: started with the given options, its
// device taken from its first line on stdout, ended as a person would (SIGTERM).

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace kembrix::test {

class SimulatorProcess {
public:
    // Where the build puts the simulator.
    static QString Binary();

    ~SimulatorProcess();

    // Starts the simulator and reads its device path; empty text on success, else why not.
    // With ownLink the device is a link in a folder of this object that the simulator removes
    // at its end: a bare /dev/pts/N is soon given to the next pseudo-terminal, and requests
    // after the simulator ended would reach that one.
    QString Start(const QStringList& arguments, bool ownLink = true);
    // Ends it with SIGTERM unless it has ended by itself (it writes its dump either way) and
    // waits; kills it when it does not end. True when it exited normally with status 0.
    bool Stop();
    bool WaitUntilEnded(int ms);
    int ExitCode() const { return process_.exitCode(); }
    bool Running() const { return process_.state() != QProcess::NotRunning; }
    const QString& Device() const { return device_; }
    // All the simulator wrote to stderr so far.
    QString StandardError();
    // Waits until the simulator has written at least this many lines to stderr (with --log:
    // one per request); false when it has not after ms.
    bool WaitForErrorLines(int lines, int ms);

private:
    QTemporaryDir linkDir_;
    QProcess process_;
    QString device_;
    QString log_;
};

}  // namespace kembrix::test
