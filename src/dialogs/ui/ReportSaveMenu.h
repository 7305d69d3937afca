#pragma once
// "Speichern unter ..." in the context menu of the report text: the log saved as a text file
// (UTF-8, CR LF as the log holds it), for a support ticket.

#include <QObject>

class QMenu;
class QPlainTextEdit;

namespace kembrix {

class FileChooser;
class QtFileChooser;
class ReportLog;

class ReportSaveMenu : public QObject {
    Q_OBJECT
public:
    ReportSaveMenu(QPlainTextEdit& box, const ReportLog& log);
    ~ReportSaveMenu() override;

    // The text box's own context menu with "Speichern unter ..." added; the caller owns it.
    QMenu* BuildMenu();
    // Replaces the save dialog (tests); nullptr returns to the system's.
    void SetFileChooser(FileChooser* chooser) { chooser_ = chooser; }
    // Asks for a file and writes the log; false when cancelled or not written.
    bool SaveAs();

private:
    QPlainTextEdit& box_;
    const ReportLog& log_;
    FileChooser* chooser_ = nullptr;
    QtFileChooser* system_;
};

}  // namespace kembrix
