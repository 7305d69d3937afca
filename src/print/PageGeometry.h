#pragma once
// Where the parts of a printed page stand, in centimetres of the A4 sheet.

namespace kembrix {

struct PageGeometry {
    double innerWidth = 0, innerHeight = 0;  // the sheet
    double listLeft = 0, listTop = 0, listWidth = 0, listHeight = 0;
    double headerLeft = 0, headerTop = 0;
    double footerLeft = 0, footerTop = 0;
    double formWidthTwips = 0, formHeightTwips = 0;  // the page window at 1:1
    int linesPerPage = 0;

    // The width the footer line may take: up to 1.5 cm before the right edge.
    double FooterWidth() const { return innerWidth - footerLeft - 1.5; }
    // The height of one list line.
    double LinePitch() const { return listHeight / linesPerPage; }
};

PageGeometry PageGeometryFor(bool landscape);

// Indentation of the list per level on the sheet (1.0 / Zoom cm on the page window).
constexpr double IndentPerLevelCm = 1.0;

}  // namespace kembrix
