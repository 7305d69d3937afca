#pragma once
// The print font, 10 point at 1:1: Lucida Console where it is installed, else the system's
// fixed-width font.
// Every column of the printout lines up only because all characters have the same width.

#include "print/Footer.h"

#include <QFont>

namespace kembrix {

QFont PrintFont();

// Measures with the print font; widths scale with the point size.
TextWidthCm PrintTextWidth();

// Points of the sheet to centimetres.
constexpr double CmPerPoint = 2.54 / 72.0;

}  // namespace kembrix
