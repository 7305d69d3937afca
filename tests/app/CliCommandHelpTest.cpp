// The help of each command of kembrix-cli ("help COMMAND", "COMMAND --help") and the bash
// completion built on it, as a user at a shell meets them.

#include "CliProcess.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using kembrix::test::CliBinary;
using kembrix::test::CliRun;
using kembrix::test::RunCliIn;

const QString DemoIni = QStringLiteral(KEMBRIX_EXAMPLES "/demo/VF.INI");

// The first words of the lines of one section of a help text ("Befehle:", "Optionen:").
QStringList SectionWords(const QString& help, const QString& heading)
{
    QStringList words;
    const QString section = help.section(heading + "\n", 1).section("\n\n", 0, 0);
    for (const QString& line : section.split('\n', Qt::SkipEmptyParts))
        words << line.trimmed().section(' ', 0, 0);
    return words;
}

struct CommandHelp : ::testing::Test {
    QTemporaryDir home;
    void SetUp() override { ASSERT_TRUE(kembrix::test::IsBuilt(CliBinary())); }
    CliRun Cli(const QStringList& args) { return RunCliIn(home.path(), args); }
};

// "help" lists what the command line takes (the parser's own list of commands): every one
// has its help, and a command added without a help row shows here.
TEST_F(CommandHelp, everyCommandTheProgramTakes_hasItsUsageOptionsAndExample)
{
    const CliRun list = Cli({"help"});
    ASSERT_EQ(list.exitCode, 0) << list.err.toStdString();
    EXPECT_FALSE(list.out.contains("(keine Hilfe)")) << list.out.toStdString();
    for (const char* english : {" the ", " of ", " every ", " and ", " to "})
        EXPECT_FALSE(list.out.contains(QString::fromLatin1(english))) << list.out.toStdString();
    const QStringList commands = SectionWords(list.out, "Befehle:");
    ASSERT_GE(commands.size(), 14) << list.out.toStdString();
    // Every option a command's help names is one the program has.
    const QStringList optionList = SectionWords(list.out, "Optionen:");
    const QSet<QString> options(optionList.begin(), optionList.end());
    const QString programHelp = Cli({"--help"}).out;
    for (const QString& option : options)
        EXPECT_TRUE(programHelp.contains(option)) << "--help lacks " << option.toStdString();

    for (const QString& command : commands) {
        const CliRun help = Cli({"help", command});
        EXPECT_EQ(help.exitCode, 0) << command.toStdString() << ": " << help.err.toStdString();
        EXPECT_EQ(help.err, "") << command.toStdString();
        EXPECT_TRUE(help.out.startsWith("Aufruf: kembrix-cli [OPTIONEN] " + command)) << help.out.toStdString();
        const QString example = help.out.section("\nBeispiel:\n  ", 1).trimmed();
        EXPECT_TRUE(example.startsWith("kembrix-cli ")) << command.toStdString() << ": " << help.out.toStdString();
        EXPECT_TRUE(example.split(' ').contains(command)) << command.toStdString() << ": " << example.toStdString();
        for (const QString& option : SectionWords(help.out, "Optionen:"))
            EXPECT_TRUE(options.contains(option)) << command.toStdString() << " names " << option.toStdString();
        // German like the program's messages: no row left in English.
        for (const char* english : {" the ", " of ", " every ", " and ", " to "})
            EXPECT_FALSE(help.out.contains(QString::fromLatin1(english))) << command.toStdString() << ": " << help.out.toStdString();
        // The same text after the command, wherever --help stands among the options.
        EXPECT_EQ(Cli({command, "--help"}).out, help.out) << command.toStdString();
        EXPECT_EQ(Cli({"--ini", DemoIni, "-h", command}).out, help.out) << command.toStdString();
    }
}

// The examples that need nothing but the demo run as they are printed.
TEST_F(CommandHelp, examplesOnTheDemo_runAsPrinted)
{
    for (const char* command : {"versions", "arts", "show", "check", "log", "help"}) {
        const QString example = Cli({"help", command}).out.section("\nBeispiel:\n  ", 1).trimmed();
        QStringList args = example.split(' ');
        ASSERT_EQ(args.takeFirst(), "kembrix-cli") << example.toStdString();
        QProcess p;
        p.setWorkingDirectory(QStringLiteral(KEMBRIX_EXAMPLES "/.."));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        p.setProcessEnvironment(env);
        p.start(CliBinary(), args);
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << example.toStdString() << ": " << p.readAllStandardError().toStdString();
    }
}

TEST_F(CommandHelp, aCommandTheProgramLacks_isAUsageError)
{
    const struct {
        QStringList args;
        int exitCode;
    } cases[] = {
        {{"help", "empfangen"}, 2},
        {{"help", "receive", "send"}, 2},
        {{"empfangen", "--help"}, 2},
    };
    for (const auto& c : cases) {
        const CliRun r = Cli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.out, "") << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains("usage: kembrix-cli")) << r.err.toStdString();
    }
}

// The completion script as bash runs it on a Tab: the words typed, the proposals.
struct Completion : CommandHelp {
    QString Complete(const QStringList& words)
    {
        const QString script = QStringLiteral(
            "source \"$0\"; COMP_WORDS=(\"$@\"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _kembrix_cli; "
            "printf '%s\\n' \"${COMPREPLY[@]}\" | sort");
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
        p.setProcessEnvironment(env);
        p.start("bash", QStringList{"-c", script, QStringLiteral(KEMBRIX_EXAMPLES "/../packaging/kembrix-cli.bash-completion"),
                                    CliBinary()} + words);
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
};

TEST_F(Completion, proposesCommandsOptionsVersionsTypesAndParameterFiles)
{
#if defined(Q_OS_WIN)
    GTEST_SKIP() << "bash completion is for Linux";
#endif
    const QString files = home.filePath("sets");
    QDir().mkpath(files + "/alt");
    kembrix::test::WriteBytes(files + "/a.lpf", "");
    kembrix::test::WriteBytes(files + "/b.LPF", "");
    kembrix::test::WriteBytes(files + "/notiz.txt", "");
    kembrix::test::WriteBytes(files + "/tabelle.csv", "");
    const struct {
        QStringList words;  // the last one is being completed
        QString proposals;  // sorted, one a line
    } cases[] = {
        {{"re"}, "receive"},
        {{"--ini", DemoIni, "--version", ""}, "HZR-012.3\nKMR-003.0\nLFR-020.1"},
        {{"--ini", DemoIni, "--version", "KMR-003.0", "--art", ""}, "Standard"},
        {{"--ini", DemoIni, "--version", "HZR-012.3", "--art", "A1"}, "A1\nA10"},
        {{"--choose", ""}, "other\npc"},
        {{"--ini", DemoIni, "diff", "--fo"}, "--format"},
        {{"receive", "--no"}, "--no-log"},
        {{"receive", "--pd"}, ""},  // an option of print only
        {{"--ini", DemoIni, "show", files + "/"}, files + "/a.lpf\n" + files + "/alt\n" + files + "/b.LPF"},
        {{"import", files + "/"}, files + "/alt\n" + files + "/tabelle.csv"},
        {{"help", "exp"}, "export"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Complete(c.words), c.proposals) << c.words.join(' ').toStdString();
}

}  // namespace
