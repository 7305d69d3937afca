// -v and -q of kembrix-cli against kembrix-sim: the trace names every frame sent and every
// answer received with the time, the attempt and the outcome; -q leaves only errors and the
// result.

#include "CliProcess.h"
#include "KmrSets.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kembrix::test {
namespace {

using KmrSets::DemoIni;

struct CliTrace : ::testing::Test {
    QTemporaryDir home;

    void SetUp() override
    {
        ASSERT_TRUE(IsBuilt(CliBinary()));
        ASSERT_TRUE(IsBuilt(SimBinaryPath()));
    }
    CliRun RunAgainstSim(const QStringList& command, const QStringList& simOptions = {})
    {
        return RunCliAgainstSim(home.path(), DemoIni, "KMR-003.0", command, simOptions);
    }
};

// The trace lines of standard error, without their time of day (which each must start with).
QStringList TraceOf(const QString& err)
{
    static const QRegularExpression stamp(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d (Versuch .*)$"));
    QStringList events;
    for (const QString& line : err.split('\n')) {
        const QRegularExpressionMatch m = stamp.match(line);
        if (m.hasMatch())
            events << m.captured(1);
        else
            EXPECT_FALSE(line.contains("Versuch")) << line.toStdString();
    }
    return events;
}

TEST_F(CliTrace, verbose_showsEachAttemptOfAFaultyRecord_withItsOutcome)
{
    // Requests 1 and 2 identify the controller (version, installation type); 3 is the first
    // attempt at HK1_Steigung (record 0024, read letter G).
    const QString request = "#0102G0024F3<0D>";
    const struct Case {
        const char* what;
        QStringList simOptions;
        QStringList attempts;  // what came back, and the outcome
    } cases[] = {
        {"two silent attempts", {"--silent-after", "2", "--silent-for", "2"},
         {"(nichts) ERROR: kein Empfang", "(nichts) ERROR: kein Empfang", "!010200078E3<0D> ok"}},
        {"a wrong checksum", {"--fault", "checksum", "--fault-every", "3"},
         {"!010200078E4<0D> ERROR:  Checksumme Falsch", "!010200078E3<0D> ok"}},
    };
    for (const Case& c : cases) {
        const CliRun r = RunAgainstSim({"-v", "get", "HK1_Steigung"}, c.simOptions);

        EXPECT_EQ(r.exitCode, 0) << c.what << r.err.toStdString();
        EXPECT_EQ(r.out, "HK1_Steigung = 1.2\n") << c.what;
        const QStringList trace = TraceOf(r.err);
        ASSERT_EQ(trace.size(), 4 + 2 * c.attempts.size()) << c.what << r.err.toStdString();
        EXPECT_EQ(trace[0], "Versuch 1 -> #0102v00BC<0D>");
        EXPECT_TRUE(trace[1].startsWith("Versuch 1 <- !01020KMR-")) << trace[1].toStdString();
        EXPECT_TRUE(trace[1].endsWith(" ok")) << trace[1].toStdString();
        for (int k = 0; k < c.attempts.size(); ++k) {
            const QString attempt = QStringLiteral("Versuch %1 ").arg(k + 1);
            EXPECT_EQ(trace[4 + 2 * k], attempt + "-> " + request) << c.what;
            EXPECT_EQ(trace[5 + 2 * k], attempt + "<- " + c.attempts[k]) << c.what;
        }
        // The trace goes past the report: standard output holds the result only.
        EXPECT_FALSE(r.out.contains("Versuch"));
    }
}

TEST_F(CliTrace, withoutVerbose_thereIsNoTrace)
{
    const CliRun r = RunAgainstSim({"get", "HK1_Steigung"}, {"--silent-after", "2", "--silent-for", "1"});

    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(TraceOf(r.err).isEmpty()) << r.err.toStdString();
}

TEST_F(CliTrace, quiet_leavesOnlyTheResultAndTheErrors)
{
    const struct Case {
        QStringList command;
        int exitCode;
        const char* out;
        const char* err;
    } cases[] = {
        {{"-q", "get", "HK1_Steigung"}, 0, "HK1_Steigung = 1.2\n", ""},
        // A receive's result is its file: nothing on either stream.
        {{"-q", "receive", home.filePath("out.lpf")}, 0, "", ""},
        {{"-q", "--device", home.filePath("none"), "get", "HK1_Steigung"}, 1, "HK1_Steigung: Fehler (nicht gelesen)\n",
         nullptr},
        {{"-v", "-q", "get", "HK1_Steigung"}, 2, "", "-v und -q schließen einander aus\n"},
    };
    for (const Case& c : cases) {
        const CliRun r = RunAgainstSim(c.command);

        EXPECT_EQ(r.exitCode, c.exitCode) << c.command.join(' ').toStdString() << r.err.toStdString();
        EXPECT_EQ(r.out, c.out);
        if (c.err && *c.err == 0)
            EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        else if (c.err)
            EXPECT_TRUE(r.err.startsWith(QString::fromUtf8(c.err))) << r.err.toStdString();
        else  // the port's failure is an error: it is told
            EXPECT_TRUE(r.err.contains(home.filePath("none"))) << r.err.toStdString();
    }
}

}  // namespace
}  // namespace kembrix::test
