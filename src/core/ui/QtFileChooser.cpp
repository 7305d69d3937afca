/*
 * Runs Qt's own modal file dialogs over parent_ and returns the chosen path with the platform's
 * separators; a cancelled dialog gives an empty string.
 */
#include "core/ui/QtFileChooser.h"

#include <QDir>
#include <QFileDialog>

namespace kembrix {

QString QtFileChooser::OpenFile(const QString& title, const QString& startDir, const QString& filter)
{
    const QFileDialog::Options options =
        native_ ? QFileDialog::Options() : QFileDialog::DontUseNativeDialog;
    return QDir::toNativeSeparators(
        QFileDialog::getOpenFileName(parent_, title, startDir, filter, nullptr, options));
}

QString QtFileChooser::SaveFile(const QString& title, const QString& startDir, const QString& filter)
{
    QFileDialog::Options options = QFileDialog::DontConfirmOverwrite;
    if (!native_)
        options |= QFileDialog::DontUseNativeDialog;
    // Qt also reads this string as the filter to preselect, so a value left from the last save
    // would steer the next dialog.
    chosenFilter_.clear();
    return QDir::toNativeSeparators(
        QFileDialog::getSaveFileName(parent_, title, startDir, filter, &chosenFilter_, options));
}

}  // namespace kembrix
