/*
 * Frames the page window with a tool bar, a status panel and a scrolling workspace, and turns
 * button and menu clicks into calls on the page. Each button carries a key as its object name:
 * ButtonClick dispatches on that key, and Button finds the widget by it. Zoom and CurrentPage live
 * in the page's PrintPage, so the frame changes them there, has the page window lay itself out
 * again and takes its own caption from them.
 */
#include "print/ui/MDIFormPrint.h"

#include "core/ui/ScreenFit.h"
#include "print/PreviewScale.h"
#include "print/ui/FormPrintPreview.h"
#include "print/ui/PrintDialogRules.h"

#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace kembrix {

namespace {

const QString TwoBlanks(2, QLatin1Char(' '));
const QString ElevenBlanks(11, QLatin1Char(' '));
constexpr int PageOffsetTwips = 240;
constexpr double TwipsPerInch = 1440.0;

}  // namespace

MDIFormPrint::MDIFormPrint(Globals& g, Frontend& frontend, QPrinter& printer, QWidget* parent)
    : QMainWindow(parent, Qt::Window), g_(g), frontend_(frontend), printer_(printer)
{
    setObjectName(QStringLiteral("MDIFormPrint"));
    setWindowTitle(QStringLiteral("Print Preview"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The order matters: the frame's size is taken from the finished tool bar and status bar, and
    // the page's text goes to the panel that BuildStatusBar creates.
    BuildToolbar();
    BuildStatusBar();
    BuildWorkspace(printer);
    const double pixelsPerTwip = logicalDpiX() / TwipsPerInch;
    // The tool bar's buttons with their blanks are wider than the client area of 6600 twips:
    // the frame starts as wide as the tool bar, so that none hides behind its overflow.
    const int toolbarWidth = toolbar_->sizeHint().width() + 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // At 96 dpi, 6600 by 9930 twips are 440 by 662 pixels, before the heights of the two bars are
    // added.
    resize(std::max(qRound(6600 * pixelsPerTwip), toolbarWidth),
           qRound(9930 * pixelsPerTwip) + toolbar_->sizeHint().height() + statusBar()->sizeHint().height());
    ShowScale();
    // The page wrote its status in its own constructor, before the connection to the panel
    // existed, so the first text is fetched here.
    panel_->setText(page_->Page().CurrentPageText());
}

void MDIFormPrint::PlaceOnScreen()
{
    // Room for the window system's title bar and border, which the frame does not know yet.
    const QMargins frame(4, 30, 4, 4);
    const QRect area = AvailableArea(parentWidget() ? parentWidget() : this).marginsRemoved(frame);
    const QRect wanted(area.center() - QPoint(width() / 2, height() / 2), size());
    setGeometry(FitInto(wanted, area));
}

void MDIFormPrint::BuildToolbar()
{
    toolbar_ = addToolBar(QStringLiteral("Toolbar1"));
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setMovable(false);
    AddButton(QStringLiteral("Drucken"), QStringLiteral("Drucken") + TwoBlanks);
    AddButton(QStringLiteral("SeiteDrucken"), QStringLiteral("Seite Drucken") + TwoBlanks);
    AddButton(QStringLiteral("Ausrichtung"), QStringLiteral("Ausrichtung") + TwoBlanks);
    AddScaleButton();
    AddButton(QStringLiteral("Abbrechen"), QStringLiteral("Schliessen") + TwoBlanks);
    AddButton(QStringLiteral("back"), QStringLiteral("<<") + ElevenBlanks);
    AddButton(QStringLiteral("fwd"), QStringLiteral(">>") + ElevenBlanks);
}

void MDIFormPrint::BuildStatusBar()
{
    QStatusBar* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    panel_ = new QLabel(bar);
    panel_->setObjectName(QStringLiteral("Panel1"));
    bar->addWidget(panel_, 1);
    setStatusBar(bar);
}

void MDIFormPrint::BuildWorkspace(QPrinter& printer)
{
    // The page stands 240 twips from the corner of the workspace, which scrolls when the page
    // is larger than the frame.
    auto* area = new QScrollArea(this);
    area->setBackgroundRole(QPalette::Dark);
    auto* workspace = new QWidget(area);
    auto* layout = new QVBoxLayout(workspace);
    // 240 twips at 96 dpi are 16 pixels.
    const int offset = qRound(PageOffsetTwips * logicalDpiX() / TwipsPerInch);
    layout->setContentsMargins(offset, offset, offset, offset);
    page_ = new FormPrintPreview(g_, frontend_, printer, workspace);
    connect(page_, &FormPrintPreview::statusChanged, this, [this](const QString& text) { panel_->setText(text); });
    layout->addWidget(page_, 0, Qt::AlignLeft | Qt::AlignTop);
    area->setWidget(workspace);
    // The workspace grows with the frame; the page inside has a fixed size, which brings up the
    // scroll bars when the frame is too small.
    area->setWidgetResizable(true);
    setCentralWidget(area);
}

void MDIFormPrint::AddButton(const QString& key, const QString& caption)
{
    auto* button = new QToolButton(toolbar_);
    button->setObjectName(key);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The handler holds its own copy of the key, as the parameter is gone when a click arrives.
    connect(button, &QToolButton::clicked, this, [this, key] { ButtonClick(key); });
    toolbar_->addWidget(button);
}

void MDIFormPrint::AddScaleButton()
{
    // The page does not exist yet, so the caption starts with 2, the scale that Initialize_fPP
    // sets.
    AddButton(QStringLiteral("Format"), ScaleCaption(2));
    QToolButton* button = Button(QStringLiteral("Format"));
    scaleMenu_ = new QMenu(button);
    const QList<QPair<QString, QString>> entries = {
        {QStringLiteral("eins"), QStringLiteral("1:1")},
        {QStringLiteral("zwei"), QStringLiteral("1:2")},
        {QStringLiteral("vier"), QStringLiteral("1:4")},
    };
    for (const auto& [key, caption] : entries) {
        QAction* action = scaleMenu_->addAction(caption);
        action->setObjectName(key);
        // The key is copied for the handler, since entries ends with this method.
        connect(action, &QAction::triggered, this, [this, key = key] { ScaleMenuClick(key); });
    }
    // 1:4 is kept in the menu but not offered.
    QAction* quarter = scaleMenu_->actions().last();
    quarter->setVisible(false);
    quarter->setEnabled(false);
    button->setMenu(scaleMenu_);
    // Clicking the button itself steps the scale; only its arrow opens the menu.
    button->setPopupMode(QToolButton::MenuButtonPopup);
}

QToolButton* MDIFormPrint::Button(const QString& key) const
{
    return toolbar_->findChild<QToolButton*>(key);
}

QString MDIFormPrint::StatusText() const
{
    return panel_->text();
}

void MDIFormPrint::Initialize_MDIPP()
{
    // The page goes back to 1:2 and page 1, so the caption has to follow.
    page_->Initialize_fPP();
    ShowScale();
}

void MDIFormPrint::ButtonClick(const QString& key)
{
    // Abbrechen only hides the frame, which keeps its state, while closing the window deletes it
    // through WA_DeleteOnClose. A key not listed does nothing.
    if (key == QLatin1String("Drucken"))
        PrintBusy(&FormPrintPreview::CommandDrucken);
    else if (key == QLatin1String("SeiteDrucken"))
        PrintBusy(&FormPrintPreview::CommandSeiteDrucken);
    else if (key == QLatin1String("Ausrichtung"))
        page_->CommandAusrichtung();
    else if (key == QLatin1String("Format"))
        ScaleStep();
    else if (key == QLatin1String("Abbrechen"))
        hide();
    else if (key == QLatin1String("back"))
        Back();
    else if (key == QLatin1String("fwd"))
        Forward();
}

void MDIFormPrint::ScaleMenuClick(const QString& key)
{
    // The key vier has no case of its own and steps the scale as the button does.
    if (key == QLatin1String("eins"))
        SetZoom(1);
    else if (key == QLatin1String("zwei"))
        SetZoom(2);
    else
        ScaleStep();
}

void MDIFormPrint::ScaleStep()
{
    SetZoom(NextScale(page_->Page().Zoom));
}

void MDIFormPrint::SetZoom(double zoom)
{
    // Zoom is stored first because caption and layout both read it. The list need not be rebuilt:
    // its lines do not depend on the scale.
    page_->Page().Zoom = zoom;
    ShowScale();
    page_->DoLayout();
}

void MDIFormPrint::ShowScale()
{
    Button(QStringLiteral("Format"))->setText(ScaleCaption(page_->Page().Zoom));
}

void MDIFormPrint::PrintBusy(void (FormPrintPreview::*command)())
{
    // A refusal leaves page and scale untouched. With a print sink set, the question about the
    // printer's output file is skipped.
    if (!page_->PrintsToSink() && !MayWriteOutputFile(printer_, this))
        return;
    frontend_.SetBusy(true);
    g_.Abbruch = false;
    (page_->*command)();
    frontend_.SetBusy(false);
    g_.Abbruch = false;
    // The print commands leave Zoom at 1, so the caption has to change with it.
    ShowScale();
}

void MDIFormPrint::Back()
{
    PrintPage& page = page_->Page();
    // On the first page the number stays, but the page is still selected and laid out again.
    if (page.CurrentPage > 1)
        --page.CurrentPage;
    page_->selectPage();
    page_->DoLayout();
}

void MDIFormPrint::Forward()
{
    PrintPage& page = page_->Page();
    // The number stops at PageCount; on the last page the same page is shown again.
    if (page.CurrentPage < page.PageCount)
        ++page.CurrentPage;
    page_->selectPage();
    page_->DoLayout();
}

}  // namespace kembrix
