#pragma once
// Printing the parameter list: the main window's print command (printer dialog, then the
// preview). The pages are drawn by the renderer that the PDF output of kembrix-cli uses too,
// so the preview, the printer and the PDF show the same page.

#include "core/Frontend.h"
#include "core/Globals.h"

#include <QString>

class QPrinter;
class QWidget;

namespace kembrix {

class MDIFormPrint;

// The print command (menu "&Drucken..."): shows the printer dialog with copies and orientation
// (no page range, no selection; the PDF file "printer" is offered where no printer is
// installed). Cancel ends the command and changes nothing. OK stores the copies in
// g.PrintCopies, leaves the chosen orientation on the printer, and shows the preview.
//
// The printer belongs to the caller (the main window keeps one for the whole run, so the
// printer chosen and its orientation survive between previews). The preview frame is created as
// a window owned by parent on first use and found again there; "Schliessen" only hides it,
// its close box deletes it. g, frontend and printer must outlive the frame. Returns the frame
// shown, nullptr when the dialog was cancelled.
MDIFormPrint* RunPrintCommand(QWidget* parent, Globals& g, Frontend& frontend, QPrinter& printer);

// The dialog alone: true on OK, with the copies chosen in *copies. The printer's own copy count
// is set back to 1, because the printout repeats itself PrintCopies times.
bool AskPrintSettings(QWidget* parent, QPrinter& printer, int* copies);

// Shows the preview without waiting (creating it under parent when it is not there) and
// initialises it: scale 1:2, page 1, the list of this moment. Returns the frame.
MDIFormPrint* ShowPrintPreview(QWidget* parent, Globals& g, Frontend& frontend, QPrinter& printer);

}  // namespace kembrix
