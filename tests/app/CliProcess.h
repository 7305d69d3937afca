#pragma once
// kembrix-cli and kembrix-sim run as a user runs them, for the end-to-end tests of the CLI.

#include "support/SimulatorProcess.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace kembrix::test {

struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

inline QString CliBinary() { return QStringLiteral(KEMBRIX_BIN_DIR "/kembrix-cli" KEMBRIX_EXE_SUFFIX); }
inline QString SimBinaryPath() { return SimulatorProcess::Binary(); }

// What a program wrote, as text. Windows' C runtime writes each line end to a pipe as CR LF;
// the tests compare the lines.
inline QString ProgramText(const QByteArray& bytes)
{
    QString text = QString::fromUtf8(bytes);
#if defined(Q_OS_WIN)
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
#endif
    return text;
}

// Standard error without an exchange's progress and summary lines ("Fortschritt: ...",
// "Ergebnis: ..."), which name times: for the tests of what else goes there.
inline QString WithoutProgress(const QString& err)
{
    QStringList kept;
    for (const QString& line : err.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("Fortschritt: ")) && !line.startsWith(QLatin1String("Ergebnis: ")))
            kept << line;
    }
    return kept.join(QLatin1Char('\n'));
}

// The programs are built with the tests: a missing one fails the test that runs it.
inline ::testing::AssertionResult IsBuilt(const QString& program)
{
    if (QFileInfo::exists(program))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << program.toStdString() << " is not built";
}

// home: an empty settings store of the run's own, so the user's is neither seen nor touched.
inline CliRun RunCliIn(const QString& home, const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("XDG_CONFIG_HOME", home + "/.config");
    p.setProcessEnvironment(env);
    p.start(CliBinary(), args);
    EXPECT_TRUE(p.waitForFinished(120000)) << args.join(' ').toStdString() << ": " << p.errorString().toStdString();
    return {p.exitCode(), ProgramText(p.readAllStandardOutput()), ProgramText(p.readAllStandardError())};
}

// The simulator behind a link path that it removes at its end (pseudo-terminal numbers are
// soon reused by the next one).
class SimRun {
public:
    ~SimRun() { Stop(); }
    // Empty text when the simulator serves on linkPath, else why not.
    QString Start(const QStringList& args, const QString& linkPath)
    {
        return process_.Start(args + QStringList{"--link", linkPath}, false);
    }
    void Stop() { process_.Stop(); }
    const QString& Device() const { return process_.Device(); }

private:
    SimulatorProcess process_;
};

// The command against a fresh kembrix-sim of this version (its defaults, and simOptions) behind
// a link in home, the CLI on the same version with no service-log line.
inline CliRun RunCliAgainstSim(const QString& home, const QString& ini, const QString& version,
                               const QStringList& command, const QStringList& simOptions = {})
{
    const QString link = home + QStringLiteral("/tty");
    SimRun sim;
    EXPECT_TRUE(sim.Start(QStringList{"--ini", ini, "--version", version} + simOptions, link).isEmpty());
    return RunCliIn(home, QStringList{"--ini", ini, "--version", version, "--no-log", "--device", link} + command);
}

}  // namespace kembrix::test
