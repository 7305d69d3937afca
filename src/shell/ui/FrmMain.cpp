#include "shell/ui/FrmMain.h"

#include "core/paint/Fonts.h"
#include "core/ui/QtFileChooser.h"
#include "core/ui/ScreenFit.h"
#include "core/ui/TreeHeading.h"
#include "core/ui/VersionText.h"
#include "core/ui/WheelGuard.h"
#include "dialogs/ui/DialogReport.h"
#include "dialogs/ui/DlgAuswahl.h"
#include "dialogs/ui/FrmOptions.h"
#include "dialogs/ui/PortDeviceAccess.h"
#include "link/PortDevices.h"
#include "params/FileMenu.h"
#include "params/ui/DialogEdit.h"
#include "params/ui/DialogEditString.h"
#include "params/ui/ParamTreeFilter.h"
#include "params/ui/ParamTreeModel.h"
#include "params/ui/ValueStateLook.h"
#include "params/ui/TreeInteraction.h"
#include "params/ui/TreeSearch.h"
#include "print/ui/MDIFormPrint.h"
#include "shell/ui/ExtrasMenu.h"
#include "shell/Engine.h"
#include "shell/ui/ExchangeLogging.h"
#include "shell/ui/TableUndo.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QTreeView>

namespace kembrix {

namespace {
constexpr int TwipsPerPixel = 15;
// The layout counts the status bar (18 pixels) as part of the client area.
constexpr int StatusBarHeight = 18;
constexpr int LongestLine = 110;  // the heading line has 107 characters
constexpr int HeadingOffsetChars = 6;
constexpr int StateColumnChars = 3;  // a state letter, an outcome mark and a blank

// Without the program's settings: every number opens the system's usual device.
class SystemNamedPorts : public PortDeviceAccess {
public:
    QString DeviceFor(int portNumber) const override { return devices_.DeviceFor(portNumber); }
    void Assign(int portNumber, const QString& device) override { devices_.SetDevice(portNumber, device); }
    QList<SystemPort> SystemPorts() const override { return AvailableSystemPorts(); }

private:
    PortDevices devices_;
};

QComboBox* NewCombo(const QString& name, const QString& initialText, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setPlaceholderText(initialText);
    combo->setAccessibleName(initialText);
    IgnoreWheelWhenClosed(combo);
    return combo;
}
}  // namespace

FrmMain::FrmMain(Engine& engine, QWidget* parent) : QMainWindow(parent), engine_(engine)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(ProductName());
    client_ = new QWidget(this);
    setCentralWidget(client_);
    BuildFrames(client_);
    BuildTreeView(client_);
    BuildButtons(client_);
    BuildStatusBar();

    report_ = std::make_unique<DialogReport>(engine.g, engine.log);
    choice_ = std::make_unique<DlgAuswahl>(engine.g);
    edit_ = new DialogEdit(engine.g, this);
    editString_ = new DialogEditString(engine.core, this);
    interaction_ = std::make_unique<TreeInteraction>(engine.core, *model_, *filter_, *TreeView, *edit_, *editString_);
    search_ = std::make_unique<TreeSearch>(*this, *searchField_, *filter_, *interaction_);
    undo_ = std::make_unique<TableUndo>(engine.g, engine.link);
    connect(undo_.get(), &TableUndo::restored, this, &FrmMain::ShowRestoredValues);
    connect(CommandStandard, &QPushButton::clicked, this, [this] { Run([this] {
                undo_->NameNext(QStringLiteral("Standard"));
                interaction_->CommandStandard_Click();
            }); });
    connect(edit_, &DialogEdit::valueStored, this, &FrmMain::RefreshTitle);
    connect(edit_, &DialogEdit::valueStored, undo_.get(), &TableUndo::Record);
    connect(report_.get(), &DialogReport::cancelRequested, this, &FrmMain::ShowCancelState);
    // Abbrechen in the report while a question waits answers it as a cancel.
    connect(report_.get(), &DialogReport::cancelRequested, choice_.get(), &DlgAuswahl::Cancel);

