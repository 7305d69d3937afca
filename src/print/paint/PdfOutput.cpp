/*
 * Opens the target file, sets up an A4 PDF writer on it and drives a PrintPage through the print
 * loop, returning a text for the first step that fails.
 */
#include "print/paint/PdfOutput.h"

#include "core/FileNames.h"
#include "print/paint/PrintFont.h"
#include "print/paint/SheetSink.h"

#include <QFile>
#include <QGuiApplication>
#include <QPdfWriter>

namespace kembrix {

QString PrintToPdf(const Globals& g, const QString& pdfPath, bool landscape)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QStringLiteral("Drucken braucht eine grafische Anwendung (QGuiApplication)");
    QFile file;
    const QString openError = OpenForWriting(file, pdfPath);
    if (!openError.isEmpty())
        return QStringLiteral("Fehler beim Schreiben von ") + pdfPath + QStringLiteral(": ") + openError;
    QPdfWriter writer(&file);
    writer.setCreator(QStringLiteral("KEMBRIX"));
    writer.setTitle(QStringLiteral("KEMBRIX"));
    // Without margins the paintable area is the whole sheet, so the page starts at the painter's
    // origin.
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
    // PrintAllPages has ended the painter by now, so the writer has finished the document before
    // its file closes.
    file.close();
    if (!ok)
        return QStringLiteral("Fehler beim Schreiben von ") + pdfPath;
    return QString();
}

}  // namespace kembrix
