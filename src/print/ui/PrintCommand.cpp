/*
 * Puts the parameter list on paper in two ways. The print command runs the printer dialog, stores
 * the number of copies and opens the preview frame on the caller's printer. The PDF path needs no
 * window: it prepares one PrintPage in the order fonts, layout, tree, and PrintAllPages then draws
 * it into a paged device.
 */
#include "print/ui/PrintCommand.h"

#include "core/FileNames.h"

#include "print/ui/MDIFormPrint.h"
#include "print/ui/PrintDialogRules.h"
#include "print/ui/PrintFont.h"
#include "print/ui/SheetSink.h"

#include <QFile>
#include <QGuiApplication>
#include <QPdfWriter>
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
    // The count has to be read out first; after this reset the printer would report 1.
    printer.setCopyCount(1);
    return true;
}

MDIFormPrint* ShowPrintPreview(QWidget* parent, Globals& g, Frontend& frontend, QPrinter& printer)
{
    // The frame is recognised by its type among the direct children. Without a parent there is
    // nothing to search, so a new frame is made on each call.
    MDIFormPrint* frame = parent ? parent->findChild<MDIFormPrint*>(QString(), Qt::FindDirectChildrenOnly)
                                 : nullptr;
    if (!frame) {
        frame = new MDIFormPrint(g, frontend, printer, parent);
        frame->PlaceOnScreen();
    }
    frame->show();
    frame->raise();
    // Runs for a frame that was found again too, so a reused preview does not keep its old list
    // and page.
    frame->Initialize_MDIPP();
    return frame;
}

void RunPrintCommand(QWidget* parent, Globals& g, Frontend& frontend, QPrinter& printer)
{
    int copies = 1;
    if (!AskPrintSettings(parent, printer, &copies))
        return;
    g.PrintCopies = copies;
    ShowPrintPreview(parent, g, frontend, printer);
}

QString PrintToPdf(const Globals& g, const QString& pdfPath, bool landscape)
{
    // Fonts and their metrics need a QGuiApplication. With a plain QCoreApplication, or with none,
    // the cast gives null and the caller gets a message.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QStringLiteral("Drucken braucht eine grafische Anwendung (QGuiApplication)");
    QFile file;
    const QString openError = OpenForWriting(file, pdfPath);
    if (!openError.isEmpty())
        return QStringLiteral("Fehler beim Schreiben von ") + pdfPath + QStringLiteral(": ") + openError;
    // The writer draws into file, which is declared before it and therefore outlives it.
    QPdfWriter writer(&file);
    writer.setCreator(QStringLiteral("KEMBRIX"));
    writer.setTitle(QStringLiteral("KEMBRIX"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF()));

    PrintPage page(PrintTextWidth());
    page.FillFontTables();
    page.Zoom = 1;
    page.Layout(g, landscape);
    page.MakeTree(g);
    PagedDeviceSink sink(writer);
    const bool ok = PrintAllPages(page, 1, sink, [&] { page.SelectPage(g); });
    file.close();
    if (!ok)
        return QStringLiteral("Fehler beim Schreiben von ") + pdfPath;
    return QString();
}

}  // namespace kembrix
