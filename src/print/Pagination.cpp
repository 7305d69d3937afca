/*
 * Splits a list into pages by integer arithmetic on line counts.
 */
#include "print/Pagination.h"

#include "core/TreeBuilder.h"

#include <algorithm>

namespace kembrix {

int LinesPerPageFor(bool landscape)
{
    return landscape ? LinesPerPageLandscape : LinesPerPagePortrait;
}

int PageCountFor(int lineCount, int linesPerPage)
{
    if (linesPerPage <= 0)
        return 1;
    // Rounds up: with 57 lines per page, 57 lines need one page and 58 need two.
    return std::max(1, (lineCount + linesPerPage - 1) / linesPerPage);
}

int FirstLineOfPage(int page, int linesPerPage)
{
    return (page - 1) * linesPerPage + 1;
}

QString PageText(int page, int pageCount)
{
    return QStringLiteral("Seite ") + SignedNumberText(page) + QStringLiteral(" von ")
        + QString::number(pageCount);
}

}  // namespace kembrix
