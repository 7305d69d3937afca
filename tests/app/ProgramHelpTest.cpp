// --help and --version of the three built programs, and the manual pages that go with them:
// what a user (or the package check) sees on a machine without a display.

#include "CliProcess.h"
#include "core/ProgramInfo.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Starts each built program with its help or version flag in an environment without a display,
// then holds the printed text against the version line of the build and the manual page source.
// RunProgram does each start and returns the exit code and both streams. LongOptions takes the
// option names out of the help text, and ManPage supplies the page in which they must appear. The
// last test does the same for the commands of kembrix-cli, with its usage line as the list to go
// by.
struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// The program name is given without a suffix; the build supplies the folder and the platform's
// executable suffix.
QString ProgramPath(const QString& program) { return QStringLiteral(KEMBRIX_BIN_DIR "/") + program + QStringLiteral(KEMBRIX_EXE_SUFFIX); }

ProgramRun RunProgram(const QString& program, const QStringList& args, const QString& home)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // No display and no platform: help and version must not need a window system.
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    env.insert("HOME", home);
    // Set along with HOME because an inherited XDG_CONFIG_HOME would take precedence and lead to
    // the user's real settings.
    env.insert("XDG_CONFIG_HOME", home + "/.config");
    p.setProcessEnvironment(env);
    p.start(ProgramPath(program), args);
    // The limit of 60 seconds turns a program that stays open, for example with a window, into a
    // failed test.
    EXPECT_TRUE(p.waitForFinished(60000)) << p.errorString().toStdString();
    // After a crash exitCode() has no meaning, so -1 is returned, which no test here takes for
    // success.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            kembrix::test::ProgramText(p.readAllStandardOutput()), kembrix::test::ProgramText(p.readAllStandardError())};
}

QString ManPage(const QString& program)
{
    QFile f(QStringLiteral(KEMBRIX_EXAMPLES "/../packaging/man/") + program + QStringLiteral(".1.in"));
    // ASSERT cannot be used in a function that returns a value. If the open fails, the text is
    // empty and the searches in it fail too.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    return QString::fromUtf8(f.readAll());
}

// Every "--name" that a help text lists.
QSet<QString> LongOptions(const QString& help)
{
    QSet<QString> names;
    // The lookbehind refuses dashes that follow a word character or another dash, so "a--b" and
    // "---x" give no name, while "--help-all" gives "help-all".
    static const QRegularExpression option(QStringLiteral("(?<![\\w-])--([a-z][a-z-]*)"));
    for (auto it = option.globalMatch(help); it.hasNext();)
        names.insert(it.next().captured(1));
    return names;
}

const char* const Programs[] = {"kembrix", "kembrix-cli", "kembrix-sim"};

struct ProgramHelp : ::testing::TestWithParam<const char*> {
    QTemporaryDir home;
    // GetParam can be used here because the framework sets the parameter before it constructs the
    // fixture.
    QString program = QString::fromLatin1(GetParam());

    void SetUp() override
    {
        ASSERT_TRUE(kembrix::test::IsBuilt(ProgramPath(program)));
    }
};

TEST_P(ProgramHelp, version_printsTheBuildsVersionOnStandardOutput)
{
    const ProgramRun r = RunProgram(program, {"--version"}, home.path());
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The whole output is compared, so an additional line would fail the test.
    EXPECT_EQ(r.out, kembrix::VersionLine(program) + "\n");
    EXPECT_EQ(r.err, "");
}

TEST_P(ProgramHelp, help_printsUsageAndOptionsOnStandardOutput)
{
    for (const char* flag : {"--help", "-h"}) {
        const ProgramRun r = RunProgram(program, {flag}, home.path());
        EXPECT_EQ(r.exitCode, 0) << flag << ": " << r.err.toStdString();
        EXPECT_TRUE(r.out.startsWith("Usage: ", Qt::CaseInsensitive)) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains("--ini")) << flag;
        EXPECT_EQ(r.err, "") << flag;
    }
}

TEST_P(ProgramHelp, manPage_describesEveryOptionOfTheHelp)
{
    const ProgramRun r = RunProgram(program, {"--help"}, home.path());
    ASSERT_EQ(r.exitCode, 0);
    const QString page = ManPage(program);
    QSet<QString> options = LongOptions(r.out);
    options.remove(QStringLiteral("help-all"));  // Qt's own options, not the program's
    // With an empty set the loop below would check nothing and the test would pass.
    ASSERT_FALSE(options.isEmpty());
    for (const QString& name : options) {
        // Roff writes a literal minus as "\-", so "no-log" is searched as "\-\-no\-log". The name
        // is copied because replace changes the string it is called on.
        const QString roff = QStringLiteral("\\-\\-") + QString(name).replace('-', QStringLiteral("\\-"));
        EXPECT_TRUE(page.contains(roff)) << program.toStdString() << ".1 lacks --" << name.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(AllPrograms, ProgramHelp, ::testing::ValuesIn(Programs),
                         [](const auto& info) {
                             // Test names may not contain a dash, so "kembrix-cli" becomes
                             // "kembrixcli".
                             return QString::fromLatin1(info.param).remove('-').toStdString();
                         });

// The commands named in the usage line are those the help and the manual page explain.
TEST(CliHelp, everyCommandOfTheUsage_isExplainedInHelpAndManPage)
{
    QTemporaryDir home;
    ASSERT_TRUE(kembrix::test::IsBuilt(ProgramPath("kembrix-cli")));
    const ProgramRun r = RunProgram("kembrix-cli", {"--help"}, home.path());
    ASSERT_EQ(r.exitCode, 0);
    const QString usage = r.out.section('\n', 0, 0);
    const QString page = ManPage("kembrix-cli");
    const QString commandsPart = r.out.section(QStringLiteral("Befehle:\n"), 1);
    // The usage ends with the commands, separated by "|": "versions | arts | show [FILE] | ...".
    const QStringList alternatives = usage.section(QStringLiteral("]... "), 1).split(QStringLiteral(" | "));
    // If the "]... " before the commands were missing, the split would give a single empty entry;
    // the minimum catches that.
    ASSERT_GE(alternatives.size(), 8) << usage.toStdString();
    for (const QString& alternative : alternatives) {
        // Only the first word is the command: "show [FILE]" gives "show".
        const QString command = alternative.section(' ', 0, 0);
        // Multiline mode lets ^ match at each line; the two blanks are the indent of the command
        // list, and \b keeps a longer word from counting as the command.
        const QRegularExpression helpLine(QStringLiteral("^  ") + QRegularExpression::escape(command) + QStringLiteral("\\b"),
                                          QRegularExpression::MultilineOption);
        EXPECT_TRUE(helpLine.match(commandsPart).hasMatch()) << "--help lacks the command " << command.toStdString();
        // Matches a line starting with the bold macro .B or with .BI, which alternates bold and
        // italic for a command with an argument.
        const QRegularExpression pageItem(QStringLiteral("^\\.BI? ") + QRegularExpression::escape(command) + QStringLiteral("\\b"),
                                          QRegularExpression::MultilineOption);
        EXPECT_TRUE(pageItem.match(page).hasMatch()) << "kembrix-cli.1 lacks the command " << command.toStdString();
    }
}

}  // namespace
