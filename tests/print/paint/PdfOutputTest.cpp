/*
 * Prints parameter lists to PDF files and reads them back with the pdftotext program to see what
 * reached the paper. PdfPages gives the text page by page for checks of content and page count.
 * PdfWords gives the places of single words, which the checks of blanks and columns need. The
 * lists go out through PrintToPdf or through the preview's printer. The fixture supplies a list of
 * 65 lines and a temporary folder for the files.
 */
#include "print/paint/PdfOutput.h"

#include "print/PrintFixtures.h"
#include "print/ui/FormPrintPreview.h"
#include "print/ui/PrintUiSupport.h"
#include "support/RecordingFrontend.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace kembrix {
namespace {

// The text of a PDF as pdftotext -layout reads it; one entry per page.
QStringList PdfPages(const QString& pdf)
{
    // The last argument sends the text to standard output. A failed start, a non-zero exit code or
    // a wait of over 30 seconds gives an empty list, which the callers' page count assertions then
    // catch.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    // pdftotext ends each page with a form feed, so two pages split into three parts, the last one
    // empty. Without this step the page count would be one too high.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

struct PdfWord {
    QString text;
    // y is the top edge of the word, so words of the same font on one line share it, and the tests
    // compare it to within 1 point.
    double x = 0, right = 0, y = 0;  // points from the sheet's left and top edges
};

// The words of one page (from 1) with their places, as pdftotext -bbox finds them.
QVector<PdfWord> PdfWords(const QString& pdf, int page)
{
    QProcess p;
    const QString n = QString::number(page);
    p.start(QStringLiteral("pdftotext"), {"-bbox", "-f", n, "-l", n, pdf, "-"});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    // Groups 1 to 4 are xMin, yMin, xMax and the text; yMax is matched but not kept. PdfWord wants
    // text, x, right, y, hence the order 4, 1, 3, 2 below.
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
    QVector<PdfWord> words;
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.push_back({m.captured(4), m.captured(1).toDouble(), m.captured(3).toDouble(), m.captured(2).toDouble()});
    }
    return words;
}

// The first word with this text, or one with an empty text.
PdfWord Find(const QVector<PdfWord>& words, const QString& text)
{
    for (const PdfWord& w : words)
        if (w.text == text)
            return w;
    // A missing word has all its places at 0, so callers assert on the text before they calculate
    // with it.
    return {};
}

class PdfOutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp also keeps the test body from running, so a machine without pdftotext
        // reports no failures.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext is not installed";
        ASSERT_TRUE(dir.isValid());
        test::AddParam(*g, "Heizkreis 1", "Vorlauftemperatur");
        test::AddTextParam(*g, "Heizkreis 1", "Standort", "Keller Nord");
        test::AddParam(*g, "Warmwasser", "Solltemperatur");
        // FillLines counts a root line of its own, but the list already has one: 6 lines so far
        // plus 59 make 65.
        test::FillLines(*g, 60);  // 59 more lines: 65 in all
        g->ParamFileName = "/srv/anlagen/kunde.lpf";
    }

    QTemporaryDir dir;
    std::unique_ptr<Globals> g = test::MakeGlobals("V3.10", "A1");
};

TEST_F(PdfOutputTest, portraitPdf_holdsHeaderLinesAndFooterOfEachPage)
{
    const QString pdf = dir.filePath("liste.pdf");
    // PrintToPdf returns the error text, so an empty string means success.
    ASSERT_EQ(PrintToPdf(*g, pdf, false), QString());
    const QStringList pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 2);  // 65 lines, 57 a page
    for (const QString& page : pages)
        EXPECT_TRUE(page.contains("V3.10 Anlagenart: A1"));
    // The line must end after Anlage, which rules out Anlagenart in the page header.
    EXPECT_TRUE(pages[0].contains(QRegularExpression("\\bAnlage\\s*\\n")));
    // The first parameter has index 1 and so the value 10 * 1 + 5 = 15, printed with its one
    // decimal as 1.5.
    EXPECT_TRUE(pages[0].contains(QRegularExpression("Vorlauftemperatur\\.+ +1\\.5 bar")));
    EXPECT_TRUE(pages[0].contains(QRegularExpression("Standort\\.+ Keller Nord")));
    EXPECT_FALSE(pages[0].contains('|'));  // no limit columns in portrait
    EXPECT_TRUE(pages[0].contains(QRegularExpression("Seite\\s+1 von 2")));
    EXPECT_TRUE(pages[1].contains(QRegularExpression("Seite\\s+2 von 2")));
    EXPECT_TRUE(pages[1].contains(QDir::toNativeSeparators("/srv/anlagen/kunde.lpf")));
    // Page 2 starts with line 58: the last parameters of the last group, after its heading.
    EXPECT_TRUE(pages[0].contains("Gruppe 6"));
    EXPECT_FALSE(pages[1].contains("Gruppe 6"));
    EXPECT_TRUE(pages[1].contains("Parameter 6.1."));
}

