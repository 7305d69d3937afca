#pragma once
// "Optionen": serial port, device address and version table. Applying stores port and address,
// sets the link up again and, when the path was edited, re-reads everything (ReInit(5)).
// Not modal; closing it unloads it, so the next opening fills it afresh.

#include <QDialog>
#include <QMap>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace kembrix {

class Core;
class FileChooser;
class Link;
struct Session;
struct Settings;
class PortDeviceAccess;

class FrmOptions : public QDialog {
    Q_OBJECT
public:
    // devices (may be null) shows which device each port number opens and lists the system's
    // serial devices to put behind one.
    // The options are the tables' settings; applying them sets up link slot 1 again and reloads
    // the version table. It opens on the page session.OptionsTab names.
    FrmOptions(Settings& g, const Session& session, Core& core, Link& link, FileChooser* chooser, QWidget* parent = nullptr,
               PortDeviceAccess* devices = nullptr);

    // Asked before a new version table replaces the values; false keeps them (and the path
    // stays edited, so that a later apply asks again).
    void SetDiscardCheck(std::function<bool()> mayDiscard) { mayDiscard_ = std::move(mayDiscard); }

    void ShowTabPage(int index);
    void uebernehmen();
    bool PathChanged() const { return pathChanged_; }

signals:
    // Port, address (and path) were applied.
    void applied();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void CommandBrowse_Click();
    void cmdOK_Click();
    void CommandAssign_Click();
    void ShowPortDevice();

private:
    QWidget* NewPage(const QString& key);
    QWidget* BuildInterfaceTab();
    void BuildDeviceList(QWidget* page, QVBoxLayout* column);
    QWidget* BuildControllerTab();
    QWidget* BuildFilesTab();
    void BuildButtons();
    void FillFromGlobals();
    void WatchKeys(QWidget* root);

    Settings& g_;
    const Session& session_;
    Core& core_;
    Link& link_;
    FileChooser* chooser_;
    PortDeviceAccess* devices_;
    QMap<int, QString> assigned_;
    std::function<bool()> mayDiscard_;  // port number -> device picked here, until applied
    bool pathChanged_ = false;
    QTabWidget* tbsOptions;
    QComboBox* ComboSchnittstelle;
    QLabel* LabelDevice = nullptr;
    QComboBox* ComboDevices = nullptr;
    QPushButton* CommandAssign = nullptr;
    QComboBox* ComboAdresse;
    QLineEdit* TextVerzParameter;
    QPushButton* CommandBrowse;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdApply;
};

// The version table path split after its last separator ("\" or "/"): the folder with the
// separator, and the file name. No separator: an empty folder and the whole text.
struct IniLocation {
    QString path;
    QString file;
};
IniLocation SplitIniPath(const QString& text);

}  // namespace kembrix