    defaultDevices_ = std::make_unique<SystemNamedPorts>();
    devices_ = defaultDevices_.get();
    systemChooser_ = std::make_unique<QtFileChooser>(this);
    chooser_ = systemChooser_.get();
    fileMenu_ = std::make_unique<FileMenu>(engine.g, engine.files, chooser_);
    connect(fileMenu_.get(), &FileMenu::fileNameChanged, this, &FrmMain::ShowFileName);
    BuildMenus();
    WindowGeometry firstStart;
    firstStart.stored = false;
    ApplyGeometry(firstStart);
}

FrmMain::~FrmMain() = default;

void FrmMain::BuildFrames(QWidget* client)
{
    Frame1 = new QGroupBox(QStringLiteral("Versionsnummer"), client);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(0, 0, 190, 48);
    ComboVN = NewCombo(QStringLiteral("ComboVN"), QStringLiteral("Versionsnummer"), Frame1);
    ComboVN->setGeometry(8, 16, 177, ComboVN->sizeHint().height());
    Frame2 = new QGroupBox(QStringLiteral("Anlageart"), client);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(192, 0, 190, 48);
    ComboArt = NewCombo(QStringLiteral("ComboArt"), QStringLiteral("Art"), Frame2);
    ComboArt->setGeometry(5, 16, 177, ComboArt->sizeHint().height());
    // The search stands beside the two lists, above the tree.
    searchFrame_ = new QGroupBox(QStringLiteral("Suchen (Strg+F)"), client);
    searchFrame_->setObjectName(QStringLiteral("searchFrame"));
    searchFrame_->setGeometry(384, 0, 190, 48);
    searchField_ = new QLineEdit(searchFrame_);
    searchField_->setObjectName(QStringLiteral("searchField"));
    searchField_->setPlaceholderText(QStringLiteral("Name oder Kennung"));
    searchField_->setToolTip(QStringLiteral("Zeigt nur die Parameter, deren Name oder Kennung den Text enthält (Esc: alle)."));
    searchField_->setClearButtonEnabled(true);
    searchField_->setGeometry(5, 16, 177, searchField_->sizeHint().height());
    // Only the person's picks run the handlers; filling from the tables is silent.
    connect(ComboVN, &QComboBox::activated, this, [this](int index) { Run([=] { PickVersion(index); }); });
    connect(ComboArt, &QComboBox::activated, this, [this](int index) { Run([=] { PickInstallationType(index); }); });
}

void FrmMain::BuildTreeView(QWidget* client)
{
    TreeView = new QTreeView(client);
    model_ = new ParamTreeModel(engine_.g, TreeView);
    filter_ = new ParamTreeFilter(engine_.g, TreeView);
    filter_->setSourceModel(model_);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setModel(filter_);
    TreeView->setAccessibleName(QStringLiteral("Parameter"));
    TreeView->setHeaderHidden(true);
    TreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView->setUniformRowHeights(true);
    TreeView->setRootIsDecorated(true);
    TreeView->setSortingEnabled(false);
    TreeView->setFont(FixedPitchFont(9));
    // Parameter lines sit two levels below the root line: an indentation of three characters
    // moves them by exactly six, which the root line's captions allow for.
    TreeView->setIndentation(HeadingOffsetChars / 2 * QFontMetrics(TreeView->font()).horizontalAdvance(QLatin1Char('M')));
    TreeView->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    TreeView->header()->setStretchLastSection(false);
    const int textWidth = QFontMetrics(TreeView->font()).horizontalAdvance(QString(LongestLine, QLatin1Char('M')));
    treeTextWidth_ = textWidth + 3 * TreeView->indentation() + 24;
    model_->SetRootText(AlignedHeadingLine(HeadingOffsetChars));
    FitTreeColumn();
}

