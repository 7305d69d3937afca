/*
 * Builds the options dialog as three tab pages and a button row, and carries the edits back into
 * the settings. The constructor creates the pages, fills them from g_ and session_ and then
 * watches the keys. Until uebernehmen runs, edits live only in the widgets, in assigned_ (device
 * picks) and in pathChanged_ (whether the version table has to be read again); cancelling drops
 * them. Combo positions double as values: position 0 is port 1, while an address equals its
 * position. Without devices_ the device controls are not created and their pointers stay null.
 */
#include "dialogs/ui/FrmOptions.h"

#include "core/Core.h"
#include "core/FileChooser.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "core/Format.h"
#include "core/ui/WheelGuard.h"
#include "dialogs/ui/PortDeviceAccess.h"
#include "link/Link.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kembrix {

IniLocation SplitIniPath(const QString& text)
{
    const int cut = std::max(text.lastIndexOf(QLatin1Char('\\')), text.lastIndexOf(QLatin1Char('/')));
    return {text.left(cut + 1), text.mid(cut + 1)};
}

FrmOptions::FrmOptions(Settings& g, const Session& session, Core& core, Link& link, FileChooser* chooser,
                       QWidget* parent, PortDeviceAccess* devices)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      g_(g), session_(session), core_(core), link_(link), chooser_(chooser), devices_(devices)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Optionen"));
    // The dialog is deleted once it closes, also through accept and reject, so it has to be
    // created with new and must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    tbsOptions = new QTabWidget(this);
    tbsOptions->setObjectName(QStringLiteral("tbsOptions"));
    tbsOptions->addTab(BuildInterfaceTab(), QStringLiteral("Schnittstelle"));
    tbsOptions->setTabToolTip(0, QStringLiteral("Optionen für die Serielle Schnittstelle festlegen"));
    tbsOptions->addTab(BuildControllerTab(), QStringLiteral("Regler"));
    tbsOptions->setTabToolTip(1, QStringLiteral("Optionen des angeschlossenen Reglers festlegen"));
    tbsOptions->addTab(BuildFilesTab(), QStringLiteral("Dateien"));
    layout->addWidget(tbsOptions);
    BuildButtons();
    // Connected after the tabs are added, because adding the first one already emits
    // currentChanged; FillFromGlobals calls ShowTabPage itself.
    connect(tbsOptions, &QTabWidget::currentChanged, this, &FrmOptions::ShowTabPage);
    FillFromGlobals();
    // The filter reaches only widgets that exist now, so this follows the building of all pages
    // and buttons.
    WatchKeys(this);
    setFixedSize(sizeHint().expandedTo(QSize(400, 220)));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

QWidget* FrmOptions::NewPage(const QString& key)
{
    auto* page = new QWidget;
    page->setObjectName(key);  // the tab's key
    return page;
}

QWidget* FrmOptions::BuildInterfaceTab()
{
    QWidget* page = NewPage(QStringLiteral("GroupSchnittstelle"));
    auto* column = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    ComboSchnittstelle = new QComboBox(page);
    ComboSchnittstelle->setObjectName(QStringLiteral("ComboSchnittstelle"));
    for (int port = 1; port <= 8; ++port)
        ComboSchnittstelle->addItem(QStringLiteral("COM%1").arg(port));
    IgnoreWheelWhenClosed(ComboSchnittstelle);
    row->addWidget(ComboSchnittstelle);
    column->addLayout(row);
    if (devices_) {
        LabelDevice = new QLabel(page);
        LabelDevice->setObjectName(QStringLiteral("LabelDevice"));
        LabelDevice->setTextInteractionFlags(Qt::TextSelectableByMouse);
        row->addWidget(LabelDevice, 1);
        BuildDeviceList(page, column);
        connect(ComboSchnittstelle, &QComboBox::currentIndexChanged, this, &FrmOptions::ShowPortDevice);
    } else {
        row->addStretch(1);
    }
    column->addStretch(1);
    return page;
}

