/*
 * Produces the parameter list as a PDF, either as bytes or as a file. Both entry points first
 * require a QGuiApplication and then share RenderPdf, which sets up a PrintPage of its own and
 * sends its pages through a PagedDeviceSink. The file variant checks the target first and saves
 * only after rendering has succeeded.
 */
#include "print/paint/PdfOutput.h"

#include "core/SaveFile.h"
#include "print/paint/PrintFont.h"
#include "print/paint/SheetSink.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPdfWriter>

namespace kembrix {

namespace {
// The whole document in memory, so that the file is written at once, or not at all.
bool RenderPdf(const PrintSource& src, bool landscape, QByteArray& pdf)
{
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("KEMBRIX"));
    writer.setTitle(QStringLiteral("KEMBRIX"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF()));

    PrintPage page(PrintTextWidth());
    page.FillFontTables();
    // Set before Layout, which fits the footer at SheetPointSize; the font table gives 10 points
    // for Zoom 1.
    page.Zoom = 1;
    page.Layout(src, landscape);
    page.MakeTree(src);
    // Declared after writer and buffer, so it is destroyed first and its EndDocument still finds
    // both alive.
    PagedDeviceSink sink(writer);
    return PrintAllPages(page, 1, sink, [&] { page.SelectPage(src.session); });
}

QString NoGuiApplication() { return QStringLiteral("Drucken braucht eine grafische Anwendung (QGuiApplication)"); }
}  // namespace

QString PrintToPdfBytes(const PrintSource& src, bool landscape, QByteArray& pdf)
{
    // The cast also gives null for a plain QCoreApplication, so a console application gets the
    // message instead of a drawing attempt.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return NoGuiApplication();
    return RenderPdf(src, landscape, pdf) ? QString() : QStringLiteral("Fehler beim Erzeugen des PDF");
}

QString PrintToPdf(const PrintSource& src, const QString& pdfPath, bool landscape)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return NoGuiApplication();
    const QString heading = QStringLiteral("Fehler beim Schreiben von ") + pdfPath;
    // Refused before the pages are drawn, as the save would refuse it at the end.
    QString error = CheckSaveTarget(pdfPath);
    if (!error.isEmpty())
        return heading + QStringLiteral(": ") + error;
    QByteArray pdf;
    if (!RenderPdf(src, landscape, pdf))
        return heading;
    error = SaveFile(pdfPath, pdf);
    return error.isEmpty() ? QString() : heading + QStringLiteral(": ") + error;
}

}  // namespace kembrix
