#pragma once
// Lines per page and the page text. Lines and pages are counted from 1.

#include <QString>

namespace kembrix {

constexpr int LinesPerPagePortrait = 57;
constexpr int LinesPerPageLandscape = 34;

int LinesPerPageFor(bool landscape);

// Pages needed for lineCount lines; a list always has at least one page (its root line).
int PageCountFor(int lineCount, int linesPerPage);

// Number of the first line shown on page p.
int FirstLineOfPage(int page, int linesPerPage);

// "Seite ", the page number with its sign position (two blanks before it), " von ", the count.
[[nodiscard]] QString PageText(int page, int pageCount);

}  // namespace kembrix
