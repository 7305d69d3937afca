#pragma once
// "Report": the log and progress window. Lines are appended and the last line extended in
// place, so a long run of progress dots costs little. Along the bottom edge a progress bar
// (count and time left) and the last exchange's summary line. No close box; while an operation runs only
// "Abbrechen" is enabled, which sets Abbruch. The person may make it larger: the log grows.

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace kembrix {

struct Session;
class ReportLog;
class ReportSaveMenu;

class DialogReport : public QDialog {
    Q_OBJECT
public:
    DialogReport(Session& g, ReportLog& log, QWidget* parent = nullptr);

    void AppendLine(const QString& text);
    void ExtendLastLine(const QString& text);
    void ClearLog();
    // Busy: "Abbrechen" on, "OK" off; ready: the reverse.
    void SetBusy(bool busy);
    // "Speichern unter ..." of the text's context menu.
    ReportSaveMenu& SaveMenu() { return *saveMenu_; }
    // The cancel was heard: "Abbrechen" goes off at once (the operation ends at its next test).
    void ShowCancelled();
    // done of total with its text ("12 von 144, noch etwa 0:35"); total 0 empties the bar.
    void SetProgress(int done, int total, const QString& text);
    void SetSummary(const QString& text);
    // The smallest size, the one of a first start: the log as wide and high as it always was.
    static QSize BaseSize();
    // The size the person left it at (twips, as stored): never below BaseSize, never larger
    // than the screen's free area. An empty size keeps BaseSize.
    void RestoreSize(const QSize& twips);
    QSize SizeInTwips() const;

signals:
    // "Abbrechen" was clicked (Abbruch is set).
    void cancelRequested();

public slots:
    // Neither Esc nor the window system closes the log; only "OK" hides it.
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void Command_Abbruch_Click();
    void OKButton_Click();

private:
    QPushButton* NewButton(const QString& caption, const QString& name);
    void ScrollToEnd();
    // The controls at their places for the window's size: what it has beyond BaseSize goes
    // to the log; the buttons keep to the bottom right, the bar and the summary to the bottom.
    void LayOut();

    Session& g_;
    ReportLog& log_;
    QPlainTextEdit* TextBox;
    QProgressBar* ProgressBar;
    QLabel* LabelSummary;
    QPushButton* CommandPrint;
    QPushButton* Command_Abbruch;
    QPushButton* OKButton;
    ReportSaveMenu* saveMenu_;
};

}  // namespace kembrix
