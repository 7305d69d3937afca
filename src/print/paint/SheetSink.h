#pragma once
// Where printed sheets go: a printer or PDF file through PagedDeviceSink, or a recorder in tests.

#include "print/PrintPage.h"

#include <QPainter>
#include <QString>
#include <functional>

class QPagedPaintDevice;

namespace kembrix {

class SheetSink {
public:
    virtual ~SheetSink() = default;
    // Prints the page as it is shown now as one sheet; false when the device refused it.
    virtual bool PrintSheet(const PrintPage& page) = 0;
    // Ends the print document; the next sheet starts a new one.
    virtual void EndDocument() = 0;
};

// Draws each sheet with the page renderer on a printer (QPrinter) or a PDF writer.
class PagedDeviceSink : public SheetSink {
public:
    explicit PagedDeviceSink(QPagedPaintDevice& device) : device_(device) {}
    ~PagedDeviceSink() override { EndDocument(); }

    bool PrintSheet(const PrintPage& page) override;
    void EndDocument() override;

private:
    QRectF SheetRect() const;

    QPagedPaintDevice& device_;
    QPainter painter_;
    bool open_ = false;
};

// Pages 1 to PageCount, the whole run copies times (1 2 3 1 2 3), one sheet each; showPage
// brings the page CurrentPage onto the screen before its sheet is printed. Ends the document.
// False when a sheet was refused; printing stops there.
bool PrintAllPages(PrintPage& page, int copies, SheetSink& sink, const std::function<void()>& showPage);

}  // namespace kembrix
