#include "shell/ui/FrmMain.h"

#include "core/paint/Fonts.h"
#include "core/TreeBuilder.h"
#include "core/ui/QtFileChooser.h"
#include "core/ui/TreeAdapter.h"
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
#include "params/ui/TreeInteraction.h"
#include "print/ui/MDIFormPrint.h"
#include "shell/Engine.h"
#include "shell/ui/ChangedMarks.h"
#include "shell/ui/ExchangeLogging.h"
#include "shell/ui/TableUndo.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTreeWidget>

namespace kembrix {

namespace {
constexpr int TwipsPerPixel = 15;
// The layout counts the status bar (18 pixels) as part of the client area.
constexpr int StatusBarHeight = 18;
constexpr int LongestLine = 110;  // the heading line has 107 characters
constexpr int HeadingOffsetChars = 6;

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

    // Windows without a parent stay usable while the main window is disabled (busy).
    report_ = std::make_unique<DialogReport>(engine.g, engine.log);
    auswahl_ = std::make_unique<DlgAuswahl>(engine.g);
    edit_ = new DialogEdit(engine.g, this);
    editString_ = new DialogEditString(engine.core, this);
    tree_ = std::make_unique<TreeAdapter>(*TreeView);
    interaction_ = new TreeInteraction(engine.core, *tree_, *edit_, *editString_, this);
    undo_ = new TableUndo(engine.g, engine.link, this);
    connect(undo_, &TableUndo::restored, this, &FrmMain::ShowRestoredValues);
    connect(CommandStandard, &QPushButton::clicked, this, [this] { Run([this] {
                undo_->NameNext(QStringLiteral("Standard"));
                interaction_->CommandStandard_Click();
            }); });
    connect(edit_, &DialogEdit::ValueStored, this, &FrmMain::RefreshTitle);
    connect(edit_, &DialogEdit::ValueStored, undo_, &TableUndo::Record);
    connect(report_.get(), &DialogReport::CancelRequested, this, &FrmMain::ShowCancelState);
    // Abbrechen in the report while a question waits answers it as a cancel.
    connect(report_.get(), &DialogReport::CancelRequested, auswahl_.get(), &DlgAuswahl::Cancel);

    defaultDevices_ = std::make_unique<SystemNamedPorts>();
    devices_ = defaultDevices_.get();
    systemChooser_ = std::make_unique<QtFileChooser>(this);
    chooser_ = systemChooser_.get();
    fileMenu_ = std::make_unique<FileMenu>(engine.g, engine.files, chooser_);
    connect(fileMenu_.get(), &FileMenu::fileNameChanged, this, &FrmMain::ShowFileName);
    BuildMenus();
    ApplyGeometry(WindowGeometry());
}

FrmMain::~FrmMain()
{
    // The tree widget goes before the other children: nothing may reach the handlers then.
    delete interaction_;
    // The print preview holds the printer, which goes with the members, before the children.
    qDeleteAll(findChildren<MDIFormPrint*>(QString(), Qt::FindDirectChildrenOnly));
}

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
    // Only the person's picks run the handlers; filling from the tables is silent.
    connect(ComboVN, &QComboBox::activated, this, [this](int index) { Run([=] { PickVersion(index); }); });
    connect(ComboArt, &QComboBox::activated, this, [this](int index) { Run([=] { PickArt(index); }); });
}

void FrmMain::BuildTreeView(QWidget* client)
{
    TreeView = new QTreeWidget(client);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setColumnCount(1);
    TreeView->setHeaderHidden(true);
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
    FitTreeColumn();
}

void FrmMain::FitTreeColumn()
{
    // An empty tree has nothing to scroll to.
    TreeView->setColumnWidth(0, tree_ && tree_->Count() > 0 ? treeTextWidth_ : 0);
}

