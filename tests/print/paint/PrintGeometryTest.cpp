// Where the printed page puts its parts, read back from the PDF: the sheet of the MediaBox,
// header, list lines, indentation and footer in centimetres, in both orientations.

#include "print/paint/PageRenderer.h"
#include "print/paint/PdfOutput.h"
#include "print/paint/PrintFont.h"

#include "print/PrintFixtures.h"
#include "support/PdfText.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kembrix {
namespace {

using test::PdfLine;
using test::PdfPage;
using test::PdfWord;

// The page as the printout has it: sheet, header, footer, list area and its line count.
struct Sheet {
    const char* name;
    bool landscape;
    double width, height;
    double headerLeft, headerTop;
    double footerLeft, footerTop;
    double footerRightLimit;  // 1.5 cm before the right edge
    double listLeft, listTop, listHeight;
    int lines;
};

const Sheet Sheets[] = {
    {"portrait", false, 21.0, 29.7, 2.0, 1.2, 2.0, 27.9, 19.5, 1.6, 2.2, 24.7, 57},
    {"landscape", true, 29.7, 21.0, 1.2, 2.0, 1.2, 19.0, 28.2, 0.8, 3.0, 15.0, 34},
};

void PrintTo(const Sheet& s, std::ostream* os) { *os << s.name; }

constexpr double Indent = 1.0;      // per level of the list
constexpr double PlaceCm = 0.15;    // text boxes against the layout's places
constexpr double MiddleCm = 0.1;    // a line's middle against the middle of its row

// Many one-letter folders: each shortening step takes two characters, less than 0.5 cm.
QString LongPath()
{
    QString path = QStringLiteral("/srv");
    for (int round = 0; round < 2; ++round)
        for (char c = 'a'; c <= 'z'; ++c)
            path += QStringLiteral("/") + QLatin1Char(c);
    return path + QStringLiteral("/kunde.lpf");
}

class PrintGeometry : public ::testing::TestWithParam<Sheet> {
protected:
    void SetUp() override
    {
        if (!test::PdfToolsAvailable())
            GTEST_SKIP() << "pdftotext / pdfinfo are not installed";
        ASSERT_TRUE(dir.isValid());
        test::AddParam(*g, "Heizkreis 1", "Vorlauftemperatur");
        test::FillLines(*g, 80);  // 82 lines in all: page 1 is full in both orientations
        g->ParamFileName = LongPath();
        pdf = dir.filePath("seite.pdf");
        ASSERT_EQ(PrintToPdf(*g, pdf, GetParam().landscape), QString());
        pages = test::ReadPdfPages(pdf);
        ASSERT_GE(pages.size(), 2);
    }
    double Pitch() const { return GetParam().listHeight / GetParam().lines; }
    double RowMiddle(int row) const { return GetParam().listTop + (row + 0.5) * Pitch(); }
    // The footer is the line that holds the page text.
    PdfLine Footer(const PdfPage& page) const
    {
        for (const PdfLine& line : page.Lines())
            if (line.text.contains(QStringLiteral("Seite")) && line.text.contains(QStringLiteral(" von ")))
                return line;
        return {};
    }