void FrmOptions::BuildDeviceList(QWidget* page, QVBoxLayout* column)
{
    auto* label = new QLabel(QStringLiteral("Serielle Geräte im System:"), page);
    label->setObjectName(QStringLiteral("LabelDevices"));
    ComboDevices = new QComboBox(page);
    ComboDevices->setObjectName(QStringLiteral("ComboDevices"));
    IgnoreWheelWhenClosed(ComboDevices);
    // The list is read once, while the dialog is built; an adapter plugged in later appears at the
    // next opening. Each entry carries its device path as item data, which CommandAssign_Click
    // reads back.
    const QList<SystemPort> ports = devices_->SystemPorts();
    for (const SystemPort& port : ports)
        ComboDevices->addItem(SystemPortText(port), port.device);
    if (ports.isEmpty())
        ComboDevices->addItem(QStringLiteral("(keine gefunden)"));
    CommandAssign = new QPushButton(QStringLiteral("Zuordnen"), page);
    CommandAssign->setObjectName(QStringLiteral("CommandAssign"));
    CommandAssign->setToolTip(QStringLiteral("Das gewählte Gerät hinter die gewählte Schnittstelle legen"));
    // Push buttons in a dialog are autoDefault unless told otherwise, and would take Enter from OK
    // while focused.
    CommandAssign->setAutoDefault(false);
    CommandAssign->setEnabled(!ports.isEmpty());
    auto* row = new QHBoxLayout;
    row->addWidget(ComboDevices, 1);
    row->addWidget(CommandAssign);
    column->addWidget(label);
    column->addLayout(row);
    connect(CommandAssign, &QPushButton::clicked, this, &FrmOptions::CommandAssign_Click);
}

void FrmOptions::ShowPortDevice()
{
    if (!LabelDevice)
        return;
    const int port = ComboSchnittstelle->currentIndex() + 1;
    // A pick not yet applied wins over the stored assignment, so the label shows what applying
    // would set. LabelDevice is created only with devices_, so the check above covers this call
    // too.
    const QString device = assigned_.value(port, devices_->DeviceFor(port));
    LabelDevice->setText(QStringLiteral("COM%1 = %2").arg(port).arg(device));
}

void FrmOptions::CommandAssign_Click()
{
    const QString device = ComboDevices->currentData().toString();
    if (device.isEmpty())
        return;
    assigned_[ComboSchnittstelle->currentIndex() + 1] = device;
    ShowPortDevice();
}

QWidget* FrmOptions::BuildControllerTab()
{
    QWidget* page = NewPage(QStringLiteral("GroupRegler"));
    auto* row = new QHBoxLayout(page);
    auto* label = new QLabel(QStringLiteral("Geräteadresse"), page);
    label->setObjectName(QStringLiteral("Label1"));
    ComboAdresse = new QComboBox(page);
    ComboAdresse->setObjectName(QStringLiteral("ComboAdresse"));
    ComboAdresse->setMaxVisibleItems(16);  // 256 entries would cover the whole screen
    IgnoreWheelWhenClosed(ComboAdresse);
    for (int address = 0; address <= 255; ++address)
        ComboAdresse->addItem(SignedNumberText(address));
    row->addWidget(label);
    row->addWidget(ComboAdresse);
    row->addStretch(1);
    return page;
}

QWidget* FrmOptions::BuildFilesTab()
{
    QWidget* page = NewPage(QStringLiteral("GroupVerzeichnisse"));
    auto* column = new QVBoxLayout(page);
    auto* label = new QLabel(QStringLiteral("Versionstabelle"), page);
    label->setObjectName(QStringLiteral("Label2"));
    TextVerzParameter = new QLineEdit(page);
    TextVerzParameter->setObjectName(QStringLiteral("TextVerzParameter"));
    CommandBrowse = new QPushButton(QStringLiteral("Browse"), page);
    CommandBrowse->setObjectName(QStringLiteral("CommandBrowse"));
    CommandBrowse->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addWidget(TextVerzParameter, 1);
    row->addWidget(CommandBrowse);
    column->addWidget(label);
    column->addLayout(row);
    column->addStretch(1);
    // textChanged fires for setText as well as for typing, which is why FillFromGlobals clears the
    // flag after filling.
    connect(TextVerzParameter, &QLineEdit::textChanged, this, [this] { pathChanged_ = true; });
    connect(CommandBrowse, &QPushButton::clicked, this, &FrmOptions::CommandBrowse_Click);
    return page;
}

