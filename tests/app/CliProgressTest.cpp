// The progress and the summary of receive, send and compare on standard error: a line at each
// tenth of the parameters at most, then one line on what the exchange did; nothing of it on
// standard output, none with -q, and no progress lines where the report's marks go to
// standard error themselves.

#include "CliProcess.h"
#include "KmrSets.h"
#include "support/TempDir.h"

#include <QRegularExpression>
#include <algorithm>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kembrix::test {
namespace {

using KmrSets::DemoIni;
using KmrSets::KmrParams;

struct CliProgress : ::testing::Test {
    QTemporaryDir home;
    QString maxLpf;

    void SetUp() override
    {
        ASSERT_TRUE(IsBuilt(CliBinary()));
        ASSERT_TRUE(home.isValid());
        maxLpf = home.filePath("max.lpf");
        WriteBytes(maxLpf, KmrSets::MaxSet());
    }
    CliRun Run(const QStringList& command, const QStringList& simOptions = {})
    {
        return RunCliAgainstSim(home.path(), DemoIni, "KMR-003.0", command, simOptions);
    }
};

QStringList LinesStartingWith(const QString& text, const QString& head)
{
    QStringList found;
    for (const QString& line : text.split('\n')) {
        if (line.startsWith(head))
            found << line;
    }
    return found;
}

// The counts done of each progress line, in order; a line not of the form fails the test.
QList<int> ProgressCounts(const QString& err, int total)
{
    static const QRegularExpression form(QStringLiteral("^Fortschritt: (\\d+) von (\\d+)(, noch etwa \\d+:\\d\\d)?$"));
    QList<int> counts;
    for (const QString& line : LinesStartingWith(err, "Fortschritt: ")) {
        const QRegularExpressionMatch m = form.match(line);
        EXPECT_TRUE(m.hasMatch()) << line.toStdString();
        EXPECT_EQ(m.captured(2).toInt(), total) << line.toStdString();
        counts << m.captured(1).toInt();
    }
    return counts;
}

QString SummaryForm(int exchanged, int failed, int different)
{
    return QStringLiteral("^Ergebnis: %1 ausgetauscht, %2 fehlgeschlagen, %3 abweichend, Dauer \\d+:\\d\\d$")
        .arg(exchanged)
        .arg(failed)
        .arg(different);
}

TEST_F(CliProgress, eachExchange_showsAShortProgressAndItsSummaryOnStandardError)
{
    struct Case {
        const char* what;
        QStringList command;
        QStringList simOptions;
        int exchanged, failed, different;
    };
    // Request 3 of a receive reads HK1_RaumSollTag: its three attempts stay unanswered.
    // The simulator starts at the defaults, which no value of the Max set is.
    const QList<Case> cases = {
        {"receive", {"receive", home.filePath("out.lpf")}, {}, KmrParams, 0, 0},
        {"receive of a silent record", {"receive", home.filePath("out.lpf")}, {"--silent-after", "3", "--silent-for", "3"},
         KmrParams - 1, 1, 0},
        {"compare", {"compare", maxLpf}, {}, KmrParams, 0, KmrParams},
        {"send", {"send", maxLpf}, {}, KmrParams, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CliRun r = Run(c.command, c.simOptions);

        const QList<int> counts = ProgressCounts(r.err, KmrParams);
        ASSERT_FALSE(counts.isEmpty()) << r.err.toStdString();
        EXPECT_LE(counts.size(), 10) << r.err.toStdString();  // not a line per parameter
        EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()) && counts.front() < counts.back());
        EXPECT_EQ(counts.back(), KmrParams);
        const QStringList summary = LinesStartingWith(r.err, "Ergebnis: ");
        ASSERT_EQ(summary.size(), 1) << r.err.toStdString();
        EXPECT_TRUE(summary[0].contains(QRegularExpression(SummaryForm(c.exchanged, c.failed, c.different))))
            << summary[0].toStdString();
        EXPECT_FALSE(r.out.contains("Fortschritt") || r.out.contains("Ergebnis")) << r.out.toStdString();
    }
}

TEST_F(CliProgress, quietShowsNeither_andAReportOnStandardErrorKeepsItsMarksAsTheProgress)
{
    const CliRun quiet = Run({"-q", "receive", home.filePath("out.lpf")});

    EXPECT_EQ(quiet.exitCode, 0) << quiet.err.toStdString();
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(quiet.out, "");

    const CliRun json = Run({"receive", home.filePath("out.lpf"), "--format", "json"});

    EXPECT_EQ(json.exitCode, 0) << json.err.toStdString();
    EXPECT_TRUE(ProgressCounts(json.err, KmrParams).isEmpty()) << json.err.toStdString();
    // The summary on a line of its own, below the report's last.
    const QStringList lines = json.err.split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2) << json.err.toStdString();
    EXPECT_EQ(lines[lines.size() - 2], "Empfangen beendet");
    EXPECT_TRUE(lines.last().contains(QRegularExpression(SummaryForm(KmrParams, 0, 0)))) << json.err.toStdString();
}

}  // namespace
}  // namespace kembrix::test
