#pragma once
// "Optionen": serial port, device address and version table. Applying stores port and address,
// sets the link up again and, when the path was edited, re-reads everything (ReInit(5)).
// Not modal; closing it unloads it, so the next opening fills it afresh.

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace kembrix {

class Engine;
class FileChooser;

class FrmOptions : public QDialog {
    Q_OBJECT
public:
    FrmOptions(Engine& engine, FileChooser* chooser, QWidget* parent = nullptr);

    void ShowTabPage(int index);
    void uebernehmen();
    bool PathChanged() const { return pathChanged_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void CommandBrowse_Click();
    void cmdOK_Click();

private:
    QWidget* NewPage(const QString& key);
    QWidget* BuildSchnittstelle();
    QWidget* BuildRegler();
    QWidget* BuildDateien();
    void BuildButtons();
    void FillFromGlobals();
    void WatchKeys(QWidget* root);

    Engine& engine_;
    FileChooser* chooser_;
    bool pathChanged_ = false;
    QTabWidget* tbsOptions;
    QComboBox* ComboSchnittstelle;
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