void FrmMain::FitTreeColumn()
{
    // A new set of rows resets the header: the state marks go back in front of the lines, in a
    // narrow column. An empty tree has nothing to scroll to.
    QHeaderView* header = TreeView->header();
    header->moveSection(header->visualIndex(ParamTreeModel::StateColumn), 0);
    const int charWidth = QFontMetrics(TreeView->font()).horizontalAdvance(QLatin1Char('M'));
    TreeView->setColumnWidth(ParamTreeModel::StateColumn, StateColumnChars * charWidth);
    TreeView->setColumnWidth(ParamTreeModel::LineColumn, model_->NodeCount() > 0 ? treeTextWidth_ : 0);
}

void FrmMain::BuildButtons(QWidget* client)
{
    struct ButtonDef {
        // A reference to the member pointer, so that the loop below stores each new button in the
        // window's own member.
        QPushButton*& button;
        const char* name;
        const char* caption;
        const char* toolTip;
        int left;
    };
    const ButtonDef buttons[] = {
        {CommandEmpfangen, "CommandEmpfangen", "Empfangen",
         "Empfängt alle angekreuzten Parameter vom angeschlossenen Regler.", 0},
        {CommandSenden, "CommandSenden", "Senden",
         "Sendet alle angekreuzten Parameter an den angeschlossenen Regler.", 88},
        {CommandVergleichen, "CommandVergleichen", "Vergleichen",
         "Vergleicht alle angekreuzten Parameter mit den entsprechenden im angeschlossenen Regler "
         "und meldet alle Abweichungen.", 176},
        {CommandStandard, "CommandStandard", "Standard",
         "Setzt alle angekreuzten Parameter auf den jeweiligen Standardwert.", 264},
    };
    for (const ButtonDef& def : buttons) {
        def.button = new QPushButton(QString::fromUtf8(def.caption), client);
        def.button->setObjectName(QString::fromLatin1(def.name));
        // The tool tips contain umlauts and are read as UTF-8; the object names are plain ASCII,
        // for which Latin-1 is enough.
        def.button->setToolTip(QString::fromUtf8(def.toolTip));
        def.button->setGeometry(def.left, 0, 81, 25);
    }
    // CommandStandard is missing here because its handler works through interaction_; the
    // constructor connects it once that object exists.
    connect(CommandEmpfangen, &QPushButton::clicked, this, &FrmMain::CommandEmpfangen_Click);
    connect(CommandSenden, &QPushButton::clicked, this, &FrmMain::CommandSenden_Click);
    connect(CommandVergleichen, &QPushButton::clicked, this, &FrmMain::CommandVergleichen_Click);
}

// The window reads an exchange's outcome in the report window and the tree, not in its result.
void FrmMain::CommandEmpfangen_Click()
{
    Run([this] { LoggedExchange(engine_, *devices_, QStringLiteral("receive"), [this] { (void)engine_.exchange.Receive(); }); });
}

void FrmMain::CommandSenden_Click()
{
    Run([this] { LoggedExchange(engine_, *devices_, QStringLiteral("send"), [this] { (void)engine_.exchange.Send(); }); });
}

void FrmMain::CommandVergleichen_Click()
{
    Run([this] { LoggedExchange(engine_, *devices_, QStringLiteral("compare"), [this] { (void)engine_.exchange.Compare(); }); });
}

