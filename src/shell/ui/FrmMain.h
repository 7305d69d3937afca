#pragma once
// The main window: version and installation-type lists, the parameter tree, the four action
// buttons, the status bar (busy state, current file) and the menu.

#include "core/Settings.h"
#include "core/ui/OwnedWindow.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QComboBox;
class QPrinter;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace kembrix {

class DialogEdit;
class DialogEditString;
class DialogReport;
class DlgAuswahl;
class Engine;
class FileChooser;
class FileMenu;
class FrmOptions;
class MDIFormPrint;
class PortDeviceAccess;
class ParamTreeFilter;
class ParamTreeModel;
class QtFileChooser;
class TableUndo;
class TreeInteraction;
class TreeSearch;
class ExtrasMenu;

class FrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmMain(Engine& engine, QWidget* parent = nullptr);
    ~FrmMain() override;

    // Position and size in twips (15 per pixel), within the screen's free area; a geometry that
    // was not stored (a first start) is made wide enough for every column of the tree.
    void ApplyGeometry(const WindowGeometry& geometry);
    // The window width in pixels at which the tree shows its lines whole.
    int WidthForEveryColumn() const;
    WindowGeometry CurrentGeometry() const;
    // Replaces the file dialogs (tests); nullptr returns to the system's dialogs.
    void SetFileChooser(FileChooser* chooser);
    // The devices behind the port numbers (the program's serial port and settings); nullptr
    // returns to the system's usual names.
    void SetPortDevices(PortDeviceAccess* devices);
    PortDeviceAccess& PortDevicesShown() const { return *devices_; }

    void SetBusy(bool busy);
    // While busy and cancelled (Abbrechen, or the program closing): "Abbruch ..." in the status
    // bar and the report's Abbrechen off. Called before every event pump, where windows paint.
    void ShowCancelState();
    // A close was asked for while a command ran; the window closes when the command has ended.
    bool ClosePending() const { return closePending_; }
    // The title: product name, the current file's name, "*" while values are unsaved; and the
    // file panel's tool tip: the device behind the selected port ("COM1 = /dev/ttyUSB0").
    void RefreshTitle();
    // The choice dialog is placed where it leaves the report text readable.
    void PlaceChoice();
    // The waiting question above every other window of the program, and active.
    void RaiseQuestion();
    // After any change of the table: every row of the tree anew from the tables, the filter
    // and the expansions applied. The one call for "the table changed, show it".
    void RebuildTree();
    // "Nur geänderte anzeigen" (Session::OnlyChangedShown) changed: the rows shown follow it.
    void RefreshTreeFilter();
    // A command is about to replace the values by the controller's: unsaved ones are offered
    // for saving first. True when they may be replaced.
    bool MayReplaceValues();
    void FillLists();
    void ResizeControls();
    void ShowFileName(const QString& path);
    // The last exchange's summary line, in the status bar beside the file.
    void ShowSummary(const QString& text);
    int Nummer(int nodeIndex) const;

    void ShowOptions(int tab);
    void ShowAbout();
    // "&Drucken...": the printer dialog, then the preview. One printer for the run, made at the
    // first print (it loads the print plug-in and asks the print server), so the printer and
    // orientation chosen stay chosen.
    void mnuFilePrint_Click();

