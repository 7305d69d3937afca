// "-" for standard input (import - OUT, diff - B, diff A -) and standard output (export FILE
// --csv - / --json -, print FILE --pdf -): the same bytes as through a file; anywhere else "-"
// is refused rather than taken as a file named "-".

#include "CliProcess.h"
#include "KmrSets.h"
#include "support/TempDir.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kembrix::test {
namespace {

using KmrSets::DemoIni;

// The PDF with the digits of its creation date blanked out (a run a second later differs there).
QByteArray WithoutCreationDate(QByteArray pdf)
{
    // Latin-1 maps each byte to one character and back, so the binary parts of the PDF survive the
    // way through QString. The date is replaced by as many # signs as it had characters, which
    // keeps the length and every offset after it. Without a match the bytes come back unchanged.
    static const QRegularExpression date(QStringLiteral("/CreationDate \\(D:[0-9+\\-Z']+\\)"));
    QString text = QString::fromLatin1(pdf);
    const QRegularExpressionMatch m = date.match(text);
    if (m.hasMatch())
        text.replace(m.capturedStart(), m.capturedLength(), QString(m.capturedLength(), QLatin1Char('#')));
    return text.toLatin1();
}

struct CliStreams : ::testing::Test {
    QTemporaryDir home;
    QString maxLpf;

    void SetUp() override
    {
        ASSERT_TRUE(IsBuilt(CliBinary()));
        maxLpf = home.filePath("max.lpf");
        WriteBytes(maxLpf, KmrSets::MaxSet());
    }
    QString File(const char* name) const { return home.filePath(QString::fromLatin1(name)); }
    // Run in the temporary folder (a file "-" would appear there), input given on stdin.
    struct Run {
        int exitCode = -1;
        // Kept as raw bytes: the tests compare a PDF and a CSV with its byte-order mark, which
        // decoding could change.
        QByteArray out;
        QString err;
    };
    Run RunWith(const QStringList& args, const QByteArray& input = {})
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Both point into the temporary folder, so the settings of whoever runs the test neither
        // affect the result nor get changed by it.
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(home.path());
        p.start(CliBinary(), QStringList{"--ini", DemoIni, "--version", "KMR-003.0", "--no-log"} + args);
        p.write(input);
        // Closes standard input once the data is written. Without the end of file a command that
        // reads from it would wait until the timeout; with no input it sees an empty stream.
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), p.readAllStandardOutput(), ProgramText(p.readAllStandardError())};
    }
};

TEST_F(CliStreams, exportToStandardOutput_givesTheFilesBytes_andImportFromStandardInputReadsThem)
{
    for (const char* format : {"--csv", "--json"}) {
        const Run toFile = RunWith({"export", maxLpf, format, File("set.out")});
        const Run toStdout = RunWith({"export", maxLpf, format, "-"});

        ASSERT_EQ(toFile.exitCode, 0) << toFile.err.toStdString();
        EXPECT_EQ(toStdout.exitCode, 0) << toStdout.err.toStdString();
        // Compared byte for byte, so a missing byte-order mark, a changed line end or a message
        // mixed into the stream would show.
        EXPECT_EQ(toStdout.out, ReadBytes(File("set.out"))) << format;
        EXPECT_FALSE(QFileInfo::exists(File("-")));
    }
    const QByteArray csv = RunWith({"export", maxLpf, "--csv", "-"}).out;

    // The bytes from the one program's standard output go unchanged into the next one's standard
    // input, as a pipe would carry them.
    const Run fromStdin = RunWith({"import", "-", File("back.lpf")}, csv);

    EXPECT_EQ(fromStdin.exitCode, 0) << fromStdin.err.toStdString();
    EXPECT_EQ(ReadBytes(File("back.lpf")), ReadBytes(maxLpf));
}

TEST_F(CliStreams, importOfAnInvalidCsvOnStandardInput_namesItsLine)
{
    const Run r = RunWith({"import", "-", File("back.lpf")},
                          "# Version: KMR-003.0  Anlageart: Standard\nRubrik;Name;Ident;Wert\nRegler;x;HK1_Niveau;\xFF\n");

    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "-:3: kein gültiger UTF-8-Text\n");
    EXPECT_FALSE(QFileInfo::exists(File("back.lpf")));
}

