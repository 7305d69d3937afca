/*
 * Runs the print command from the printer dialog to the preview window. AskPrintSettings leaves
 * the settings on the caller's printer and hands back the copies, which go into the Globals before
 * ShowPrintPreview reuses or creates the frame and initialises it.
 */
#include "print/ui/PrintCommand.h"

#include "print/ui/MDIFormPrint.h"
#include "print/ui/PrintDialogRules.h"

#include <QPrintDialog>
#include <QPrinter>

namespace kembrix {

bool AskPrintSettings(QWidget* parent, QPrinter& printer, int* copies)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (ExecWithoutRangeOrEarlyQuestion(dialog) != QDialog::Accepted)
        return false;
    *copies = printer.copyCount();
    // If 3 copies stayed on the printer as well, the three runs of the printout could come out
    // three times each.
    printer.setCopyCount(1);
    return true;
}

MDIFormPrint* ShowPrintPreview(QWidget* parent, Globals& g, Frontend& frontend, QPrinter& printer)
{
    // Without a parent there is nowhere to look, so each such call creates another frame.
    MDIFormPrint* frame = parent ? parent->findChild<MDIFormPrint*>(QString(), Qt::FindDirectChildrenOnly)
                                 : nullptr;
    if (!frame) {
        frame = new MDIFormPrint(g, frontend, printer, parent);
        frame->PlaceOnScreen();
    }
    frame->show();
    frame->raise();
    frame->Initialize_MDIPP();
    return frame;
}

MDIFormPrint* RunPrintCommand(QWidget* parent, Globals& g, Frontend& frontend, QPrinter& printer)
{
    int copies = 1;
    if (!AskPrintSettings(parent, printer, &copies))
        return nullptr;
    g.PrintCopies = copies;
    return ShowPrintPreview(parent, g, frontend, printer);
}

}  // namespace kembrix
