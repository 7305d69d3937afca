#pragma once
// "Report": the log and progress window. Lines are appended and the last line extended in
// place, so a long run of progress dots costs little. No close box; while an operation runs
// only "Abbrechen" is enabled, which sets Abbruch.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace kembrix {

struct Globals;
class ReportLog;
class ReportSaveMenu;

class DialogReport : public QDialog {
    Q_OBJECT
public:
    DialogReport(Globals& g, ReportLog& log, QWidget* parent = nullptr);

    void AppendLine(const QString& text);
    void ExtendLastLine(const QString& text);
    void ClearLog();
    // Busy: "Abbrechen" on, "OK" off; ready: the reverse.
    void SetBusy(bool busy);
    // "Speichern unter ..." of the text's context menu.
    ReportSaveMenu& SaveMenu() { return *saveMenu_; }
    // The cancel was heard: "Abbrechen" goes off at once (the operation ends at its next test).
    void ShowCancelled();

signals:
    // "Abbrechen" was clicked (Abbruch is set).
    void CancelRequested();

public slots:
    // Neither Esc nor the window system closes the log; only "OK" hides it.
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void Command_Abbruch_Click();
    void OKButton_Click();

private:
    QPushButton* NewButton(const QString& caption, const QString& name, int left);
    void ScrollToEnd();

    Globals& g_;
    ReportLog& log_;
    QPlainTextEdit* TextBox;
    QPushButton* CommandPrint;
    QPushButton* Command_Abbruch;
    QPushButton* OKButton;
    ReportSaveMenu* saveMenu_;
};

}  // namespace kembrix
