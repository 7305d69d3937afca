#pragma once
// The menu "E&xtras": send and check, compare two parameter files, export the set, and the
// toggle "Nur geänderte anzeigen".

#include <QObject>

#include <functional>

class QMenuBar;
class QAction;

namespace kembrix {

class Engine;
class FileChooser;
class FrmMain;

class ExtrasMenu : public QObject {
    Q_OBJECT
public:
    // run: the main window's way of running a command, so that a close asked for meanwhile
    // waits for its end.
    using Runner = std::function<void(const std::function<void()>&)>;
    ExtrasMenu(FrmMain& main, Engine& engine, std::function<FileChooser*()> chooser, Runner run);

    void SendAndVerify();
    void CompareFiles();
    void Export();
    void ShowOnlyChanged(bool on);

private:
    FrmMain& main_;
    Engine& engine_;
    std::function<FileChooser*()> chooser_;
    Runner run_;
};

}  // namespace kembrix
