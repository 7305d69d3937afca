#pragma once
// "Achtung!": yes ("Ja", Antwort 1) or no ("Nein", Antwort 0). No close box: one of the two
// buttons is the only way out, so a caller waiting for Antwort always gets one.

#include <QDialog>

class QLabel;
class QPushButton;

namespace kembrix {

struct Session;

class DlgAchtung : public QDialog {
    Q_OBJECT
public:
    explicit DlgAchtung(Session& g, QWidget* parent = nullptr);

    void Ask(const QString& label);

public slots:
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Answer(int antwort);

    Session& g_;
    QLabel* Label1;
    QPushButton* OKButton;
    QPushButton* CancelButton;
};

}  // namespace kembrix
