/*
 * Keeps the state of the page shown and derives its texts and line range from it. The calls build
 * on each other: FillFontTables and Zoom give the point size, Layout sets LinesPerPage and
 * measures the footer with that size, MakeTree needs LinesPerPage for PageCount, and SelectPage
 * then moves to CurrentPage and rebuilds the footer with the final count.
 */
#include "print/PrintPage.h"

#include "print/Pagination.h"

#include <QDir>
#include <algorithm>
#include <cmath>

namespace kembrix {

PrintPage::PrintPage(TextWidthCm width, std::function<QString()> today)
    : width_(std::move(width)), today_(std::move(today))
{
    if (!today_)
        today_ = [] { return FooterDateText(QDate::currentDate()); };
}

void PrintPage::FillFontTables()
{
    // Zoom 1 gives 10 points, 2 gives 4 and 4 gives 2; on the sheet that is 10, 4 * 2 = 8 and 2 *
    // 4 = 8.
    FontSizesPortrait = {0, 10, 4, 0, 2};
    FontSizesLandscape = FontSizesPortrait;
}

int PrintPage::FontSize() const
{
    const auto& table = landscape_ ? FontSizesLandscape : FontSizesPortrait;
    const long index = std::lround(Zoom);
    return index >= 0 && index < long(table.size()) ? table[std::size_t(index)] : 0;
}

void PrintPage::Layout(const PrintSource& src, bool landscape)
{
    landscape_ = landscape;
    geometry_ = PageGeometryFor(landscape);
    LinesPerPage = geometry_.linesPerPage;
    header_ = src.versions.ComboVN.SelectedText() + QStringLiteral(" Anlagenart: ") + src.versions.ComboArt.SelectedText();
    BuildFooter(src.session);
}

void PrintPage::MakeTree(const PrintSource& src)
{
    lines_ = MakePrintLines(src, landscape_);
    // Tree lines continue down to a node's next sibling, also across page breaks.
    laterSibling_.fill(false, lines_.size());
    QVector<int> lastAtLevel;
    for (int i = 0; i < lines_.size(); ++i) {
        const int level = lines_[i].level;
        lastAtLevel.resize(level + 1, -1);
        if (lastAtLevel[level] >= 0)
            laterSibling_[lastAtLevel[level]] = true;
        lastAtLevel[level] = i;
    }
    PageCount = PageCountFor(int(lines_.size()), LinesPerPage);
    top_ = 1;
}

bool PrintPage::HasLaterSibling(int index) const
{
    return index >= 0 && index < laterSibling_.size() && laterSibling_[index];
}

void PrintPage::SelectPage(const Session& s)
{
    top_ = FirstLineOfPage(CurrentPage, LinesPerPage);
    BuildFooter(s);
}

int PrintPage::ShownCount() const
{
    // With 60 lines, 57 per page and top_ at 58, this gives 60 - 57 = 3; a top beyond the list
    // gives 0.
    return std::clamp(int(lines_.size()) - FirstShown(), 0, LinesPerPage);
}

QString PrintPage::CurrentPageText() const
{
    return PageText(CurrentPage, PageCount);
}

void PrintPage::BuildFooter(const Session& s)
{
    footer_ = FitFooter(today_(), CurrentPageText(), QDir::toNativeSeparators(s.ParamFileName),
                        geometry_.FooterWidth(), SheetPointSize(), width_);
}

}  // namespace kembrix
