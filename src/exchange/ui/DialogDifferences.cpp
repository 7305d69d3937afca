#include "exchange/ui/DialogDifferences.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kembrix {

namespace {

QTableWidgetItem* Cell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

DialogDifferences::DialogDifferences(const QVector<DifferenceText>& rows, QWidget* parent)
    : QDialog(parent), rows_(rows)
{
    setObjectName(QStringLiteral("DialogDifferences"));
    setWindowTitle(QStringLiteral("Unterschiede senden"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Diese Parameter haben im Regler einen anderen Wert als auf dem PC.\n"
                                            "Die angekreuzten werden gesendet und danach geprüft."),
                             this);
    layout->addWidget(label);

    table_ = new QTableWidget(int(rows.size()), 4, this);
    table_->setObjectName(QStringLiteral("TableDifferences"));
    table_->setAccessibleName(QStringLiteral("Unterschiede"));
    table_->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Regler"), QStringLiteral("PC"),
                                       QStringLiteral("Einheit")});
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int r = 0; r < rows.size(); ++r) {
        QTableWidgetItem* name = Cell(rows[r].name);
        name->setFlags(name->flags() | Qt::ItemIsUserCheckable);
        name->setCheckState(Qt::Checked);
        table_->setItem(r, 0, name);
        table_->setItem(r, 1, Cell(rows[r].controller));
        table_->setItem(r, 2, Cell(rows[r].pc));
        table_->setItem(r, 3, Cell(rows[r].unit));
    }
    table_->resizeColumnsToContents();
    table_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* all = buttons->addButton(QStringLiteral("&Alle"), QDialogButtonBox::ActionRole);
    all->setObjectName(QStringLiteral("cmdAlle"));
    QPushButton* none = buttons->addButton(QStringLiteral("&Keine"), QDialogButtonBox::ActionRole);
    none->setObjectName(QStringLiteral("cmdKeine"));
    send_ = buttons->addButton(QStringLiteral("&Senden"), QDialogButtonBox::AcceptRole);
    send_->setObjectName(QStringLiteral("cmdSenden"));
    QPushButton* cancel = buttons->addButton(QStringLiteral("Abbre&chen"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdAbbrechen"));
    // A reflex Enter must not write to the controller: the safe choice is the default.
    cancel->setDefault(true);
    layout->addWidget(buttons);

    connect(all, &QPushButton::clicked, this, [this] { SetAll(true); });
    connect(none, &QPushButton::clicked, this, [this] { SetAll(false); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(table_, &QTableWidget::itemChanged, this, &DialogDifferences::UpdateSendButton);
    resize(qMax(sizeHint().width(), table_->horizontalHeader()->length() + 40), sizeHint().height());
}

QVector<int> DialogDifferences::Chosen() const
{
    QVector<int> chosen;
    for (int r = 0; r < rows_.size(); ++r) {
        if (table_->item(r, 0)->checkState() == Qt::Checked)
            chosen << rows_[r].index;
    }
    return chosen;
}

void DialogDifferences::SetAll(bool checked)
{
    for (int r = 0; r < table_->rowCount(); ++r)
        table_->item(r, 0)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void DialogDifferences::UpdateSendButton() { send_->setEnabled(!Chosen().isEmpty()); }

}  // namespace kembrix
