#pragma once
// A result as a table the person can widen and sort by eye: a heading line, one row per
// finding in columns, "Schließen". Not modal; the text of every cell can be selected.

#include <QDialog>
#include <QStringList>
#include <QVector>

class QLabel;
class QTableWidget;

namespace kembrix {

class DialogResultTable : public QDialog {
    Q_OBJECT
public:
    DialogResultTable(const QString& title, const QString& heading, const QStringList& columns,
                      const QVector<QStringList>& rows, QWidget* parent = nullptr);

    QTableWidget& Table() { return *table_; }
    QString Heading() const;

private:
    QLabel* heading_;
    QTableWidget* table_;
};

}  // namespace kembrix
