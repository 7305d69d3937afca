#pragma once
// The main window: version and installation-type lists, the parameter tree, the four action
// buttons, the status bar (busy state, current file) and the menu.

#include "core/Settings.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace kembrix {

class DialogEdit;
class DialogEditString;
class DialogReport;
class DlgAuswahl;
class Engine;
class FileChooser;
class FileMenu;
class FrmOptions;
class QtFileChooser;
class TreeAdapter;
class TreeInteraction;

class FrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmMain(Engine& engine, QWidget* parent = nullptr);
    ~FrmMain() override;

    // Position and size in twips (15 per pixel).
    void ApplyGeometry(const WindowGeometry& geometry);
    WindowGeometry CurrentGeometry() const;
    // Called when the window closes, with its geometry when it is in its normal state.
    void SetClosingHandler(std::function<void(const WindowGeometry*)> handler);
    // "Dru&cken..." runs this handler (the print dialog and preview live elsewhere).
    void SetPrintHandler(std::function<void()> handler);
    // Replaces the file dialogs (tests); nullptr returns to the system's dialogs.
    void SetFileChooser(FileChooser* chooser);

    void SetBusy(bool busy);
    void RebuildTree();
    void FillLists();
    void ResizeControls();
    void ShowFileName(const QString& path);
    int Nummer(int nodeIndex) const;

    void ShowOptions(int tab);
    void ShowAbout();

    Engine& GetEngine() { return engine_; }
    DialogReport& Report() { return *report_; }
    DlgAuswahl& Auswahl() { return *auswahl_; }
    TreeAdapter& Tree() { return *tree_; }
    FileMenu& Files() { return *fileMenu_; }
    DialogEdit& Edit() { return *edit_; }
    DialogEditString& EditString() { return *editString_; }
    FrmOptions* Options() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildFrames(QWidget* client);
    void BuildTreeView(QWidget* client);
    void BuildButtons(QWidget* client);
    void BuildStatusBar();
    void BuildMenus();
    void CloseOtherWindows();
    FileChooser* Chooser() const;

    Engine& engine_;
    QWidget* client_ = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QComboBox* ComboVN = nullptr;
    QComboBox* ComboArt = nullptr;
    QTreeWidget* TreeView = nullptr;
    QPushButton* CommandEmpfangen = nullptr;
    QPushButton* CommandSenden = nullptr;
    QPushButton* CommandVergleichen = nullptr;
    QPushButton* CommandStandard = nullptr;
    QLabel* busyPanel_ = nullptr;
    QLabel* filePanel_ = nullptr;

    std::unique_ptr<DialogReport> report_;
    std::unique_ptr<DlgAuswahl> auswahl_;
    DialogEdit* edit_ = nullptr;
    DialogEditString* editString_ = nullptr;
    std::unique_ptr<TreeAdapter> tree_;
    TreeInteraction* interaction_ = nullptr;
    std::unique_ptr<QtFileChooser> systemChooser_;
    FileChooser* chooser_ = nullptr;
    std::unique_ptr<FileMenu> fileMenu_;
    QPointer<FrmOptions> options_;
    std::function<void(const WindowGeometry*)> closing_;
    std::function<void()> print_;
};

}  // namespace kembrix
