// --only PATTERN, the scripted form of the tree's check boxes: receive, send, compare, export,
// diff and print deal with exactly the parameters the patterns name (identifier globs,
// group:NAME); a pattern that names nothing, or --only on another command, is a usage error.

#include "CliProcess.h"
#include "KmrSets.h"
#include "support/PdfText.h"
#include "support/TempDir.h"

#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kembrix::test {
namespace {

using KmrSets::DemoIni;

// The identifiers a parameter file holds after entry 0, in its order.
QStringList IdentsOf(const QByteArray& file)
{
    QStringList idents;
    // The two records skipped are the one in front of the entries and entry 0 itself. A file of
    // four records gives two identifiers, an empty file gives none, and the loop condition leaves
    // out a last record that is cut short. The identifier is a field of 30 bytes at offset 24, so
    // trimming takes off its padding.
    for (qsizetype at = 2 * ParamFileRecordSize; at + ParamFileRecordSize <= file.size(); at += ParamFileRecordSize)
        idents << QString::fromLatin1(file.mid(at + 24, 30)).trimmed();
    return idents;
}

// The fixture is built anew for each test, so files left by one test cannot reach another.
struct CliOnly : ::testing::Test {
    QTemporaryDir home;
    QString maxLpf;

    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps gtest from running the test body, so a missing program is
        // reported once, here.
        ASSERT_TRUE(IsBuilt(CliBinary()));
        ASSERT_TRUE(IsBuilt(SimBinaryPath()));
        maxLpf = home.filePath("max.lpf");
        WriteBytes(maxLpf, KmrSets::MaxSet());
    }
    QString File(const char* name) const { return home.filePath(QString::fromLatin1(name)); }
    // Gives no --device: used directly it serves the commands that work on files alone, and
    // RunAgainstSim adds the device for the others.
    CliRun Run(const QStringList& args)
    {
        return RunCliIn(home.path(), QStringList{"--ini", DemoIni, "--version", "KMR-003.0", "--no-log"} + args);
    }
    // The command against the simulator of KMR-003.0 (defaults); its records afterwards.
    CliRun RunAgainstSim(const QStringList& args, QMap<QString, QString>* records = nullptr)
    {
        const QString dump = File("dump.txt");
        SimRun sim;
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and so cannot
        // stand in a function that returns a CliRun. Each call starts its own simulator, so what
        // one call writes is gone in the next.
        EXPECT_TRUE(sim.Start({"--ini", DemoIni, "--version", "KMR-003.0", "--dump", dump}, File("tty")).isEmpty());
        const CliRun r = Run(QStringList{"--device", sim.Device()} + args);
        // The dump is read only after the simulator has been stopped, so it shows the records as
        // the command left them.
        sim.Stop();
        if (records) {
            // The first four characters are the record number, the one after them separates, and
            // the rest is the value: a line with 0026 and 00C8 becomes the entry "0026" -> "00C8".
            for (const QString& line : QString::fromLatin1(ReadBytes(dump)).split('\n', Qt::SkipEmptyParts))
                records->insert(line.left(4), line.mid(5));
        }
        return r;
    }
};

TEST_F(CliOnly, receive_readsAndSavesExactlyTheNamedParameters)
{
    const struct Case {
        QStringList only;
        QStringList saved;
    } cases[] = {
        {{"HK1_Raum*"}, {"HK1_RaumSollTag", "HK1_RaumSollNacht"}},
        // Patterns add up; a group names every parameter of its tree group, in table order.
        {{"group:Zeiten", "HK1_Niveau"}, {"HK1_Niveau", "KM_Ein", "KM_Aus"}},
        {{"group:Service"}, {"Anlagenname", "KM_Stunden", "SV_AbglAussen"}},
    };
    // All cases save to the same out.lpf. Their expected lists differ, so a file left over from
    // the case before would not pass for the new one.
    for (const Case& c : cases) {
        QStringList args;
        for (const QString& pattern : c.only)
            args << "--only" << pattern;

        const CliRun r = RunAgainstSim(args + QStringList{"receive", File("out.lpf")});

        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        // The lists are compared with their order: the second case names the group first, yet
        // HK1_Niveau has to come first in the file.
        EXPECT_EQ(IdentsOf(ReadBytes(File("out.lpf"))), c.saved) << c.only.join(' ').toStdString();
        // For HK1_Raum* this means 2 + 2 = 4 dots; any further parameter read would add its mark
        // even if it were not saved.
        EXPECT_EQ(r.out.count('.'), c.saved.size() + 2) << r.out.toStdString();  // "Empfangen.." and a mark each
    }
}

