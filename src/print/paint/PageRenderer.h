#pragma once
// Draws one printed page with a painter: header, the list lines of the page shown with their
// tree lines, and the footer, at the same places in centimetres of the sheet on screen and on
// paper, so that the preview shows what is printed.

#include "print/PrintPage.h"

#include <QRectF>

class QPainter;

namespace kembrix {

// sheet: the whole A4 sheet in the painter's coordinates (the page window's rectangle, or the
// paper of a printer). The page's Zoom only chooses the font size of the table.
void RenderPage(QPainter& painter, const PrintPage& page, const QRectF& sheet);

// The list line (index from 0 into page.Lines()) under a point of the sheet, or -1.
int LineAt(const PrintPage& page, const QRectF& sheet, const QPointF& point);

// The square of a heading's collapse button, in the painter's coordinates.
QRectF ExpandBoxRect(const PrintPage& page, const QRectF& sheet, int row);

}  // namespace kembrix
