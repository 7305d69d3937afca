#pragma once
// "Wählen": two choices whose texts the caller writes; the answer goes to Antwort (1 or 2).
// Closing it by its close box (or Esc) answers Core::ChoiceClosed, so that the caller's wait
// always ends and the caller cancels: a closed question never writes to the controller. The
// default button (Enter) is that cancel: "Abbrechen", a third button unless a choice is named so.

#include <QDialog>

class QLabel;
class QPushButton;

namespace kembrix {

struct Session;

class DlgAuswahl : public QDialog {
    Q_OBJECT
public:
    explicit DlgAuswahl(Session& g, QWidget* parent = nullptr);

    // Sets the texts and shows the dialog without waiting.
    void Ask(const QString& label, const QString& button1, const QString& button2);
    // Closes an open question as if the person had closed it (the program is closing).
    void Cancel();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Answer(int antwort);
    void ChooseSafeDefault(const QString& button1, const QString& button2);

    Session& g_;
    QLabel* Label1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* CancelButton;  // "Abbrechen": answers as a close does
};

}  // namespace kembrix
