#pragma once
// The File menu's open, save, save-as and close commands: the dialogs, the current file name
// (ParamFileName and the status panel) and the user folder that follows the last choice.

#include <QObject>
#include <QString>

namespace kembrix {

struct Globals;
class FileChooser;
class ParamFileCommands;

class FileMenu : public QObject {
    Q_OBJECT
public:
    FileMenu(Globals& g, ParamFileCommands& files, FileChooser* chooser);

    void SetChooser(FileChooser* chooser) { chooser_ = chooser; }

    void mnuFileOpen_Click();
    // Opens this file as the open dialog would have chosen it (a file given on the command line).
    void OpenFile(const QString& path);
    void mnuFileClose_Click();
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click();

    [[nodiscard]] static QString Filter();

signals:
    // The current file is now this path (empty: no file), for the main window's status panel.
    void fileNameChanged(const QString& path);

private:
    void SaveUnder(const QString& title);
    void MakeCurrent(const QString& path);

    Globals& g_;
    ParamFileCommands& files_;
    FileChooser* chooser_;
};

// The folder part of a path: everything before its last "\" or "/".
[[nodiscard]] QString FolderOf(const QString& path);

// The path with ".lpf" added when its file name has no suffix ("set1" -> "set1.lpf").
[[nodiscard]] QString WithParamFileSuffix(const QString& path);

}  // namespace kembrix
