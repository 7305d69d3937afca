#pragma once
// What a PDF holds, read back with the poppler tools: the page sizes of its MediaBox, the words
// of each page with their places, and the lines they form. Places are in centimetres from the
// sheet's left and top edges.

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

namespace kembrix::test {

struct PdfWord {
    QString text;
    double left = 0, top = 0, right = 0, bottom = 0;
    double MiddleY() const { return (top + bottom) / 2; }
};

struct PdfLine {
    QString text;  // the words joined by one blank
    QVector<PdfWord> words;
    double top = 0;
    double MiddleY() const { return words.isEmpty() ? 0 : words.first().MiddleY(); }
};

struct PdfPage {
    QVector<PdfWord> words;
    // The first word with exactly this text, or nullptr.
    const PdfWord* Word(const QString& text) const;
    // The first word whose text starts with start, or nullptr.
    const PdfWord* WordStarting(const QString& start) const;
    // Words that stand at the same height form a line; lines from top to bottom.
    QVector<PdfLine> Lines() const;
};

// True when pdftotext and pdfinfo can be run.
bool PdfToolsAvailable();

// The words of every page (pdftotext -bbox); empty when the file cannot be read.
QVector<PdfPage> ReadPdfPages(const QString& pdf);

// Width and height of every page's MediaBox in centimetres (pdfinfo -box).
QVector<QSizeF> PdfMediaBoxes(const QString& pdf);

constexpr double CmPerPdfPoint = 2.54 / 72.0;

}  // namespace kembrix::test
