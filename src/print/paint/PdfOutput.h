#pragma once
// The parameter list as a PDF file, for kembrix-cli: the pages are drawn by the renderer that
// the preview and the printer use, so the file shows what "Drucken" prints. Needs Qt Gui only.

#include "core/Globals.h"

#include <QString>

namespace kembrix {

// Writes every page once to a PDF file, A4 in the given orientation, as "Drucken" prints it
// with one copy. Needs a QGuiApplication (the offscreen platform will do). Returns an error
// description, empty on success.
QString PrintToPdf(const Globals& g, const QString& pdfPath, bool landscape);
// The same document's bytes, for a stream; an error description, empty on success.
QString PrintToPdfBytes(const Globals& g, bool landscape, QByteArray& pdf);

}  // namespace kembrix
