// "-" for standard input (import - OUT) and standard output (export FILE --csv - / --json -):
// the same bytes as through a file; anywhere else "-" is refused rather than taken as a file
// named "-".

#include "CliProcess.h"
#include "KmrSets.h"
#include "support/TempDir.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kembrix::test {
namespace {

using KmrSets::DemoIni;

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
        QByteArray out;
        QString err;
    };
    Run RunWith(const QStringList& args, const QByteArray& input = {})
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(home.path());
        p.start(CliBinary(), QStringList{"--ini", DemoIni, "--version", "KMR-003.0", "--no-log"} + args);
        p.write(input);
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
        EXPECT_EQ(toStdout.out, ReadBytes(File("set.out"))) << format;
        EXPECT_FALSE(QFileInfo::exists(File("-")));
    }
    const QByteArray csv = RunWith({"export", maxLpf, "--csv", "-"}).out;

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
    const QList<QStringList> cases = {
        {"print", maxLpf, "--pdf", "-"}, {"diff", "-", maxLpf},        {"receive", "-"},
        {"convert", maxLpf, "-"},         {"export", "-", "--csv", "x"}, {"show", "-"},
        {"export", maxLpf, "--xlsx", "-"},  // a workbook is no stream
    };
    for (const QStringList& args : cases) {
        const Run r = RunWith(args);

        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(args[0] + ": \"-\" steht nur bei import IN")) << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(File("-"))) << args.join(' ').toStdString();
    }
}

}  // namespace
}  // namespace kembrix::test
