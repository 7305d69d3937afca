#pragma once
// "Unterschiede senden": the parameters whose controller value is not the PC's, one row each
// (name, controller value, PC value, unit) with a check box; "Senden" writes the checked ones,
// "Abbrechen" nothing. Every row starts checked.

#include "exchange/SendChanged.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace kembrix {

class DialogDifferences : public QDialog {
    Q_OBJECT
public:
    DialogDifferences(const QVector<DifferenceText>& rows, QWidget* parent = nullptr);

    // The parameter indexes of the checked rows, in table order.
    QVector<int> Chosen() const;
    QTableWidget& Table() { return *table_; }

private:
    void SetAll(bool checked);
    void UpdateSendButton();

    QVector<DifferenceText> rows_;
    QTableWidget* table_;
    QPushButton* send_;
};

}  // namespace kembrix