void FrmMain::BuildStatusBar()
{
    QStatusBar* sbStatusBar = statusBar();
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    sbStatusBar->setSizeGripEnabled(true);
    busyPanel_ = new QLabel(sbStatusBar);
    busyPanel_->setObjectName(QStringLiteral("panelBusy"));
    busyPanel_->setMinimumWidth(60);
    busyPanel_->setAccessibleName(QStringLiteral("Zustand"));
    filePanel_ = new QLabel(sbStatusBar);
    filePanel_->setObjectName(QStringLiteral("file"));  // the panel's key
    // What the marks and colours of the tree say.
    sbStatusBar->setToolTip(StateLegend());
    busyPanel_->setToolTip(StateLegend());
    filePanel_->setAccessibleName(QStringLiteral("Datei"));
    summaryPanel_ = new QLabel(sbStatusBar);
    summaryPanel_->setObjectName(QStringLiteral("panelSummary"));
    summaryPanel_->setAccessibleName(QStringLiteral("Zusammenfassung"));
    sbStatusBar->addWidget(busyPanel_);
    sbStatusBar->addWidget(filePanel_);  // sized to its text
    sbStatusBar->addWidget(summaryPanel_);
}

void FrmMain::ShowSummary(const QString& text) { summaryPanel_->setText(text); }

int FrmMain::WidthForEveryColumn() const
{
    const int scrollBar = TreeView->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, TreeView);
    return TreeView->columnWidth(ParamTreeModel::StateColumn) + treeTextWidth_ + 2 * TreeView->frameWidth() + scrollBar;
}

void FrmMain::ApplyGeometry(const WindowGeometry& geometry)
{
    QRect wanted(qRound(double(geometry.left) / TwipsPerPixel), qRound(double(geometry.top) / TwipsPerPixel),
                 qRound(double(geometry.width) / TwipsPerPixel), qRound(double(geometry.height) / TwipsPerPixel));
    if (!geometry.stored)
        wanted.setWidth(qMax(wanted.width(), WidthForEveryColumn()));
    move(wanted.topLeft());
    resize(wanted.size());
    appliedTwips_ = geometry;
    appliedPixels_ = QRect(x(), y(), width(), height());
    if (!geometry.stored)
        TakeAsApplied();  // a default, not what was read: the pixels count
    KeepOnScreen();
}

void FrmMain::TakeAsApplied()
{
    appliedPixels_ = QRect(x(), y(), width(), height());
    appliedTwips_ = WindowGeometry{x() * TwipsPerPixel, y() * TwipsPerPixel, width() * TwipsPerPixel,
                                   height() * TwipsPerPixel};
}

void FrmMain::KeepOnScreen()
{
    // Never past the screen's edge (a size stored at another scale or on a larger screen).
    const QMargins frame(0, 0, frameGeometry().width() - width(), frameGeometry().height() - height());
    const QRect now(pos(), size());
    const QRect fitted = FitInto(now + frame, AvailableArea(this)) - frame;
    if (fitted == now)
        return;
    move(fitted.topLeft());
    resize(fitted.size());
    TakeAsApplied();  // moved by the program: what goes back is what it now has
}

void FrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    KeepOnScreen();
}

namespace {
// Twips of a pixel value: the applied twips while the pixels are still the applied ones.
int Twips(int pixels, int appliedPixels, int appliedTwips)
{
    return pixels == appliedPixels ? appliedTwips : pixels * TwipsPerPixel;
}
}  // namespace

WindowGeometry FrmMain::CurrentGeometry() const
{
    WindowGeometry geometry;
    // Each of the four values is judged alone, so a window that was only moved still returns its
    // exact width and height.
    geometry.left = Twips(x(), appliedPixels_.x(), appliedTwips_.left);
    geometry.top = Twips(y(), appliedPixels_.y(), appliedTwips_.top);
    geometry.width = Twips(width(), appliedPixels_.width(), appliedTwips_.width);
    geometry.height = Twips(height(), appliedPixels_.height(), appliedTwips_.height);
    return geometry;
}

void FrmMain::SetFileChooser(FileChooser* chooser)
{
    // Null brings back the window's own chooser. A chooser passed in stays the caller's property
    // and must live as long as it is set here.
    chooser_ = chooser ? chooser : systemChooser_.get();
    // The file menu was given its chooser when it was constructed and would go on using the former
    // one without this call.
    fileMenu_->SetChooser(chooser_);
}

