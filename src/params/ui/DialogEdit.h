#pragma once
// "Edit Parameter" for a numeric parameter: shows value, limits and default in display units
// and stores a value within the limits back as a scaled integer. Not modal; a second node
// click refills it (everything OK does follows from the hidden fields Nr and Treedex).
// A text that is no number, or a number outside the limits, is never stored: the dialog stays
// open, marks the field and says why ("Kein gültiger Wert.", "Wert außerhalb 5.0 … 30.0").
// "," is taken as the decimal separator like ".". The limits that decide are those of the
// table's entry when OK is pressed, and an entry that is no longer the parameter the dialog
// was filled for (the table was rebuilt) takes nothing.

#include <QDialog>

#include <array>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kembrix {

struct ParamTable;

class DialogEdit : public QDialog {
    Q_OBJECT
public:
    explicit DialogEdit(ParamTable& g, QWidget* parent = nullptr);

    // Fills the dialog for parameter n, clicked at tree node index treedex.
    void Fill(int n, int treedex);

signals:
    // Wert of parameter n was replaced; the node treedex must show the new line.
    void valueStored(int n, int treedex);

private slots:
    void OKButton_Click();
    void CommandStd_Click();
    void CheckTyped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* AddNumberRow(int row, int captionIndex, const QString& caption, int unitIndex,
                            const char* name);
    QHBoxLayout* BuildButtons();
    // Why the typed text cannot be stored; empty when it can.
    QString Problem(double* value) const;
    void ShowProblem(const QString& problem);

    ParamTable& g_;
    QLabel* LabelName;
    QLineEdit* TextVon;
    QLineEdit* TextBis;
    QLineEdit* TextStd;
    QLineEdit* TextWert;
    std::array<QLabel*, 8> LabelEinheit{};
    QLabel* LabelHilfetext;
    QLabel* LabelProblem;
    QPushButton* CommandStd;
    QPushButton* OKButton;
    QPushButton* CancelButton;
    QLineEdit* Nr;
    QLineEdit* Treedex;
    QGridLayout* grid_;
    QString ident_;  // of the parameter the dialog was filled for
};

}  // namespace kembrix
