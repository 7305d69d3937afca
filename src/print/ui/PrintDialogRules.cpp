/*
 * Runs Qt's print dialog under an event filter and asks the overwrite question separately, before
 * the printout. The filter exists just while the dialog runs and reacts to show events alone: one
 * from the dialog hides its range group, one from a message box inside it leads to a click on Yes.
 */
#include "print/ui/PrintDialogRules.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

namespace kembrix {

namespace {

bool Within(const QWidget* widget, const QWidget* ancestor)
{
    // The walk starts at the widget itself, so a widget counts as within itself; null gives false.
    for (; widget; widget = widget->parentWidget()) {
        if (widget == ancestor)
            return true;
    }
    return false;
}

// Watches the application while the dialog runs: hides its page-range group when shown and
// answers the dialog's own "overwrite?" box at once.
class DialogWatch : public QObject {
public:
    // Installed on the application, because the message box does not exist yet and could not be
    // given a filter of its own.
    explicit DialogWatch(QPrintDialog& dialog) : dialog_(dialog) { qApp->installEventFilter(this); }
    ~DialogWatch() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        if (watched == &dialog_) {
            HideRange();
        } else if (auto* box = qobject_cast<QMessageBox*>(watched); box && Within(box, &dialog_)) {
            // The click waits for the event loop, since the box is only just being shown. With box
            // as the context, the timer lapses if the box is deleted first.
            QTimer::singleShot(0, box, [box] {
                if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                    yes->click();
            });
        }
        return false;
    }

private:
    void HideRange()
    {
        // The name belongs to a widget inside Qt's own dialog; where no such group is found,
        // nothing is hidden.
        if (auto* range = dialog_.findChild<QGroupBox*>(QStringLiteral("gbPrintRange")))
            range->hide();
    }

    QPrintDialog& dialog_;
};

}  // namespace

int ExecWithoutRangeOrEarlyQuestion(QPrintDialog& dialog)
{
    const DialogWatch watch(dialog);
    return dialog.exec();
}

bool MayWriteOutputFile(const QPrinter& printer, QWidget* parent)
{
    const QString file = printer.outputFileName();
    if (file.isEmpty() || !QFileInfo::exists(file))
        return true;
    const auto answer = QMessageBox::question(
        parent, QStringLiteral("KEMBRIX"),
        QStringLiteral("Die Datei %1 existiert bereits. Ersetzen?").arg(file), QMessageBox::Yes | QMessageBox::No,
        QMessageBox::No);
    return answer == QMessageBox::Yes;
}

}  // namespace kembrix
