// What a receive saves and what a send writes, as kembrix-cli does it against kembrix-sim
// holding a set whose every value differs from its default (each number at its Max): no
// default reaches the file or the controller in place of a value that was not read or that the
// file does not hold.

#include "CliProcess.h"
#include "KmrSets.h"
#include "params/ParamFile.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <csignal>

namespace kembrix::test {
namespace {

using KmrSets::KmrParams;
using KmrSets::DemoIni;
constexpr int Steigung = 3, Anlagenname = 11;

// The image of a set of entry 0 and these entries of a full file, records cut out byte for byte.
QByteArray EntriesOf(const QByteArray& full, const QVector<int>& entries)
{
    QByteArray out = full.left(ParamFileRecordSize);
    out += full.mid(ParamFileRecordSize, ParamFileRecordSize);  // entry 0
    for (const int k : entries)
        out += full.mid((k + 1) * ParamFileRecordSize, ParamFileRecordSize);
    qToLittleEndian<qint32>(qint32(entries.size() + 1), out.data());
    return out;
}

QVector<int> AllBut(const QVector<int>& left)
{
    QVector<int> entries;
    for (int k = 1; k <= KmrParams; ++k) {
        if (!left.contains(k))
            entries << k;
    }
    return entries;
}

QVector<int> Upto(int last)
{
    QVector<int> entries;
    for (int k = 1; k <= last; ++k)
        entries << k;
    return entries;
}

struct CliValueStates : ::testing::Test {
    QTemporaryDir home;
    QString maxLpf;

    void SetUp() override
    {
        ASSERT_TRUE(IsBuilt(CliBinary()));
        ASSERT_TRUE(IsBuilt(SimBinaryPath()));
        maxLpf = home.filePath("max.lpf");
        WriteBytes(maxLpf, KmrSets::MaxSet());
    }
    QStringList SimArgs(const QStringList& more) const
    {
        return QStringList{"--ini", DemoIni, "--version", "KMR-003.0", "--load", maxLpf} + more;
    }
    QStringList CliArgs(const SimRun& sim, const QStringList& more) const
    {
        return QStringList{"--ini", DemoIni, "--version", "KMR-003.0", "--device", sim.Device()} + more;
    }
    // A run of its own settings and data folders, started; the caller waits for it.
    void Start(QProcess& p, const QStringList& args)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        p.setProcessEnvironment(env);
        p.start(CliBinary(), args);
    }
    CliRun Run(const QStringList& args)
    {
        QProcess p;
        Start(p, args);
        EXPECT_TRUE(p.waitForFinished(120000)) << args.join(' ').toStdString() << ": " << p.errorString().toStdString();
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }
#ifndef _WIN32  // POSIX signals
    // Runs the command and sends the signal once its report shows the first failed parameter
    // (the line is silent from there on, so the command is still working on a later one).
    CliRun RunAndSignalAtFirstFailure(const QStringList& args, int signal)
    {
        QProcess p;
        Start(p, args);
        QString out;
        bool sent = false;
        while (p.state() != QProcess::NotRunning || p.bytesAvailable() > 0) {
            p.waitForReadyRead(200);
            out += QString::fromUtf8(p.readAllStandardOutput());
            if (!sent && out.contains("Fehler bei: ")) {
                ::kill(static_cast<pid_t>(p.processId()), signal);
                sent = true;
            }
            if (p.state() == QProcess::NotRunning)
                break;
        }
        p.waitForFinished(120000);
        out += QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(sent) << out.toStdString();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "ended by the signal itself";
        return {p.exitCode(), out, QString::fromUtf8(p.readAllStandardError())};
    }
#endif
    QString ServiceLog() const
    {
        return QString::fromUtf8(ReadBytes(ServiceLogIn(home.path())));
    }
};

struct ReceiveCase {
    const char* what;
    QStringList simFaults;
    QStringList options;
    QVector<int> read;  // the entries OUT holds besides entry 0
    int exitCode;
    const char* lastLine;
};

TEST_F(CliValueStates, receive_savesExactlyTheParametersRead)
{
    const ReceiveCase cases[] = {
        {"everything read", {}, {}, Upto(KmrParams), 0, "Empfangen beendet"},
        // Not asked for, so not in OUT either (its start-up default is no value of this set).
        {"one unchecked", {}, {"--uncheck", "HK1_Niveau"}, AllBut({4}), 0, "Empfangen beendet"},
        // Three attempts of one request unanswered: that parameter alone fails.
        {"an int that cannot be read", {"--silent-after", "4", "--silent-for", "3"}, {}, AllBut({Steigung}), 1,
         "Empfangen beendet"},
        {"a text of which the fourth record cannot be read", {"--silent-after", "15", "--silent-for", "3"}, {},
         AllBut({Anlagenname}), 1, "Empfangen beendet"},
        // Parameters 1..4 answered, then the line stays silent: stopped at the question.
        {"the dead line, stopped at the question", {"--silent-after", "6"}, {"--choose", "pc"}, Upto(4), 1,
         "Empfangen abgebrochen"},
        // The simulator ends after parameter 4 (an adapter pulled out): the port is gone, the
        // line as dead as a silent one.
        {"the line gone", {"--close-after", "6"}, {"--choose", "pc"}, Upto(4), 1, "Empfangen abgebrochen"},
    };
    const QByteArray full = ReadBytes(maxLpf);
    for (const ReceiveCase& c : cases) {
        SimRun sim;
        ASSERT_TRUE(sim.Start(SimArgs(c.simFaults), home.filePath("tty")).isEmpty()) << c.what;
        const QString out = home.filePath("out.lpf");
        QFile::remove(out);

        const CliRun r = Run(CliArgs(sim, QStringList{"--no-log"} + c.options + QStringList{"receive", out}));

        EXPECT_EQ(r.exitCode, c.exitCode) << c.what << r.err.toStdString();
        EXPECT_TRUE(r.out.endsWith(QStringLiteral("\n%1\n").arg(c.lastLine))) << c.what << r.out.toStdString();
        EXPECT_EQ(ReadBytes(out).toHex().toStdString(), EntriesOf(full, c.read).toHex().toStdString()) << c.what;
    }
}

#ifndef _WIN32  // POSIX signals
// Ctrl+C, a service manager's SIGTERM and a closed terminal's SIGHUP all end the receive as
// "Abbrechen" does: after the current parameter, what was read saved, the service log told.
TEST_F(CliValueStates, receive_stoppedBySignal_savesWhatWasRead_andLogsTheCancel)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SimRun sim;
        // Parameters 1..6 answered, then silence; "Weiter versuchen" would go on to the end.
        ASSERT_TRUE(sim.Start(SimArgs({"--silent-after", "8"}), home.filePath("tty")).isEmpty());
        const QString out = home.filePath("out.lpf");
        QFile::remove(out);
        QFile::remove(ServiceLogIn(home.path()));

