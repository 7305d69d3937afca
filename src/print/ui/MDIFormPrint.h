#pragma once
// The print preview frame: one page window, the tool bar for printing, turning, scaling,
// closing and paging, and a status bar with the page text.

#include "core/Frontend.h"
#include "core/Globals.h"

#include <QMainWindow>

class QLabel;
class QMenu;
class QPrinter;
class QToolBar;
class QToolButton;

namespace kembrix {

class FormPrintPreview;

class MDIFormPrint : public QMainWindow {
    Q_OBJECT
public:
    // Closing with the window's close box deletes the frame and its page; "Schliessen" hides it.
    MDIFormPrint(Globals& g, Frontend& frontend, QPrinter& printer, QWidget* parent = nullptr);

    FormPrintPreview* PreviewPage() const { return page_; }
    QToolButton* Button(const QString& key) const;
    QMenu* ScaleMenu() const { return scaleMenu_; }
    QString StatusText() const;

    // Scale 1:2, page 1, the list rebuilt from the data of this moment.
    void Initialize_MDIPP();
    // First showing: wide enough for every tool bar button, and inside the available screen.
    void PlaceOnScreen();

    // Dispatch on a tool bar button's key and on a scale menu entry's key.
    void ButtonClick(const QString& key);
    void ScaleMenuClick(const QString& key);

private:
    void BuildToolbar();
    void BuildStatusBar();
    void BuildWorkspace(QPrinter& printer);
    void AddButton(const QString& key, const QString& caption);
    void AddScaleButton();
    void ScaleStep();
    void SetZoom(double zoom);
    void ShowScale();
    void PrintBusy(void (FormPrintPreview::*command)());
    void Back();
    void Forward();

    Globals& g_;
    Frontend& frontend_;
    QPrinter& printer_;
    FormPrintPreview* page_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QMenu* scaleMenu_ = nullptr;
    QLabel* panel_ = nullptr;
};

}  // namespace kembrix