void FrmMain::BuildButtons(QWidget* client)
{
    struct ButtonDef {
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
        def.button->setToolTip(QString::fromUtf8(def.toolTip));
        def.button->setGeometry(def.left, 0, 81, 25);
    }
    connect(CommandEmpfangen, &QPushButton::clicked, this, &FrmMain::CommandEmpfangen_Click);
    connect(CommandSenden, &QPushButton::clicked, this, &FrmMain::CommandSenden_Click);
    connect(CommandVergleichen, &QPushButton::clicked, this, &FrmMain::CommandVergleichen_Click);
}

void FrmMain::CommandEmpfangen_Click()
{
    Run([this] { LoggedExchange(engine_, QStringLiteral("receive"), [this] { engine_.exchange.Receive(); }); });
}

void FrmMain::CommandSenden_Click()
{
    Run([this] { LoggedExchange(engine_, QStringLiteral("send"), [this] { engine_.exchange.Send(); }); });
}

void FrmMain::CommandVergleichen_Click()
{
    Run([this] { LoggedExchange(engine_, QStringLiteral("compare"), [this] { engine_.exchange.Compare(); }); });
}

void FrmMain::BuildStatusBar()
{
    QStatusBar* sbStatusBar = statusBar();
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    sbStatusBar->setSizeGripEnabled(true);
    busyPanel_ = new QLabel(sbStatusBar);
    busyPanel_->setObjectName(QStringLiteral("panelBusy"));
    busyPanel_->setMinimumWidth(60);
    filePanel_ = new QLabel(sbStatusBar);
    filePanel_->setObjectName(QStringLiteral("file"));  // the panel's key
    sbStatusBar->addWidget(busyPanel_);
    sbStatusBar->addWidget(filePanel_);  // sized to its text
}

void FrmMain::ApplyGeometry(const WindowGeometry& geometry)
{
    move(qRound(double(geometry.left) / TwipsPerPixel), qRound(double(geometry.top) / TwipsPerPixel));
    resize(qRound(double(geometry.width) / TwipsPerPixel), qRound(double(geometry.height) / TwipsPerPixel));
    appliedTwips_ = geometry;
    appliedPixels_ = QRect(x(), y(), width(), height());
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
    geometry.left = Twips(x(), appliedPixels_.x(), appliedTwips_.left);
    geometry.top = Twips(y(), appliedPixels_.y(), appliedTwips_.top);
    geometry.width = Twips(width(), appliedPixels_.width(), appliedTwips_.width);
    geometry.height = Twips(height(), appliedPixels_.height(), appliedTwips_.height);
    return geometry;
}

void FrmMain::SetFileChooser(FileChooser* chooser)
{
    chooser_ = chooser ? chooser : systemChooser_.get();
    fileMenu_->SetChooser(chooser_);
}

void FrmMain::SetPortDevices(PortDeviceAccess* devices)
{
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
    tree_->Rebuild(BuildTreeNodes(engine_.g));
    QTreeWidgetItem* root = tree_->Item(1);
    if (root && TreeAdapter::KeyOf(root) == QLatin1String("R"))
        tree_->SetText(root, AlignedHeadingLine(HeadingOffsetChars));
    ApplyChangedMarks(*tree_, engine_.g);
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

void FrmMain::FillLists()
{
    const Globals& g = engine_.g;
    const QSignalBlocker blockVN(ComboVN);
    const QSignalBlocker blockArt(ComboArt);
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
    if (isMinimized())
        return;
    const int width = client_->width();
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
    return tree_->Nummer(nodeIndex);
}

void FrmMain::resizeEvent(QResizeEvent* event)
{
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
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && auswahl_ && auswahl_->isVisible())
        QMetaObject::invokeMethod(this, &FrmMain::RaiseQuestion, Qt::QueuedConnection);
}

void FrmMain::RaiseQuestion()
{
    if (!auswahl_->isVisible())
        return;
    if (report_->isVisible())
        report_->raise();
    auswahl_->raise();
    auswahl_->activateWindow();
}

}  // namespace kembrix
