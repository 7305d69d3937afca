#pragma once
// The lines of the printout: the checked parameters of the selected installation type under
// their headings, one entry per printed line, every heading shown expanded.

#include "print/PrintSource.h"

#include <QString>
#include <QVector>

namespace kembrix {

struct PrintLine {
    QString key;    // "R", "K 3", "sK 12"
    QString text;
    int level = 0;  // 0 root, 1 heading, 2 parameter
};

// "Anlage", 54 blanks, "Wert", 11 blanks, "Min.", 7 blanks, "Max.", 6 blanks, "Standard":
// with two indentation steps in front of the parameter lines the captions stand over the columns.
[[nodiscard]] QString LandscapeHeaderLine();
// The root line of a portrait page.
[[nodiscard]] QString PortraitRootText();

// Root, headings and parameters in print order. A heading that comes back after another one
// opens a new group with the next number; an unchecked parameter or one of another installation
// type neither prints nor ends the current group.
QVector<PrintLine> MakePrintLines(const PrintSource& src, bool landscape);

}  // namespace kembrix