void FrmMain::SetPortDevices(PortDeviceAccess* devices)
{
    // As with the chooser, null restores the default, and the object passed in is not owned.
    devices_ = devices ? devices : defaultDevices_.get();
    RefreshTitle();
}

FileChooser* FrmMain::Chooser() const
{
    return chooser_;
}

void FrmMain::SetBusy(bool busy)
{
    busy_ = busy;
    setEnabled(!busy);
    busyPanel_->setText(busy ? QStringLiteral("Busy") : QStringLiteral("Ready"));
    report_->SetBusy(busy);
    if (busy)
        return;
    // An exchange leaves new states and outcomes without a new set of rows.
    model_->RefreshAll();
    RefreshTitle();
    // A close asked for during the command: once nothing runs any more, the window closes.
    if (closePending_ && running_ == 0)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void FrmMain::RebuildTree()
{
    // An edit dialog belongs to one parameter of the table as it was shown: a rebuilt table
    // closes it, so that nothing typed for one parameter lands in another.
    edit_->hide();
    editString_->hide();
    model_->Rebuild();
    filter_->SetOnlyChanged(engine_.g.OnlyChangedShown);
    interaction_->ShowExpansion();
    FitTreeColumn();
    if (undo_)
        undo_->Record();  // whatever changed the values before this rebuild is one step
}

void FrmMain::ShowRestoredValues()
{
    RebuildTree();
    FillLists();
    ShowFileName(engine_.g.ParamFileName);
}

void FrmMain::RefreshTreeFilter()
{
    filter_->SetOnlyChanged(engine_.g.OnlyChangedShown);
    interaction_->ShowExpansion();
}

void FrmMain::FillLists()
{
    const Globals& g = engine_.g;
    const QSignalBlocker versionsQuiet(ComboVN);
    const QSignalBlocker typesQuiet(ComboArt);
    ComboVN->clear();
    ComboVN->addItems(g.ComboVN.items);
    ComboVN->setCurrentIndex(g.ComboVN.index);
    ComboArt->clear();
    ComboArt->addItems(g.ComboArt.items);
    ComboArt->setCurrentIndex(g.ComboArt.index);
    // A single installation type leaves nothing to choose: the frame is switched off.
    Frame2->setEnabled(g.ComboArt.items.size() >= 2);
}

void FrmMain::ResizeControls()
{
    // A minimized window keeps its old layout; changeEvent calls this again when the window state
    // changes.
    if (isMinimized())
        return;
    const int width = client_->width();
    // A client height of 500 counts as 518. The tree then reaches from 50 to 468, and the buttons,
    // 25 pixels high, stand at 473 and end at 498, just inside the client area.
    const int height = client_->height() + StatusBarHeight;
    TreeView->setGeometry(0, 50, width, height - 100);
    for (QPushButton* button : {CommandEmpfangen, CommandSenden, CommandVergleichen, CommandStandard})
        button->move(button->x(), height - 45);
}

void FrmMain::ShowFileName(const QString& path)
{
    filePanel_->setText(path);
    RefreshTitle();
}

int FrmMain::Nummer(int nodeIndex) const
{
    return model_->Nummer(nodeIndex);
}

void FrmMain::resizeEvent(QResizeEvent* event)
{
    // The base class goes first, so that the central widget can take its new size before
    // ResizeControls reads it.
    QMainWindow::resizeEvent(event);
    ResizeControls();
}

void FrmMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        ResizeControls();
    // A click on the disabled main window brings it to the front: a question waiting for the
    // person comes back above it (with the report it belongs to), so nothing looks hung.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && choice_ && choice_->isVisible())
        QMetaObject::invokeMethod(this, &FrmMain::RaiseQuestion, Qt::QueuedConnection);
}

void FrmMain::RaiseQuestion()
{
    if (!choice_->isVisible())
        return;
    if (report_->isVisible())
        report_->raise();
    choice_->raise();
    choice_->activateWindow();
}

}  // namespace kembrix
