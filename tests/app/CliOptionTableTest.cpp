// What kembrix-cli refuses before it does anything: an option the command does not take, an
// option without its value, an empty argument, an output that is a file of the configuration
// in use. Every refusal is a usage error (exit status 2) with its reason in German.

#include "CliProcess.h"
#include "KmrSets.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kembrix::test {
namespace {

// No simulator is needed: the refused commands end before they would use a line, and those that
// are let through work on files alone.
struct CliOptionTable : ::testing::Test {
    QTemporaryDir home;
    QString cfg, ini, maxLpf;

    void SetUp() override
    {
        // Only the CLI is started here, so the simulator's program is not asked for.
        ASSERT_TRUE(IsBuilt(CliBinary()));
        // A copy of the demo's configuration: a refusal that failed would overwrite it.
        cfg = home.filePath("cfg");
        ASSERT_TRUE(QDir().mkpath(cfg));
        // The loop runs over the list that entryList returns by value; the QDir it came from may
        // go before the first pass. A file that cannot be copied ends the setup, as an incomplete
        // configuration could cause refusals of another kind.
        for (const QString& name : QDir(QFileInfo(KmrSets::DemoIni).absolutePath()).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(QFileInfo(KmrSets::DemoIni).absolutePath() + "/" + name, cfg + "/" + name));
        // From here on the tests use the copy; KmrSets::DemoIni serves only as its source.
        ini = cfg + "/VF.INI";
        maxLpf = home.filePath("max.lpf");
        WriteBytes(maxLpf, KmrSets::MaxSet());
    }
    // Adds neither --ini nor --version, because the cases test just these: an --ini with an empty
    // value, or --version directly in front of another option.
    CliRun Run(const QStringList& args) { return RunCliIn(home.path(), QStringList{"--no-log"} + args); }
    QString File(const char* name) const { return home.filePath(QString::fromLatin1(name)); }
};

TEST_F(CliOptionTable, refusals_comeBeforeAnythingHappens_withTheirReason)
{
    const QString out = File("out.csv");
    // Each case breaks one rule and is otherwise complete, so that the reason can only be the one
    // expected. Where --version is followed by --ini, the option is not taken as the version's
    // name but reported as a missing value. Address 256 lies one above the highest allowed, and an
    // export with two formats is refused with the same words as one with none.
    const struct Case {
        QStringList args;
        QString reason;
    } cases[] = {
        // Options of another command are refused, not ignored.
        {{"--ini", ini, "show", "--pdf", out}, "Option --pdf gehört nicht zu show"},
        {{"--ini", ini, "diff", maxLpf, maxLpf, "--csv", out}, "Option --csv gehört nicht zu diff"},
        {{"--ini", ini, "receive", out, "--landscape"}, "Option --landscape gehört nicht zu receive"},
        {{"--ini", ini, "--verify", "compare", maxLpf}, "Option --verify gehört nicht zu compare"},
        {{"--ini", ini, "export", maxLpf, "--csv", out, "--complete"}, "Option --complete gehört nicht zu export"},
        {{"--ini", ini, "check", "--since", "2026-12-18"}, "Option --since gehört nicht zu check"},
        {{"--ini", ini, "-q", "versions", "--format", "json"}, "Option --format gehört nicht zu versions"},
        // A value that is the next option, or none at all.
        {{"--version", "--ini", ini, "show"}, "Option --version braucht einen Wert"},
        {{"--ini", ini, "show", "--art"}, "Option --art braucht einen Wert"},
        {{"--ini", "", "show"}, "Option --ini braucht einen Wert"},
        {{"--ini", ini, "--bogus", "show"}, "unbekannte Option: --bogus"},
        {{"--ini", ini, "-x", "show"}, "unbekannte Option: -x"},
        {{"--ini", ini, "receive", ""}, "leeres Argument für receive"},
        {{"--ini", ini, "frobnicate"}, "unbekannter Befehl: frobnicate"},
        {{"--ini", ini}, "Befehl fehlt"},
        {{"--ini", ini, "convert", maxLpf}, "falsche Anzahl Argumente für convert"},
        {{"--ini", ini, "--address", "256", "show"}, "--address braucht eine Zahl von 0 bis 255"},
        {{"--ini", ini, "--version", "KMR-009.9", "show"}, "unbekannte Version: KMR-009.9"},
        {{"--ini", ini, "export", maxLpf}, "export braucht --csv OUT, --json OUT oder --xlsx OUT"},
        {{"--ini", ini, "export", maxLpf, "--json", out, "--xlsx", out}, "export braucht --csv OUT, --json OUT oder --xlsx OUT"},
        // The options of send that look before they write belong to it alone, and a dry run
        // has nothing to read back.
        {{"--ini", ini, "compare", maxLpf, "--dry-run"}, "Option --dry-run gehört nicht zu compare"},
        {{"--ini", ini, "receive", out, "--changed-only"}, "Option --changed-only gehört nicht zu receive"},
        {{"--ini", ini, "send", maxLpf, "--dry-run", "--verify"}, "--dry-run schreibt nichts: nicht mit --changed-only oder --verify"},
        {{"--ini", ini, "send", maxLpf, "--dry-run", "--changed-only"}, "--dry-run schreibt nichts: nicht mit --changed-only oder --verify"},
        {{"--ini", ini, "diff", maxLpf, maxLpf, "--xlsx", out}, "Option --xlsx gehört nicht zu diff"},
    };
    for (const Case& c : cases) {
        const CliRun r = Run(c.args);

        EXPECT_EQ(r.exitCode, 2) << c.reason.toStdString();
        // The line end and the usage text right behind it make sure that the reason is the whole
        // first line, with no other message ahead of it.
        EXPECT_TRUE(r.err.startsWith(c.reason + "\nusage: kembrix-cli")) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        // The path is shared by all cases, as none of them may create it; a file written by one
        // would make the later ones fail too.
        EXPECT_FALSE(QFileInfo::exists(out)) << c.reason.toStdString();
    }
}

TEST_F(CliOptionTable, anOutputThatIsAFileOfTheConfiguration_isNeverOverwritten)
{
    // args gives the output path as a user might spell it, file the name under which the copy
    // really holds it. The two differ for kmr.par, which is refused even where the file system
    // tells upper and lower case apart, and for the detour through cfg/../cfg, which leads back to
    // the same file. With KMR-003.0 chosen, HZR.ADR and LFR.PAR are refused as well.
    const struct Case {
        QStringList args;
        const char* file;
    } cases[] = {
        {{"--version", "KMR-003.0", "convert", maxLpf, cfg + "/KMR.PAR"}, "KMR.PAR"},
        // Found as the definitions are: without regard to case.
        {{"--version", "KMR-003.0", "convert", maxLpf, cfg + "/kmr.par"}, "KMR.PAR"},
        {{"receive", cfg + "/VF.INI"}, "VF.INI"},
        {{"--version", "KMR-003.0", "export", maxLpf, "--json", cfg + "/../cfg/HZR.ADR"}, "HZR.ADR"},
        {{"--version", "KMR-003.0", "print", maxLpf, "--pdf", cfg + "/LFR.PAR"}, "LFR.PAR"},
    };
    for (const Case& c : cases) {
        const QString path = cfg + "/" + c.file;
        // Read anew for each case, directly before the run, so that a changed file is charged to
        // the command that changed it.
        const QByteArray before = ReadBytes(path);

        const CliRun r = Run(QStringList{"--ini", ini} + c.args);

        EXPECT_EQ(r.exitCode, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(" ist eine Datei der Konfiguration und wird nicht überschrieben\n"))
            << r.err.toStdString();
        // The exit status alone would not show a file that was emptied or rewritten before the
        // refusal, so the bytes are compared too.
        EXPECT_EQ(ReadBytes(path), before) << c.file;
    }
    // A file of the same name elsewhere is no file of the configuration.
    const CliRun elsewhere = Run({"--ini", ini, "--version", "KMR-003.0", "convert", maxLpf, File("KMR.PAR")});
    // The same command as in the first case apart from the folder: what counts is the place of the
    // file, not its name.
    EXPECT_EQ(elsewhere.exitCode, 0) << elsewhere.err.toStdString();
}

TEST_F(CliOptionTable, countsSayOneInTheSingular)
{
    QByteArray one = KmrSets::MaxSet();
    WriteBytes(File("one.lpf"), KmrSets::MaxSet());
    const CliRun same = Run({"--ini", ini, "--version", "KMR-003.0", "convert", maxLpf, File("copy.lpf")});
    ASSERT_EQ(same.exitCode, 0) << same.err.toStdString();
    // HK1_Niveau takes a number, so "warm" makes this row faulty. The import below is given no
    // --version; the comment line at the top of the table names it.
    WriteBytes(File("one.csv"), "# Version: KMR-003.0  Anlageart: Standard\n"
                                "Rubrik;Name;Ident;Wert\n"
                                "Regler;Heizkurve Niveau;HK1_Niveau;warm\n");
    // The same faulty row and a second one, so the two imports differ only in their count.
    WriteBytes(File("two.csv"), "# Version: KMR-003.0  Anlageart: Standard\n"
                                "Rubrik;Name;Ident;Wert\n"
                                "Regler;Heizkurve Niveau;HK1_Niveau;warm\n"
                                "Regler;Heizkurve Steigung;HK1_Steigung;kalt\n");

    // Both imports name the same output, which is no conflict: a single faulty row is enough for
    // nothing to be written.
    const CliRun oneRow = Run({"--ini", ini, "import", File("one.csv"), File("out.lpf")});
    const CliRun twoRows = Run({"--ini", ini, "import", File("two.csv"), File("out.lpf")});

    // Only the end of the text is compared, since the count comes last, whatever is reported about
    // the rows before it. One row gives "Zeile", two give "Zeilen".
    EXPECT_TRUE(oneRow.err.endsWith("Nichts geschrieben: 1 fehlerhafte Zeile\n")) << oneRow.err.toStdString();
    EXPECT_TRUE(twoRows.err.endsWith("Nichts geschrieben: 2 fehlerhafte Zeilen\n")) << twoRows.err.toStdString();
}

}  // namespace
}  // namespace kembrix::test
