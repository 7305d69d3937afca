/*
 * Turns a PrintPage into painter calls and maps mouse points back to its lines. Positions are
 * worked out in centimetres and pass through a SheetMap built from the sheet rectangle, so drawing
 * and hit testing agree as long as both get the same rectangle. RenderPage paints the white sheet,
 * header, list and footer in that order. The list carries a table of the latest node per level
 * from row to row, which tells which tree lines run through.
 */
#include "print/paint/PageRenderer.h"

#include "print/paint/PrintFont.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>

namespace kembrix {

namespace {

constexpr double BoxCm = 0.22;        // collapse button of a heading
constexpr double ConnectorGapCm = 0.1;  // between a tree line and the text

// Centimetres of the sheet to the painter's coordinates; the sheet keeps its proportions.
struct SheetMap {
    // The smaller of the two ratios is taken, so the whole sheet fits the rectangle; spare room
    // stays at the right or the bottom.
    SheetMap(const PrintPage& page, const QRectF& sheet)
        : origin(sheet.topLeft()),
          perCm(std::min(sheet.width() / page.Geometry().innerWidth,
                         sheet.height() / page.Geometry().innerHeight))
    {
    }
    QPointF At(double xCm, double yCm) const { return origin + QPointF(xCm * perCm, yCm * perCm); }
    double Len(double cm) const { return cm * perCm; }
    QPointF origin;
    double perCm;
};

QFont SheetFont(const PrintPage& page, const SheetMap& map, const QPainter& painter)
{
    QFont font = PrintFont();
    // The size goes through pixels because Qt turns points into pixels with the device's dpi. At
    // 96 dpi and 1:2 (about 18.9 pixels per cm) 8 sheet points are 0.282 cm, 5.33 pixels, and so a
    // 4 point font.
    const double pixels = map.Len(page.SheetPointSize() * CmPerPoint);
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    font.setPointSizeF(std::max(0.5, pixels * 72.0 / dpi));
    return font;
}

// Column of the tree line that joins a node of this level to its parent.
double ConnectorX(const PageGeometry& geo, int level)
{
    // Half an indentation step left of the node's own text: level 1 at 0.5 steps from the list's
    // edge, level 2 at 1.5.
    return geo.listLeft + (level - 0.5) * IndentPerLevelCm;
}

double RowTop(const PageGeometry& geo, int row)
{
    return geo.listTop + row * geo.LinePitch();
}

void DrawTreeLines(QPainter& painter, const PrintPage& page, const SheetMap& map, int row, int index,
                   const QVector<int>& ancestorAt)
{
    const PageGeometry& geo = page.Geometry();
    const int level = page.Lines()[index].level;
    if (level == 0)
        return;
    const double top = RowTop(geo, row);
    const double mid = top + geo.LinePitch() / 2;
    const double bottom = top + geo.LinePitch();
    const double x = ConnectorX(geo, level);
    // The last node of its group ends the line at mid height, as a corner; otherwise the line runs
    // down to meet the next row.
    painter.drawLine(map.At(x, top), map.At(x, page.HasLaterSibling(index) ? bottom : mid));
    painter.drawLine(map.At(x, mid), map.At(geo.listLeft + level * IndentPerLevelCm - ConnectorGapCm, mid));
    // A parameter row also carries the column of its heading when another heading follows further
    // down. Unknown ancestors are -1, for which HasLaterSibling returns false.
    for (int a = 1; a < level; ++a) {
        if (a < ancestorAt.size() && page.HasLaterSibling(ancestorAt[a]))
            painter.drawLine(map.At(ConnectorX(geo, a), top), map.At(ConnectorX(geo, a), bottom));
    }
}

void DrawExpandBox(QPainter& painter, const PrintPage& page, const QRectF& sheet, int row)
{
    const QRectF box = ExpandBoxRect(page, sheet, row);
    painter.fillRect(box, Qt::white);
    painter.drawRect(box);
    const double inset = box.width() * 0.25;
    painter.drawLine(QPointF(box.left() + inset, box.center().y()),
                     QPointF(box.right() - inset, box.center().y()));
}

// The last node above the page at each level, so that lines of open groups run on.
QVector<int> AncestorsBefore(const PrintPage& page, int first)
{
    QVector<int> at(3, -1);
    for (int i = first - 1; i >= 0; --i) {
        const int level = page.Lines()[i].level;
        if (level < at.size() && at[level] < 0)
            at[level] = i;
        if (level == 0)
            break;
    }
    return at;
}

void DrawList(QPainter& painter, const PrintPage& page, const QRectF& sheet, const SheetMap& map,
              const QFontMetricsF& metrics)
{
    const PageGeometry& geo = page.Geometry();
    const int first = page.FirstShown();
    QVector<int> ancestors = AncestorsBefore(page, first);
    QPen treePen(QColor(128, 128, 128), std::max(1.0, map.Len(0.02)), Qt::DotLine);
    QPen textPen(Qt::black);
    // Like the list window, the list shows nothing beyond its own area.
    painter.save();
    painter.setClipRect(QRectF(map.At(geo.listLeft, geo.listTop),
                               map.At(geo.listLeft + geo.listWidth, geo.listTop + geo.listHeight)));
    // Centres the text in the row: pitch 20, ascent 12 and descent 4 put the baseline at 14, with
    // 2 left over above and below.
    const double baselineOffset = (map.Len(geo.LinePitch()) + metrics.ascent() - metrics.descent()) / 2;
    for (int row = 0; row < page.ShownCount(); ++row) {
        const int index = first + row;
        const PrintLine& line = page.Lines()[index];
        painter.setPen(treePen);
        DrawTreeLines(painter, page, map, row, index, ancestors);
        if (line.level == 1)
            DrawExpandBox(painter, page, sheet, row);
        if (line.level >= ancestors.size())
            ancestors.resize(line.level + 1);
        // Later rows look up their heading here. An entry at or below a row's own level may be out
        // of date, but DrawTreeLines reads only the levels above it.
        ancestors[line.level] = index;
        painter.setPen(textPen);
        const QPointF rowStart = map.At(geo.listLeft + line.level * IndentPerLevelCm, RowTop(geo, row));
        painter.drawText(rowStart + QPointF(0, baselineOffset), line.text);
    }
    painter.restore();
}

void DrawLabel(QPainter& painter, const SheetMap& map, double leftCm, double topCm, const QString& text,
               const QFontMetricsF& metrics)
{
    painter.drawText(map.At(leftCm, topCm) + QPointF(0, metrics.ascent()), text);
}

}  // namespace

void RenderPage(QPainter& painter, const PrintPage& page, const QRectF& sheet)
{
    const SheetMap map(page, sheet);
    const PageGeometry& geo = page.Geometry();
    painter.save();
    painter.fillRect(QRectF(map.At(0, 0), map.At(geo.innerWidth, geo.innerHeight)), Qt::white);
    if (page.FontSize() > 0) {
        const QFont font = SheetFont(page, map, painter);
        painter.setFont(font);
        const QFontMetricsF metrics(font, painter.device());
        painter.setPen(Qt::black);
        DrawLabel(painter, map, geo.headerLeft, geo.headerTop, page.Header(), metrics);
        DrawList(painter, page, sheet, map, metrics);
        painter.setPen(Qt::black);
        DrawLabel(painter, map, geo.footerLeft, geo.footerTop, page.Footer(), metrics);
    }
    painter.restore();
}

int LineAt(const PrintPage& page, const QRectF& sheet, const QPointF& point)
{
    const SheetMap map(page, sheet);
    const PageGeometry& geo = page.Geometry();
    const double yCm = (point.y() - map.origin.y()) / map.perCm - geo.listTop;
    // Tested before the cast, which rounds toward zero and would turn a point just above the list
    // into row 0. The x position plays no part.
    if (yCm < 0)
        return -1;
    const int row = int(yCm / geo.LinePitch());
    return row < page.ShownCount() ? page.FirstShown() + row : -1;
}

QRectF ExpandBoxRect(const PrintPage& page, const QRectF& sheet, int row)
{
    const SheetMap map(page, sheet);
    const PageGeometry& geo = page.Geometry();
    // The row counts from the first line shown, not from the start of the list. Drawing and click
    // testing both use this rectangle, so the box is hit where it is seen.
    const QPointF centre = map.At(ConnectorX(geo, 1), RowTop(geo, row) + geo.LinePitch() / 2);
    const double side = map.Len(BoxCm);
    return QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side);
}

}  // namespace kembrix
