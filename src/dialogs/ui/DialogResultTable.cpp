/*
 * Builds a read-only table window from finished strings, all in the constructor: heading, cells,
 * close button, then the window size. The size is worked out last because it depends on the column
 * widths, which in turn depend on the cell texts. Nothing is kept of the rows passed in except the
 * table items made from them.
 */
#include "dialogs/ui/DialogResultTable.h"

#include "core/ui/ScreenFit.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kembrix {

DialogResultTable::DialogResultTable(const QString& title, const QString& heading, const QStringList& columns,
                                     const QVector<QStringList>& rows, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogResultTable"));
    setWindowTitle(title);
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    heading_ = new QLabel(heading, this);
    heading_->setObjectName(QStringLiteral("LabelHeading"));
    heading_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(heading_);

    table_ = new QTableWidget(int(rows.size()), int(columns.size()), this);
    table_->setObjectName(QStringLiteral("TableResult"));
    table_->setAccessibleName(title);
    table_->setHorizontalHeaderLabels(columns);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);  // one row per finding, never wrapped
    table_->verticalHeader()->hide();
    for (int r = 0; r < rows.size(); ++r) {
        // Rows may differ in length from the header: with three columns, a row of two texts leaves
        // its last cell without an item, so item() gives nullptr there, and a fourth text would be
        // dropped.
        for (int c = 0; c < columns.size() && c < rows[r].size(); ++c)
            table_->setItem(r, c, new QTableWidgetItem(rows[r][c]));
    }
    table_->resizeColumnsToContents();
    table_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QStringLiteral("&Schließen"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("cmdSchliessen"));
    // Esc ends in the same reject(), so both ways of closing act alike.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Wide enough for every column, as far as the screen allows.
    const int wide = table_->horizontalHeader()->length() + 2 * table_->frameWidth() + 24;
    const QSize wanted(qMax(wide, sizeHint().width()), qMax(240, sizeHint().height()));
    // At least 240 high if the screen has room; the screen's free area has the last word.
    resize(wanted.boundedTo(AvailableArea(this).size()));
}

QString DialogResultTable::Heading() const { return heading_->text(); }

}  // namespace kembrix
