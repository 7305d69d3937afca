#pragma once
// The menu "E&xtras": send and check, send only what differs (seen and chosen before it is
// written), compare two parameter files, export the set, and the toggle "Nur geänderte anzeigen".

#include <QObject>
#include <QVector>

#include <functional>
#include <memory>

class QMenuBar;
class QAction;

namespace kembrix {

class DialogDifferences;
class DialogResultTable;
struct VerifyResult;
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
    ~ExtrasMenu() override;

    void SendAndVerify();
    // Compares, then shows the differences to choose from (DialogDifferences, modal); its
    // "Senden" writes the chosen ones and reads them back.
    void SendDifferences();
    void SendChosenDifferences(const QVector<int>& which);
    // The result of the last "Senden und prüfen" or "Dateien vergleichen" as a table; nullptr
    // before the first.
    DialogResultTable* Results() const { return results_.get(); }
    void CompareFiles();
    void Export();
    void ShowOnlyChanged(bool on);

private:
    FrmMain& main_;
    Engine& engine_;
    std::function<FileChooser*()> chooser_;
    Runner run_;
    void ShowResults(std::unique_ptr<DialogResultTable> table);
    void ShowVerifyResult(const VerifyResult& v);

    std::unique_ptr<DialogDifferences> differences_;
    std::unique_ptr<DialogResultTable> results_;
};

}  // namespace kembrix