    QTemporaryDir dir;
    std::unique_ptr<Globals> g = test::MakeGlobals("V3.10", "A1");
    QString pdf;
    QVector<PdfPage> pages;
};

TEST_P(PrintGeometry, everyPageIsAnA4SheetOfTheOrientation)
{
    const Sheet& s = GetParam();
    const QVector<QSizeF> boxes = test::PdfMediaBoxes(pdf);
    ASSERT_EQ(boxes.size(), pages.size());
    for (const QSizeF& box : boxes) {
        EXPECT_NEAR(box.width(), s.width, 0.05);
        EXPECT_NEAR(box.height(), s.height, 0.05);
    }
}

TEST_P(PrintGeometry, headerAndFooterStandAtTheirPlaces)
{
    const Sheet& s = GetParam();
    for (const PdfPage& page : pages) {
        const PdfWord* header = page.Word(QStringLiteral("V3.10"));
        ASSERT_NE(header, nullptr);
        EXPECT_NEAR(header->left, s.headerLeft, PlaceCm);
        EXPECT_NEAR(header->top, s.headerTop, PlaceCm);
        const PdfLine footer = Footer(page);
        ASSERT_FALSE(footer.words.isEmpty());
        EXPECT_NEAR(footer.words.first().left, s.footerLeft, PlaceCm) << footer.text.toStdString();
        EXPECT_NEAR(footer.top, s.footerTop, PlaceCm) << footer.text.toStdString();
    }
}

TEST_P(PrintGeometry, footer_shortensTheLongPathToItsWidth)
{
    const Sheet& s = GetParam();
    const PdfLine footer = Footer(pages.first());
    ASSERT_FALSE(footer.words.isEmpty());
    EXPECT_TRUE(footer.text.contains(QStringLiteral("/sr.../"))) << footer.text.toStdString();
    EXPECT_TRUE(footer.text.endsWith(QStringLiteral("/kunde.lpf"))) << footer.text.toStdString();
    // One more shortening step would take less than 0.45 cm: the line ends just inside the limit.
    const double right = footer.words.last().right;
    EXPECT_LE(right, s.footerRightLimit);
    EXPECT_GT(right, s.footerRightLimit - 0.45);
}

TEST_P(PrintGeometry, listLines_standInTheirRowsWithOneCentimetrePerLevel)
{
    const Sheet& s = GetParam();
    const PdfPage& page = pages.first();
    struct Row {
        const char* start;  // of the line's first word
        int row, level;
    };
    const Row rows[] = {{"Anlage", 0, 0}, {"Heizkreis", 1, 1}, {"Vorlauftemperatur.", 2, 2}};
    for (const Row& r : rows) {
        const QString start = QString::fromLatin1(r.start);
        const PdfWord* word = start.endsWith(QLatin1Char('.')) ? page.WordStarting(start) : page.Word(start);
        ASSERT_NE(word, nullptr) << r.start;
        EXPECT_NEAR(word->left, s.listLeft + r.level * Indent, PlaceCm) << r.start;
        EXPECT_NEAR(word->MiddleY(), RowMiddle(r.row), MiddleCm) << r.start;
    }
    // The page is full: its rows run down to the last one of the list area, then the footer.
    QVector<PdfLine> list;
    for (const PdfLine& line : page.Lines())
        if (line.MiddleY() > s.listTop && line.MiddleY() < s.listTop + s.listHeight)
            list << line;
    ASSERT_EQ(list.size(), s.lines);
    EXPECT_NEAR(list.last().MiddleY(), RowMiddle(s.lines - 1), MiddleCm) << list.last().text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sheets, PrintGeometry, ::testing::ValuesIn(Sheets),
                         [](const auto& info) { return std::string(info.param.name); });

// A heading wider than the list is cut at the list's right edge, as the list window shows it.
TEST(PrintClipping, textWiderThanTheList_endsAtTheListsEdge)
{
    auto g = test::MakeGlobals();
    test::AddParam(*g, QString(200, QLatin1Char('W')), "Vorlauftemperatur");
    for (const bool landscape : {false, true}) {
        PrintPage page(PrintTextWidth());
        page.FillFontTables();
        page.Zoom = 1;
        page.Layout(*g, landscape);
        page.MakeTree(*g);
        page.SelectPage(*g);
        const PageGeometry& geo = page.Geometry();
        constexpr double PixelsPerCm = 40;
        QImage image(int(geo.innerWidth * PixelsPerCm), int(geo.innerHeight * PixelsPerCm), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            RenderPage(painter, page, QRectF(QPointF(0, 0), QSizeF(image.size())));
        }
        // Ink in a band of the heading's row: inside the list up to its edge, none beyond it.
        const double edge = geo.listLeft + geo.listWidth;
        const int top = int((geo.listTop + geo.LinePitch()) * PixelsPerCm);
        const int bottom = int((geo.listTop + 2 * geo.LinePitch()) * PixelsPerCm);
        auto inkBetween = [&](double fromCm, double toCm) {
            int ink = 0;
            for (int y = top; y < bottom; ++y)
                for (int x = int(fromCm * PixelsPerCm); x < int(toCm * PixelsPerCm); ++x)
                    ink += qGray(image.pixel(x, y)) < 128;
            return ink;
        };
        EXPECT_GT(inkBetween(edge - 1.0, edge), 0) << landscape;
        EXPECT_EQ(inkBetween(edge + 0.05, geo.innerWidth), 0) << landscape;
    }
}

}  // namespace
}  // namespace kembrix