TEST_F(CliOnly, send_writesOnlyTheNamedParametersOfTheFile)
{
    QMap<QString, QString> before, after;
    // versions writes no parameter, so this run yields the simulator's defaults to compare with.
    RunAgainstSim({"versions"}, &before);

    const CliRun r = RunAgainstSim({"--only", "HK1_Niveau", "--only", "KM_?us", "send", maxLpf}, &after);

    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    QMap<QString, QString> changed;
    // A record that is missing from the first dump has an empty value there and counts as changed.
    for (auto it = after.begin(); it != after.end(); ++it) {
        if (before.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    }
    // Values are hexadecimal and scaled by their decimals: 00C8 is 200, a level of 20.0, and 0960
    // is 2400, a time of 24.00. The map has to match as a whole, so a write to any other dumped
    // record fails the test.
    EXPECT_EQ(changed, (QMap<QString, QString>{{"0026", "00C8"}, {"0032", "0960"}}));
}

TEST_F(CliOnly, compare_listsOnlyTheNamedDifferences)
{
    // The run without --only shows that the file differs in more than one parameter; otherwise the
    // single line of the second run would prove nothing about the pattern.
    const CliRun all = RunAgainstSim({"compare", maxLpf});
    const CliRun only = RunAgainstSim({"--only", "HK1_VlMax", "compare", maxLpf});

    EXPECT_EQ(only.exitCode, 1);
    EXPECT_GT(all.out.count("Änderung bei: "), 1) << all.out.toStdString();
    EXPECT_EQ(only.out.count("Änderung bei: "), 1) << only.out.toStdString();
    EXPECT_TRUE(only.out.contains("Änderung bei: Vorlauftemperatur maximal\n")) << only.out.toStdString();
}

TEST_F(CliOnly, exportAndDiff_holdOnlyTheNamedRows)
{
    WriteBytes(File("part.lpf"), KmrSets::PartialSet());

    const CliRun csv = Run({"--only", "group:Zeiten", "export", maxLpf, "--csv", File("max.csv")});
    const CliRun diff = Run({"--only", "HK1_Raum*", "diff", maxLpf, File("part.lpf")});

    ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    const QStringList lines = QString::fromUtf8(ReadBytes(File("max.csv"))).split("\r\n", Qt::SkipEmptyParts);
    // Fatal, since the lines are indexed below. Entry 0 stays in the export although group:Zeiten
    // does not name it, which makes 2 + 1 + 2 = 5 lines.
    ASSERT_EQ(lines.size(), 5) << lines.join('\n').toStdString();  // comment, headings, entry 0, the two
    EXPECT_TRUE(lines[2].startsWith("NoRubrik;Anlageart;AnlagenNummer;")) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith("Zeiten;Einschaltzeit;KM_Ein;24.00;")) << lines[3].toStdString();
    EXPECT_TRUE(lines[4].startsWith("Zeiten;Ausschaltzeit;KM_Aus;24.00;")) << lines[4].toStdString();
    // Exit status 1 says that differences were found; a usage error would be 2.
    EXPECT_EQ(diff.exitCode, 1);
    const QStringList rows = diff.out.split('\n', Qt::SkipEmptyParts);
    // Two rows for the parameters and one more, which is only counted here.
    ASSERT_EQ(rows.size(), 3) << diff.out.toStdString();
    EXPECT_TRUE(rows[0].startsWith("Regler / Raumsollwert Tag.")) << rows[0].toStdString();
    EXPECT_TRUE(rows[1].startsWith("Regler / Raumsollwert Nacht.")) << rows[1].toStdString();
}

TEST_F(CliOnly, print_listsOnlyTheNamedParameters)
{
    if (!PdfToolsAvailable())
        GTEST_SKIP() << "pdftotext / pdfinfo are not installed";
    const QString pdf = File("liste.pdf");

    const CliRun r = Run({"--only", "group:Service", "print", maxLpf, "--pdf", pdf});

    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QVector<PdfPage> pages = ReadPdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    // A name and its dotted leader are one word.
    EXPECT_NE(pages[0].WordStarting("Anlagenname."), nullptr);
    EXPECT_NE(pages[0].WordStarting("Betriebsstunden."), nullptr);
    // Searched without the dot, so the names would be found with or without a leader behind them.
    EXPECT_EQ(pages[0].WordStarting("Einschaltzeit"), nullptr);
    EXPECT_EQ(pages[0].WordStarting("Raumsollwert"), nullptr);
}

TEST_F(CliOnly, patternThatNamesNothing_orOnAnotherCommand_isAUsageError)
{
    const QString out = File("out.lpf"), csv = File("out.csv");
    // In the first case HK1_Raum* does name parameters: one pattern without a match is enough to
    // refuse the whole command, and the reason quotes that pattern, not the good one.
    const struct Case {
        QStringList args;
        const char* reason;
    } cases[] = {
        {{"--only", "HK1_Raum*", "--only", "HK2_*", "receive", out}, "--only: kein Parameter passt zu HK2_*"},
        {{"--only", "group:Nirgends", "export", maxLpf, "--csv", csv}, "--only: kein Parameter passt zu group:Nirgends"},
        // Case matters, as in the definitions.
        {{"--only", "hk1_niveau", "diff", maxLpf, maxLpf}, "--only: kein Parameter passt zu hk1_niveau"},
        {{"--only", "HK1_Niveau", "show"}, "Option --only gehört nicht zu show"},
        {{"--only", "HK1_Niveau", "get", "HK1_Niveau"}, "Option --only gehört nicht zu get"},
    };
    for (const Case& c : cases) {
        // A simulator answers in every case, so a refusal cannot be put down to a missing line.
        const CliRun r = RunAgainstSim(c.args);

        EXPECT_EQ(r.exitCode, 2) << c.reason;
        EXPECT_TRUE(r.err.startsWith(QString::fromUtf8(c.reason) + "\n")) << r.err.toStdString();
        // No case may create these files, so the paths can be shared by all of them.
        EXPECT_FALSE(QFileInfo::exists(out));
        EXPECT_FALSE(QFileInfo::exists(csv));
    }
}

}  // namespace
}  // namespace kembrix::test
