#pragma once
// The parameter list as a PDF file, for kembrix-cli: the pages are drawn by the renderer that
// the preview and the printer use, so the file shows what "Drucken" prints. Needs Qt Gui only.

#include "print/PrintSource.h"

#include <QString>

namespace kembrix {

// Writes every page once to a PDF file, A4 in the given orientation, as "Drucken" prints it
// with one copy. Needs a QGuiApplication (the offscreen platform will do). Returns an error
// description, empty on success.
QString PrintToPdf(const PrintSource& src, const QString& pdfPath, bool landscape);
// The same document's bytes, for a stream; an error description, empty on success.
QString PrintToPdfBytes(const PrintSource& src, bool landscape, QByteArray& pdf);

}  // namespace kembrix
