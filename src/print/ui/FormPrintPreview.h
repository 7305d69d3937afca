#pragma once
// The page window of the preview: shows one printed page through the page renderer and prints
// the pages with the same renderer. The orientation and paper size are the printer's.

#include "core/Frontend.h"
#include "core/Globals.h"
#include "print/PrintPage.h"

#include <QWidget>
#include <functional>

class QPrinter;

namespace kembrix {

class SheetSink;

class FormPrintPreview : public QWidget {
    Q_OBJECT
public:
    FormPrintPreview(Globals& g, Frontend& frontend, QPrinter& printer, QWidget* parent = nullptr);

    PrintPage& Page() { return page_; }
    const PrintPage& Page() const { return page_; }

    // Receives the page text for the frame's status bar.
    void SetStatusSink(std::function<void(const QString&)> sink) { status_ = std::move(sink); }
    // Sheets go to this sink instead of the printer (nullptr: the printer again).
    void SetPrintTarget(SheetSink* target) { target_ = target; }
    bool PrintsToSink() const { return target_ != nullptr; }

    void Initialize_fPP();
    void DoLayout();
    void MakeTree();
    void selectPage();
    void CommandDrucken();
    void CommandSeiteDrucken();
    void CommandAusrichtung();

    // The window's size for the orientation and Zoom: the sheet at 1:1 is 12000 twips wide.
    QSize PageSizePixels() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void CheckPaper();
    bool PrinterLandscape() const;
    void WriteStatus();
    void PrintWith(const std::function<bool(SheetSink&)>& print);
    void CollapseAt(const QPointF& point, bool onBoxOnly);

    Globals& g_;
    Frontend& frontend_;
    QPrinter& printer_;
    PrintPage page_;
    std::function<void(const QString&)> status_;
    SheetSink* target_ = nullptr;
    bool paperReported_ = false;
};

}  // namespace kembrix