        const CliRun r = RunAndSignalAtFirstFailure(CliArgs(sim, {"--choose", "other", "receive", out}), signal);

        EXPECT_EQ(r.exitCode, 1) << signal;
        EXPECT_TRUE(r.out.endsWith("\nEmpfangen abgebrochen\n")) << signal << r.out.toStdString();
        EXPECT_EQ(ReadBytes(out).toHex().toStdString(), EntriesOf(ReadBytes(maxLpf), Upto(6)).toHex().toStdString())
            << signal;
        EXPECT_TRUE(ServiceLog().contains("\"Empfangen abgebrochen\"")) << signal << ServiceLog().toStdString();
    }
}
#endif

TEST_F(CliValueStates, sendOfAPartialFile_writesItsOwnParametersOnly_andSaysWhichItLeftOut)
{
    const QString part = home.filePath("part.lpf");
    WriteBytes(part, KmrSets::PartialSet());
    auto dumpAfter = [&](const QStringList& command) {
        const QString dump = home.filePath("dump.txt");
        SimRun sim;
        EXPECT_TRUE(sim.Start(SimArgs({"--dump", dump}), home.filePath("tty")).isEmpty());
        CliRun r;
        if (!command.isEmpty())
            r = Run(CliArgs(sim, QStringList{"--no-log"} + command));
        sim.Stop();
        return std::make_pair(r, QString::fromLatin1(ReadBytes(dump)).split('\n', Qt::SkipEmptyParts));
    };
    const QStringList before = dumpAfter({}).second;

    const auto [r, after] = dumpAfter({"send", part});

    ASSERT_EQ(after.size(), before.size());
    QStringList changed;
    for (int k = 0; k < after.size(); ++k) {
        if (after[k] != before[k])
            changed << after[k];
    }
    EXPECT_EQ(changed, QStringList({"0020 0032", "0026 FF38", "0030 0000"}));
    EXPECT_EQ(r.exitCode, 1);
    const QStringList lines = r.out.split('\n');
    ASSERT_GE(lines.size(), 2) << r.out.toStdString();
    EXPECT_EQ(lines[1].left(lines[1].indexOf(QLatin1Char('.'))),
              "Nicht gesendet (kein Wert): Raumsollwert Nacht, Heizkurve Steigung, Vorlauftemperatur maximal, "
              "Betriebsart, Pumpennachlauf, Frostschutzgrenze, Ausschaltzeit, Anlagenname, Betriebsstunden, "
              "Fühlerabgleich Außen")
        << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith("\nSenden beendet\n")) << r.out.toStdString();
}

#ifndef _WIN32  // POSIX signals
TEST_F(CliValueStates, sendStoppedBySigterm_endsAsACancel_withItsServiceLogLine)
{
    SimRun sim;
    // The first six parameters are written, then the line is silent.
    ASSERT_TRUE(sim.Start(SimArgs({"--silent-after", "8"}), home.filePath("tty")).isEmpty());

    const CliRun r = RunAndSignalAtFirstFailure(CliArgs(sim, {"--choose", "other", "send", maxLpf}), SIGTERM);

    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.endsWith("\nSenden abgebrochen\n")) << r.out.toStdString();
    // It ends after the parameter that was running when the signal came (the first silent one,
    // or the next), not after trying the rest.
    EXPECT_LE(r.out.count("Fehler bei: "), 2) << r.out.toStdString();
    EXPECT_TRUE(ServiceLog().contains("\"Senden abgebrochen\"")) << ServiceLog().toStdString();
}
#endif

}  // namespace
}  // namespace kembrix::test
