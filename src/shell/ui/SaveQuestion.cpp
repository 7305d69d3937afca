/*
 * Asks in a modal box whether changed parameters are to be saved and turns the button clicked into
 * a SaveAnswer, with Keep for everything that is neither yes nor no.
 */
#include "shell/ui/SaveQuestion.h"

#include <QMessageBox>
#include <QPushButton>

namespace kembrix {

SaveAnswer AskSaveChanges(QWidget* parent)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("KEMBRIX"),
                    QStringLiteral("Die Parameter wurden geändert. Änderungen speichern?"), QMessageBox::NoButton,
                    parent);
    box.setObjectName(QStringLiteral("SaveQuestion"));
    QPushButton* ja = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton* nein = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    QPushButton* abbrechen = box.addButton(QStringLiteral("&Abbrechen"), QMessageBox::RejectRole);
    ja->setObjectName(QStringLiteral("Ja"));
    nein->setObjectName(QStringLiteral("Nein"));
    abbrechen->setObjectName(QStringLiteral("Abbrechen"));
    box.setDefaultButton(ja);
    box.setEscapeButton(abbrechen);
    // The return value is not used: with buttons added by role it is no standard button code, so
    // the clicked button is compared by pointer.
    box.exec();
    if (box.clickedButton() == ja)
        return SaveAnswer::Save;
    if (box.clickedButton() == nein)
        return SaveAnswer::Discard;
    return SaveAnswer::Keep;
}

}  // namespace kembrix