TEST_F(PdfOutputTest, footer_hasTwoBlanksBetweenWordAndNumber)
{
    const QString pdf = dir.filePath("fuss.pdf");
    ASSERT_EQ(PrintToPdf(*g, pdf, false), QString());
    const auto words = PdfWords(pdf, 2);
    const PdfWord seite = Find(words, "Seite");
    const PdfWord von = Find(words, "von");
    ASSERT_FALSE(seite.text.isEmpty());
    ASSERT_FALSE(von.text.isEmpty());
    // The font has a fixed width, so a third of the three-letter word is the width of one
    // character.
    const double character = (von.right - von.x) / 3;
    PdfWord number;
    // The page count after von is a 2 as well; only the one between Seite and von on the same line
    // is the page number.
    for (const PdfWord& w : words)
        if (w.text == "2" && qAbs(w.y - seite.y) < 1 && w.x > seite.x && w.x < von.x)
            number = w;
    ASSERT_FALSE(number.text.isEmpty());
    // The gap is measured in characters, so the check does not depend on the point size.
    EXPECT_NEAR((number.x - seite.right) / character, 2.0, 0.2);
}

TEST_F(PdfOutputTest, landscapePdf_putsTheCaptionsOverTheColumns)
{
    const QString pdf = dir.filePath("quer.pdf");
    ASSERT_EQ(PrintToPdf(*g, pdf, true), QString());
    ASSERT_EQ(PdfPages(pdf).size(), 2);  // 65 lines, 34 a page
    const auto words = PdfWords(pdf, 1);
    // Name and filling dots have no blank between them, so pdftotext reports them as one word.
    const PdfWord name = Find(words, "Vorlauftemperatur.................................");
    ASSERT_FALSE(name.text.isEmpty());
    QVector<double> bars;
    for (const PdfWord& w : words)
        if (w.text == "|" && qAbs(w.y - name.y) < 1)
            bars << w.x;
    // The words come in the order pdftotext writes them; sorting by x makes bars[0] to bars[2] run
    // from left to right.
    std::sort(bars.begin(), bars.end());
    ASSERT_EQ(bars.size(), 3);
    const PdfWord wert = Find(words, "Wert"), min = Find(words, "Min."), max = Find(words, "Max."),
                  standard = Find(words, "Standard");
    EXPECT_GT(wert.x, name.right);
    EXPECT_LT(wert.right, bars[0]);
    EXPECT_GT(min.x, bars[0]);
    EXPECT_LT(min.right, bars[1]);
    EXPECT_GT(max.x, bars[1]);
    EXPECT_LT(max.right, bars[2]);
    EXPECT_GT(standard.x, bars[2]);
    // The width of the landscape sheet in points: 29.7 / 2.54 * 72 is about 841.9.
    EXPECT_LT(standard.right, 29.7 / 2.54 * 72);
}

TEST_F(PdfOutputTest, printerOfThePreview_writesEverySheetOfEveryCopy)
{
    const QString pdf = dir.filePath("drucker.pdf");
    auto printer = test::PdfPrinter(pdf);
    test::RecordingFrontend frontend(*g);
    g->PrintCopies = 2;
    FormPrintPreview page(*g, frontend, *printer);
    page.CommandDrucken();
    EXPECT_TRUE(frontend.messages.isEmpty());
    const QStringList pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 4);
    // Two copies of two pages come out as complete sets, not as 1, 1, 2, 2.
    const int expected[] = {1, 2, 1, 2};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(pages[i].contains(QRegularExpression(QString("Seite\\s+%1 von 2").arg(expected[i])))) << i;
}

// Needs no pdftotext and so stays outside the fixture: it runs even where the other tests are
// skipped.
TEST(PdfOutput, unwritablePath_returnsTheReason)
{
    auto g = test::MakeGlobals();
    const QString error = PrintToPdf(*g, "/nonexistent-folder/x.pdf", false);
    EXPECT_TRUE(error.startsWith("Fehler beim Schreiben von /nonexistent-folder/x.pdf")) << error.toStdString();
}

}  // namespace
}  // namespace kembrix