    Engine& GetEngine() { return engine_; }
    DialogReport& Report() { return *report_; }
    DlgAuswahl& Choice() { return *choice_; }
    QTreeView& Tree() { return *TreeView; }
    ParamTreeModel& TreeModel() { return *model_; }
    ParamTreeFilter& TreeFilter() { return *filter_; }
    FileMenu& Files() { return *fileMenu_; }
    DialogEdit& Edit() { return *edit_; }
    DialogEditString& EditString() { return *editString_; }
    FrmOptions* Options() const;
    TableUndo& Undo() { return *undo_; }

public slots:
    // The buttons of the exchange: each runs its command of the exchange, logged to the
    // service log, with a close asked for meanwhile taking effect when it ends.
    void CommandEmpfangen_Click();
    void CommandSenden_Click();
    void CommandVergleichen_Click();

signals:
    // The window closes; normal is its geometry when it is in its normal state, else nullptr
    // (valid during the call only).
    void closing(const kembrix::WindowGeometry* normal);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The frame is known once the window is shown: it is kept on the screen too.
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildFrames(QWidget* client);
    void BuildTreeView(QWidget* client);
    void BuildButtons(QWidget* client);
    void BuildStatusBar();
    void BuildMenus();
    void BuildEditMenu();
    // The values were put back by Rückgängig or Wiederherstellen.
    void ShowRestoredValues();
    void CloseOtherWindows();
    FileChooser* Chooser() const;
    // Runs a command of this window; a close asked for meanwhile takes effect when it ends.
    void Run(const std::function<void()>& command);
    // True when the values may be replaced: unchanged, or the person saved or dropped them.
    bool MayDiscard();
    bool MayDiscard(QWidget* askOver);
    // A close while busy: cancel the exchange, close an open question as cancelled.
    void RequestStop();
    void PickVersion(int index);
    void PickInstallationType(int index);
    void FitTreeColumn();
    // Moves (and shrinks) the window into the screen's free area, frame included.
    void KeepOnScreen();
    // The window's place and size as they are now count as the applied ones.
    void TakeAsApplied();

    Engine& engine_;
    // The window's own widgets belong to it as Qt children: client_ and what it holds, the
    // status bar's panels, and the two edit dialogs (children for their place above it). The
    // tree's models are children of the tree, so they go after the view that shows them.
    QWidget* client_ = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QComboBox* ComboVN = nullptr;
    QComboBox* ComboArt = nullptr;
    QGroupBox* searchFrame_ = nullptr;
    QLineEdit* searchField_ = nullptr;
    QTreeView* TreeView = nullptr;
    QPushButton* CommandEmpfangen = nullptr;
    QPushButton* CommandSenden = nullptr;
    QPushButton* CommandVergleichen = nullptr;
    QPushButton* CommandStandard = nullptr;
    QLabel* busyPanel_ = nullptr;
    QLabel* filePanel_ = nullptr;
    QLabel* summaryPanel_ = nullptr;

    DialogEdit* edit_ = nullptr;
    DialogEditString* editString_ = nullptr;
    ParamTreeModel* model_ = nullptr;
    ParamTreeFilter* filter_ = nullptr;

    // Everything else the window holds is a member, and each is declared after what it uses:
    // members go in reverse order, so each goes before what it uses, and all of them before
    // the Qt children above (the tree, the edit dialogs), which they use too. Nothing is
    // deleted by hand.
    std::unique_ptr<QPrinter> printer_;  // the run's one printer, made at the first print
    std::unique_ptr<PortDeviceAccess> defaultDevices_;
    PortDeviceAccess* devices_ = nullptr;
    std::unique_ptr<QtFileChooser> systemChooser_;
    FileChooser* chooser_ = nullptr;
    // Windows without a parent stay usable while the main window is disabled (busy).
    std::unique_ptr<DialogReport> report_;
    std::unique_ptr<DlgAuswahl> choice_;
    std::unique_ptr<FileMenu> fileMenu_;
    std::unique_ptr<TreeInteraction> interaction_;  // the tree's handlers: they go before the tree
    std::unique_ptr<TreeSearch> search_;
    std::unique_ptr<TableUndo> undo_;
    std::unique_ptr<ExtrasMenu> extras_;
    OwnedWindow<FrmOptions> options_;
    OwnedWindow<MDIFormPrint> preview_;  // holds the printer
    int running_ = 0;
    bool closePending_ = false;
    bool busy_ = false;
    int treeTextWidth_ = 0;
    // The geometry last applied, in twips and as the pixels it became: a window that was not
    // moved or resized writes back exactly what was read.
    WindowGeometry appliedTwips_;
    QRect appliedPixels_;
};

}  // namespace kembrix
