#pragma once
// "Edit Parameter" for a text parameter: the text within the length its Typ allows. OK stores
// the text as it stands (blanks included) and rebuilds the tree. Not modal.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kembrix {

class Core;
class LengthBound;

class DialogEditString : public QDialog {
    Q_OBJECT
public:
    explicit DialogEditString(Core& core, QWidget* parent = nullptr);

    void Fill(int n);

private slots:
    void OKButton_Click();

private:
    Core& core_;
    QLabel* LabelName;
    QLineEdit* TextWert;
    QLabel* LabelHilfetext;
    QPushButton* OKButton;
    QPushButton* CancelButton;
    QLineEdit* Nr;
    LengthBound* bound_;
    QString ident_;  // of the parameter the dialog was filled for: a rebuilt table takes nothing
};

}  // namespace kembrix
