/*
 * Supplies the fixed measures of a page for both orientations, with the line count taken from
 * Pagination so that list height and LinePitch agree.
 */
#include "print/PageGeometry.h"

#include "print/Pagination.h"

namespace kembrix {

PageGeometry PageGeometryFor(bool landscape)
{
    PageGeometry g;
    if (landscape) {
        g.innerWidth = 29.7;
        g.innerHeight = 21.0;
        g.listLeft = 0.8;
        g.listTop = 3.0;
        g.listWidth = g.innerWidth - 3.0;
        // 15.0 cm, so the list ends at 18.0, one centimetre above the footer at 19.0.
        g.listHeight = g.innerHeight - 2.5 - 2.0 - 1.5;
        g.headerLeft = 1.2;
        g.headerTop = 2.0;
        g.footerLeft = 1.2;
        g.footerTop = g.innerHeight - 1.5 - 0.5;
        g.formWidthTwips = 16630;
        g.formHeightTwips = 12000;
    } else {
        g.innerWidth = 21.0;
        g.innerHeight = 29.7;
        g.listLeft = 1.6;
        g.listTop = 2.2;
        // The list keeps a right margin as wide as its left one.
        g.listWidth = g.innerWidth - 2 * g.listLeft;
        // 24.7 cm, which puts the end of the list at 26.9 and the footer at 27.9.
        g.listHeight = g.innerHeight - 5.0;
        g.headerLeft = 2.0;
        g.headerTop = 1.2;
        g.footerLeft = 2.0;
        g.footerTop = g.innerHeight - 1.5 - 0.3;
        g.formWidthTwips = 12000;
        g.formHeightTwips = 16630;
    }
    // Must be filled, because LinePitch divides by it: 15.0 / 34 is about 0.44 cm.
    g.linesPerPage = LinesPerPageFor(landscape);
    return g;
}

}  // namespace kembrix
