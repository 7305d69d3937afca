/*
 * Runs pages and copies through a sink and draws them on a paged device, whose painter stays open
 * from the first sheet to EndDocument.
 */
#include "print/paint/SheetSink.h"

#include "print/paint/PageRenderer.h"

#include <QPagedPaintDevice>

namespace kembrix {

bool PagedDeviceSink::PrintSheet(const PrintPage& page)
{
    // Beginning the painter already supplies the first page; newPage is only for the sheets after
    // it.
    if (!open_) {
        if (!painter_.begin(&device_))
            return false;
        open_ = true;
    } else if (!device_.newPage()) {
        return false;
    }
    RenderPage(painter_, page, SheetRect());
    return true;
}

void PagedDeviceSink::EndDocument()
{
    if (open_)
        painter_.end();
    open_ = false;
}

QRectF PagedDeviceSink::SheetRect() const
{
    // The painter starts at the printable area; the sheet's corner lies before it.
    const QPageLayout layout = device_.pageLayout();
    const int dpi = device_.logicalDpiX();
    const QRectF full = layout.fullRectPixels(dpi);
    const QRectF paint = layout.paintRectPixels(dpi);
    // With a printable area starting at 50, 50 the sheet starts at -50, -50.
    return QRectF(full.topLeft() - paint.topLeft(), full.size());
}

bool PrintAllPages(PrintPage& page, int copies, SheetSink& sink, const std::function<void()>& showPage)
{
    bool ok = true;
    // With copies at 0 nothing prints, and the result is still true.
    for (int copy = 0; copy < copies && ok; ++copy) {
        for (int p = 1; p <= page.PageCount && ok; ++p) {
            page.CurrentPage = p;
            showPage();
            ok = sink.PrintSheet(page);
        }
    }
    sink.EndDocument();
    return ok;
}

}  // namespace kembrix