TEST_F(CliStreams, dashWhereNoStreamCanStand_isAUsageError_andMakesNoFileNamedDash)
{
    // In each of these the dash stands for a file that cannot be a stream here.
    const QList<QStringList> cases = {
        {"print", "-", "--pdf", "x.pdf"}, {"receive", "-"},
        {"convert", maxLpf, "-"},         {"export", "-", "--csv", "x"}, {"show", "-"},
        {"export", maxLpf, "--xlsx", "-"},  // a workbook is no stream
    };
    for (const QStringList& args : cases) {
        const Run r = RunWith(args);

        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        // One wording for all of them, headed by the command's name, so the message can be built
        // from the first argument.
        EXPECT_TRUE(r.err.contains(args[0] + ": \"-\" steht nur bei import IN")) << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(File("-"))) << args.join(' ').toStdString();
    }
}

TEST_F(CliStreams, diffWithOneSideFromStandardInput_isTheDiffOfTheFiles)
{
    const QString partLpf = File("part.lpf");
    WriteBytes(partLpf, KmrSets::PartialSet());
    const Run files = RunWith({"diff", maxLpf, partLpf});
    // The fixture is not symmetric: a side taken for the other shows.
    ASSERT_EQ(files.exitCode, 1) << files.err.toStdString();
    // If both directions gave the same output, the runs below could not tell whether standard
    // input was taken for the right side.
    ASSERT_NE(files.out, RunWith({"diff", partLpf, maxLpf}).out);

    const Run aFromStdin = RunWith({"diff", "-", partLpf}, KmrSets::MaxSet());
    const Run bFromStdin = RunWith({"diff", maxLpf, "-"}, KmrSets::PartialSet());

    for (const Run& r : {aFromStdin, bFromStdin}) {
        EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
        // The output equals that of the two files, so nothing in it may depend on which side came
        // from the stream.
        EXPECT_EQ(r.out, files.out);
        EXPECT_EQ(r.err, "");
    }
    EXPECT_FALSE(QFileInfo::exists(File("-")));
}

TEST_F(CliStreams, diffFromStandardInput_refusesMoreThanAParameterFileHolds_andTwoSidesFromIt)
{
    QByteArray tooLarge = KmrSets::MaxSet();
    // Filled up with blanks to one byte above the limit, the smallest input that has to be
    // refused.
    tooLarge += QByteArray(int(ParamFileLimit + 1 - tooLarge.size()), ' ');
    const Run large = RunWith({"diff", "-", maxLpf}, tooLarge);

    EXPECT_EQ(large.exitCode, 1);
    EXPECT_EQ(large.out, "");
    EXPECT_EQ(large.err, QStringLiteral("-: Die Datei ist größer als %1 Bytes.\n").arg(ParamFileLimit));

    // One stream cannot supply two files, so this is a usage error with exit code 2, while the
    // input that was too large gave 1.
    const Run both = RunWith({"diff", "-", "-"}, KmrSets::MaxSet());

    EXPECT_EQ(both.exitCode, 2);
    EXPECT_TRUE(both.err.startsWith("diff: nur eine Seite, A oder B, kann \"-\" (Standardeingabe) sein\n"))
        << both.err.toStdString();
    EXPECT_EQ(both.out, "");
}

// The PDF's bytes and nothing else: the same document as --pdf FILE writes, but for the
// moment it was made.
TEST_F(CliStreams, printToStandardOutput_givesThePdfOfAFile)
{
    const Run toFile = RunWith({"print", maxLpf, "--pdf", File("list.pdf")});
    const Run toStdout = RunWith({"print", maxLpf, "--pdf", "-"});

    ASSERT_EQ(toFile.exitCode, 0) << toFile.err.toStdString();
    EXPECT_EQ(toStdout.exitCode, 0) << toStdout.err.toStdString();
    const QByteArray file = ReadBytes(File("list.pdf"));
    const QByteArray& out = toStdout.out;
    EXPECT_TRUE(out.startsWith("%PDF-"));
    EXPECT_TRUE(out.trimmed().endsWith("%%EOF"));
    // Checked first and with ASSERT: if the lengths differ the test ends here and does not print
    // two whole documents.
    ASSERT_EQ(out.size(), file.size());
    EXPECT_EQ(WithoutCreationDate(out), WithoutCreationDate(file));
    EXPECT_FALSE(QFileInfo::exists(File("-")));
}

}  // namespace
}  // namespace kembrix::test
