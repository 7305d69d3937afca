#pragma once
// What the print dialog offers and when a file is replaced: the dialog shows no page range
// (the printout is always the whole list) and asks nothing about an existing output file,
// because nothing is written then; the preview asks when "Drucken" is about to replace it.

class QPrintDialog;
class QPrinter;
class QWidget;

namespace kembrix {

// Runs the dialog modally with the page range hidden and its early overwrite question
// answered "Ja" (the file is not written by the dialog). Returns QDialog::exec's result.
int ExecWithoutRangeOrEarlyQuestion(QPrintDialog& dialog);

// Before a printout to a file: true when there is no such file yet or the person agrees to
// replace it ("Die Datei ... existiert bereits. Ersetzen?").
bool MayWriteOutputFile(const QPrinter& printer, QWidget* parent);

}  // namespace kembrix