void FrmOptions::BuildButtons()
{
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdApply = new QPushButton(QStringLiteral("Übernehmen"), this);
    cmdApply->setObjectName(QStringLiteral("cmdApply"));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(cmdOK);
    row->addWidget(cmdCancel);
    row->addWidget(cmdApply);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    connect(cmdOK, &QPushButton::clicked, this, &FrmOptions::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);  // Esc does the same
    connect(cmdApply, &QPushButton::clicked, this, &FrmOptions::uebernehmen);
}

void FrmOptions::FillFromGlobals()
{
    const Settings& g = g_;
    ComboSchnittstelle->setCurrentIndex(g.Schnittstelle - 1);
    // Called directly because setCurrentIndex emits nothing when the index stays the same: for
    // port 1, index 0 is already current from filling the list. ShowTabPage is called below for
    // the same reason.
    ShowPortDevice();
    ComboAdresse->setCurrentIndex(g.Adresse);
    TextVerzParameter->setText(g.Inipath + g.Inifile);
    pathChanged_ = false;  // filling is no edit
    // A remembered page outside the range moves to the nearest one: with three tabs, 7 becomes 2
    // and -1 becomes 0.
    const int tab = std::clamp(session_.OptionsTab, 0, tbsOptions->count() - 1);
    tbsOptions->setCurrentIndex(tab);
    ShowTabPage(tab);
}

// Disables all pages but the current one, so that controls on hidden pages cannot take the focus.
void FrmOptions::ShowTabPage(int index)
{
    for (int k = 0; k < tbsOptions->count(); ++k)
        tbsOptions->widget(k)->setEnabled(k == index);
}

void FrmOptions::WatchKeys(QWidget* root)
{
    root->installEventFilter(this);
    for (QWidget* child : root->findChildren<QWidget*>())
        child->installEventFilter(this);
}

// Sees a key before the watched widget does and swallows Tab together with Ctrl, so that neither
// the focused control nor QTabWidget's own handling acts on it as well. Shift+Tab arrives as
// Key_Backtab, hence both codes are tested. With three tabs, index 2 goes on to (2 + 1) % 3 = 0.
bool FrmOptions::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if (!tab || !(key->modifiers() & Qt::ControlModifier))
        return QDialog::eventFilter(watched, event);
    // Exactly Ctrl+Tab moves on, wrapping after the last tab; Ctrl+Shift+Tab does nothing.
    if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier)
        tbsOptions->setCurrentIndex((tbsOptions->currentIndex() + 1) % tbsOptions->count());
    return true;
}

void FrmOptions::CommandBrowse_Click()
{
    if (!chooser_)
        return;
    const QString path = chooser_->OpenFile(QStringLiteral("Parameterfile"), g_.Inipath,
                                            QStringLiteral("Alle Dateien (*.*)"));
    if (path.isEmpty())
        return;
    TextVerzParameter->setText(path);
    // setText emits no textChanged when the same file is picked again; setting the flag here makes
    // the next apply reload it anyway.
    pathChanged_ = true;
}

void FrmOptions::uebernehmen()
{
    Settings& g = g_;
    g.Schnittstelle = ComboSchnittstelle->currentIndex() + 1;
    g.Adresse = ComboAdresse->currentIndex();
    // The picks go out before LinkSetup, so that the port is set up with the device just assigned.
    // Clearing them afterwards keeps a second apply from assigning them again.
    for (auto it = assigned_.cbegin(); devices_ && it != assigned_.cend(); ++it)
        devices_->Assign(it.key(), it.value());
    assigned_.clear();
    // As at start-up: a port that cannot be opened shows when an exchange fails.
    (void)link_.LinkSetup(1, 16, g.Adresse, g.Schnittstelle, QStringLiteral("9600,o,7,1"));
    // Port and address are already stored by now, whatever is answered here. An unedited path asks
    // nothing, and with no check set an edited one is loaded without asking.
    if (!pathChanged_ || (mayDiscard_ && !mayDiscard_())) {
        emit applied();
        return;
    }
    const IniLocation location = SplitIniPath(TextVerzParameter->text());
    g.Inipath = location.path;
    g.Inifile = location.file;
    pathChanged_ = false;
    core_.ReInit(5);
    emit applied();
}

void FrmOptions::cmdOK_Click()
{
    // Applying comes first, because accept closes the dialog and so has it deleted.
    uebernehmen();
    accept();
}

}  // namespace kembrix
