/*
 * Shows a PrintPage in a widget and prints it through a SheetSink. Where a change affects them
 * all, DoLayout, MakeTree and selectPage run in that order: the page count needs the lines per
 * page of the layout, and the footer's page text needs the page count. Painting and mouse handling
 * both take the widget's rectangle as the sheet, so clicks land on what is drawn.
 */
#include "print/ui/FormPrintPreview.h"

#include "print/paint/PageRenderer.h"
#include "print/paint/PrintFont.h"
#include "print/paint/SheetSink.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>

namespace kembrix {

namespace {

constexpr double TwipsPerInch = 1440.0;

}  // namespace

FormPrintPreview::FormPrintPreview(Globals& g, Frontend& frontend, QPrinter& printer, QWidget* parent)
    : QWidget(parent), g_(g), frontend_(frontend), printer_(printer), page_(PrintTextWidth())
{
    setObjectName(QStringLiteral("FormPrintPreview"));
    setAutoFillBackground(false);
    Initialize_fPP();
}

void FormPrintPreview::Initialize_fPP()
{
    page_.FillFontTables();
    page_.Zoom = 2;
    DoLayout();
    page_.CurrentPage = 1;
    MakeTree();
    selectPage();
}

void FormPrintPreview::DoLayout()
{
    CheckPaper();
    page_.Layout(g_, PrinterLandscape());
    // The size depends on the geometry Layout has just set and on Zoom.
    setFixedSize(PageSizePixels());
    WriteStatus();
    update();
}

void FormPrintPreview::MakeTree()
{
    page_.MakeTree(g_);
    g_.TreeBusy = false;
    update();
}

void FormPrintPreview::selectPage()
{
    // Expansion events while the list moves to the page are none of the user's.
    g_.TreeBusy = true;
    page_.SelectPage(g_);
    g_.TreeBusy = false;
    WriteStatus();
    update();
}

void FormPrintPreview::CommandDrucken()
{
    // Paper takes the font size of 1:1, and DoLayout must fit the footer to it again. Zoom stays
    // at 1 afterwards, so the window keeps that scale.
    page_.Zoom = 1;
    DoLayout();
    PrintWith([this](SheetSink& sink) {
        return PrintAllPages(page_, g_.PrintCopies, sink, [this] {
            selectPage();
            frontend_.PumpEvents();
        });
    });
}

void FormPrintPreview::CommandSeiteDrucken()
{
    page_.Zoom = 1;
    DoLayout();
    selectPage();
    frontend_.PumpEvents();
    // The copies of the page go out as one document: a second document to a PDF file would
    // replace the first.
    PrintWith([this](SheetSink& sink) {
        bool ok = true;
        for (int copy = 0; copy < g_.PrintCopies && ok; ++copy)
            ok = sink.PrintSheet(page_);
        sink.EndDocument();
        return ok;
    });
}

void FormPrintPreview::CommandAusrichtung()
{
    printer_.setPageOrientation(PrinterLandscape() ? QPageLayout::Portrait : QPageLayout::Landscape);
    DoLayout();
    MakeTree();
    // The other orientation may have fewer pages, so the old page number need not exist any more.
    page_.CurrentPage = 1;
    selectPage();
}

QSize FormPrintPreview::PageSizePixels() const
{
    // The width follows the window's twips; the height keeps the proportions of the A4 sheet.
    const PageGeometry& geo = page_.Geometry();
    // With 12000 twips, Zoom 2 and 96 dpi: 12000 / 2 * 96 / 1440 = 400 pixels.
    const double width = geo.formWidthTwips / page_.Zoom * logicalDpiX() / TwipsPerInch;
    const double height = width * geo.innerHeight / geo.innerWidth;
    return QSize(qRound(width), qRound(height));
}

void FormPrintPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    RenderPage(painter, page_, QRectF(rect()));
}

void FormPrintPreview::mousePressEvent(QMouseEvent* event)
{
    CollapseAt(event->position(), true);
}

void FormPrintPreview::mouseDoubleClickEvent(QMouseEvent* event)
{
    CollapseAt(event->position(), false);
}

void FormPrintPreview::CollapseAt(const QPointF& point, bool onBoxOnly)
{
    const int index = LineAt(page_, QRectF(rect()), point);
    // Heading keys start with a capital K, parameter keys with sK, and the root is R, so clicks on
    // the latter two do nothing.
    if (index < 0 || !page_.Lines()[index].key.startsWith(QLatin1Char('K')))
        return;
    const int row = index - page_.FirstShown();
    // A single click must hit the box, with 2 pixels of tolerance; a double click counts anywhere
    // on the heading's row.
    if (onBoxOnly && !ExpandBoxRect(page_, QRectF(rect()), row).adjusted(-2, -2, 2, 2).contains(point))
        return;
    // A collapsed heading is rebuilt at once: the printout always holds every line.
    MakeTree();
}

void FormPrintPreview::CheckPaper()
{
    if (printer_.pageLayout().pageSize().id() == QPageSize::A4)
        return;
    // Reported once per window, while the size is set each time another one is found.
    if (!paperReported_)
        frontend_.MessageBox(QStringLiteral("Seitengrösse wird auf A4 geändert"));
    paperReported_ = true;
    printer_.setPageSize(QPageSize(QPageSize::A4));
}

bool FormPrintPreview::PrinterLandscape() const
{
    return printer_.pageLayout().orientation() == QPageLayout::Landscape;
}

void FormPrintPreview::WriteStatus()
{
    emit statusChanged(page_.CurrentPageText());
}

void FormPrintPreview::PrintWith(const std::function<bool(SheetSink&)>& print)
{
    bool ok = false;
    // A sink that was set takes the sheets as it is. Only the printer is put into full-page mode,
    // in which drawing starts at the corner of the paper.
    if (target_) {
        ok = print(*target_);
    } else {
        printer_.setFullPage(true);
        PagedDeviceSink sink(printer_);
        ok = print(sink);
    }
    if (!ok)
        frontend_.MessageBox(QStringLiteral("Fehler beim Drucken"));
}

}  // namespace kembrix
