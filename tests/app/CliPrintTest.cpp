// kembrix-cli print end to end: the demo parameter file to a PDF in both orientations; the
// sheets, the page count and the first and last list line of every page.

#include "CliProcess.h"
#include "core/Core.h"
#include "core/Globals.h"
#include "params/ParamFileCommands.h"
#include "print/Pagination.h"
#include "print/PrintList.h"
#include "support/PdfText.h"
#include "support/LoadedConfig.h"
#include "support/RecordingFrontend.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace kembrix::test {
namespace {

// Prints the demo parameter file through kembrix-cli and compares the PDF with lines computed in
// the test process. ExpectedLines loads the same file with the program's own classes, and
// LinesPerPageFor cuts that list into pages; the PDF is read back with external tools. The
// comparison therefore covers the way from the command line to the sheet, not the wording of the
// list, which both sides take from the same configuration. Each orientation is one run of the
// parameterized test.
const QString DemoIni = QStringLiteral(KEMBRIX_EXAMPLES "/demo/VF.INI");
const QString DemoFile = QStringLiteral(KEMBRIX_EXAMPLES "/demo/HZR-Anlage-A2.lpf");

struct Orientation {
    const char* name;
    bool landscape;
    double width, height;  // of the sheet, cm
};

const Orientation Orientations[] = {
    {"portrait", false, 21.0, 29.7},
    {"landscape", true, 29.7, 21.0},
};

// gtest finds this by the argument's namespace and prints the name in its messages instead of the
// bytes of the struct.
void PrintTo(const Orientation& o, std::ostream* os) { *os << o.name; }

// The lines the demo file gives in the printout, loaded the way the program loads it.
QStringList ExpectedLines(bool landscape)
{
    LoadedConfig engine;
    engine.LoadIni(DemoIni);
    Globals* g = engine.g.get();
    // LoadParamFile takes no argument, so the name has to be set before the call.
    g->ParamFileName = DemoFile;
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns one.
    EXPECT_TRUE(engine.files.LoadParamFile());
    QStringList lines;
    // Runs of blanks shrink to one, so the padding between columns does not count in the
    // comparison with the PDF text.
    for (const PrintLine& line : MakePrintLines(*g, landscape))
        lines << line.text.simplified();
    return lines;
}

// The list lines of a page: everything but the header and the footer line.
QStringList ListLines(const PdfPage& page)
{
    QStringList lines;
    for (const PdfLine& line : page.Lines()) {
        // A list line with one of these texts would be dropped too and the page would come out
        // short, so the demo data must not contain them.
        if (line.text.contains(QStringLiteral(" Anlagenart: ")) || line.text.contains(QStringLiteral(" von ")))
            continue;
        lines << line.text;
    }
    return lines;
}

class CliPrint : public ::testing::TestWithParam<Orientation> {
protected:
    void SetUp() override
    {
        // Checked before the tools, so that a missing program fails the test even where the PDF
        // tools would have it skipped.
        ASSERT_TRUE(IsBuilt(QStringLiteral(KEMBRIX_BIN_DIR "/kembrix-cli" KEMBRIX_EXE_SUFFIX)));
        if (!PdfToolsAvailable())
            GTEST_SKIP() << "pdftotext / pdfinfo are not installed";
        ASSERT_TRUE(home.isValid());
    }
    int Run(const QStringList& args, QString* err)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.path() + "/.config");
        // Lets Qt run without a display, as on a build machine.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(KEMBRIX_BIN_DIR "/kembrix-cli" KEMBRIX_EXE_SUFFIX), args);
        EXPECT_TRUE(p.waitForFinished(120000)) << p.errorString().toStdString();
        *err = QString::fromUtf8(p.readAllStandardError());
        // A crash gives -1, which cannot pass for the expected 0.
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    QTemporaryDir home;
};

TEST_P(CliPrint, demoFile_givesTheSheetsPagesAndLinesOfTheOrientation)
{
    const Orientation& o = GetParam();
    const QString pdf = home.filePath("liste.pdf");
    QStringList args{"--ini", DemoIni, "print", DemoFile, "--pdf", pdf};
    if (o.landscape)
        args << "--landscape";
    QString err;
    ASSERT_EQ(Run(args, &err), 0) << err.toStdString();

    const QStringList expected = ExpectedLines(o.landscape);
    const int perPage = LinesPerPageFor(o.landscape);
    // Rounded up: with 60 lines a page, 60 lines give 119 / 60 = 1 page and 61 give 120 / 60 = 2.
    const int pageCount = int((expected.size() + perPage - 1) / perPage);
    // With a single page the loop below would never check a page break.
    ASSERT_GE(pageCount, 2);  // the demo fills more than one page

    const QVector<QSizeF> sheets = PdfMediaBoxes(pdf);
    ASSERT_EQ(sheets.size(), pageCount);
    for (const QSizeF& sheet : sheets) {
        // The tolerance in cm allows for sizes in whole points: 595 pt are 20.99 cm, not 21.0.
        EXPECT_NEAR(sheet.width(), o.width, 0.05);
        EXPECT_NEAR(sheet.height(), o.height, 0.05);
    }
    const QVector<PdfPage> pages = ReadPdfPages(pdf);
    ASSERT_EQ(pages.size(), pageCount);
    for (int p = 0; p < pageCount; ++p) {
        const QStringList lines = ListLines(pages[p]);
        const int first = p * perPage;
        // The last page may be short: 70 lines at 60 a page end at index 69 on page 2, which then
        // holds 10 lines.
        const int last = std::min<int>((p + 1) * perPage, expected.size()) - 1;
        // Must stop the test on a mismatch, since first() and last() below need a list that is not
        // empty.
        ASSERT_EQ(lines.size(), last - first + 1) << "page " << p + 1;
        EXPECT_EQ(lines.first(), expected[first]) << "page " << p + 1;
        EXPECT_EQ(lines.last(), expected[last]) << "page " << p + 1;
    }
}

// The names become part of the test names, where gtest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Orientations, CliPrint, ::testing::ValuesIn(Orientations),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kembrix::test
